#include "calendar/onthisday.h"

#include "astro/calendar_rules.h"

namespace orbicula {
namespace {

// Stand-in until the calendar arithmetic module offers DayOfYear: the day
// plus the lengths of the months before it.
int OnThisDayDayOfYear(int day, int month, int year) {
  int n = day;
  for (int m = 1; m < month; ++m) n += DaysInMonth(m, year);
  return n;
}

constexpr const char* kMonthTexts[12] = {
    " January ", " February ", " March ",     " April ",   " May ",      " June ",
    " July ",    " August ",   " September ", " October ", " November ", " December "};

}  // namespace

int OnThisDayFirstText(int day, int month, int year) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return 0;
  int n = OnThisDayDayOfYear(day, month, year);
  if (!IsLeapYear(year) && month >= 3) ++n;
  return 358 + 8 * n;
}

std::string OnThisDayDateText(int day, int month) {
  if (month < 1 || month > 12) return {};
  return std::to_string(day) + kMonthTexts[month - 1];
}

}  // namespace orbicula
