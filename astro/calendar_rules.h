// Calendar rules shared by the astronomy library and the program: leap
// years, month lengths, month start weekdays, the n-th and last weekday of a
// month, the summer-time change days, and the two-digit and 12-hour texts.
// The library links against nothing of the program, so this one header is
// compiled into both. Integer arithmetic only: the software-float build of
// the library compiles it without the floating-point unit.
//
// Weekdays are 0 = Monday .. 6 = Sunday.
#ifndef ORBICULA_ASTRO_CALENDAR_RULES_H
#define ORBICULA_ASTRO_CALENDAR_RULES_H

#include <cstdint>

namespace orbicula {

constexpr bool IsLeapYear(int32_t year) {
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// Callers pass months 1..12; any other month reads as a 31-day month.
constexpr int32_t DaysInMonth(int32_t month, int32_t year) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsLeapYear(year) ? 29 : 28;
    default: return 31;
  }
}

// Weekday of the 1st of `month`: the weekday of 1 January moved on by the
// lengths of the months before it. Months outside 1..12 count as 1 and 13
// (none before January, the whole year before "month 13").
constexpr int32_t MonthStartWeekday(int32_t month, int32_t year, int32_t januaryFirstWeekday) {
  // Days before the 1st of each month in a common year, reduced modulo 7.
  constexpr int32_t kShift[13] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5, 1};
  const int32_t m = month < 1 ? 1 : month > 13 ? 13 : month;
  const int32_t leapDay = (m > 2 && IsLeapYear(year)) ? 1 : 0;
  return (januaryFirstWeekday % 7 + kShift[m - 1] + leapDay) % 7;
}

// Day of the month of the n-th weekday k in a month whose 1st is weekday w.
constexpr int32_t NthWeekdayOfMonth(int32_t n, int32_t k, int32_t w) {
  return 1 + (k - w + 7) % 7 + 7 * (n - 1);
}

// Day of the month of the last weekday k in a month of `length` days whose
// 1st is weekday w.
constexpr int32_t LastWeekdayOfMonth(int32_t k, int32_t length, int32_t w) {
  const int32_t lastDayWeekday = (w + length - 1) % 7;
  return length - (lastDayWeekday - k + 7) % 7;
}

constexpr int32_t kSunday = 6;

// The summer-time rule groups of the nine regions (0 England .. 8 World).
enum class SummerTimeGroup { British, UnitedStates, European, None };

// Regions 0..4 (and anything below 0) keep British Summer Time, 5 the U.S.A.
// rule, 6 the European one; 7 (Canada) and 8 (World) have none in the library.
constexpr SummerTimeGroup SummerTimeGroupOf(int32_t region) {
  if (region <= 4) return SummerTimeGroup::British;
  if (region == 5) return SummerTimeGroup::UnitedStates;
  if (region == 6) return SummerTimeGroup::European;
  return SummerTimeGroup::None;
}

// The months and days on which summer time begins and ends.
struct SummerTimeDays {
  int32_t BeginMonth = 0, BeginDay = 0;
  int32_t EndMonth = 0, EndDay = 0;
};

// Change days of `year` for a group with summer time.
constexpr SummerTimeDays SummerTimeDaysOf(SummerTimeGroup group, int32_t year,
                                          int32_t januaryFirstWeekday) {
  SummerTimeDays d;
  const auto w = [&](int32_t month) { return MonthStartWeekday(month, year, januaryFirstWeekday); };
  switch (group) {
    case SummerTimeGroup::British:  // last Sunday of March .. fourth Sunday of October
      d = {3, LastWeekdayOfMonth(kSunday, 31, w(3)), 10, NthWeekdayOfMonth(4, kSunday, w(10))};
      break;
    case SummerTimeGroup::UnitedStates:  // first Sunday of April .. last Sunday of October
      d = {4, NthWeekdayOfMonth(1, kSunday, w(4)), 10, LastWeekdayOfMonth(kSunday, 31, w(10))};
      break;
    case SummerTimeGroup::European:  // last Sunday of March .. last Sunday of September
      d = {3, LastWeekdayOfMonth(kSunday, 31, w(3)), 9, LastWeekdayOfMonth(kSunday, 30, w(9))};
      break;
    case SummerTimeGroup::None:
      break;
  }
  return d;
}

// Writes the decimal text of `value`, NUL-terminated, and returns its end.
// `out` needs 12 bytes.
inline char* DecimalText(int32_t value, char* out) {
  char digits[12];
  int n = 0;
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *out++ = '-';
  while (n > 0) *out++ = digits[--n];
  *out = '\0';
  return out;
}

// The decimal text with a leading "0" when the value is below 10 ("07").
// `out` needs 13 bytes.
inline char* TwoDigits(int32_t value, char* out) {
  if (value < 10) *out++ = '0';
  return DecimalText(value, out);
}

// The 12-hour form of an hour 0..23: with the 24-hour flag the hour stays and
// the suffix is empty; otherwise " am" below 12 and " pm" from 12 on, the hour
// becoming hour - 12 above 12 and 12 at 0. `suffix` needs 4 bytes.
template <class Int>
inline void To12HourClock(bool clock24Hour, Int& hour, char* suffix) {
  suffix[0] = '\0';
  if (clock24Hour) return;
  const char* s = hour < 12 ? " am" : " pm";
  for (int i = 0; i < 4; ++i) suffix[i] = s[i];
  if (hour > 12) hour = static_cast<Int>(hour - 12);
  else if (hour == 0) hour = 12;
}

}  // namespace orbicula

#endif
