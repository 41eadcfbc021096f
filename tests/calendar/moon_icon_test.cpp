// The moon icon through the recording surface for every percentage, and the
// percentages from the real library.
#include "calendar/moon_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_surface.h"
#include "tests/support/astro_fixture.h"

namespace orbicula {
namespace {

using winsys::Brush;
using winsys::DrawCall;
using winsys::Pen;
using winsys::RecordingSurface;

// A day of April 1995 as today; the percentages do not read its weekday.
TodayDate April1995(int32_t day, int32_t dayOfWeek) {
  return TodayDate{CivilDate{Year{1995}, Month{4}, Day{day}}, dayOfWeek};
}

// The terminator by percentage, band by band: k = 0 the whole disc, k = 1 the centre line, else the
// ellipse (3 + k, 5)-(34 - k, 33).
struct Band {
  // Both ranges are inclusive, and the second mirrors the first about 50: low2 is 100 - high1 and
  // high2 is 100 - low1, as 3 to 6 goes with 94 to 97. Together the rows cover 0 to 100 without a
  // gap.
  int low1, high1, low2, high2, k;
};
constexpr Band kBands[] = {
    {0, 2, 98, 100, 0},   {3, 6, 94, 97, 2},    {7, 9, 91, 93, 3},    {10, 13, 87, 90, 4},
    {14, 16, 84, 86, 5},  {17, 20, 80, 83, 6},  {21, 23, 77, 79, 7},  {24, 27, 73, 76, 8},
    {28, 30, 70, 72, 9},  {31, 34, 66, 69, 10}, {35, 37, 63, 65, 11}, {38, 41, 59, 62, 12},
    {42, 44, 56, 58, 13}, {45, 48, 52, 55, 14}, {49, 51, 49, 51, 1},
};

// Gives -1 for a percentage outside 0 to 100, which the terminator test takes as nothing drawn.
// For example 25 falls in 24 to 27 and gives 8, so the ellipse is (11, 5)-(26, 33); 75 gives the
// same 8 through the row's second range.
int BandOf(int p) {
  for (const Band& b : kBands)
    if ((p >= b.low1 && p <= b.high1) || (p >= b.low2 && p <= b.high2)) return b.k;
  return -1;
}

TEST(MoonIcon, SquareDiscAndHalfDisc) {
  // Equal percentages on both days, as in 100 after 100, count as waning: only a rise from the day
  // before selects the waxing half.
  for (const auto& [p, p0, waxing] :
       {std::tuple{50, 40, true}, {50, 60, false}, {100, 100, false}}) {
    SCOPED_TRACE(std::to_string(p) + " after " + std::to_string(p0));
    RecordingSurface s;
    DrawMoonIcon(s, p, p0);
    const std::vector<DrawCall>& calls = s.Calls();
    std::vector<DrawCall> figures;
    // Keeping the figures alone makes the indexes below independent of other recorded calls. The
    // terminator may follow as a fourth figure, hence at least three.
    for (const DrawCall& c : calls)
      if (c.op == "FillRect" || c.op == "Ellipse" || c.op == "Pie" || c.op == "LineTo")
        figures.push_back(c);
    ASSERT_GE(figures.size(), 3u);
    EXPECT_EQ(figures[0].op, "FillRect");
    EXPECT_EQ(figures[0].args, (std::vector<int>{0, 0, 36, 36}));
    EXPECT_EQ(figures[0].state.brush, Brush::Black());
    EXPECT_EQ(figures[1].op, "Ellipse");
    EXPECT_EQ(figures[1].args, (std::vector<int>{3, 3, 34, 34}));
    EXPECT_EQ(figures[1].state.pen, Pen::Black());
    EXPECT_EQ(figures[1].state.brush, Brush::White());
    EXPECT_EQ(figures[2].op, "Pie");
    EXPECT_EQ(figures[2].state.pen, Pen::Black());
    EXPECT_EQ(figures[2].state.brush, Brush::Gray());
    // The last four numbers are two points on the centre line x = 18. Swapping them keeps the same
    // box but selects the other half of the disc.
    const std::vector<int> leftHalf{3, 3, 34, 34, 18, 3, 18, 34};
    const std::vector<int> rightHalf{3, 3, 34, 34, 18, 34, 18, 3};
    EXPECT_EQ(figures[2].args, waxing ? leftHalf : rightHalf);
  }
}

TEST(MoonIcon, TerminatorForEveryPercentage) {
  // Two values beyond each end are included, where BandOf gives -1 and no terminator may be drawn.
  for (int p = -2; p <= 102; ++p) {
    SCOPED_TRACE("p = " + std::to_string(p));
    RecordingSurface s;
    // A pen and brush that the icon itself is not expected to use, so the last two checks show
    // that DrawMoonIcon puts back whatever was selected before it.
    s.SelectPen(Pen::Solid(winsys::Rgb(9, 9, 9)));
    s.SelectBrush(Brush::LightGray());
    s.Clear();
    DrawMoonIcon(s, p, p - 1);
    // Everything after the half disc is the terminator.
    std::vector<DrawCall> after;
    bool seenPie = false;
    for (const DrawCall& c : s.Calls()) {
      // The flag is updated after this test, so the disc's own ellipse, which comes before the
      // pie, is never taken for the terminator.
      if (seenPie && (c.op == "Ellipse" || c.op == "LineTo")) after.push_back(c);
      seenPie = seenPie || c.op == "Pie";
    }
    const int k = BandOf(p);
    // Above 50 a white ellipse widens the lit half; up to 50 a gray one narrows it. At k = 0 it
    // covers the whole disc.
    const Brush brush = p > 50 ? Brush::White() : Brush::Gray();
    if (k < 0) {
      EXPECT_TRUE(after.empty());
    } else if (k == 1) {
      ASSERT_EQ(after.size(), 1u);
      EXPECT_EQ(after[0].op, "LineTo");
      EXPECT_EQ(after[0].args, (std::vector<int>{18, 4, 18, 33}));
      EXPECT_EQ(after[0].state.pen, Pen::White());
    } else {
      ASSERT_EQ(after.size(), 1u);
      EXPECT_EQ(after[0].op, "Ellipse");
      EXPECT_EQ(after[0].args, k == 0 ? (std::vector<int>{3, 3, 34, 34})
                                      : (std::vector<int>{3 + k, 5, 34 - k, 33}));
      EXPECT_EQ(after[0].state.pen, Pen::Null());
      EXPECT_EQ(after[0].state.brush, brush);
    }
    EXPECT_EQ(s.State().pen, Pen::Solid(winsys::Rgb(9, 9, 9)));
    EXPECT_EQ(s.State().brush, Brush::LightGray());
  }
}

// The moments asked of the library: today at hour:minute, moved by the zone
// times 0.04, and a day before.
TEST(MoonPercentages, MomentsAndTruncation) {
  // The fractions are just below a whole percentage: 0.4999 and 0.0199 must become 49 and 1, where
  // rounding would give 50 and 2. The base of the Julian day is arbitrary, because the checks
  // below use the same one.
  struct Library : testing::FakeAstroLibrary {
    std::vector<double> days, moments;
    bool GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) override {
      days.push_back(Day);
      EXPECT_EQ(Month, 4);
      EXPECT_EQ(Year, 1995);
      JulianDay = 2449800.5 + Day;
      return true;
    }
    bool CALCMOONSFRACTION(double JulianDay, double& Fraction) override {
      moments.push_back(JulianDay);
      Fraction = moments.size() == 1 ? 0.4999 : 0.0199;
      return true;
    }
  } library;
  MoonPercentages p;
  ASSERT_TRUE(ComputeMoonPercentages(April1995(10, 1), 18, 36, -5, p, library));
  ASSERT_EQ(library.days.size(), 1u);
  // 18:36 on the 10th is day 10.775. With zone -5 the first moment is 2449800.5 + 10.775 - 0.2 =
  // 2449811.075, and the second is 2449810.075. One conversion serves both, since the day before
  // is found by subtracting 1.
  EXPECT_DOUBLE_EQ(library.days[0], 10 + 18 / 24.0 + 36 / 1440.0);
  ASSERT_EQ(library.moments.size(), 2u);
  EXPECT_DOUBLE_EQ(library.moments[0], 2449800.5 + library.days[0] - 5 * 0.04);
  EXPECT_DOUBLE_EQ(library.moments[1], library.moments[0] - 1);
  EXPECT_EQ(p, (MoonPercentages{49, 1}));

