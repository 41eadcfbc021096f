/*
 * Asks the library for one season start and packs the five numbers it returns; they begin at zero,
 * so a call that writes nothing gives the empty date.
 */
#include "calendar/seasons.h"

namespace orbicula {

SeasonStart LibrarySeasonStart(AstroLibrary& library, double zoneHours, int32_t year,
                               int32_t season, int32_t januaryFirstWeekday, Region region) {
  int16_t day = 0, month = 0, eventYear = 0, hour = 0, minute = 0;
  library.FIRSTEQUINOX(zoneHours, year, season, static_cast<int16_t>(januaryFirstWeekday),
                       static_cast<int16_t>(region), day, month, eventYear, hour, minute);
  return {CivilDate{Year{eventYear}, Month{month}, Day{day}}, hour, minute};
}

}  // namespace orbicula
