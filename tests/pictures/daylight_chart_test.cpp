/*
 * Checks the yearly daylight chart in three stages: the sun times of a year's days, the geometry
 * that turns minutes and days into device units, and the drawing calls made from both. Runs,
 * conversion and layout are tested on hand-made values, while the rest takes its days from the
 * fixture's library. A drawing test fills a DaylightYear, draws it on a RecordingSurface and
 * searches the recorded calls by operation, text and selected colour. A layout recomputed in a
 * test matches the drawing only if it uses DrawnChart's surface size and scale, 960 by 600 and 1.
 */
#include "pictures/daylight_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "calendar/calendar_arithmetic.h"
#include "platform/recording_surface.h"
#include "tests/support/astro_fixture.h"

namespace orbicula::pictures {
namespace {

using winsys::DrawCall;
using winsys::RecordingSurface;

Location PlaceAt(double latitude, double longitude, double zone) {
  Location place;
  place.CityId = kUserPlaceCityId;
  place.Latitude = latitude;
  place.Longitude = longitude;
  place.ZoneHours = zone;
  return place;
}

// Times are minutes after midnight, so Light(480, 960) is a day from 08:00 to 16:00.
DayLight Light(int rise, int set) { return DayLight{rise, set, false, false}; }

TEST(CurveRuns, BreakWhereTheCurveWouldJump) {
  const DayLight up{-1, -1, true, false}, down{-1, -1, false, true};
  struct Case {
    const char* name;
    std::vector<DayLight> days;
    std::vector<std::vector<int>> rise, set;
  };
  // The expected lists hold day indices, with separate runs for the sunrise and sunset curves. A
  // step of 60 minutes (400 to 460) keeps a run going, but the fall from 1439 to 3 ends one, and
  // only for the sunset. A single day between polar days still makes a run of its own, such as
  // {3}.
  const Case cases[] = {
      {"ordinary days are one run", {Light(480, 960), Light(479, 961), Light(478, 962)},
       {{0, 1, 2}}, {{0, 1, 2}}},
      {"a summer-time hour stays in the run", {Light(400, 1100), Light(460, 1160)}, {{0, 1}}, {{0, 1}}},
      {"polar day and night end the runs",
       {Light(100, 1400), up, up, Light(120, 1380), down, Light(700, 760)},
       {{0}, {3}, {5}}, {{0}, {3}, {5}}},
      {"a sunset past midnight wraps to the bottom: a new run",
       {Light(200, 1430), Light(195, 1439), Light(190, 3), Light(185, 8)},
       {{0, 1, 2, 3}}, {{0, 1}, {2, 3}}},
      {"no days, no runs", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CurveRuns(c.days, true), c.rise);
    EXPECT_EQ(CurveRuns(c.days, false), c.set);
  }
}

TEST(DayLightOf, ConstantSunIsAFullOrEmptyDay) {
  DaySun sun;
  sun.RiseHour = 7;  // left from another day: not read
  sun.NoRiseOrSet = true;
  sun.SunAlwaysUp = true;
  EXPECT_TRUE(DayLightOf(sun).AlwaysUp);
  EXPECT_EQ(DayLightOf(sun).Rise, -1);
  // NoRiseOrSet is still true here, so this flag alone turns the full day into an empty one.
  sun.SunAlwaysUp = false;
  EXPECT_TRUE(DayLightOf(sun).AlwaysDown);
  // 8:06 becomes 8 * 60 + 6 = 486, and 16:02 becomes 16 * 60 + 2 = 962.
  const DaySun ordinary{8, 6, 16, 2, "(7h 55m 50s)", false, false};
  EXPECT_EQ(DayLightOf(ordinary).Rise, 486);
  EXPECT_EQ(DayLightOf(ordinary).Set, 962);
}

TEST(ChartLayout, MinutesRunUpAndDaysAcross) {
  const ChartLayout layout = LayOutChart(winsys::Size{960, 600}, 1);
  // Device y grows downwards, so midnight at the day's start is the bottom edge and 1440 the top.
  // Minutes below 0 are held at the bottom edge.
  EXPECT_EQ(layout.MinuteY(0), layout.Plot.bottom);
  EXPECT_EQ(layout.MinuteY(1440), layout.Plot.top);
  EXPECT_EQ(layout.MinuteY(-5), layout.Plot.bottom);
  EXPECT_EQ(layout.DayX(0, 365), layout.Plot.left);
  // Index 365 is one past the last day of 365, so the column of day i runs from DayX(i) to DayX(i
  // + 1) even for the last day.
  EXPECT_EQ(layout.DayX(365, 365), layout.Plot.right);
  // Too small a surface still gives a plot of at least one unit.
  const ChartLayout tiny = LayOutChart(winsys::Size{10, 10}, 1);
  EXPECT_GT(tiny.Plot.Width(), 0);
  EXPECT_GT(tiny.Plot.Height(), 0);
}

// Supplies Library() to the tests that compute real sun times.
class DaylightChartTest : public orbicula::testing::LibraryTest {};

TEST_F(DaylightChartTest, OneDayEachAcrossTheCalendarsYears) {
  for (const int32_t year : {kFirstYear, 2027, 2028, kLastYear}) {
    DaylightYear days;
    ASSERT_TRUE(ComputeDaylightYear(year, Region::England, PlaceAt(51.5, 0.12, 0), Library(), days));
    EXPECT_EQ(days.Days.size(), IsLeapYear(year) ? 366u : 365u) << year;
    for (const SeasonStart& s : days.Seasons) EXPECT_EQ(s.Date.Year(), year);
  }
}

TEST_F(DaylightChartTest, WithoutTheLibraryNothingIsComputed) {
  orbicula::testing::FakeAstroLibrary none;
  DaylightYear days;
  // A marker value: after the failed call it must still be there, which shows that the caller's
  // year was not overwritten.
  days.Year = 1;
  EXPECT_FALSE(ComputeDaylightYear(2027, Region::England, PlaceAt(51.5, 0.12, 0), none, days));
  EXPECT_EQ(days.Year, 1);
}

TEST_F(DaylightChartTest, TheClockHookMovesEveryDay) {
  DaylightYear days;
  int calls = 0;
  // The hook gets each day's sun and returns the one to store. It counts its calls, which must
  // come to one for each of the 365 days of 2027.
  const SunClock later = [&](int32_t, int32_t, int32_t, const DaySun& sun) {
    ++calls;
    DaySun moved = sun;
    moved.RiseHour += 1;
    return moved;
  };
  DaylightYear plain;
  ASSERT_TRUE(ComputeDaylightYear(2027, Region::World, PlaceAt(51.5, 0.12, 0), Library(), plain));
  ASSERT_TRUE(ComputeDaylightYear(2027, Region::World, PlaceAt(51.5, 0.12, 0), Library(), days, later));
  EXPECT_EQ(calls, 365);
  // Index 100 is 11 April, the 101st day; the year computed without the hook gives the hour to
  // compare with.
  EXPECT_EQ(days.Days[100].RiseHour, plain.Days[100].RiseHour + 1);
}

// Draws the chart of a place's 2027 and returns the calls.
std::vector<DrawCall> DrawnChart(const Location& place, Region region, AstroLibrary& library,
                                 DaylightYear& days, int today = 0) {
  // EXPECT, not ASSERT, because GoogleTest's fatal assertions need a function that returns void.
  // The computed year stays in the caller's days for further checks.
  EXPECT_TRUE(ComputeDaylightYear(2027, region, place, library, days));
  RecordingSurface surface(winsys::Size{960, 600});
  ChartText text{"Daylight 2027", "", true, today};
  DrawDaylightChart(surface, days, text, 1);
  return surface.Calls();
}

// Picks one curve by its pen colour, since each recorded call carries the drawing state it was
// made with. The tests read a line's args as x and y of its start, then x and y of its end.
std::vector<DrawCall> CurveLines(const std::vector<DrawCall>& calls, winsys::Color color) {
  std::vector<DrawCall> lines;
  for (const DrawCall& c : calls)
    if (c.op == "LineTo" && c.state.pen.color == color) lines.push_back(c);
  return lines;
}

TEST_F(DaylightChartTest, PolarDayAndNightAreFullAndEmptyColumnsWithoutSpikes) {
  const ChartLayout layout = LayOutChart(winsys::Size{960, 600}, 1);
  // The height of two hours on the plot, plus one unit for rounding: a plot 480 high would allow
  // 480 * 120 / 1440 + 1 = 41. A curve joined across midnight or a polar gap would show up as a
  // longer step.
  const int maxStep = layout.Plot.Height() * 120 / 1440 + 1;
  // DayOfYear counts from 1 and the Days array from 0: 21 June 2027 is day 172, index 171.
  const int june21 = DayOfYear(21, 6, 2027) - 1, december21 = DayOfYear(21, 12, 2027) - 1;
  struct Case {
    const char* name;
    Location place;
    Region region;
    bool polarNight;
  };
  const Case cases[] = {
      {"Fairbanks", PlaceAt(64.83, 147.72, -9), Region::UnitedStates, false},
      {"Reykjavik", PlaceAt(64.13, 21.93, 0), Region::World, false},
      {"Longyearbyen", PlaceAt(78.22, -15.63, 1), Region::World, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DaylightYear days;
    const std::vector<DrawCall> calls = DrawnChart(c.place, c.region, Library(), days);
    for (const winsys::Color color : {kSunriseColor, kSunsetColor}) {
      const std::vector<DrawCall> lines = CurveLines(calls, color);
      // Without this an undrawn curve would pass, as the loop below would have nothing to check.
      ASSERT_FALSE(lines.empty());
      for (const DrawCall& line : lines) EXPECT_LE(std::abs(line.args[3] - line.args[1]), maxStep);
    }
    // Each day's light, in device rows; a day without rise or set is all
    // light or none.
    auto lightRows = [&](int index) {
      // A day's rectangles are known by their left edge, and their heights are summed, so light
      // drawn in several pieces counts in full.
      const int x0 = layout.DayX(index, 365);
      int rows = 0;
      for (const DrawCall& f : calls)
        if (f.op == "FillRect" && f.state.brush.color == kChartDay && f.args[0] == x0)
          rows += f.args[3] - f.args[1];
      return rows;
    };
    const DaySun& midsummer = days.Days[static_cast<size_t>(june21)];
    // A place south of the polar circle can have a sunrise and sunset even at midsummer, so these
    // checks apply only where the computed day has none.
    if (midsummer.NoRiseOrSet) {
      EXPECT_TRUE(midsummer.SunAlwaysUp);
      EXPECT_EQ(lightRows(june21), layout.Plot.Height());
      // No curve over that day's column.
      const int x0 = layout.DayX(june21, 365), x1 = layout.DayX(june21 + 1, 365);
      // Looks for level pieces lying strictly inside the column.
      for (const DrawCall& line : CurveLines(calls, kSunriseColor))
        EXPECT_FALSE(line.args[0] > x0 && line.args[2] < x1 && line.args[1] == line.args[3]);
    }
    if (c.polarNight) {
      // Here the case table demands a day without sunrise, unlike midsummer, where the computed
      // day decides.
      EXPECT_TRUE(days.Days[static_cast<size_t>(december21)].NoRiseOrSet);
      EXPECT_EQ(lightRows(december21), 0);
    }
  }
}

TEST_F(DaylightChartTest, SeasonsAndTodayAreMarked) {
  DaylightYear days;
  // The last argument marks 3 January, day 3 counted from 1; the default 0 marks no day.
  const std::vector<DrawCall> calls =
      DrawnChart(PlaceAt(51.5, 0.12, 0), Region::England, Library(), days, DayOfYear(3, 1, 2027));
  std::vector<std::string> texts;
  for (const DrawCall& c : calls)
    if (c.op == "TextOut") texts.push_back(c.text);
  // Whole strings are compared, so a season's label must match in both date and day length.
  for (const char* expected : {"21 Jun: 16h 38m", "22 Dec: 7h 49m", "20 Mar: 12h 9m", "Today", "Jan",
                               "Dec", "Daylight 2027", "00:00", "24:00"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  int todayLines = 0;
  // The comparisons bind before the addition, so each matching line adds 1.
  for (const DrawCall& c : calls) todayLines += c.op == "LineTo" && c.state.pen.color == kTodayColor;
  EXPECT_EQ(todayLines, 1);

  const std::vector<DrawCall> noToday = DrawnChart(PlaceAt(51.5, 0.12, 0), Region::England, Library(), days);
  for (const DrawCall& c : noToday) {
    EXPECT_NE(c.text, "Today");
    EXPECT_FALSE(c.op == "LineTo" && c.state.pen.color == kTodayColor);
  }
}

TEST_F(DaylightChartTest, TheSelectionIsPutBack) {
  DaylightYear days;
  ASSERT_TRUE(ComputeDaylightYear(2027, Region::England, PlaceAt(51.5, 0.12, 0), Library(), days));
  RecordingSurface surface(winsys::Size{480, 300});
  // A copy taken before drawing; a reference could follow the changes and make the comparisons
  // below meaningless.
  const winsys::SurfaceState before = surface.State();
  DrawDaylightChart(surface, days, ChartText{}, 1);
  EXPECT_EQ(surface.State().pen, before.pen);
  EXPECT_EQ(surface.State().brush, before.brush);
  EXPECT_EQ(surface.State().font, before.font);
  EXPECT_EQ(surface.State().bkMode, before.bkMode);
  EXPECT_EQ(surface.State().textColor, before.textColor);
}

}  // namespace
}  // namespace orbicula::pictures
