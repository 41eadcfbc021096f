/*
 * Builds the phrases for the days of the month grid and does the arithmetic for moving among them.
 * SpokenGridDay joins the date from SpokenDate with texts its caller has already made, such as the
 * one from SpokenPhaseOn.
 */
#include "calendar/grid_reading.h"

#include <algorithm>

#include "astro/calendar_rules.h"
#include "calendar/calendar_arithmetic.h"

namespace orbicula {

std::string WeekdayFullName(int32_t weekday) {
  static const char* const kNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
  return weekday >= 0 && weekday < 7 ? kNames[weekday] : "";
}

std::string SpokenDate(int32_t day, int32_t month, int32_t year) {
  std::string monthName;
  MonthName(month, monthName);
  const int32_t weekday = WeekdayOf(day, month, year, JanuaryFirstWeekday(year));
  return WeekdayFullName(weekday) + " " + std::to_string(day) + " " + monthName + " " + std::to_string(year);
}

std::string SpokenPhaseOn(const MoonPhaseList& phases, int32_t day) {
  static const char* const kKinds[4] = {"new moon", "first quarter", "full moon", "last quarter"};
  // The upper bound keeps the search off the entries from kNextEntry on, whatever PhaseCount says.
  const int count = std::clamp<int>(phases.PhaseCount, 0, MoonPhaseList::kNextEntry);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    if (phases.PhaseDays[at] != day) continue;
    const int32_t kind = std::clamp<int32_t>(phases.PhaseKinds[at], 0, 3);
    std::string time = phases.PhaseTimes[at];
    // "01:26 am" is said "1:26 am"; the 24-hour "01:26" keeps its zero.
    if (time.size() > 1 && time[0] == '0' && time.find("m") != std::string::npos) time.erase(0, 1);
    return std::string(kKinds[kind]) + " " + time;
  }
  return {};
}

std::string SpokenGridDay(int32_t day, int32_t month, int32_t year, bool today,
                          const std::string& eventText, const std::string& phaseText) {
  std::string name = SpokenDate(day, month, year);
  if (today) name += ", today";
  if (!eventText.empty()) name += ", " + eventText;
  if (!phaseText.empty()) name += ", " + phaseText;
  return name;
}

std::string SpokenWeekNumber(int32_t week) { return "Week " + std::to_string(week); }

// With FirstWeekday 2 the 26th has index 26 + 2 - 1 = 27, which gives column 27 % 7 + 1 = 7 and
// row 27 / 7 + 1 = 4.
GridCell CellOfDay(int32_t day, const MonthLayout& layout) {
  const int32_t index = day + layout.FirstWeekday - 1;
  return GridCell{index % 7 + 1, index / 7 + 1};
}

// Works on copies, so a refused step changes nothing. One day before 1 March 1995 makes d 0; the
// month drops to February and its 28 days are added, giving 28 February.
bool StepDays(int32_t& day, int32_t& month, int32_t& year, int32_t days) {
  int32_t d = day, m = month, y = year;
  d += days;
  while (d < 1) {
    if (--m < 1) {
      m = 12;
      --y;
    }
    d += DaysInMonth(m, y);
  }
  while (d > DaysInMonth(m, y)) {
    d -= DaysInMonth(m, y);
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
  // Checked after the walk, when the final year is known.
  if (y < kFirstYear || y > kLastYear) return false;
  day = d;
  month = m;
  year = y;
  return true;
}

}  // namespace orbicula
