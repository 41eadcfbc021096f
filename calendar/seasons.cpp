#include "calendar/seasons.h"

#include "base/astro_binding.h"
#include "calendar/day_event.h"
#include "calendar/events_list.h"

namespace orbicula {

SeasonStart LibrarySeasonStart(double zoneHours, int32_t year, int32_t season,
                               int32_t januaryFirstWeekday, int32_t region) {
  int16_t day = 0, month = 0, eventYear = 0, hour = 0, minute = 0;
  astrolib::FIRSTEQUINOX(zoneHours, year, season, static_cast<int16_t>(januaryFirstWeekday),
                         static_cast<int16_t>(region), day, month, eventYear, hour, minute);
  return {day, month, eventYear, hour, minute};
}

std::string ComputeDayEvent(int32_t day, int32_t month, int32_t year, const Settings& settings,
                            double zoneHours) {
  return ComputeDayEvent(day, month, year, settings, zoneHours, LibrarySeasonStart);
}

EventList BuildEventList(int32_t year, int32_t region, int32_t januaryFirstWeekday,
                         double zoneHours) {
  return BuildEventList(year, region, januaryFirstWeekday, zoneHours, LibrarySeasonStart);
}

}  // namespace orbicula
