// Where the festival calculator and the events list get the local date and
// time of the four season starts. The program asks the astronomy library
// (FIRSTEQUINOX); tests can hand in fixed values.
#ifndef ORBICULA_CALENDAR_SEASONS_H
#define ORBICULA_CALENDAR_SEASONS_H

#include <cstdint>
#include <functional>

namespace orbicula {

// 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice.
constexpr int32_t kSeasonCount = 4;

struct SeasonStart {
  int32_t Day = 0;
  int32_t Month = 0;
  int32_t Year = 0;
  int32_t Hour = 0;
  int32_t Minute = 0;
};

// (zone hours, year, season 0..3, weekday of 1 January, region) -> local
// start of the season, summer time of the region applied.
using SeasonSource = std::function<SeasonStart(double zoneHours, int32_t year, int32_t season,
                                               int32_t januaryFirstWeekday, int32_t region)>;

// FIRSTEQUINOX of the loaded library, looked up by name on every call. When
// the library cannot be reached every field is 0, which matches no date.
SeasonStart LibrarySeasonStart(double zoneHours, int32_t year, int32_t season,
                               int32_t januaryFirstWeekday, int32_t region);

}  // namespace orbicula

#endif
