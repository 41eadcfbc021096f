#include "places/zone_file.h"

#include <array>
#include <fstream>
#include <iterator>

#include "base/atomic_file.h"
#include "places/location.h"

namespace orbicula {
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
  place.Region = RegionFromNumber(IntegerFromText(lines[9]));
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
  text += std::to_string(RegionNumber(place.Region)) + "\r\n";
  return text;
}

bool WriteZoneFile(const UserPlaceRecord& place, const std::filesystem::path& file, std::error_code* error) {
  std::error_code ec;
  bool ok = ReplaceFileAtomically(file, ZoneFileText(place), ec);
  if (error) *error = ok ? std::error_code() : ec;
  return ok;
}

}  // namespace orbicula
