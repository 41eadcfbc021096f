/*
 * Finds a date's block of history texts, refusing impossible dates, and words the date line.
 */
#include "calendar/onthisday.h"

#include "calendar/calendar_arithmetic.h"

namespace orbicula {

int OnThisDayFirstText(int day, int month, int year) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return 0;
  int n = DayOfYear(day, month, year);
  // Without this step 1 March of a common year would get 29 February's block.
  if (!IsLeapYear(year) && month >= 3) ++n;
  return 358 + 8 * n;
}

std::string OnThisDayDateText(int day, int month) {
  std::string name;
  MonthName(month, name);
  if (name.empty()) return {};
  return std::to_string(day) + " " + name + " ";
}

}  // namespace orbicula
