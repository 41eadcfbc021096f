#include "places/zone_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

#include "places/location.h"

namespace orbicula {
namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name for the temporary file next to the target that no other writer of
// this process or another one uses at the same time.
std::filesystem::path TemporaryPath(const std::filesystem::path& file, int attempt) {
  static unsigned counter = 0;
  std::string name = file.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++) + "-" + std::to_string(attempt);
  return file.parent_path() / name;
}

bool ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes, std::error_code& error) {
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryPath(file, attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = LastError();
    return false;
  }
  // A file that is being replaced keeps its permissions.
  struct stat old {};
  bool ok = true;
  if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) ok = false;
  if (ok) ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) error = LastError();
  if (::close(fd) != 0 && ok) {
    error = LastError();
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    error = LastError();
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable; the new file is in place either way.
  std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

bool ZoneFileExists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

std::optional<UserPlaceRecord> ReadZoneFile(const std::filesystem::path& file) {
  if (!ZoneFileExists(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;

  std::array<std::string, 10> lines;
  std::size_t pos = 0;
  for (std::string& line : lines) {
    if (pos >= bytes.size()) break;
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    line = bytes.substr(pos, end - pos);
    if (line.size() > kZoneLineLimit) line.resize(kZoneLineLimit);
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
  place.ListIndex = IntegerFromText(lines[8]);
  place.Region = IntegerFromText(lines[9]);
  if (place.Region < 0 || place.Region > 8) place.Region = 8;
  return place;
}

std::string ZoneFileText(const UserPlaceRecord& place) {
  std::string text;
  for (const std::string* line : {&place.Name, &place.LatitudeDegrees, &place.LatitudeMinutes,
                                  &place.LongitudeDegrees, &place.LongitudeMinutes, &place.ZoneText,
                                  &place.NorthSouth, &place.WestEast}) {
    text += *line;
    text += "\r\n";
  }
  text += std::to_string(place.ListIndex) + "\r\n";
  text += std::to_string(place.Region) + "\r\n";
  return text;
}

bool WriteZoneFile(const UserPlaceRecord& place, const std::filesystem::path& file, std::error_code* error) {
  std::error_code ec;
  bool ok = ReplaceAtomically(file, ZoneFileText(place), ec);
  if (error) *error = ok ? std::error_code() : ec;
  return ok;
}

}  // namespace orbicula
