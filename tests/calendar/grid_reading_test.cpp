/*
 * Holds the spoken wording of a grid day to exact strings and checks the date arithmetic that goes
 * with it. The full date comes first, then "today", the event and the moon phase, with nothing
 * said for a part that is absent. Finding a day's cell is tested as the inverse of finding the
 * pressed day, over four sample years. Day steps are tested across month and year ends and at 1
 * January 1753 and 31 December 2153, where they stop.
 */
#include "calendar/grid_reading.h"

#include <gtest/gtest.h>

namespace orbicula {
namespace {

TEST(GridReading, DatesAreSaidInFull) {
  EXPECT_EQ(SpokenDate(26, 3, 1995), "Sunday 26 March 1995");
  EXPECT_EQ(SpokenDate(1, 1, 1753), "Monday 1 January 1753");
  EXPECT_EQ(SpokenDate(29, 2, 2000), "Tuesday 29 February 2000");
  EXPECT_EQ(SpokenDate(31, 12, 2153), "Monday 31 December 2153");
  // Weekdays count from Monday as 0 to Sunday as 6; 7 gives an empty string.
  EXPECT_EQ(WeekdayFullName(0), "Monday");
  EXPECT_EQ(WeekdayFullName(6), "Sunday");
  EXPECT_EQ(WeekdayFullName(7), "");
}

TEST(GridReading, ADayNamesWhatItHas) {
  struct Case {
    bool today;
    const char* event;
    const char* phase;
    const char* name;
  };
  const Case cases[] = {
      {true, "British Summer Time Begins (1:00 am)", "new moon 11:48 am",
       "Sunday 26 March 1995, today, British Summer Time Begins (1:00 am), new moon 11:48 am"},
      {false, "", "", "Sunday 26 March 1995"},
      {false, "", "full moon 1:26 am", "Sunday 26 March 1995, full moon 1:26 am"},
      {true, "", "", "Sunday 26 March 1995, today"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenGridDay(26, 3, 1995, c.today, c.event, c.phase), c.name);
}

TEST(GridReading, APhaseIsSaidOnItsDayOnly) {
  MoonPhaseList phases;
  // Only the first PhaseCount entries of the parallel arrays belong to the month, so the day 5 at
  // index 5 must be passed over.
  phases.PhaseCount = 3;
  phases.PhaseDays = {1, 9, 17, 0, 0, 5};
  phases.PhaseKinds = {0, 1, 2, 0, 0, 3};
  phases.PhaseTimes = {"11:48 am", "10:12", "01:26 am", "", "", "06:34 am"};
  EXPECT_EQ(SpokenPhaseOn(phases, 1), "new moon 11:48 am");
  EXPECT_EQ(SpokenPhaseOn(phases, 9), "first quarter 10:12") << "the 24-hour clock keeps its text";
  // The hour loses its leading zero: "01:26 am" is said as "1:26 am".
  EXPECT_EQ(SpokenPhaseOn(phases, 17), "full moon 1:26 am");
  EXPECT_EQ(SpokenPhaseOn(phases, 2), "");
  EXPECT_EQ(SpokenPhaseOn(phases, 5), "") << "the next month's entry is not this month's";
}

TEST(GridReading, CellsOfDaysMatchThePressedDays) {
  for (int32_t year : {1753, 1995, 2000, 2153}) {
    for (int32_t month = 1; month <= 12; ++month) {
      const MonthLayout layout = LayOutMonth(month, year);
      for (int32_t day = 1; day <= layout.DaysInMonth; ++day) {
        const GridCell cell = CellOfDay(day, layout);
        ASSERT_EQ(PressedDayOfCell(cell, month, year),
                  PressedDay::OnDay(CivilDate{Year{year}, Month{month}, Day{day}}))
            << day << "." << month << "." << year;
      }
    }
  }
}

TEST(GridReading, StepsCrossMonthsAndYearsAndStopAtTheEnds) {
  struct Case {
    int32_t day, month, year, days;
    bool ok;
    int32_t toDay, toMonth, toYear;
  };
  const Case cases[] = {
      {31, 1, 1995, 1, true, 1, 2, 1995},    {1, 3, 1996, -1, true, 29, 2, 1996},
      {28, 12, 1995, 7, true, 4, 1, 1996},   {3, 1, 1995, -7, true, 27, 12, 1994},
      {31, 12, 2153, 1, false, 31, 12, 2153}, {1, 1, 1753, -1, false, 1, 1, 1753},
      {26, 3, 1995, 0, true, 26, 3, 1995},
  };
  for (const Case& c : cases) {
    // StepDays writes the new date into its arguments, hence the copies; when it returns false
    // they must still hold the old date.
    int32_t d = c.day, m = c.month, y = c.year;
    EXPECT_EQ(StepDays(d, m, y, c.days), c.ok) << c.day << "." << c.month << "." << c.year << " " << c.days;
    EXPECT_EQ(d, c.toDay);
    EXPECT_EQ(m, c.toMonth);
    EXPECT_EQ(y, c.toYear);
  }
}

TEST(GridReading, WeekNumbersInWords) { EXPECT_EQ(SpokenWeekNumber(12), "Week 12"); }

}  // namespace
}  // namespace orbicula
