#include "places/zone_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "base/atomic_file.h"
#include "places/city_table.h"
#include "places/location.h"
#include "places/position_input.h"

namespace orbicula {
namespace {

// A line whose number lies outside what the Position on Earth dialog takes
// reads as `fallback`, so that no value beyond those ranges reaches the
// arithmetic. A text that is no number reads 0 there, which is in range.
void KeepInRange(std::string& line, int32_t low, int32_t high, const char* fallback) {
  const int32_t value = IntegerFromText(line);
  // A value in range keeps its text as it stands, so "07" is not rewritten as "7".
  if (value < low || value > high) line = fallback;
}

}  // namespace

bool ZoneFileExists(const std::filesystem::path& file) {
  std::error_code ec;
  // The form with an error code does not throw; a failed lookup counts as no file.
  return std::filesystem::is_regular_file(file, ec);
}

bool ZoneTextAccepted(std::string_view zone) {
  // The length test comes first because the code below indexes up to zone[4]. Characters after the
  // fifth are not looked at.
  if (zone.size() < 5) return false;
  for (char c : zone.substr(0, 5))
    if (c != ' ' && c != '+' && c != '-' && c != '.' && !(c >= '0' && c <= '9')) return false;
  const char sign = zone[0], tens = zone[1], units = zone[2], half = zone[4];
  if (sign != '+' && sign != '-') return false;
  if (!(tens >= '0' && tens <= '9') || !(units >= '0' && units <= '9')) return false;
  if (zone[3] != '.' || (half != '0' && half != '5')) return false;
  if (tens > '1') return false;
  // The range is -11.5 to +12.0 in half hours. "+12.0" passes, "+12.5" fails on its half, and
  // "-12.0" fails because its units exceed 1.
  if (sign == '+') return !(tens == '1' && (units > '2' || (units == '2' && half == '5')));
  return !(tens == '1' && units > '1');
}

std::optional<UserPlaceRecord> ReadZoneFile(const std::filesystem::path& file) {
  std::error_code ignored;
  return ReadZoneFile(file, ignored);
}

std::optional<UserPlaceRecord> ReadZoneFile(const std::filesystem::path& file,
                                            std::error_code& error) {
  error.clear();
  // Not blocking: a named pipe at the name must not hold the program.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  struct stat info {};
  // The open descriptor is examined, not the name, so the answer holds for the very file that is
  // read below. A failed fstat has to be caught first, as info then describes nothing.
  if (::fstat(fd, &info) != 0) error = std::error_code(errno, std::generic_category());
  else if (S_ISDIR(info.st_mode)) error = std::error_code(EISDIR, std::generic_category());
  else if (S_ISFIFO(info.st_mode)) error = FileError::NamedPipe;
  else if (S_ISSOCK(info.st_mode)) error = FileError::Socket;
  else if (!S_ISREG(info.st_mode)) error = FileError::Device;
  if (error) {
    ::close(fd);
    return std::nullopt;
  }
  // Ten short lines count; whatever follows a bounded beginning is not read.
  std::string bytes(kZoneFileReadLimit, '\0');
  std::size_t filled = 0;
  // One read may deliver less than was asked for, so the loop goes on until the buffer is full or
  // the file ends. An interrupted read is simply repeated.
  while (filled < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Taken before close, which may change errno.
      error = std::error_code(errno, std::generic_category());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);

  std::array<std::string, 10> lines;
  std::size_t pos = 0;
  // A file with fewer lines leaves the remaining strings empty; that alone is no error.
  for (std::string& line : lines) {
    if (pos >= bytes.size()) break;
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    // Only the stored text is cut at the limit. pos still moves to the real end of the line, so
    // the rest of a long line is not taken for the next one.
    line = bytes.substr(pos, std::min(end - pos, kZoneLineLimit));
    pos = end;
    // CR LF, a bare CR or a bare LF ends the line.
    if (pos < bytes.size() && bytes[pos++] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }

  UserPlaceRecord place;
  place.Name = lines[0];
  place.LatitudeDegrees = lines[1];
  place.LatitudeMinutes = lines[2];
  place.LongitudeDegrees = lines[3];
  place.LongitudeMinutes = lines[4];
  place.ZoneText = lines[5];
  place.NorthSouth = lines[6];
  place.WestEast = lines[7];
  KeepInRange(place.LatitudeDegrees, 0, kHighestLatitudeDegrees, "0");
  KeepInRange(place.LatitudeMinutes, 0, 59, "0");
  KeepInRange(place.LongitudeDegrees, 0, 359, "0");
  KeepInRange(place.LongitudeMinutes, 0, 59, "0");
  // An empty zone is kept as empty; only a text that is present and not accepted gives way to the
  // default.
  if (!place.ZoneText.empty() && !ZoneTextAccepted(place.ZoneText)) place.ZoneText = kZoneTextDefault;
  place.ListIndex = IntegerFromText(lines[8]);
  // kCityCount itself is still allowed, so the index runs from 0 to kCityCount inclusive.
  if (place.ListIndex < 0 || place.ListIndex > kCityCount) place.ListIndex = 0;
  place.Region = RegionFromNumber(IntegerFromText(lines[9]));
  return place;
}

std::string ZoneFileText(const UserPlaceRecord& place) {
  std::string text;
  for (const std::string* line : {&place.Name, &place.LatitudeDegrees, &place.LatitudeMinutes,
                                  &place.LongitudeDegrees, &place.LongitudeMinutes, &place.ZoneText,
                                  &place.NorthSouth, &place.WestEast}) {
    // A line break inside a value would move every later line: whatever
    // reaches the writer, a value stays one line.
    for (char c : *line) text += c == '\r' || c == '\n' ? ' ' : c;
    text += "\r\n";
  }
  text += std::to_string(place.ListIndex) + "\r\n";
  text += std::to_string(RegionNumber(place.Region)) + "\r\n";
  return text;
}

bool WriteZoneFile(const UserPlaceRecord& place, const std::filesystem::path& file, std::error_code* error) {
  std::error_code ec;
  bool ok = ReplaceFileAtomically(file, ZoneFileText(place), ec);
  // The caller may pass null. On success its code is cleared, so an older error does not remain in
  // it.
  if (error) *error = ok ? std::error_code() : ec;
  return ok;
}

}  // namespace orbicula
