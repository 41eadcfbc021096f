// The local date and time of the four season starts, which the festival
// calculator and the events list take from the astronomy library
// (FIRSTEQUINOX).
#ifndef ORBICULA_CALENDAR_SEASONS_H
#define ORBICULA_CALENDAR_SEASONS_H

#include <cstdint>

#include "base/astro_library.h"
#include "base/region.h"
#include "platform/civil_date.h"

namespace orbicula {

// 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice.
constexpr int32_t kSeasonCount = 4;

struct SeasonStart {
  CivilDate Date;
  int32_t Hour = 0;
  int32_t Minute = 0;
};

// The local start of `season` (0..3) of `year` at a zone, summer time of the
// region applied. When the library cannot be reached the date is the empty
// one and the time 0:00, which matches no day.
SeasonStart LibrarySeasonStart(AstroLibrary& library, double zoneHours, int32_t year,
                               int32_t season, int32_t januaryFirstWeekday, Region region);

}  // namespace orbicula

#endif
