// The current place and the other place globals. CityId is the key: every
// other field of Location is derived from it (from the city table, or from
// the zone file when it is -1). ListIndex, CityId, ZoneText, HasUserPlace and
// RecentPlaces persist in orbicula.ini; the rest is derived at start-up.
#ifndef ORBICULA_BASE_PLACE_STATE_H
#define ORBICULA_BASE_PLACE_STATE_H

#include <array>
#include <cstdint>
#include <string>

namespace orbicula {

constexpr int32_t kUserPlaceCityId = -1;
constexpr int16_t kEmptyRecentSlot = -2;

struct Location {
  int32_t ListIndex = 310;  // position in the sorted place list
  int32_t CityId = 5190;    // 3294 + 8n for table entry n; -1 for the user's place
  double Latitude = 0;      // degrees, north positive
  double Longitude = 0;     // degrees, west positive
  double ZoneHours = 0;     // hours east of Greenwich
  std::string ZoneText = "+00.0";  // sign, two digits, point, digit
  std::string LatitudeLabel;       // "[51\xB0" "30'N]" (Windows-1252 degree sign)
  std::string LongitudeLabel;      // "[000\xB0" "07'W]"
};

struct RecentPlace {
  int16_t ListIndex = kEmptyRecentSlot;
  int16_t CityId = kEmptyRecentSlot;
};

struct PlaceState {
  Location CurrentLocation;
  bool HasUserPlace = false;
  int32_t UserPlaceIndex = 0;
  std::array<RecentPlace, 5> RecentPlaces{};  // slot 1 (most recent) is [0]
};

}  // namespace orbicula

#endif
