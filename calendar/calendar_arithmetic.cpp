/*
 * Works out the calendar's dates by integer arithmetic: weekdays, month grids, week numbers,
 * church feasts and observed holidays, and puts dates and times into words. Weekdays count from
 * Monday as 0. Much of it starts from the weekday of 1 January, which callers get from
 * JanuaryFirstWeekday and pass on with the same year; a mismatched pair gives wrong dates without
 * any error. LayOutMonth chains the grid steps, and the feasts go through the day of the year so
 * that offsets can cross month ends. No state is kept between calls.
 */
#include "calendar/calendar_arithmetic.h"

namespace orbicula {

namespace {

int32_t YearLength(int32_t year) { return IsLeapYear(year) ? 366 : 365; }

// Integer ceiling of a / b for a >= 0, b > 0.
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

}  // namespace

// Steps one weekday per common year and two per leap year from the anchor: 1990 to 1994 add
// 1+1+2+1+1 = 6, so 1995 starts on a Sunday. Years before kFirstYear give 0, which can't be told
// from a real Monday.
int32_t JanuaryFirstWeekday(int32_t year) {
  if (year < kFirstYear) return 0;
  // Both anchors fell on a Monday; the later one keeps the loop short.
  int32_t y = year >= 1990 ? 1990 : kFirstYear;
  int32_t weekday = 0;
  for (; y < year; ++y) weekday = (weekday + (IsLeapYear(y) ? 2 : 1)) % 7;
  return weekday;
}

// The day is added unchecked; 26 March 1995 gives 26 + 31 + 28 = 85.
int32_t DayOfYear(int32_t day, int32_t month, int32_t year) {
  int32_t n = day;
  for (int32_t m = 1; m < month && m <= 12; ++m) n += DaysInMonth(m, year);
  return n;
}

int32_t DaysLeftInYear(int32_t dayOfYear, int32_t year) { return YearLength(year) - dayOfYear; }

// March 1995 starts on a Wednesday (2) after a 28-day February, so its first cell is 28 - 2 + 1 =
// 27. When the month starts on a Monday, FirstCellDay is one past the previous month's end, as
// there are no leading cells.
LeadingDaysResult LeadingDays(int32_t month, int32_t year, int32_t firstWeekday) {
  LeadingDaysResult r;
  r.PreviousMonthDays = month == 1 ? DaysInMonth(12, year - 1) : DaysInMonth(month - 1, year);
  r.FirstCellDay = r.PreviousMonthDays - firstWeekday + 1;
  return r;
}

// Rows run Monday to Sunday and belong to the year that holds their Thursday. Six numbers are
// returned even when the month fills fewer rows.
std::array<int32_t, 6> WeekNumbers(int32_t year, int32_t month, int32_t januaryFirstWeekday,
                                   int32_t firstWeekday, int32_t monthLength) {
  const int32_t J = januaryFirstWeekday;
  int32_t w1;
  if (month == 1) {
    if (J <= kThursday) {
      w1 = 1;
    } else {
      // The row holds the last week of the year before.
      const int32_t p = JanuaryFirstWeekday(year - 1);
      const int32_t n = YearLength(year - 1);
      // Whole weeks after the previous year's first row, plus its unfinished last one, plus the
      // first row if that counted as week 1. For January 1995: 0 + 363 / 7 + 1 = 52.
      w1 = (p <= kThursday ? 1 : 0) + (n - (7 - p)) / 7 + 1;
    }
  } else {
    // The first row ends on this Sunday. March 1995: day 64, (64 + 6) / 7 = 10, less 1 because 1
    // January fell after Thursday, gives week 9.
    const int32_t firstSunday = DayOfYear(7 - firstWeekday, month, year);
    w1 = CeilDiv(firstSunday + J, 7);
    if (J > kThursday) w1 -= 1;
  }

  const int32_t cells = firstWeekday + monthLength;
  const int32_t rows = CeilDiv(cells, 7);
  // January 1995 has w1 = 52 and 37 cells, so z is first 57, then 5.
  int32_t z = w1 + (cells - 1) / 7;
  if (z > 53) z -= w1;  // January after a week 52 or 53
  const int32_t lastDayWeekday = (firstWeekday + monthLength - 1) % 7;
  if (z == 53 && lastDayWeekday <= kWednesday) z = 1;  // its Thursday is in the next year

  std::array<int32_t, 6> numbers{};
  numbers[0] = w1;
  // Row numbering restarts at 1 after the last week of a year; once it has
  // restarted it simply counts on.
  int32_t next = w1 + 1;
  if (next > 52) next = 1;
  for (int32_t row = 2; row <= rows - 1; ++row) numbers[row - 1] = next++;
  numbers[rows - 1] = z;
  next = z + 1;
  if (next > 52) next = 1;
  for (int32_t row = rows + 1; row <= 6; ++row) numbers[row - 1] = next++;
  return numbers;
}

MonthLayout LayOutMonth(int32_t month, int32_t year) {
  MonthLayout layout;
  layout.YearStartWeekday = JanuaryFirstWeekday(year);
  layout.FirstWeekday = MonthStartWeekday(month, year, layout.YearStartWeekday);
  layout.DaysInMonth = DaysInMonth(month, year);
  const LeadingDaysResult leading = LeadingDays(month, year, layout.FirstWeekday);
  layout.FirstCellDay = leading.FirstCellDay;
  layout.PreviousMonthDays = leading.PreviousMonthDays;
  layout.WeekNumbers = WeekNumbers(year, month, layout.YearStartWeekday, layout.FirstWeekday,
                                   layout.DaysInMonth);
  return layout;
}

// Stops at December, so a number past the year's end comes back as a December day above 31.
CivilDate DateOfDayOfYear(int32_t dayOfYear, int32_t year) {
  int32_t month = 1;
  int32_t day = dayOfYear;
  while (month < 12 && day - DaysInMonth(month, year) > 0) {
    day -= DaysInMonth(month, year);
    ++month;
  }
  return CivilDate{Year{year}, Month{month}, Day{day}};
}

// The usual Gregorian computation: e is the epact, n the full moon as a day of March, counting on
// past 31 into April. For 1995, e = 29, n = 45, then 47, which is 16 April.
CivilDate EasterSunday(int32_t year) {
  const int32_t c = year / 100;
  const int32_t x = (3 * c + 3) / 4 - 12;
  int32_t e = (11 * (year % 19) + (8 * c + 13) / 25 - x + 26) % 30;
  // C++'s remainder keeps the sign of a negative dividend.
  if (e < 0) e += 30;
  if ((e == 25 && year % 19 > 10) || e == 24) e += 1;
  int32_t n = 44 - e;
  if (n <= 20) n = 74 - e;
  // Moves to the Sunday strictly after the full moon; a full moon on a Sunday gives the next one.
  n = n - ((5 * year / 4 + n - x - 10) % 7) + 7;
  return n >= 32 ? CivilDate{Year{year}, Month{4}, Day{n - 31}}
                 : CivilDate{Year{year}, Month{3}, Day{n}};
}

// The Sunday before Christmas is c + 1 days back, and three more weeks make c + 22. The result
// ranges from 27 November to 3 December.
CivilDate AdventSunday(int32_t januaryFirstWeekday, int32_t year) {
  const int32_t c = ChristmasWeekday(year, januaryFirstWeekday);
  return DateOfDayOfYear(DayOfYear(25, 12, year) - c - 22, year);
}

// Slot i takes offset i, so the table's order decides which feast each slot holds and must not be
// sorted.
MovableFeastDates MovableFeasts(int32_t easterDayOfYear, int32_t year) {
  static constexpr std::array<int32_t, kMovableFeastCount> kOffsets = {
      -47, -46, -21, -7, -2, 0, 1, 39, 49, 56, 60, -3, 50};
  MovableFeastDates dates;
  for (int i = 0; i < kMovableFeastCount; ++i)
    dates[i] = DateOfDayOfYear(easterDayOfYear + kOffsets[i], year);
  return dates;
}

int32_t NthWeekdayIn(int32_t n, int32_t weekday, int32_t month, int32_t year,
                     int32_t januaryFirstWeekday) {
  return NthWeekdayOfMonth(n, weekday, MonthStartWeekday(month, year, januaryFirstWeekday));
}

int32_t LastWeekdayIn(int32_t weekday, int32_t month, int32_t year,
                      int32_t januaryFirstWeekday) {
  return LastWeekdayOfMonth(weekday, DaysInMonth(month, year),
                            MonthStartWeekday(month, year, januaryFirstWeekday));
}

int32_t WeekdayOf(int32_t day, int32_t month, int32_t year, int32_t januaryFirstWeekday) {
  return (MonthStartWeekday(month, year, januaryFirstWeekday) + day - 1) % 7;
}

ObservedDay NewYearHoliday(int32_t j) {
  if (j <= kFriday) return {1, j};
  if (j == kSaturday) return {3, kMonday};
  return {2, kMonday};
}

// Takes the weekday of 1 January, and keeps clear of the Monday that NewYearHoliday uses when the
// 1st falls on a weekend.
ObservedDay SecondJanuaryHoliday(int32_t j) {
  if (j <= kThursday) return {2, j + 1};
  if (j == kFriday) return {4, kMonday};
  if (j == kSaturday) return {4, kTuesday};
  return {3, kTuesday};
}

// Here c is the weekday of the 26th itself, not of Christmas.
ObservedDay BoxingDayHoliday(int32_t c) {
  if (c <= kFriday) return {26, c};
  if (c == kSaturday) return {28, kMonday};
  return {27, kMonday};
}

// Saturday moves back to Friday, Sunday on to Monday; CanadaDayObserved moves both on to Monday.
int32_t VeteransDayObserved(int32_t c) {
  if (c <= kFriday) return 11;
  return c == kSaturday ? 10 : 12;
}

int32_t CanadaDayObserved(int32_t c) {
  if (c <= kFriday) return 1;
  return c == kSaturday ? 3 : 2;
}

int32_t ChristmasWeekday(int32_t year, int32_t januaryFirstWeekday) {
  return (MonthStartWeekday(12, year, januaryFirstWeekday) + 24) % 7;
}

// The index counts from Sunday as 0, unlike the other weekdays here. Out of range, text keeps its
// old content, as in the month functions below.
void WeekdayAbbreviation(int32_t index, std::string& text) {
  static constexpr const char* kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  if (index >= 0 && index <= 6) text = kNames[index];
}

std::string WeekdayShortName(int32_t weekday) {
  std::string text;
  WeekdayAbbreviation(SundayBasedWeekday(weekday), text);
  return text;
}

void MonthAbbreviation(int32_t month, std::string& text) {
  static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month >= 1 && month <= 12) text = kNames[month - 1];
}

