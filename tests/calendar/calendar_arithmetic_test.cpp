/*
 * Checks the calendar arithmetic in two ways: short tables of worked dates, and sweeps over a
 * range of years compared with std::chrono through the helpers of chrono_dates.h.
 * JanuaryFirstWeekday is computed first in the weekday tests, because WeekdayOf, AdventSunday and
 * the weekday rules take its result as an argument. Weekdays count from Monday as 0, except in the
 * abbreviations of NameTexts, which count from Sunday. Comparisons inside the sweeps use ASSERT,
 * so a broken rule stops at its first wrong date instead of printing thousands.
 */
#include "calendar/calendar_arithmetic.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/calendar/chrono_dates.h"

namespace orbicula {
namespace {

using testing::Civil;
using testing::IsoWeek;
using testing::MondayWeekday;
using testing::ToCivil;

// The tables' dates, year first.
constexpr CivilDate Ymd(int32_t year, int32_t month, int32_t day) {
  return CivilDate{Year{year}, Month{month}, Day{day}};
}

// Both ends are included, which makes 401 years. The Gregorian calendar repeats, weekdays too,
// after 400 years, so the sweeps pass through one whole cycle, and 2153 begins on a Monday just as
// 1753 does.
constexpr int32_t kFirstYear = 1753;
constexpr int32_t kLastYear = 2153;

TEST(LeapYear, CenturyRules) {
  struct Case { int32_t year; bool leap; };
  // 1800, 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 divides by
  // 400 and is a leap year.
  for (const Case& c : {Case{1800, false}, Case{1900, false}, Case{2100, false},
                        Case{2000, true}, Case{1996, true}, Case{1995, false},
                        Case{1753, false}, Case{2152, true}}) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
}

TEST(JanuaryFirstWeekday, GivenYears) {
  struct Case { int32_t year; int32_t weekday; };
  // The row for 1752 expects 0, although counting back 366 days from Monday 1 January 1753 gives a
  // Saturday, 5. Years before 1753 therefore cannot join the comparison with std::chrono below.
  for (const Case& c : {Case{1753, 0}, Case{1990, 0}, Case{1995, 6}, Case{2000, 5},
                        Case{2153, 0}, Case{1752, 0}, Case{1, 0}}) {
    EXPECT_EQ(JanuaryFirstWeekday(c.year), c.weekday) << c.year;
  }
}

TEST(JanuaryFirstWeekday, EveryYearAgreesWithCivilCalendar) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y)
    ASSERT_EQ(JanuaryFirstWeekday(y), MondayWeekday(y, 1, 1)) << y;
}

// Every row of every month's grid carries the ISO week of its Monday.
TEST(WeekNumbers, EveryRowOfEveryMonthIsTheIsoWeek) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      const MonthLayout layout = LayOutMonth(m, y);
      // FirstWeekday is also the number of days to step back from the 1st to its Monday. It comes
      // from the layout under test; FieldsAgreeWithCivilCalendar checks that field against
      // std::chrono.
      const auto firstMonday = Civil(y, m, 1) - std::chrono::days{layout.FirstWeekday};
      // All six rows carry a number, even when the month ends sooner and the last rows lie wholly
      // in the next month.
      for (int row = 0; row < 6; ++row) {
        const auto monday = firstMonday + std::chrono::days{7 * row};
        ASSERT_EQ(layout.WeekNumbers[row], IsoWeek(monday))
            << "year " << y << " month " << m << " row " << row + 1;
      }
    }
  }
}

TEST(WeekNumbers, YearBoundaries) {
  // The row counts from 1, hence the subtraction when indexing. For December 1996 the 1st is a
  // Sunday, so row 1 starts on 25 November and row 6 on 30 December; that week's Thursday is 2
  // January 1997, which makes it week 1.
  struct Case { int32_t year, month, row, week; };
  for (const Case& c : {
           Case{2006, 1, 1, 52},   // 1 January a Sunday after a common year
           Case{2006, 1, 2, 1},
           Case{2005, 1, 1, 53},   // after a 53-week year
           Case{2005, 1, 2, 1},
           Case{1996, 12, 6, 1},   // 31 December a Tuesday: the last row is week 1
           Case{1996, 12, 5, 52},
           Case{2004, 12, 5, 53},  // 31 December a Friday of a 53-week year
           Case{2004, 12, 6, 1},
       }) {
    EXPECT_EQ(LayOutMonth(c.month, c.year).WeekNumbers[c.row - 1], c.week)
        << c.year << "-" << c.month << " row " << c.row;
  }
}

