// The current place: reading the place texts, filling CurrentLocation from
// them, and loading it from the city table or the zone file.
#ifndef ORBICULA_PLACES_LOCATION_H
#define ORBICULA_PLACES_LOCATION_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/place_state.h"
#include "places/zone_file.h"

namespace orbicula {

// Degree, minute and list texts: leading blanks, an optional sign, then
// decimal digits and nothing else. Anything else (trailing blanks, a point,
// an empty text, a value beyond 32 bits) reads 0.
int32_t IntegerFromText(std::string_view text);

// Zone texts: leading blanks, an optional sign, digits with at most one
// decimal point and at least one digit ("5", "5.", ".5", "+05.5"), no
// exponent. Anything else reads 0, so "+05.5abc" is 0.
double RealFromText(std::string_view text);

// Fills Latitude, Longitude, the two labels, ZoneHours and ZoneText of
// `location` from the seven place texts; ListIndex and CityId stay.
void SetLocationFromTexts(Location& location, std::string_view latitudeDegrees,
                          std::string_view latitudeMinutes, std::string_view northSouth,
                          std::string_view longitudeDegrees, std::string_view longitudeMinutes,
                          std::string_view westEast, std::string_view zone);

enum class LoadResult {
  Loaded,
  // CityId is -1 and the zone file is missing or unreadable: the caller
  // shows the message and goes on at the default place. CurrentLocation is
  // unchanged.
  ZoneFileMissing,
  // CityId was neither a table entry's nor -1 (a damaged settings file):
  // the default place, London, was loaded in its stead, with its ListIndex.
  UnknownCityReplaced,
};

// Derives every field of state.CurrentLocation from its CityId: the table
// entry's texts, or lines 2 to 8 of the zone file for the user's place.
LoadResult LoadCurrentLocation(PlaceState& state, const std::filesystem::path& zoneFile = kZoneFileName);

// The name shown in reports: TablePlaceName for a table city, line 1 of the
// zone file for the user's place (-1). Empty result when the zone file is
// missing; an empty text for a CityId that is neither.
std::optional<std::string> PlaceName(int32_t cityId, const std::filesystem::path& zoneFile = kZoneFileName);

}  // namespace orbicula

#endif
