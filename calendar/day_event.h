// The single most important festival, holiday, summer-time change or season
// start of one date in the chosen region: the text the day panels show under
// the date (the program keeps the latest result as DayEventText).
#ifndef ORBICULA_CALENDAR_DAY_EVENT_H
#define ORBICULA_CALENDAR_DAY_EVENT_H

#include <cstdint>
#include <optional>
#include <string>

#include "calendar/holiday.h"
#include "calendar/seasons.h"
#include "base/settings.h"

namespace orbicula {

// The event text of day.month.year (1753..2153), empty when nothing applies.
// Reads Region, ShowChristianFestivals, ShowNationalEvents and Clock24Hour;
// `zoneHours` is the current place's zone. The season starts are asked of
// `library` (four calls) only when national events are shown.
std::string ComputeDayEvent(int32_t day, int32_t month, int32_t year, const Settings& settings,
                            double zoneHours, AstroLibrary& library);

// The same event with the holiday it names, for readers that need more than
// its text.
struct DayEvent {
  std::string Text;           // as ComputeDayEvent gives it
  std::optional<Holiday> Id;  // empty when nothing applies
};
DayEvent DayEventOf(int32_t day, int32_t month, int32_t year, const Settings& settings,
                    double zoneHours, AstroLibrary& library);

// The panels' text in `region` of the season start `season` at hour:minute:
// "Spring Begins (6:14 am)", "Fall Begins (2:00 am)" in the U.S.A.
std::string SeasonEventText(Holiday season, Region region, int32_t hour, int32_t minute,
                            bool clock24Hour);

// "Spring Begins (07:05)", "Winter Begins (12:17 am)", "Summer Begins (3:24 pm)".
std::string SeasonText(const std::string& prefix, int32_t hour, int32_t minute,
                       bool clock24Hour);

}  // namespace orbicula

#endif