TEST(LayOutMonth, FebruaryStartingOnMondayUsesFourRows) {
  const MonthLayout feb = LayOutMonth(2, 2010);
  EXPECT_EQ(feb.FirstWeekday, 0);
  EXPECT_EQ(feb.DaysInMonth, 28);
  EXPECT_EQ(feb.PreviousMonthDays, 31);
  EXPECT_EQ(feb.FirstCellDay, 32);  // no January day shown
  EXPECT_EQ(feb.WeekNumbers, (std::array<int32_t, 6>{5, 6, 7, 8, 9, 10}));
}

TEST(LayOutMonth, FieldsAgreeWithCivilCalendar) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      const MonthLayout l = LayOutMonth(m, y);
      const auto first = Civil(y, m, 1);
      const auto lastOfPrevious = first - std::chrono::days{1};
      // The day number of the day before the 1st is the length of the previous month. For January
      // this reaches into December of the year before.
      const int32_t previousDays = ToCivil(lastOfPrevious).Day;
      ASSERT_EQ(l.YearStartWeekday, MondayWeekday(y, 1, 1));
      ASSERT_EQ(l.FirstWeekday, MondayWeekday(first)) << y << "-" << m;
      // std::chrono works out the month's last day itself, leap February included, so the expected
      // length does not rest on IsLeapYear.
      const std::chrono::year_month_day_last last{
          std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(m)} / std::chrono::last};
      ASSERT_EQ(l.DaysInMonth, static_cast<int32_t>(unsigned(last.day())));
      ASSERT_EQ(l.PreviousMonthDays, previousDays);
      // The top-left cell is the Monday on or before the 1st.
      const auto topLeft = first - std::chrono::days{l.FirstWeekday};
      // With the 1st on a Monday the top-left cell is the 1st itself, for which ToCivil would give
      // 1. The layout holds one past the previous month's length instead, such as 32 after
      // January, so previousDays + 1 - FirstWeekday describes both branches.
      if (l.FirstWeekday == 0)
        ASSERT_EQ(l.FirstCellDay, previousDays + 1);
      else
        ASSERT_EQ(l.FirstCellDay, ToCivil(topLeft).Day);
    }
  }
}

TEST(DayOfYear, RoundTripsThroughDateOfDayOfYearForEveryDay) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    const int32_t j = JanuaryFirstWeekday(y);
    const auto jan1 = Civil(y, 1, 1);
    const int32_t length = IsLeapYear(y) ? 366 : 365;
    for (int32_t n = 1; n <= length; ++n) {
      // Each direction is compared with the std::chrono date rather than with the other, so equal
      // and opposite errors in DayOfYear and DateOfDayOfYear cannot cancel out.
      const auto civil = ToCivil(jan1 + std::chrono::days{n - 1});
      ASSERT_EQ(DayOfYear(civil.Day, civil.Month, y), n);
      const CivilDate d = DateOfDayOfYear(n, y);
      ASSERT_EQ(d, Ymd(y, civil.Month, civil.Day)) << y << " day " << n;
      ASSERT_EQ(WeekdayOf(d.Day(), d.Month(), y, j),
                MondayWeekday(jan1 + std::chrono::days{n - 1}));
    }
    // The day itself is not counted: the last day leaves 0, and 1 January of a common year leaves
    // 364.
    EXPECT_EQ(DaysLeftInYear(length, y), 0);
    EXPECT_EQ(DaysLeftInYear(1, y), length - 1);
  }
}

