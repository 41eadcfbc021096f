// The month grid as a screen reader reads it: each day as a person would
// say it, the weekday headings and week numbers in words, and the grid's
// days and their places. Pure functions of their inputs; the callers make
// the library calls (the day's event text, the month's phases).
#ifndef ORBICULA_CALENDAR_GRID_READING_H
#define ORBICULA_CALENDAR_GRID_READING_H

#include <cstdint>
#include <string>

#include "base/moon_phase_list.h"
#include "calendar/month_grid.h"

namespace orbicula {

// "Monday" .. "Sunday" for a weekday 0 = Monday .. 6 = Sunday.
std::string WeekdayFullName(int32_t weekday);

// "Sunday 26 March 1995".
std::string SpokenDate(int32_t day, int32_t month, int32_t year);

// The phase of `phases` (a month's list) on `day` of that month, in words:
// "new moon 11:48 am", "full moon 1:26 am", "last quarter 20:10"; empty when
// no phase falls on the day.
std::string SpokenPhaseOn(const MoonPhaseList& phases, int32_t day);

// "Sunday 26 March 1995, today, British Summer Time Begins (1:00 am), new
// moon 11:48 am": the date, then whichever of the rest there is.
std::string SpokenGridDay(int32_t day, int32_t month, int32_t year, bool today,
                          const std::string& eventText, const std::string& phaseText);

// "Week 12".
std::string SpokenWeekNumber(int32_t week);

// The cell (column 1..7, row 1..6) of a day of the displayed month.
GridCell CellOfDay(int32_t day, const MonthLayout& layout);

// The date `days` days after day.month.year (before, when negative); false,
// with the date unchanged, when it would leave the calendar's years.
bool StepDays(int32_t& day, int32_t& month, int32_t& year, int32_t days);

}  // namespace orbicula

#endif
