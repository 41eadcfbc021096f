// The program's integer Gregorian calendar: weekdays, day-of-year numbers,
// the month grid layout with ISO week numbers, Easter and the movable feasts,
// the holiday rules, and the short day, month and clock texts.
//
// Pure functions on integers, exact for the years kFirstYear to kLastYear. Weekdays are
// 0 = Monday .. 6 = Sunday everywhere except WeekdayAbbreviation, which is
// indexed from Sunday. The rules the astronomy library shares (leap years,
// month lengths, month start weekdays, n-th weekdays) come from
// astro/calendar_rules.h and are used here as they are.
#ifndef ORBICULA_CALENDAR_CALENDAR_ARITHMETIC_H
#define ORBICULA_CALENDAR_CALENDAR_ARITHMETIC_H

#include <array>
#include <cstdint>
#include <string>

#include "astro/calendar_rules.h"
#include "base/weekday.h"
#include "platform/civil_date.h"

namespace orbicula {

// The years the calendar, the library and every date the user can choose
// lie in.
constexpr int32_t kFirstYear = 1753;
constexpr int32_t kLastYear = 2153;

constexpr int32_t kMonday = 0;
constexpr int32_t kTuesday = 1;
constexpr int32_t kWednesday = 2;
constexpr int32_t kThursday = 3;
constexpr int32_t kFriday = 4;
constexpr int32_t kSaturday = 5;
// kSunday (6) comes from calendar_rules.h.

// A day of a month with its weekday, as the observed-holiday rules give it:
// the rule knows its month and works from a weekday alone, without a year.
struct ObservedDay {
  int32_t Day = 0;
  int32_t Weekday = 0;
  friend bool operator==(const ObservedDay&, const ObservedDay&) = default;
};

struct LeadingDaysResult {
  int32_t FirstCellDay = 0;
  int32_t PreviousMonthDays = 0;
};

// One month on the Monday-first grid of six rows.
struct MonthLayout {
  int32_t YearStartWeekday = 0;
  int32_t FirstWeekday = 0;
  int32_t DaysInMonth = 0;
  int32_t FirstCellDay = 0;       // previous month's day in the top-left cell
  int32_t PreviousMonthDays = 0;  // December of the year before for January
  std::array<int32_t, 6> WeekNumbers{};  // row 1 at [0]
};

// Weekday of 1 January, stepped year by year from a Monday anchor (1753 or
// 1990). Years before 1753 give 0.
int32_t JanuaryFirstWeekday(int32_t year);

// Day + the lengths of the months before `month`.
int32_t DayOfYear(int32_t day, int32_t month, int32_t year);

int32_t DaysLeftInYear(int32_t dayOfYear, int32_t year);

LeadingDaysResult LeadingDays(int32_t month, int32_t year, int32_t firstWeekday);

// The ISO week number shown beside each of the grid's six rows.
std::array<int32_t, 6> WeekNumbers(int32_t year, int32_t month, int32_t januaryFirstWeekday,
                                   int32_t firstWeekday, int32_t monthLength);

MonthLayout LayOutMonth(int32_t month, int32_t year);

// The date of day `dayOfYear` of `year` (1 = 1 January).
CivilDate DateOfDayOfYear(int32_t dayOfYear, int32_t year);

// The Gregorian computus in the integer form of Knuth's Algorithm E.
CivilDate EasterSunday(int32_t year);

// First Sunday of Advent (27 November .. 3 December).
CivilDate AdventSunday(int32_t januaryFirstWeekday, int32_t year);

// The thirteen movable feasts, in the order callers index them by.
enum MovableFeast : int {
  kShroveTuesday = 0,
  kAshWednesday,
  kMotheringSunday,
  kPalmSunday,
  kGoodFriday,
  kEasterSundayFeast,
  kEasterMonday,
  kAscensionDay,
  kWhitSunday,
  kTrinitySunday,
  kCorpusChristi,
  kMaundyThursday,
  kWhitMonday,
  kMovableFeastCount
};
using MovableFeastDates = std::array<CivilDate, kMovableFeastCount>;

MovableFeastDates MovableFeasts(int32_t easterDayOfYear, int32_t year);

// Day of the month of the n-th weekday k (n = 1..4) of a month, and of its
// last weekday k.
int32_t NthWeekdayIn(int32_t n, int32_t weekday, int32_t month, int32_t year,
                     int32_t januaryFirstWeekday);
int32_t LastWeekdayIn(int32_t weekday, int32_t month, int32_t year, int32_t januaryFirstWeekday);

// Weekday of a date of the year whose 1 January is `januaryFirstWeekday`.
int32_t WeekdayOf(int32_t day, int32_t month, int32_t year, int32_t januaryFirstWeekday);

// Observed-date rules: a holiday on a weekend moves to a weekday.
ObservedDay NewYearHoliday(int32_t januaryFirstWeekday);
ObservedDay SecondJanuaryHoliday(int32_t januaryFirstWeekday);
ObservedDay BoxingDayHoliday(int32_t boxingDayWeekday);   // weekday of 26 December
int32_t VeteransDayObserved(int32_t veteransDayWeekday);  // weekday of 11 November
int32_t CanadaDayObserved(int32_t canadaDayWeekday);      // weekday of 1 July
int32_t ChristmasWeekday(int32_t year, int32_t januaryFirstWeekday);

// The name texts write into the caller's text and leave it as it was for an
// index outside their range. WeekdayAbbreviation is the table as the system
// clock counts, indexed 0 = Sunday.
void WeekdayAbbreviation(int32_t sundayBasedIndex, std::string& text);
// "Mon" .. "Sun" for a weekday 0 = Monday .. 6 = Sunday.
std::string WeekdayShortName(int32_t weekday);
void MonthAbbreviation(int32_t month, std::string& text);
void MonthName(int32_t month, std::string& text);

// Decimal text with a leading "0" below 10 ("07", "00", "12").
std::string TwoDigits(int32_t value);

// Returns the suffix (" am", " pm" or empty) and moves `hour` to the 12-hour
// form when the 24-hour flag is clear.
std::string To12HourClock(bool clock24Hour, int32_t& hour);

// "9:05 am", "12:30 am", "09:05", "21:30". Seconds are never shown.
std::string ClockText(bool clock24Hour, int32_t hour, int32_t minute);

}  // namespace orbicula

#endif