  // Without the library the percentages stay as they were.
  testing::FakeAstroLibrary none;
  MoonPercentages kept{7, 8};
  EXPECT_FALSE(ComputeMoonPercentages(April1995(10, 1), 18, 36, 0, kept, none));
  EXPECT_EQ(kept, (MoonPercentages{7, 8}));
}

class MoonPercentagesFromLibrary : public testing::LibraryTest {};

TEST_F(MoonPercentagesFromLibrary, AroundFullAndNewMoon) {
  // Full moon 15 April 1995 about noon, new moon 29 April about 6 pm.
  MoonPercentages full, waxing, waning, fresh;
  ASSERT_TRUE(ComputeMoonPercentages(April1995(15, 6), 12, 0, 0, full, Library()));
  ASSERT_TRUE(ComputeMoonPercentages(April1995(10, 1), 12, 0, 0, waxing, Library()));
  ASSERT_TRUE(ComputeMoonPercentages(April1995(20, 4), 12, 0, 0, waning, Library()));
  ASSERT_TRUE(ComputeMoonPercentages(April1995(29, 6), 18, 0, 0, fresh, Library()));
  EXPECT_GE(full.Now, 98);
  EXPECT_LT(waxing.DayBefore, waxing.Now);
  EXPECT_GT(waning.DayBefore, waning.Now);
  EXPECT_LE(fresh.Now, 2);
}

TEST_F(MoonPercentagesFromLibrary, ZoneAddsHoursTimesFourHundredths) {
  // 25 hours east is 25 x 0.04 = 1 day later; the day before is one day back.
  MoonPercentages east, nextDay, sameDay;
  ASSERT_TRUE(ComputeMoonPercentages(April1995(10, 1), 9, 30, 25, east, Library()));
  ASSERT_TRUE(ComputeMoonPercentages(April1995(11, 2), 9, 30, 0, nextDay, Library()));
  ASSERT_TRUE(ComputeMoonPercentages(April1995(10, 1), 9, 30, 0, sameDay, Library()));
  // Whole percentages are compared here, not the moments, so the two routes to 9:30 on the 11th
  // need only agree after truncation.
  EXPECT_EQ(east, nextDay);
  EXPECT_EQ(nextDay.DayBefore, sameDay.Now);
}

}  // namespace
}  // namespace orbicula
