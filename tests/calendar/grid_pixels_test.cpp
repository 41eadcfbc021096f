// The month grid, the day panel and the moon icon rendered on images with
// the window system's fonts: the pixels where the figures matter, and the
// whole client area of the main window written to PNGs to look at (in
// ORBICULA_PNG_DIR when set, else the test temporary directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "calendar/events_drawing.h"
#include "calendar/events_list.h"
#include "calendar/month_grid.h"
#include "calendar/moon_icon.h"
#include "tests/support/astro_fixture.h"
#include "tests/support/fake_seasons.h"
#include "winsys/image.h"

namespace orbicula {
namespace {

using winsys::Image;

// The main window's client area.
constexpr int kClientWidth = 285;
constexpr int kClientHeight = 240;

Location London() {
  Location london;
  london.Latitude = 51.5;
  london.Longitude = 0.1167;
  london.LatitudeLabel =
      "[51\xB0"
      "30'N]";
  london.LongitudeLabel =
      "[000\xB0"
      "07'W]";
  return london;
}

std::string OutputDirectory() {
  const char* dir = std::getenv("ORBICULA_PNG_DIR");
  return dir != nullptr ? dir : ::testing::TempDir();
}

// Writes the picture and a copy enlarged `scale` times, pixel for pixel.
bool SavePngs(const Image& image, const std::string& name, int scale = 3) {
  const std::string dir = OutputDirectory();
  const winsys::Bitmap small = image.ToBitmap();
  winsys::Bitmap large(name, small.width * scale, small.height * scale);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.Set(x, y, small.At(x / scale, y / scale));
  return image.SavePng(dir + "/" + name + ".png") &&
         Image(large).SavePng(dir + "/" + name + "_x" + std::to_string(scale) + ".png");
}

class ClientArea : public testing::LibraryTest {
 protected:
  // Today's panel and the grid of today's month, as the first paint draws them.
  static Image Paint(const TodayDate& today, int32_t hour, int32_t minute,
                     const Settings& settings) {
    Image image(kClientWidth, kClientHeight, winsys::kWhite);
    const Location place = London();
    DaySun sun;
    EXPECT_TRUE(ComputeDaySun(today.Date.Day(), today.Date.Month(), today.Date.Year(),
                              settings.Region, place, sun, Library()));
    const std::string event =
        ComputeDayEvent(today.Date.Day(), today.Date.Month(), today.Date.Year(), settings,
                        place.ZoneHours, Library());
    ViewState view;
    view.DisplayedMonth = today.Date.Month();
    view.DisplayedYear = today.Date.Year();
    const MonthLayout layout = LayOutMonth(view.DisplayedMonth, view.DisplayedYear);
    PrepareMonthGrid(view, layout, settings, place.ZoneHours, false, Library());
    EXPECT_EQ(view.MonthPhasesReady, settings.ShowMoonPhases);
    {
      auto s = image.Draw();
      DrawTodayPanel(*s, TodayBands::All, today, hour, minute, event, TodaySunOf(sun), place,
                     settings);
      DrawMonthGrid(*s, view.DisplayedMonth, view.DisplayedYear, layout, today, settings,
                    MonthGridPhases(view));
    }
    return image;
  }
};

// Whether some pixel of the box (right and bottom exclusive) has about the
// colour: text is smoothed, so small glyphs may have no pixel of the exact
// colour, but their strokes come within a fifth of it.
bool HasInk(const Image& image, winsys::Rect box, winsys::Color color, int tolerance = 51) {
  auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const winsys::Color c = image.PixelAt(x, y);
      if (near(c.r, color.r) && near(c.g, color.g) && near(c.b, color.b)) return true;
    }
  return false;
}

const winsys::Color kYellow = winsys::Rgb(255, 255, 128);
const winsys::Color kGreen = winsys::Rgb(0, 255, 128);

TEST_F(ClientArea, TodaysPanelAndGrid) {
  const TodayDate today{{Year{1995}, Month{3}, Day{26}}, kSunday};
  const Image image = Paint(today, 14, 5, Settings{});
  ASSERT_TRUE(SavePngs(image, "orbicula_grid_march1995"));

  // The bands run flush with the client area's left and right edges.
  for (int x : {0, 140, 284}) {
    EXPECT_EQ(image.PixelAt(x, 30), winsys::kBlack) << x;
    EXPECT_EQ(image.PixelAt(x, 31), kYellow) << x;
    EXPECT_EQ(image.PixelAt(x, 187), kYellow) << x;
    EXPECT_EQ(image.PixelAt(x, 222), kGreen) << x;
    EXPECT_EQ(image.PixelAt(x, 239), kGreen) << x;
  }
  EXPECT_EQ(image.PixelAt(0, 205), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(0, 210), winsys::kWhite) << "the year bar's place";
  // The grid: white inside its black border, which stops at x 269.
  EXPECT_EQ(image.PixelAt(0, 120), winsys::kWhite);
  EXPECT_EQ(image.PixelAt(269, 120), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(270, 120), winsys::kWhite) << "the month bar's place";
  EXPECT_EQ(image.PixelAt(100, 49), winsys::kBlack);
  // The heading band: white border, light grey inside, the headings on it.
  EXPECT_EQ(image.PixelAt(23, 80), winsys::kWhite);
  EXPECT_EQ(image.PixelAt(234, 80), winsys::kWhite);
  EXPECT_EQ(image.PixelAt(147, 72), winsys::kLightGray);
  EXPECT_TRUE(HasInk(image, {24, 70, 50, 89}, winsys::kBlack)) << "Mo";
  // Today's box round 26 (Sunday of row 4), the number in blue.
  EXPECT_EQ(image.PixelAt(215, 145), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(235, 145), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(225, 137), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(225, 152), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(216, 139), kYellow);
  EXPECT_TRUE(HasInk(image, {217, 135, 237, 152}, kGridBlue));
  // Colours of the days: grey 27 February, black 1 March, red 4 March.
  EXPECT_TRUE(HasInk(image, {25, 89, 45, 105}, kGridGray));
  EXPECT_FALSE(HasInk(image, {25, 89, 45, 105}, winsys::kBlack, 0));
  EXPECT_TRUE(HasInk(image, {97, 89, 107, 105}, winsys::kBlack));
  EXPECT_TRUE(HasInk(image, {193, 89, 203, 105}, kGridRed));
  // Week numbers in blue right of the rows, phase marks in teal.
  EXPECT_TRUE(HasInk(image, {238, 89, 252, 103}, kGridBlue));
  EXPECT_TRUE(HasInk(image, {238, 169, 252, 183}, kGridBlue));
  EXPECT_TRUE(HasInk(image, {60, 87, 90, 99}, kPhaseMarkTeal)) << "new moon on 1 March";
}

// More months to look at: one beginning on a Monday, one filling six rows,
// the first week of January after a 53-week and a 52-week year, a leap year
// with the 24-hour clock.
TEST_F(ClientArea, ChosenMonths) {
  struct Case {
    TodayDate today;
    bool clock24;
    const char* name;
  } cases[] = {
      {{{Year{2010}, Month{2}, Day{1}}, 1}, false, "orbicula_grid_feb2010"},
      {{{Year{1999}, Month{8}, Day{31}}, 2}, false, "orbicula_grid_aug1999"},
      {{{Year{2005}, Month{1}, Day{1}}, 6}, true, "orbicula_grid_jan2005"},
      {{{Year{2006}, Month{1}, Day{2}}, 1}, false, "orbicula_grid_jan2006"},
      {{{Year{2000}, Month{2}, Day{29}}, 2}, true, "orbicula_grid_feb2000"},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.Clock24Hour = c.clock24;
    const Image image = Paint(c.today, 21, 30, settings);
    ASSERT_TRUE(SavePngs(image, c.name));
    // The line under a leap year's number.
    EXPECT_EQ(image.PixelAt(216, 69),
              IsLeapYear(c.today.Date.Year()) ? winsys::kBlack : winsys::kWhite)
        << c.name;
  }
}

TEST_F(ClientArea, PressedDayAndNextPhase) {
  const TodayDate today{{Year{1995}, Month{3}, Day{26}}, kSunday};
  Image image = Paint(today, 14, 5, Settings{});
  const Settings settings;
  const GridCell cell = GridCellAt(90, 160);  // Wednesday of row 5: 29 March
  const PressedDay pressed = PressedDayOfCell(cell, 3, 1995);
  ASSERT_EQ(pressed, PressedDay::OnDay(CivilDate{Year{1995}, Month{3}, Day{29}}));
  PressedDayInfo info;
  ASSERT_TRUE(ComputePressedDayInfo(pressed.Date().Day(), pressed.Date().Month(),
                                    pressed.Date().Year(), today, settings, London(), info,
                                    Library()));
  EXPECT_EQ(info.DayDifference, 3);
  {
    auto s = image.Draw();
    DrawPressedCellFrame(*s, PressedFrameCorner(cell), winsys::Pen::Black());
    DrawPressedDayPanel(*s, pressed.Date().Day(), pressed.Date().Month(), pressed.Date().Year(),
                        true, true, info, settings);
  }
  ASSERT_TRUE(SavePngs(image, "orbicula_grid_pressed"));
  // The frame round the cell (x0, y0) = (75, 153) with its side gaps.
  EXPECT_EQ(image.PixelAt(87, 153), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(107, 153), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(107, 155), winsys::kBlack);
  EXPECT_NE(image.PixelAt(107, 156), winsys::kBlack);
  EXPECT_NE(image.PixelAt(107, 160), winsys::kBlack) << "the right side's gap";
  EXPECT_EQ(image.PixelAt(107, 168), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(87, 168), winsys::kBlack);
  EXPECT_NE(image.PixelAt(87, 160), winsys::kBlack) << "the left side's gap";
  // Double frames: black at 30 and 32, yellow between them and inside.
  for (int y : {30, 32, 47, 49}) EXPECT_EQ(image.PixelAt(140, y), winsys::kBlack) << y;
  EXPECT_EQ(image.PixelAt(140, 31), kYellow);
  EXPECT_EQ(image.PixelAt(0, 40), kYellow);
  EXPECT_EQ(image.PixelAt(1, 40), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(2, 40), kYellow);
  EXPECT_EQ(image.PixelAt(283, 40), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(1, 230), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(2, 230), kGreen);

  // Released: the frame erased with the white pen, the next phase shown.
  MoonPhaseList phases;
  ASSERT_TRUE(ComputeMonthPhases(today.Date.Month(), today.Date.Year(), settings.Region, 0,
                                 settings.Clock24Hour, settings.ApproximatePhases, phases,
                                 Library()));
  {
    auto s = image.Draw();
    DrawPressedCellFrame(*s, PressedFrameCorner(cell), winsys::Pen::White());
    DrawTodayPanel(*s, TodayBands::Date | TodayBands::Sun, today, 14, 5, "", TodaySun{}, London(), settings);
    DrawNextPhaseBand(*s, phases, today, 14, 5, settings);
  }
  ASSERT_TRUE(SavePngs(image, "orbicula_grid_next_phase"));
  EXPECT_EQ(image.PixelAt(87, 153), winsys::kWhite);
  EXPECT_EQ(image.PixelAt(107, 168), winsys::kWhite);
  EXPECT_EQ(image.PixelAt(0, 222), winsys::kBlack);
  EXPECT_EQ(image.PixelAt(284, 240 - 1), winsys::kBlack);
  EXPECT_TRUE(HasInk(image, {10, 224, 280, 236}, winsys::kWhite));
}

// The icon's pixels: the halves, the terminator's crescent and gibbous
// ellipses, the full and new discs and the centre line.
// The panel face's texts measured in the font the windows draw with: every
// events label of every region and year ends before its date at x 166, and
// a long sun line of the far north ends inside the client area.
TEST(PanelFaceWidths, EventLabelsEndBeforeTheirDatesAndSunLinesFitTheirBand) {
  Image image(kClientWidth, kClientHeight, winsys::kWhite);
  auto s = image.Draw();
  s->SelectFont(EventsWindowFont());
  testing::FakeSeasons seasons;
  int widest = 0;
  for (int32_t year = kFirstYear; year <= kLastYear; ++year)
    for (Region region : kAllRegions) {
      const EventList list = BuildEventList(year, region, JanuaryFirstWeekday(year), 0.0, seasons);
      for (int i = 0; i < list.Count; ++i) {
        const EventEntry& e = list.Entries[i];
        const std::string inked = e.Label.substr(0, e.Label.find_last_not_of(' ') + 1);
        const int right = e.LabelX + s->GetTextExtent(inked).cx;
        widest = std::max(widest, right);
        ASSERT_LT(right, e.DateX - 1) << year << " " << RegionNumber(region) << " " << e.Label;
      }
    }
  EXPECT_GT(widest, 140) << "the labels reach towards the dates";

  Settings settings;  // 12-hour clock, position shown
  Location north;
  north.Latitude = 64.15;
  north.Longitude = 21.9333;
  north.LatitudeLabel = "[64\xB0" "09'N]";
  north.LongitudeLabel = "[021\xB0" "56'W]";
  TodaySun sun;
  sun.RiseHour = 4;  // 1 August at Reykjavik: 4:44 am to 10:24 pm
  sun.RiseMinute = 44;
  sun.SetHour = 22;
  sun.SetMinute = 24;
  const std::string line = TodaySunLine(sun, north, settings);
  const int width = s->GetTextExtent(line).cx;
  EXPECT_LE(PanelLineX(PanelLine::TodaySun, width) + width, kClientWidth) << line;
}

// The grid face's texts measured in the font the window draws with, at the
// grid's fixed positions: a day number ends at least a pixel before the
// next day's new-moon mark (13 + 32 x column - 2), every mark ends before
// the next day's number, Sunday's numbers keep clear of the week numbers
// at x 238, and a one-digit today keeps a margin inside its box.
TEST(GridFaceWidths, MarksAndWeekNumbersStandClearOfTheDayNumbers) {
  Image image(kClientWidth, kClientHeight, winsys::kWhite);
  auto s = image.Draw();
  s->SelectFont(GridFont());
  int widest = 0, widestDigit = 0;
  for (int day = 1; day <= 31; ++day) {
    const int width = s->GetTextExtent(std::to_string(day)).cx;
    (day < 10 ? widestDigit : widest) = std::max(day < 10 ? widestDigit : widest, width);
  }
  const int x = CellOrigin(1, 1).x, next = CellOrigin(2, 1).x;
  s->SelectFont(MarkFont());
  struct Mark {
    const char* text;
    int offset;  // from 13 + 32 x column
    int gap;     // at least this much before the day's own number
  };
  // A new moon the day after today stands unshifted, just after today's
  // box; it ends where the number starts.
  for (const Mark& m : {Mark{"nm", -2, 1}, Mark{"nm", 0, 0}, Mark{"fq", 2, 1}, Mark{"fm", 0, 1}, Mark{"lq", 2, 1}}) {
    const int start = next - 12 + m.offset;
    EXPECT_GE(start - (x + widest), 1) << m.text << " touches the number before it";
    EXPECT_GE(next - (start + s->GetTextExtent(m.text).cx), m.gap) << m.text << " touches its day's number";
  }
  const int sunday = CellOrigin(7, 1).x;
  EXPECT_GE(238 - (sunday + widest), 4) << "Sunday's numbers crowd the week numbers";
  // Today's box runs from x - 2 to x + 18; one digit stands at x + 8.
  EXPECT_GE(x + 18 - (x + 8 + widestDigit), 2) << "a one-digit today touches its box";
}

TEST(MoonIconPixels, PhasesOnTheSquare) {
  struct Probe {
    int x, y;
    winsys::Color color;
  };
  const winsys::Color gray = winsys::kGray, white = winsys::kWhite, black = winsys::kBlack;
  struct Case {
    int p, p0;
    std::vector<Probe> probes;
  } cases[] = {
      {2, 1, {{10, 18, gray}, {26, 18, gray}, {18, 10, gray}}},
      {98, 97, {{10, 18, white}, {26, 18, white}, {18, 26, white}}},
      {50, 40, {{10, 18, gray}, {26, 18, white}, {18, 6, white}, {18, 18, white}, {18, 30, white}}},
      {50, 60, {{10, 18, white}, {26, 18, gray}, {18, 6, white}, {18, 18, white}, {18, 30, white}}},
      {25, 20, {{8, 18, gray}, {20, 18, gray}, {30, 18, white}}},   // waxing crescent
      {75, 70, {{6, 18, gray}, {14, 18, white}, {28, 18, white}}},  // waxing gibbous
      {25, 30, {{6, 18, white}, {16, 18, gray}, {28, 18, gray}}},   // waning crescent
  };
  std::vector<winsys::Bitmap> strip;
  for (const Case& c : cases) {
    SCOPED_TRACE("p = " + std::to_string(c.p) + ", p0 = " + std::to_string(c.p0));
    Image icon(kMoonIconSize, kMoonIconSize, winsys::Rgb(1, 2, 3));
    {
      auto s = icon.Draw();
      DrawMoonIcon(*s, c.p, c.p0);
    }
    for (const Probe& probe : c.probes)
      EXPECT_EQ(icon.PixelAt(probe.x, probe.y), probe.color)
          << "(" << probe.x << ", " << probe.y << ")";
    for (const auto& [x, y] : {std::pair{0, 0}, {35, 0}, {0, 35}, {35, 35}, {2, 18}, {18, 34}})
      EXPECT_EQ(icon.PixelAt(x, y), black) << "(" << x << ", " << y << ")";
    strip.push_back(icon.ToBitmap());
  }
  // All of them side by side, to look at.
  winsys::Bitmap all("moons", kMoonIconSize * static_cast<int>(strip.size()), kMoonIconSize);
  for (size_t i = 0; i < strip.size(); ++i)
    for (int y = 0; y < kMoonIconSize; ++y)
      for (int x = 0; x < kMoonIconSize; ++x)
        all.Set(static_cast<int>(i) * kMoonIconSize + x, y, strip[i].At(x, y));
  ASSERT_TRUE(SavePngs(Image(all), "orbicula_moon_icons", 6));
}

}  // namespace
}  // namespace orbicula
