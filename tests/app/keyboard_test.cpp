// The main window from the keyboard: Page Up/Down and Ctrl with them, Home,
// the keyboard day on the arrows (the pressed-day frame and panel, pixel for
// pixel), Escape, Enter; the mouse as it was.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "calendar/month_grid.h"
#include "tests/app/app_fixture.h"
#include "winsys/keys.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;
namespace vk = winsys::vk;
using winsys::automation::Button;

// Compares the complete client pictures, so a leftover frame or panel anywhere in the window
// counts as a difference.
bool SameImage(const winsys::Image& a, const winsys::Image& b) { return a.ToBitmap() == b.ToBitmap(); }

class KeyboardTest : public MainWindowTest {
 protected:
  // Works off the queue after the key, so a check right behind it sees the finished result, paint
  // included.
  void Key(int key, bool control = false) {
    automation::KeyPress(*window, key, false, control);
    automation::ProcessMessages();
  }
  std::pair<int, int> Shown() const { return {state.view.DisplayedMonth, state.view.DisplayedYear}; }
  // This method's name hides the type Day inside the class, which is why the type is written with
  // its namespace.
  PressedDay Day(int32_t day, int32_t month, int32_t year) const {
    return PressedDay::OnDay(CivilDate{Year{year}, Month{month}, orbicula::Day{day}});
  }
};

TEST_F(KeyboardTest, PageKeysStepMonthsAndYearsAsTheBarsArrowsDo) {
  Start();  // 21 February 1995
  struct Step {
    int key;
    bool control;
    std::pair<int, int> shown;
  };
  // Each step starts from the month the previous one left, so their order matters: Page Up from
  // January 1995 gives December 1994, and Home at the end returns from January 1994 to today's
  // month.
  const Step steps[] = {
      {vk::kNext, false, {3, 1995}},  {vk::kPrior, false, {2, 1995}}, {vk::kPrior, false, {1, 1995}},
      {vk::kPrior, false, {12, 1994}}, {vk::kNext, false, {1, 1995}}, {vk::kNext, true, {1, 1996}},
      {vk::kPrior, true, {1, 1995}},  {vk::kPrior, true, {1, 1994}},  {vk::kHome, false, {2, 1995}},
  };
  for (const Step& s : steps) {
    Key(s.key, s.control);
    EXPECT_EQ(Shown(), s.shown) << s.key << (s.control ? " with Ctrl" : "");
  }
  EXPECT_EQ(window->GetScrollBar(kYearBarId)->Position(), 1995);
  EXPECT_EQ(window->GetScrollBar(kMonthBarId)->Position(), 2);
}

TEST_F(KeyboardTest, PageKeysStopAtTheCalendarsEnds) {
  now = winsys::MakeTime(2153, 12, 5, 9, 0, 30);
  Start();
  Key(vk::kNext);
  // Already at December 2153: neither the month step nor the year step may move.
  Key(vk::kNext, true);
  EXPECT_EQ(Shown(), std::make_pair(12, 2153));
  // 400 steps lead from 2153 to 1753; the 401st has to stop there and keep December.
  for (int i = 0; i < 401; ++i) Key(vk::kPrior, true);
  EXPECT_EQ(Shown(), std::make_pair(12, 1753));
  // Eleven steps reach January and the twelfth must already have no effect.
  for (int i = 0; i < 12; ++i) Key(vk::kPrior);
  EXPECT_EQ(Shown(), std::make_pair(1, 1753));
  Key(vk::kPrior);
  EXPECT_EQ(Shown(), std::make_pair(1, 1753));
}

TEST_F(KeyboardTest, TheKeyboardDayLooksLikeAHeldPressAndCrossesMonths) {
  Start();  // 21 February 1995, a Tuesday
  // The picture with today's panel, kept to show later that Escape and Home restore it completely.
  const winsys::Image todays = window->ClientImage();
  Key(vk::kRight);
  ASSERT_TRUE(window->KeyboardDayShown());
  EXPECT_EQ(window->KeyboardDay(), Day(21, 2, 1995)) << "the first arrow takes today";
  // From the 21st, Left gives the 20th and Up a week less, the 13th.
  Key(vk::kLeft);
  Key(vk::kUp);
  EXPECT_EQ(window->KeyboardDay(), Day(13, 2, 1995));
  const winsys::Image chosen = window->ClientImage();
  Key(vk::kEscape);
  EXPECT_FALSE(window->KeyboardDayShown());
  EXPECT_TRUE(SameImage(window->ClientImage(), todays)) << "Escape puts today's panel back";

  // The mouse held on the same day draws the same picture.
  const GridCell cell{1, 3};
  // Cells are 32 by 16 pixels from (11, 89), and 5 more lands inside one. Column 1, row 3 gives
  // (16, 126), which is Monday 13 February: the 1st was a Wednesday, so the third row starts on
  // the 13th.
  automation::MouseDown(*window, Button::Left, {11 + 32 * (cell.Column - 1) + 5, 89 + 16 * (cell.Row - 1) + 5});
  automation::ProcessMessages();
  ASSERT_EQ(window->Pressed(), Day(13, 2, 1995));
  EXPECT_TRUE(SameImage(window->ClientImage(), chosen));
  automation::MouseUp(*window, Button::Left, {20, 130});

  // Up and down across the month's edges change the month.
  Key(vk::kDown);  // on today again
  // Three weeks back from the 21st: the 14th, the 7th, then 31 January, which pulls the displayed
  // month along.
  Key(vk::kUp);
  Key(vk::kUp);
  Key(vk::kUp);
  EXPECT_EQ(window->KeyboardDay(), Day(31, 1, 1995));
  EXPECT_EQ(Shown(), std::make_pair(1, 1995));
  Key(vk::kRight);
  EXPECT_EQ(window->KeyboardDay(), Day(1, 2, 1995));
  EXPECT_EQ(Shown(), std::make_pair(2, 1995));
  // Back on 31 January, so that Page Down has to shorten the day to 28 February.
  Key(vk::kLeft);
  // Page Down takes the day along, to the month's last day where it is
  // shorter.
  Key(vk::kNext);
  EXPECT_EQ(window->KeyboardDay(), Day(28, 2, 1995));
  Key(vk::kHome);
  EXPECT_FALSE(window->KeyboardDayShown());
  EXPECT_EQ(Shown(), std::make_pair(2, 1995));
  EXPECT_TRUE(SameImage(window->ClientImage(), todays));
}