// The anonymous Gregorian computus (Meeus, Jones, Butcher): a second,
// independent form of the Easter rule.
CivilDate EasterByAnonymousComputus(int32_t y) {
  // For 1995: a = 0, b = 19, c = 95, d = 4, e = 3, f = 1 and g = 6, then h = 24, l = 1 and m = 0,
  // which ends at 16 April. The divisions must stay integer divisions.
  const int32_t a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const int32_t f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int32_t h = (19 * a + b - d - g + 15) % 30;
  const int32_t i = c / 4, k = c % 4;
  const int32_t l = (32 + 2 * e + 2 * i - h - k) % 7;
  // This is 1 only for late results that must move back a week. In 1981 a = 5, h = 29 and l = 6
  // give 456 / 451 = 1, and Easter is 19 April instead of the 26th.
  const int32_t m = (a + 11 * h + 22 * l) / 451;
  // 114 is 3 * 31 + 21, so h + l = 0 gives month 3 and day 22, the earliest Easter. For 1995 the
  // sum is 139: month 4, remainder 15, day 16.
  const int32_t month = (h + l - 7 * m + 114) / 31;
  const int32_t day = (h + l - 7 * m + 114) % 31 + 1;
  return Ymd(y, month, day);
}

TEST(EasterSunday, Examples) {
  struct Case {
    int32_t year;
    CivilDate date;
  };
  // 22 March and 25 April are the earliest and latest dates Easter can take. 2285 lies beyond
  // kLastYear, so the sweep below does not reach it.
  for (const Case& c :
       {Case{1818, Ymd(1818, 3, 22)}, Case{1886, Ymd(1886, 4, 25)}, Case{1995, Ymd(1995, 4, 16)},
        Case{2008, Ymd(2008, 3, 23)}, Case{2100, Ymd(2100, 3, 28)}, Case{1943, Ymd(1943, 4, 25)},
        Case{2285, Ymd(2285, 3, 22)}}) {
    EXPECT_EQ(EasterSunday(c.year), c.date) << c.year;
  }
}

TEST(EasterSunday, EveryYearAgreesWithSecondComputus) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    const CivilDate easter = EasterSunday(y);
    ASSERT_EQ(easter, EasterByAnonymousComputus(y)) << y;
    ASSERT_EQ(MondayWeekday(y, easter.Month(), easter.Day()), kSunday) << y;
  }
}

TEST(MovableFeasts, OffsetsAndWeekdaysFromEaster) {
  // Days from Easter, in the order of the array that MovableFeasts returns; the last two entries
  // break the order by date. Both tables must grow with kMovableFeastCount, since missing
  // initialisers would silently become 0.
  const std::array<int32_t, kMovableFeastCount> offsets = {-47, -46, -21, -7, -2, 0, 1,
                                                           39,  49,  56,  60, -3, 50};
  const std::array<int32_t, kMovableFeastCount> weekdays = {
      kTuesday, kWednesday, kSunday, kSunday, kFriday, kSunday, kMonday,
      kThursday, kSunday, kSunday, kThursday, kThursday, kMonday};
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    const int32_t j = JanuaryFirstWeekday(y);
    const CivilDate easter = EasterSunday(y);
    // Easter goes in as a day of the year: 16 April 1995 is day 106, and the offset -47 leads to
    // day 59, 28 February.
    const MovableFeastDates feasts = MovableFeasts(DayOfYear(easter.Day(), easter.Month(), y), y);
    for (int i = 0; i < kMovableFeastCount; ++i) {
      const auto civil =
          ToCivil(Civil(y, easter.Month(), easter.Day()) + std::chrono::days{offsets[i]});
      ASSERT_EQ(feasts[i], Ymd(y, civil.Month, civil.Day)) << y << " feast " << i;
      ASSERT_EQ(WeekdayOf(feasts[i].Day(), feasts[i].Month(), y, j), weekdays[i])
          << y << " feast " << i;
    }
  }
}

TEST(AdventSunday, Examples) {
  EXPECT_EQ(AdventSunday(JanuaryFirstWeekday(2006), 2006), Ymd(2006, 12, 3));
  EXPECT_EQ(AdventSunday(JanuaryFirstWeekday(2005), 2005), Ymd(2005, 11, 27));
  EXPECT_EQ(AdventSunday(JanuaryFirstWeekday(1995), 1995), Ymd(1995, 12, 3));
}

