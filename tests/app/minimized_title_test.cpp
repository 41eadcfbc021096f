/*
 * Runs MinimizedTitle over a table of times and settings and compares whole strings, so the number
 * of blanks counts as much as the words.
 */
#include <gtest/gtest.h>

#include "app/minimized_title.h"

namespace orbicula {
namespace {

TEST(MinimizedTitle, BlanksDateOrderClockAndSeconds) {
  struct Case {
    winsys::SystemTime t;
    bool dayFirst, clock24, seconds;
    const char* title;
  };
  // A one-digit day is followed by three blanks and a two-digit day by two, which keeps the clock
  // in its column. Half past midnight reads 12:30 am.
  const Case cases[] = {
      {winsys::MakeTime(1995, 2, 21, 10, 15, 0), true, false, false, "  Tue, 21 Feb  10:15 am"},
      {winsys::MakeTime(1995, 7, 1, 21, 7, 9), false, true, true, "   Sat, Jul 1   21:07:09"},
      {winsys::MakeTime(1995, 4, 9, 0, 30, 0), true, false, false, "  Sun, 9 Apr   12:30 am"},
      {winsys::MakeTime(1995, 7, 9, 12, 5, 3), true, false, true, "   Sun, 9 Jul   12:05:03 pm"},
      {winsys::MakeTime(1995, 7, 10, 13, 0, 0), true, false, false, "  Mon, 10 Jul  1:00 pm"},
      {winsys::MakeTime(1995, 4, 10, 7, 4, 0), false, true, false, "  Mon, Apr 10  07:04"},
  };
  for (const Case& c : cases) {
    Settings s;
    s.DayMonthYear = c.dayFirst;
    s.Clock24Hour = c.clock24;
    s.ShowSeconds = c.seconds;
    EXPECT_EQ(MinimizedTitle(c.t, s), c.title);
  }
}

}  // namespace
}  // namespace orbicula