TEST_F(KeyboardTest, TheFirstArrowInAnotherMonthTakesItsFirstDay) {
  Start();
  // Today is not in March, so the arrow below cannot start from it and takes the 1st.
  Key(vk::kNext);
  Key(vk::kDown);
  EXPECT_EQ(window->KeyboardDay(), Day(1, 3, 1995));
}

TEST_F(KeyboardTest, TheKeyboardDayStopsAtTheCalendarsEnds) {
  now = winsys::MakeTime(2153, 12, 30, 9, 0, 30);
  Start();
  // The first arrow takes today, the 30th, and the second reaches the 31st, the calendar's last
  // day. The two that follow must change nothing.
  Key(vk::kRight);
  Key(vk::kRight);
  EXPECT_EQ(window->KeyboardDay(), Day(31, 12, 2153));
  Key(vk::kRight);
  Key(vk::kDown);
  EXPECT_EQ(window->KeyboardDay(), Day(31, 12, 2153));
  EXPECT_EQ(Shown(), std::make_pair(12, 2153));
}

TEST_F(KeyboardTest, TheKeyboardDaysPanelStaysThroughTheClockAndAPaint) {
  Start();
  Key(vk::kRight);
  // Goes on to the 22nd, so that the panel differs from today's and a redraw of today's would be
  // noticed.
  Key(vk::kRight);
  const winsys::Image chosen = window->ClientImage();
  // Second 0 of a new minute, when the date band would otherwise be drawn again.
  Tick(winsys::MakeTime(1995, 2, 21, 10, 16, 0));
  EXPECT_TRUE(SameImage(window->ClientImage(), chosen)) << "the next minute leaves the panel";
  window->Invalidate();
  automation::ProcessMessages();
  EXPECT_TRUE(SameImage(window->ClientImage(), chosen)) << "a paint draws it again";
}

TEST_F(KeyboardTest, APressEndsTheKeyboardDayAndKeysWaitForTheRelease) {
  Start();
  Key(vk::kRight);
  // By the cell size above this is column 5, row 2, so the press is on a day and not beside the
  // grid.
  automation::MouseDown(*window, Button::Left, {140, 120});
  automation::ProcessMessages();
  EXPECT_FALSE(window->KeyboardDayShown());
  // Kept to show that the arrow key does not move the pressed day either.
  const PressedDay held = window->Pressed();
  Key(vk::kNext);
  Key(vk::kLeft);
  EXPECT_EQ(Shown(), std::make_pair(2, 1995)) << "no keys while the button is held";
  EXPECT_EQ(window->Pressed(), held);
  automation::MouseUp(*window, Button::Left, {140, 120});
  EXPECT_FALSE(window->KeyboardDayShown());
}

TEST_F(KeyboardTest, EnterArrangesTheWindowsAsTheDoubleClickDoes) {
  Start();
  // Moved off its place first, so that Enter has something to put back.
  window->Move(10, 10, kMainWindowWidth, kMainWindowHeight);
  Key(vk::kReturn);
  EXPECT_EQ(window->MainWindowPosition().x, (640 - kMainWindowWidth) / 2);
  // The centring uses 247 and not the window's own height of 261: (480 - 247) / 2 = 116, where 261
  // would give 109.
  EXPECT_EQ(window->MainWindowPosition().y, (480 - 247) / 2);
}

TEST_F(KeyboardTest, EscapeWithoutAKeyboardDayIsLeftAlone) {
  Start();
  // The result tells whether the window used the key; false leaves it to others. The last argument
  // is Alt.
  EXPECT_FALSE(window->KeyDown(vk::kEscape, false, false, false));
  EXPECT_FALSE(window->KeyDown(vk::kNext, false, false, true)) << "Alt belongs to the desktop";
  EXPECT_TRUE(window->KeyDown(vk::kNext, false, false, false));
}

}  // namespace
}  // namespace orbicula::testing_app
