/*
 * Turns the library's arrays of moon phases into a month's list, and a single phase into the texts
 * of the window. ComputeMonthPhases fills the list; PhaseTimeOf can read the time texts in it back
 * as numbers, and MoonPhaseRowOf joins kind, weekday, date and time into one row. The functions
 * share no state.
 */
#include "calendar/moon_phases.h"

#include "calendar/calendar_arithmetic.h"

namespace orbicula {

namespace {

// A missing or non-digit character counts as 0, so a short or blank text gives a low number
// instead of a read past its end.
int32_t DigitAt(const std::string& text, std::size_t index) {
  if (index >= text.size()) return 0;
  const char c = text[index];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

PhaseClock PhaseTimeOf(const std::string& text, bool clock24Hour) {
  int32_t hour = 10 * DigitAt(text, 0) + DigitAt(text, 1);
  const int32_t minute = 10 * DigitAt(text, 3) + DigitAt(text, 4);
  // Index 6 is the letter after "hh:mm ": "09:02 pm" gives 9 + 12 = 21, "12:08 pm" stays 12 and
  // "12:30 am" becomes 0.
  if (!clock24Hour && text.size() > 6) {
    if (text[6] == 'p' && hour != 12) hour += 12;
    if (text[6] == 'a' && hour == 12) hour = 0;
  }
  return {hour, minute};
}

bool ComputeMonthPhases(int32_t month, int32_t year, Region region, double zoneHours,
                        bool clock24Hour, bool approximatePhases, MoonPhaseList& list,
                        AstroLibrary& library) {
  AstroPhaseInts days{}, kinds{};
  AstroPhaseTexts times{};
  int32_t count = 0;
  int16_t nextDay = 0, nextMonth = 0, nextYear = 0;
  if (!library.CALCNEXTMOONPHASES(static_cast<int16_t>(region), month, year,
                                  static_cast<int16_t>(JanuaryFirstWeekday(year)), zoneHours,
                                  clock24Hour, approximatePhases, days, kinds, count, nextDay,
                                  nextMonth, nextYear, times))
    return false;
  list.PhaseCount = count;
  // All six slots are copied whatever the count, because callers also find the kind and time that
  // belong to NextPhaseDate in these arrays.
  for (int i = 0; i < 6; ++i) {
    list.PhaseDays[i] = days[i];
    list.PhaseKinds[i] = kinds[i];
    list.PhaseTimes[i] = times[i];
  }
  list.NextPhaseDate = CivilDate{Year{nextYear}, Month{nextMonth}, Day{nextDay}};
  return true;
}

std::string MoonWindowCaption(int32_t year, const std::string& zoneText) {
  return "Moon Phases: " + std::to_string(year) + " (" + zoneText + ")";
}

MoonPhaseRow MoonPhaseRowOf(int32_t kind, int32_t day, int32_t month, int32_t monthFirstWeekday,
                            const std::string& time) {
  MoonPhaseRow row;
  switch (kind) {
    case 0: row.Label = "New Moon:  "; row.LabelX = 57; break;
    case 1: row.Label = "First Quarter:  "; row.LabelX = 52; break;
    case 2: row.Label = "Full Moon:  "; row.LabelX = 63; break;
    default: row.Label = "Last Quarter:  "; row.LabelX = 51; break;
  }
  // With 0 = Monday, a month that starts on Saturday (5) has its 15th on (5 + 15 - 1) % 7 = 5, a
  // Saturday too.
  row.Label += WeekdayShortName((monthFirstWeekday + day - 1) % 7) + "  ";
  std::string monthText;
  MonthAbbreviation(month, monthText);
  row.DateTime = TwoDigits(day) + "  " + monthText + "  at  " + time;
  return row;
}

}  // namespace orbicula