TEST(AdventSunday, IsTheFourthSundayBeforeChristmasInEveryYear) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    const int32_t j = JanuaryFirstWeekday(y);
    const CivilDate advent = AdventSunday(j, y);
    // Counting starts from the 24th because Christmas may itself be a Sunday. In 2005 the 24th is
    // a Saturday, so six days back give 18 December, and three weeks more give 27 November.
    const auto christmas = Civil(y, 12, 25);
    // The Sunday on or before Christmas Eve, less three weeks.
    const auto lastSunday = christmas - std::chrono::days{1} -
                            std::chrono::days{(MondayWeekday(christmas - std::chrono::days{1}) + 1) % 7};
    const auto expected = ToCivil(lastSunday - std::chrono::days{21});
    ASSERT_EQ(advent, Ymd(y, expected.Month, expected.Day)) << y;
    ASSERT_EQ(WeekdayOf(advent.Day(), advent.Month(), y, j), kSunday);
  }
}

TEST(WeekdayRules, NthAndLastWeekdayOfEveryMonth) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y) {
    const int32_t j = JanuaryFirstWeekday(y);
    for (int32_t m = 1; m <= 12; ++m) {
      const int32_t length = DaysInMonth(m, y);
      for (int32_t k = 0; k < 7; ++k) {
        // Stops at 4 because a fifth occurrence does not exist in every month.
        for (int32_t n = 1; n <= 4; ++n) {
          const int32_t day = NthWeekdayIn(n, k, m, y, j);
          // The nth occurrence lies in the nth block of seven days, the fourth in 22 to 28.
          // Together with the weekday check this leaves one possible day.
          ASSERT_GE(day, 7 * (n - 1) + 1);
          ASSERT_LE(day, 7 * n);
          ASSERT_EQ(MondayWeekday(y, m, day), k);
        }
        const int32_t last = LastWeekdayIn(k, m, y, j);
        ASSERT_GT(last + 7, length);
        ASSERT_LE(last, length);
        ASSERT_EQ(MondayWeekday(y, m, last), k);
      }
    }
  }
}

TEST(WeekdayRules, FourthSundayOfOctoberDiffersFromTheLast) {
  // 1995: the fourth Sunday is 22 October, the last 29 October.
  const int32_t j = JanuaryFirstWeekday(1995);
  EXPECT_EQ(NthWeekdayIn(4, kSunday, 10, 1995, j), 22);
  EXPECT_EQ(LastWeekdayIn(kSunday, 10, 1995, j), 29);
  const SummerTimeDays bst = SummerTimeDaysOf(SummerTimeGroup::British, 1995, j);
  // The British group begins on the last Sunday of March but ends on the fourth Sunday of October,
  // so EndDay is 22 and not 29.
  EXPECT_EQ(bst.BeginDay, 26);
  EXPECT_EQ(bst.EndDay, 22);
}

TEST(ObservedHolidays, RulesByWeekday) {
  // Index: weekday of the holiday's own date, Monday first.
  const ObservedDay newYear[7] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {3, 0}, {2, 0}};
  // Here w is the weekday of 1 January. When that is a Saturday, Monday the 3rd is already the New
  // Year holiday, so this one falls on Tuesday the 4th. The second number of each pair is the
  // weekday of the observed day.
  const ObservedDay second[7] = {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {4, 0}, {4, 1}, {3, 1}};
  const ObservedDay boxing[7] = {{26, 0}, {26, 1}, {26, 2}, {26, 3}, {26, 4}, {28, 0}, {27, 0}};
  // A Saturday moves back to Friday the 10th and a Sunday on to Monday the 12th, whereas Canada
  // Day moves forward from both.
  const int32_t veterans[7] = {11, 11, 11, 11, 11, 10, 12};
  const int32_t canada[7] = {1, 1, 1, 1, 1, 3, 2};
  for (int32_t w = 0; w < 7; ++w) {
    EXPECT_EQ(NewYearHoliday(w), newYear[w]) << w;
    EXPECT_EQ(SecondJanuaryHoliday(w), second[w]) << w;
    EXPECT_EQ(BoxingDayHoliday(w), boxing[w]) << w;
    EXPECT_EQ(VeteransDayObserved(w), veterans[w]) << w;
    EXPECT_EQ(CanadaDayObserved(w), canada[w]) << w;
  }
}

