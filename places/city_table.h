// The built-in city table: 549 entries, each eight Windows-1252 strings.
// Entry n is keyed by its CityId, 3294 + 8n; the settings file and the recent
// places store CityIds, so that arithmetic never changes.
#ifndef ORBICULA_PLACES_CITY_TABLE_H
#define ORBICULA_PLACES_CITY_TABLE_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/region.h"

namespace orbicula {

constexpr int32_t kCityCount = 549;
constexpr int32_t kFirstCityId = 3294;
constexpr int32_t kCityIdStep = 8;
// "London, England", the default place.
constexpr int32_t kLondonCityId = 5190;
// Name entries are read with this limit.
constexpr std::size_t kNameEntryLimit = 63;

// The eight strings of an entry, by offset from its CityId.
struct CityField {
  enum : int {
    NameEntry = 0,         // name, at least two blanks, the entry number in three digits
    LatitudeDegrees = 1,   // decimal, no leading zero
    LatitudeMinutes = 2,
    NorthSouth = 3,        // "N" or "S"
    LongitudeDegrees = 4,
    LongitudeMinutes = 5,
    WestEast = 6,          // "W" or "E"
    Zone = 7,              // sign, two digits, point, digit: "-06.0"
  };
};

using CityEntryTexts = std::array<std::string, 8>;

constexpr int32_t CityIdOfEntry(int32_t n) { return kFirstCityId + kCityIdStep * n; }

// True for exactly the 549 CityIds 3294 + 8n.
constexpr bool IsTableCityId(int32_t cityId) {
  return cityId >= kFirstCityId && cityId <= CityIdOfEntry(kCityCount - 1) &&
         (cityId - kFirstCityId) % kCityIdStep == 0;
}

// The entry's eight strings, the name entry cut to 63 characters. A CityId
// that is not a table entry's gives eight empty strings.
CityEntryTexts CityEntry(int32_t cityId);

// The entry number carried in the last three characters of a name entry;
// a character that is not a digit counts as 0, and so does a character
// missing from a text shorter than three.
int32_t CityNumberFromName(std::string_view nameEntry);

// Region of the group that holds entry (cityId - 3294) / 8; empty when that
// number lies outside the table.
std::optional<Region> RegionOfCity(int32_t cityId);

// The name shown in reports: the name entry up to and including the first
// blank that another blank follows ("Cork, Eire "). Empty for a CityId that
// is not a table entry's.
std::string TablePlaceName(int32_t cityId);

// The entry's IANA time zone ("Europe/London"), for clock times by the
// system's time-zone database. Empty for a CityId that is not a table entry's.
std::string_view CityZoneName(int32_t cityId);

}  // namespace orbicula

#endif
