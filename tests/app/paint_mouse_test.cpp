// What the main window shows: the first paint, presses on the grid and the
// date band, and the moon icon while minimized. Pixels are read from the
// window's client image; the drawings themselves are tested with the
// calendar module.
#include <gtest/gtest.h>

#include "calendar/month_grid.h"
#include "platform/resources.h"
#include "tests/app/app_fixture.h"
#include "winsys/image.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;
using winsys::automation::Button;

constexpr winsys::Color kYellow = winsys::Rgb(255, 255, 128);
constexpr winsys::Color kGreen = winsys::Rgb(0, 255, 128);

// For the tests that claim nothing was drawn: a stray mark may fall where no single probe looks,
// so the whole bitmaps are compared.
bool SameImage(const winsys::Image& a, const winsys::Image& b) { return a.ToBitmap() == b.ToBitmap(); }

class PaintTest : public MainWindowTest {
 protected:
  // The client image is fetched anew on each call, so the same point read before and after an
  // event shows what the event changed.
  winsys::Color At(int x, int y) const { return window->ClientImage().PixelAt(x, y); }
};

// The scroll bars fill their places: no white stands between the year bar
// and the events band's border at y 221, nor between the month bar and the
// client area's right edge.
TEST_F(PaintTest, TheScrollBarsLeaveNoGapBesideThem) {
  Start();
  automation::ProcessMessages();
  const winsys::Image shot = window->Snapshot();
  ASSERT_EQ(shot.Width(), 285);
  // Each comparison adds 0 or 1, so this counts white pixels: 2 rows of 269 above the border, then
  // 136 rows of 2 at the right edge. One white pixel among these 810 fails the test.
  int white = 0;
  for (int y : {219, 220})
    for (int x = 0; x < 269; ++x) white += shot.PixelAt(x, y) == winsys::kWhite;
  for (int y = 50; y < 186; ++y)
    for (int x : {283, 284}) white += shot.PixelAt(x, y) == winsys::kWhite;
  EXPECT_EQ(white, 0);
  EXPECT_EQ(shot.PixelAt(100, 221), winsys::kBlack) << "the band's border stays";
}

TEST_F(PaintTest, TheFirstPaintShowsTheBandsAndTheGrid) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  EXPECT_EQ(At(5, 45), kYellow) << "date band";
  EXPECT_EQ(At(5, 195), kYellow) << "sun band";
  EXPECT_EQ(At(5, 235), kGreen) << "events band";
  EXPECT_EQ(At(100, 80), winsys::kLightGray) << "the weekday headings";
  // Today's box: Wednesday 5 April 1995 is in row 2.
  const winsys::Point cell = CellOrigin(3, 2);
  // CellOrigin takes the column, then the row. Weeks run from Monday: cell (1, 1) is 27 March, row
  // 2 holds 3 to 9 April, and Wednesday the 5th falls in column 3.
  EXPECT_EQ(At(cell.x, cell.y + 4), kYellow);
  EXPECT_TRUE(window->FirstPaintDone());
  EXPECT_EQ(window->DayEventText(), "") << "5 April 1995 has no festival";
  EXPECT_GE(window->Sun().RiseHour, 5);
}

TEST_F(PaintTest, APressOnAGridDayShowsThatDayAndTheReleaseGoesBackToToday) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  const winsys::Image todays = window->ClientImage();
  // Friday 14 April 1995, row 3, column 5.
  const winsys::Point origin = CellOrigin(5, 3);
  // By the same count row 3 runs from the 10th to the 16th, with Friday the 14th in column 5. The
  // offsets put the press inside the cell rather than on its corner.
  automation::MouseDown(*window, Button::Left, {origin.x + 4, origin.y + 8});
  EXPECT_EQ(window->Pressed(), PressedDay::OnDay(CivilDate{Year{1995}, Month{4}, Day{14}}));
  EXPECT_TRUE(window->ButtonHeld());
  const winsys::Point corner = PressedFrameCorner(GridCell{5, 3});
  EXPECT_EQ(At(corner.x + 20, corner.y), winsys::kBlack) << "the frame";
  EXPECT_EQ(At(1, 40), winsys::kBlack) << "the pressed day's panel has a double frame";

  // The minute changes while the button is held, the moment when a clock redraw could put today's
  // panel over the pressed day's.
  Tick(winsys::MakeTime(1995, 4, 5, 14, 6, 0));
  EXPECT_EQ(At(1, 40), winsys::kBlack) << "the clock does not draw over a pressed day";

  automation::MouseUp(*window, Button::Left, {origin.x + 4, origin.y + 8});
  EXPECT_FALSE(window->ButtonHeld());
  EXPECT_EQ(At(corner.x + 20, corner.y), winsys::kWhite) << "the frame is erased";
  EXPECT_EQ(At(1, 40), kYellow);
  EXPECT_EQ(At(5, 235), kGreen);
}

TEST_F(PaintTest, LeavingTheGridEndsThePressAsAReleaseWould) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  const winsys::Point origin = CellOrigin(5, 3);
  automation::MouseDown(*window, Button::Left, {origin.x + 4, origin.y + 8});
  // One pixel down stays in the cell and keeps the press. The next move keeps the same height and
  // changes x alone, so it is leaving sideways that ends it; no button release is sent.
  automation::MouseMove(*window, {origin.x + 4, origin.y + 9});
  EXPECT_TRUE(window->ButtonHeld());
  automation::MouseMove(*window, {240, origin.y + 9});
  EXPECT_FALSE(window->ButtonHeld());
  EXPECT_EQ(At(1, 40), kYellow);
}

