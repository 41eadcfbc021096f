/*
 * Asks the astronomy library for the principal phases of a month and turns a single phase into the
 * texts of a window row. ComputeMonthPhases gathers the answer in local arrays and fills the
 * caller's list only once the call has succeeded. MoonPhaseRowOf needs no library: it works from a
 * kind, a date and the weekday on which the month begins.
 */
#include "calendar/moon_phases.h"

#include "calendar/calendar_arithmetic.h"

namespace orbicula {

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
  // All six slots are copied whatever the count, because slots beyond PhaseCount can still carry
  // data.
  for (int i = 0; i < 6; ++i) {
    list.PhaseDays[i] = days[i];
    list.PhaseKinds[i] = kinds[i];
    list.PhaseTimes[i] = times[i];
  }
  list.NextPhaseDay = nextDay;
  list.NextPhaseMonth = nextMonth;
  list.NextPhaseYear = nextYear;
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
    // Kind 3 lands here, and so does every value outside 0..2.
    default: row.Label = "Last Quarter:  "; row.LabelX = 51; break;
  }
  // With the 1st on a Saturday (5), day 15 gives (5 + 15 - 1) % 7 = 5, again Saturday.
  row.Label += WeekdayShortName((monthFirstWeekday + day - 1) % 7) + "  ";
  std::string monthText;
  MonthAbbreviation(month, monthText);
  row.DateTime = TwoDigits(day) + "  " + monthText + "  at  " + time;
  return row;
}

}  // namespace orbicula
