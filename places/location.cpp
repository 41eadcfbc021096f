/*
 * Resolves the current place to coordinates, labels and a time zone, and looks up place names.
 * LoadCurrentLocation picks the source, either the user's zone file or the built-in city table,
 * and both feed the same SetLocationFromTexts, so the two kinds of place follow the same rules.
 * Numbers are parsed strictly: text that isn't wholly a number counts as 0 instead of raising an
 * error. North and west are positive, south and east negative.
 */
#include "places/location.h"

#include <charconv>
#include <limits>

#include "places/city_table.h"
#include "places/place_list.h"

namespace orbicula {
namespace {

// Only the space character is skipped; a tab stays and makes the number parsers below return 0.
std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two-character degree or minute text of a label: "5" becomes "05".
std::string TwoPlaces(std::string_view text) {
  if (text.size() == 1) return "0" + std::string(text);
  return std::string(text.substr(0, 2));
}

// Three-character longitude degrees: "5" becomes "005", "12" "012".
std::string ThreePlaces(std::string_view text) {
  if (text.size() == 1) return "00" + std::string(text);
  if (text.size() == 2) return "0" + std::string(text);
  return std::string(text.substr(0, 3));
}

}  // namespace

// Accepts leading blanks, one sign and then digits only. "12a", "12 " and a lone "-" all give 0,
// so a caller can't tell bad text from a real zero.
int32_t IntegerFromText(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long run of digits can't overflow the 64-bit value. The extra
    // 1 lets 2147483648 through for the sake of -2147483648.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  // Turns away 2147483648 when it had no minus sign.
  if (value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

// Reads a plain decimal such as "-06.0", giving -6. As in IntegerFromText, text that doesn't fit
// the pattern gives 0.
double RealFromText(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  // The sign is taken off by hand because std::from_chars doesn't accept a leading plus.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int digits = 0;
  int points = 0;
  // Letting only digits and points through keeps out exponents and words such as "inf" or "nan",
  // which std::from_chars might otherwise read.
  for (char c : text) {
    if (IsDigit(c)) ++digits;
    else if (c == '.') ++points;
    else return 0;
  }
  if (digits == 0 || points > 1) return 0;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  if (value == 0) return 0;  // no negative zero
  return negative ? -value : value;
}

// Sets coordinates, labels and zone but leaves CityId and ListIndex alone. For example, "51", "30"
// and "N" give 51.5 and "[51°30'N]", while "0", "5" and "E" give -5/60 and "[000°05'E]".
void SetLocationFromTexts(Location& location, std::string_view latitudeDegrees,
                          std::string_view latitudeMinutes, std::string_view northSouth,
                          std::string_view longitudeDegrees, std::string_view longitudeMinutes,
                          std::string_view westEast, std::string_view zone) {
  location.Latitude = IntegerFromText(latitudeDegrees) + IntegerFromText(latitudeMinutes) / 60.0;
  // The label is made from the text, not from the parsed number. \xB0 is the degree sign in
  // Windows-1252, the encoding of the city table.
  location.LatitudeLabel = "[" + TwoPlaces(latitudeDegrees) + "\xB0" + TwoPlaces(latitudeMinutes) + "'";
  location.Longitude = IntegerFromText(longitudeDegrees) + IntegerFromText(longitudeMinutes) / 60.0;
  location.LongitudeLabel = "[" + ThreePlaces(longitudeDegrees) + "\xB0" + TwoPlaces(longitudeMinutes) + "'";

  location.ZoneHours = RealFromText(zone);
  // Five characters hold a whole zone text such as "-06.0".
  location.ZoneText = std::string(zone.substr(0, 5));

  // The last character of the hemisphere text decides; south and east are
  // negative, and a zero stays a plain 0.
  if (!northSouth.empty() && northSouth.back() == 'N') {
    location.LatitudeLabel += "N]";
  } else if (!northSouth.empty() && northSouth.back() == 'S') {
    location.LatitudeLabel += "S]";
    if (location.Latitude != 0) location.Latitude = -location.Latitude;
  }
  if (!westEast.empty() && westEast.back() == 'W') {
    location.LongitudeLabel += "W]";
  } else if (!westEast.empty() && westEast.back() == 'E') {
    location.LongitudeLabel += "E]";
    if (location.Longitude != 0) location.Longitude = -location.Longitude;
  }
}

// The user's own place is tested before the table check, so its id is never treated as unknown. If
// the zone file can't be read, the function returns with the location unchanged.
LoadResult LoadCurrentLocation(PlaceState& state, const std::filesystem::path& zoneFile) {
  Location& location = state.CurrentLocation;
  if (location.CityId == kUserPlaceCityId) {
    std::optional<UserPlaceRecord> place = ReadZoneFile(zoneFile);
    if (!place) return LoadResult::ZoneFileMissing;
    SetLocationFromTexts(location, place->LatitudeDegrees, place->LatitudeMinutes, place->NorthSouth,
                         place->LongitudeDegrees, place->LongitudeMinutes, place->WestEast,
                         place->ZoneText);
    return LoadResult::Loaded;
  }

  LoadResult result = LoadResult::Loaded;
  if (!IsTableCityId(location.CityId)) {
    // Any other id would read strings that belong to no entry.
    std::optional<std::string> userName;
    // The name serves only to work out London's position in the list, so an unreadable zone file
    // is no failure here; the position is then computed without a user name.
    if (state.HasUserPlace) {
      if (std::optional<UserPlaceRecord> place = ReadZoneFile(zoneFile)) userName = place->Name;
    }
    // The id is replaced in the state itself, so later calls find London. The result tells the
    // caller that this happened.
    location.CityId = kLondonCityId;
    location.ListIndex = PlaceListPosition(kLondonCityId, userName);
    result = LoadResult::UnknownCityReplaced;
  }
  // The id is a table entry's by now, so the eight strings are real ones: 5190, for instance, is
  // entry (5190 - 3294) / 8 = 237.
  const CityEntryTexts entry = CityEntry(location.CityId);
  SetLocationFromTexts(location, entry[CityField::LatitudeDegrees], entry[CityField::LatitudeMinutes],
                       entry[CityField::NorthSouth], entry[CityField::LongitudeDegrees],
                       entry[CityField::LongitudeMinutes], entry[CityField::WestEast], entry[CityField::Zone]);
  return result;
}

// Gives nullopt only when the user's place is asked for and its file can't be read. An id unknown
// to the table gives an empty name instead.
std::optional<std::string> PlaceName(int32_t cityId, const std::filesystem::path& zoneFile) {
  if (cityId != kUserPlaceCityId) return TablePlaceName(cityId);
  std::optional<UserPlaceRecord> place = ReadZoneFile(zoneFile);
  if (!place) return std::nullopt;
  return place->Name;
}

}  // namespace orbicula