TEST_F(PaintTest, PressesOutsideTheCellsDrawNothing) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  // The loop compares with this image after the press and again after the release, because either
  // could draw something.
  const winsys::Image before = window->ClientImage();
  for (winsys::Point p : {winsys::Point{5, 120}, winsys::Point{150, 60}}) {
    automation::MouseDown(*window, Button::Left, p);
    EXPECT_EQ(window->Pressed(), PressedDay{});
    EXPECT_TRUE(SameImage(window->ClientImage(), before));
    automation::MouseUp(*window, Button::Left, p);
    EXPECT_FALSE(window->ButtonHeld());
    EXPECT_TRUE(SameImage(window->ClientImage(), before));
  }
}

TEST_F(PaintTest, HoldingTheDateBandShowsTheNextPhaseUntilTheRelease) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  automation::MouseDown(*window, Button::Left, {150, 40});
  EXPECT_EQ(window->Pressed(), PressedDay::InDateBand());
  EXPECT_EQ(At(5, 235), winsys::kBlack) << "the events band turns black";
  EXPECT_EQ(At(5, 45), kYellow) << "the date band stays";
  automation::MouseUp(*window, Button::Left, {150, 40});
  EXPECT_EQ(At(5, 235), kGreen);
}

TEST_F(PaintTest, ThePressedDayOfTheFirstCellIsThePreviousMonths) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  const winsys::Point origin = CellOrigin(1, 1);
  // 1 April 1995 is a Saturday, column 6, so column 1 of that row is five days earlier, 27 March.
  // The press is on the cell's leftmost pixels, which count as inside.
  automation::MouseDown(*window, Button::Left, {origin.x, origin.y + 8});
  EXPECT_EQ(window->Pressed(), PressedDay::OnDay(CivilDate{Year{1995}, Month{3}, Day{27}}));
  automation::MouseUp(*window, Button::Left, {origin.x, origin.y + 8});
}

TEST_F(PaintTest, TheBarsAndTheRightClickRedrawTheGridAtOnce) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  const winsys::Point cell = CellOrigin(3, 2);
  ASSERT_EQ(At(cell.x, cell.y + 4), kYellow);
  automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineDown);
  EXPECT_NE(At(cell.x, cell.y + 4), kYellow) << "May shows no today";
  // After both steps the month is April again but the year is one back, so today's box must depend
  // on the year as well as the month.
  automation::ScrollBarAction(*window, kYearBarId, winsys::ScrollCode::LineUp);
  automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineUp);
  EXPECT_NE(At(cell.x, cell.y + 4), kYellow) << "nor April 1994";
  automation::Click(*window, Button::Right, {150, 120});
  EXPECT_EQ(At(cell.x, cell.y + 4), kYellow);
}

TEST_F(PaintTest, MinimizedTheWindowPaintsTheMoonAsItsIcon) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  EXPECT_EQ(window->CurrentIcon().PixelAt(0, 0), winsys::kBlack) << "open, the task bar shows the moon too";
  EXPECT_EQ(window->CurrentIcon().PixelAt(30, 18), winsys::kWhite);
  window->Minimize();
  automation::ProcessMessages();
  const winsys::Image icon = window->CurrentIcon();
  // The two probes stand 12 pixels either side of the centre column 18: x 30 on the lit half, x 6
  // on the unlit one, drawn grey and so distinct from the black corner. They need the 36 by 36
  // size asserted first.
  ASSERT_EQ(icon.Width(), 36);
  ASSERT_EQ(icon.Height(), 36);
  EXPECT_EQ(icon.PixelAt(0, 0), winsys::kBlack);
  EXPECT_EQ(icon.PixelAt(30, 18), winsys::kWhite) << "waxing: the right side is lit";
  EXPECT_EQ(icon.PixelAt(6, 18), winsys::kGray);
}

TEST_F(PaintTest, StartedMinimizedTheIconIsPaintedWithoutTheGrid) {
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  // The start is built by hand so that Minimize comes before any message is handled and the first
  // paint falls to the icon. The settings are read before the window is built on the state.
  WriteSettings();
  state.run.FirstRun = ReadSettings(dir_.string(), state.settings, state.places);
  state.run.Today = TodayOf(now);
  window = std::make_unique<MainWindow>(state, library);
  ASSERT_TRUE(window->Create());
  window->Minimize();
  automation::ProcessMessages();
  EXPECT_FALSE(window->FirstPaintDone());
  EXPECT_EQ(window->CurrentIcon().PixelAt(0, 0), winsys::kBlack);
  EXPECT_EQ(state.view.DisplayedMonth, 4);
}

TEST_F(PaintTest, WithoutTheMoonTheClassIconShows) {
  settings.ShowMoonInIcon = false;
  Start();
  window->Minimize();
  automation::ProcessMessages();
  const winsys::Bitmap* icon = winsys::LoadIcon("icon_1");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(window->CurrentIcon().ToBitmap().pixels, winsys::Image(*icon).ToBitmap().pixels);
}

TEST_F(PaintTest, APaintOnANewDayMovesTodayAndPaintsAgain) {
  now = winsys::MakeTime(1995, 4, 5, 23, 59, 0);
  Start();
  now = winsys::MakeTime(1995, 4, 6, 0, 0, 5);
  // No clock tick is sent after midnight: the paint itself has to notice the new date. Thursday
  // the 6th is one column to the right in the same row.
  window->Invalidate();
  automation::ProcessMessages();
  EXPECT_EQ(state.run.Today.Date.Day(), 6);
  EXPECT_EQ(state.run.Today.DayOfWeek, kThursday);
  const winsys::Point cell = CellOrigin(4, 2);
  EXPECT_EQ(At(cell.x, cell.y + 4), kYellow) << "today's box moved on";
}

}  // namespace
}  // namespace orbicula::testing_app