TEST(ObservedHolidays, BoxingDayInGivenYears) {
  struct Case { int32_t year; int32_t day; };
  for (const Case& c : {Case{2004, 27}, Case{2010, 27}, Case{2009, 28}, Case{1995, 26}}) {
    const int32_t j = JanuaryFirstWeekday(c.year);
    EXPECT_EQ(BoxingDayHoliday(WeekdayOf(26, 12, c.year, j)).Day, c.day) << c.year;
  }
}

TEST(ObservedHolidays, ChristmasWeekdayEveryYear) {
  for (int32_t y = kFirstYear; y <= kLastYear; ++y)
    ASSERT_EQ(ChristmasWeekday(y, JanuaryFirstWeekday(y)), MondayWeekday(y, 12, 25)) << y;
}

TEST(NameTexts, InRangeAndOutOfRange) {
  std::string text = "keep";
  // Index 0 is Sunday here. An index outside 0 to 6 must leave the caller's string as it was,
  // which the "keep" value shows.
  WeekdayAbbreviation(0, text);
  EXPECT_EQ(text, "Sun");
  WeekdayAbbreviation(6, text);
  EXPECT_EQ(text, "Sat");
  text = "keep";
  WeekdayAbbreviation(7, text);
  WeekdayAbbreviation(-1, text);
  EXPECT_EQ(text, "keep");

  MonthAbbreviation(9, text);
  EXPECT_EQ(text, "Sep");
  MonthName(9, text);
  EXPECT_EQ(text, "September");
  text = "keep";
  MonthAbbreviation(0, text);
  MonthAbbreviation(13, text);
  MonthName(0, text);
  MonthName(13, text);
  EXPECT_EQ(text, "keep");
}

TEST(ClockTexts, TwoDigitsAndTwelveHourForm) {
  EXPECT_EQ(TwoDigits(5), "05");
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(12), "12");
  // Padding applies below ten only; longer numbers are neither cut nor reduced to two digits.
  EXPECT_EQ(TwoDigits(1995), "1995");

  struct Case { bool clock24; int32_t hour; int32_t shown; const char* suffix; };
  for (const Case& c : {Case{false, 0, 12, " am"}, Case{false, 11, 11, " am"},
                        Case{false, 12, 12, " pm"}, Case{false, 13, 1, " pm"},
                        Case{false, 23, 11, " pm"}, Case{true, 0, 0, ""},
                        Case{true, 13, 13, ""}}) {
    // To12HourClock rewrites the hour in place and returns the suffix with its leading space, so
    // it needs a copy that can change.
    int32_t hour = c.hour;
    EXPECT_EQ(To12HourClock(c.clock24, hour), c.suffix) << c.hour;
    EXPECT_EQ(hour, c.shown) << c.hour;
  }
}

TEST(ClockTexts, ClockText) {
  struct Case { bool clock24; int32_t hour, minute; const char* text; };
  // The hour is padded on the 24-hour clock only, the minute on both: 9:05 am against 09:05.
  for (const Case& c : {Case{false, 9, 5, "9:05 am"}, Case{false, 12, 0, "12:00 pm"},
                        Case{false, 0, 30, "12:30 am"}, Case{false, 0, 7, "12:07 am"},
                        Case{false, 13, 0, "1:00 pm"}, Case{false, 23, 59, "11:59 pm"},
                        Case{true, 9, 5, "09:05"}, Case{true, 21, 30, "21:30"},
                        Case{true, 0, 7, "00:07"}, Case{true, 13, 0, "13:00"}}) {
    EXPECT_EQ(ClockText(c.clock24, c.hour, c.minute), c.text);
  }
}

}  // namespace
}  // namespace orbicula