void MonthName(int32_t month, std::string& text) {
  static constexpr const char* kNames[] = {"January", "February", "March",     "April",
                                           "May",     "June",     "July",      "August",
                                           "September", "October", "November", "December"};
  if (month >= 1 && month <= 12) text = kNames[month - 1];
}

std::string TwoDigits(int32_t value) {
  char buffer[16];
  const char* end = orbicula::TwoDigits(value, buffer);
  // The cast gives both ends the same pointer type, which the range constructor needs.
  return std::string(static_cast<const char*>(buffer), end);
}

std::string To12HourClock(bool clock24Hour, int32_t& hour) {
  char suffix[4];
  orbicula::To12HourClock(clock24Hour, hour, suffix);
  return suffix;
}

std::string ClockText(bool clock24Hour, int32_t hour, int32_t minute) {
  std::string text;
  if (clock24Hour) {
    text = TwoDigits(hour);
  } else {
    // Hours 0 and 12 both show as 12; the suffix below still uses the original hour, so 0:05
    // becomes "12:05 am".
    const int32_t shown = hour % 12 == 0 ? 12 : hour % 12;
    text = std::to_string(shown);
  }
  text += ':';
  text += TwoDigits(minute);
  if (!clock24Hour) text += hour <= 11 ? " am" : " pm";
  return text;
}

}  // namespace orbicula
