// The moon-phases and events windows in the running program: opened by
// keys, the system menu and the toolbar, the menu items they gray and their
// closing restores, what they draw, and how they follow the main window.
#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "app/moon_window.h"
#include "calendar/events_list.h"
#include "calendar/moon_phases.h"
#include "calendar/ui/events_window.h"
#include "platform/recording_surface.h"
#include "platform/resources.h"
#include "tests/app/app_fixture.h"
#include "winsys/image.h"
#include "winsys/keys.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;
using winsys::automation::Button;

// Drives the running program by posting keys, menu commands and toolbar clicks to the main window,
// then checks the two side windows, the flags and view data in the shared state, and the pixels
// drawn. The input helpers process the message queue before they return, so a check placed after
// one sees its effects. A test may set the clock first, calls Start, then opens windows and
// fetches their pointers from the main window. Those pointers read null again once a window has
// closed, so they are fetched anew after each opening.
class SideWindowTest : public MainWindowTest {
 protected:
  void Key(int n) {
    automation::KeyPress(*window, winsys::vk::F(n));
    automation::ProcessMessages();
  }
  void Menu(int id) {
    window->PostSystemCommand(id);
    automation::ProcessMessages();
  }
  // Clicks the middle of the button, worked out from its current bounds. The command must have a
  // button on the toolbar, as the lookup result is used without a null check.
  void ClickTool(int command) {
    const winsys::Rect b = window->Toolbar()->Core().ButtonFor(command)->Bounds();
    automation::Click(*window->Toolbar(), Button::Left, {(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    automation::ProcessMessages();
  }
  // The user closes a side window from its system menu.
  static void CloseByMenu(winsys::Window& w) {
    // The close is only queued here and takes effect in the message processing below. Callers drop
    // their pointer to the window afterwards.
    w.PostSystemCommand(winsys::sc::kClose);
    automation::ProcessMessages();
  }
  bool ItemEnabled(int id) { return window->SystemMenu().IsEnabled(id); }
  bool ButtonEnabled(int command) { return window->Toolbar()->Core().ButtonFor(command)->Enabled(); }

  // The first month of `year` whose phase list has five entries.
  int FivePhaseMonth(int year) {
    // The phases are computed with the live region, zone and clock settings, so Start must have
    // run. The result is 0 when no month qualifies, which callers have to rule out before they use
    // it as a month.
    for (int month = 1; month <= 12; ++month) {
      MoonPhaseList list;
      if (ComputeMonthPhases(month, year, state.settings.Region, state.places.CurrentLocation.ZoneHours,
                             state.settings.Clock24Hour, state.settings.ApproximatePhases, list, library) &&
          list.PhaseCount == 5)
        return month;
    }
    return 0;
  }
};

// Blue must exceed both red and green by more than 80, so pure blue passes while white, black and
// grays fail, their channels being equal.
bool Bluish(winsys::Color c) {
  const int r = c.r, g = c.g, b = c.b;
  return b > r + 80 && b > g + 80;
}

// Whether any pixel of entry i's text line (1-based) is blue.
bool RowIsBlue(const winsys::Image& image, int i) {
  // Rows are 13 pixels apart and start at y 5: entry 1 covers y 5 to 16, entry 28 covers 356 to
  // 367. Twelve of the 13 lines are scanned, so neighbouring rows never overlap.
  const int top = 13 * (i - 1) + 5;
  for (int y = top; y < top + 12 && y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (Bluish(image.PixelAt(x, y))) return true;
  return false;
}

// Gives 1-based row numbers in rising order, so the result can be compared directly with an
// expected vector.
std::vector<int> BlueRows(const winsys::Image& image) {
  std::vector<int> rows;
  for (int i = 1; i <= kEventListSize; ++i)
    if (RowIsBlue(image, i)) rows.push_back(i);
  return rows;
}

// --- opening and closing ---------------------------------------------------------

TEST_F(SideWindowTest, EachWayOpensTheWindowOnceAndAgainDoesNothing) {
  Start();
  struct Case {
    const char* way;
    std::function<void()> open;
  };
  // The cases run one after another in the same program, each opening both windows, so each pass
  // has to close both before the next begins.
  const Case cases[] = {
      {"F2 and F3", [&] { Key(2); Key(3); }},
      {"the system menu", [&] { Menu(menu_id::kMoonPhases); Menu(menu_id::kEvents); }},
      {"the toolbar", [&] { ClickTool(tool_id::kMoonPhases); ClickTool(tool_id::kEvents); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    c.open();
    MoonWindow* moon = window->MoonPhasesWindow();
    EventsWindow* events = window->EventsListWindow();
    ASSERT_TRUE(moon && events);
    EXPECT_TRUE(state.run.MoonWindowOpen && state.run.EventsWindowOpen);
    EXPECT_EQ(events->ClassName(), "NewEvWindow");
    EXPECT_EQ(events->Owner(), window.get());
    EXPECT_EQ(moon->Owner(), window.get());
    EXPECT_EQ(moon->Caption(), "Moon Phases: 1995 (+00.0)");
    EXPECT_EQ(events->Caption(), "Events (England): 1995");
    EXPECT_FALSE(ItemEnabled(menu_id::kMoonPhases));
    EXPECT_FALSE(ItemEnabled(menu_id::kEvents));
    EXPECT_FALSE(ButtonEnabled(tool_id::kMoonPhases));
    EXPECT_FALSE(ButtonEnabled(tool_id::kEvents));

    // A second time, every way: the grayed items swallow their keys, and a
    // command that still arrives (a click on a grayed button) finds the
    // window open.
    Key(2);
    Key(3);
    window->PostCommand(tool_id::kMoonPhases);
    window->PostCommand(tool_id::kEvents);
    window->PostSystemCommand(menu_id::kMoonPhases);
    window->PostSystemCommand(menu_id::kEvents);
    automation::ProcessMessages();
    // The same pointers as before show that the repeated commands neither replaced nor closed the
    // open windows.
    EXPECT_EQ(window->MoonPhasesWindow(), moon);
    EXPECT_EQ(window->EventsListWindow(), events);
    EXPECT_TRUE(moon->Exists() && events->Exists());
    EXPECT_TRUE(boxes.empty());

    CloseByMenu(*moon);
    CloseByMenu(*events);
    // Closing has to undo everything that opening did: the run flags, the window pointers and the
    // grayed menu items. The toolbar buttons are checked separately, since they follow later.
    EXPECT_FALSE(state.run.MoonWindowOpen || state.run.EventsWindowOpen);
    EXPECT_EQ(window->MoonPhasesWindow(), nullptr);
    EXPECT_EQ(window->EventsListWindow(), nullptr);
    EXPECT_TRUE(ItemEnabled(menu_id::kMoonPhases));
    EXPECT_TRUE(ItemEnabled(menu_id::kEvents));
    // The buttons come back with the main window's next paint or tick.
    Tick(winsys::MakeTime(1995, 2, 21, 10, 15, 31));
    window->Invalidate();
    automation::ProcessMessages();
    EXPECT_TRUE(ButtonEnabled(tool_id::kMoonPhases));
    EXPECT_TRUE(ButtonEnabled(tool_id::kEvents));
  }
}

// While the main window is minimized, opening either side window grays both menu items, and
// closing it enables both. With the main window restored, each item depends on its own window
// alone.
TEST_F(SideWindowTest, MinimizedOnlyOneSideWindowOpensAndItsClosingEnablesBoth) {
  Start();
  window->Minimize();
  automation::ProcessMessages();
  for (int item : {menu_id::kMoonPhases, menu_id::kEvents}) {
    SCOPED_TRACE(item);
    const int other = item == menu_id::kMoonPhases ? menu_id::kEvents : menu_id::kMoonPhases;
    Menu(item);
    EXPECT_FALSE(ItemEnabled(menu_id::kMoonPhases));
    EXPECT_FALSE(ItemEnabled(menu_id::kEvents));
    Key(other == menu_id::kMoonPhases ? 2 : 3);  // grayed: its key is swallowed
    // The cast gives both branches a common pointer type, as the two window classes are otherwise
    // unrelated operands.
    winsys::Window* open = item == menu_id::kMoonPhases ? static_cast<winsys::Window*>(window->MoonPhasesWindow())
                                                         : window->EventsListWindow();
    ASSERT_NE(open, nullptr);
    CloseByMenu(*open);
    EXPECT_TRUE(ItemEnabled(menu_id::kMoonPhases));
    EXPECT_TRUE(ItemEnabled(menu_id::kEvents));
    // Only the opened window was closed, so if the swallowed key had opened the other one, its
    // flag would still be set here.
    EXPECT_FALSE(state.run.MoonWindowOpen || state.run.EventsWindowOpen);
  }
  // Open beside the main window, the other item stays as it was.
  window->Restore();
  automation::ProcessMessages();
  Key(2);
  EXPECT_TRUE(ItemEnabled(menu_id::kEvents));
  Key(3);
  ASSERT_NE(window->EventsListWindow(), nullptr);
  CloseByMenu(*window->EventsListWindow());
  EXPECT_TRUE(ItemEnabled(menu_id::kEvents));
  EXPECT_FALSE(ItemEnabled(menu_id::kMoonPhases)) << "the moon window is still open";
}

// --- arranging -------------------------------------------------------------------

TEST_F(SideWindowTest, ArrangeWindowsPlacesTheSideWindowsOn640By480) {
  Start();
  struct Case {
    bool moon, events, minimized;
    winsys::Point main, moonAt, eventsAt;
  };
  // Neighbours are 4 pixels apart: 46 + 287 + 4 = 337 across, 44 + 261 + 4 = 309 down. In the
  // minimized cases the main window's stored position goes off screen, to x -97 or y -83, which
  // puts the events window at x 194 or the moon window at y 182. Points left empty belong to
  // windows the case does not open and are not compared.
  const Case cases[] = {
      {false, true, false, {46, 116}, {}, {337, 44}},
      {true, false, false, {176, 44}, {176, 309}, {}},
      {true, true, false, {46, 44}, {46, 309}, {337, 44}},
      {false, true, true, {(640 - 260) / 2 - 287, 44}, {}, {(640 - 260) / 2 - 287 + 291, 44}},
      {true, false, true, {176, (480 - 144) / 2 - 251}, {176, (480 - 144) / 2 - 251 + 265}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.moon << c.events << c.minimized);
    if (c.minimized) window->Minimize();
    automation::ProcessMessages();
    if (c.moon) Menu(menu_id::kMoonPhases);
    if (c.events) Menu(menu_id::kEvents);
    // Moved away, then arranged by the command.
    if (!c.minimized) window->Move(10, 20, 287, 261);
    if (MoonWindow* m = window->MoonPhasesWindow()) m->Move(0, 0, 287, 130);
    if (EventsWindow* e = window->EventsListWindow()) e->Move(0, 0, 260, 395);
    automation::ProcessMessages();
    Menu(menu_id::kArrangeWindows);
    // The stored position is checked even when minimized, while the actual rectangle is compared
    // only when the main window is shown.
    EXPECT_EQ(window->MainWindowPosition(), c.main);
    if (!c.minimized) {
      EXPECT_EQ(window->WindowRect(), (winsys::Rect{c.main.x, c.main.y, c.main.x + 287, c.main.y + 261}));
    }
    if (c.moon) {
      ASSERT_NE(window->MoonPhasesWindow(), nullptr);
      EXPECT_EQ(window->MoonPhasesWindow()->WindowRect(),
                (winsys::Rect{c.moonAt.x, c.moonAt.y, c.moonAt.x + 287, c.moonAt.y + 130}));
    }
    if (c.events) {
      ASSERT_NE(window->EventsListWindow(), nullptr);
      EXPECT_EQ(window->EventsListWindow()->WindowRect(),
                (winsys::Rect{c.eventsAt.x, c.eventsAt.y, c.eventsAt.x + 260, c.eventsAt.y + 395}));
    }
    if (MoonWindow* m = window->MoonPhasesWindow()) CloseByMenu(*m);
    if (EventsWindow* e = window->EventsListWindow()) CloseByMenu(*e);
    if (c.minimized) window->Restore();
    automation::ProcessMessages();
    // With no side window left, the main window returns to the same place after every case, also
    // after being minimized.
    EXPECT_EQ(window->MainWindowPosition(), (winsys::Point{176, 116})) << "closing arranges again";
  }
}

// --- the moon-phases window ---------------------------------------------------------

TEST_F(SideWindowTest, AFivePhaseMonthsFifthRowAndThe24HourShift) {
  Start();
  const int month = FivePhaseMonth(1995);
  ASSERT_NE(month, 0);
  // The month is set on the scroll bar before the moon window opens, so the window starts out with
  // the five-phase month.
  ASSERT_TRUE(automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::ThumbTrack, month));
  automation::ProcessMessages();
  Key(2);
  MoonWindow* moon = window->MoonPhasesWindow();
  ASSERT_NE(moon, nullptr);
  // Five rows of 22 pixels less one give the height of 109.
  EXPECT_EQ(moon->ClientSize(), (winsys::Size{285, 109}));
  ASSERT_EQ(state.view.MonthPhases.PhaseCount, 5);

  // What the window draws: rows 22 pixels apart, the fifth at y 91.
  std::array<winsys::Bitmap, 4> pictures;
  for (int kind = 0; kind < 4; ++kind) pictures[kind] = *winsys::LoadBitmap(MoonPictureName(kind));
  for (bool clock24 : {false, true}) {
    SCOPED_TRACE(clock24);
    state.settings.Clock24Hour = clock24;
    winsys::RecordingSurface surface;
    // Drawing goes to a recording surface instead of the window, so the exact coordinates of each
    // call can be checked for both clock settings.
    DrawMoonPhases(surface, state.view, state.settings, state.places.CurrentLocation.ZoneHours, pictures,
                   library);
    const auto texts = surface.CallsNamed("TextOut");
    const auto blits = surface.CallsNamed("BitBlt");
    // Each row writes two texts, label then time, so row i owns texts 2i and 2i + 1.
    ASSERT_EQ(texts.size(), 10u);
    ASSERT_EQ(blits.size(), 5u);
    const int shift = clock24 ? 8 : 0;
    for (int i = 0; i < 5; ++i) {
      const int kind = state.view.MonthPhases.PhaseKinds[i];
      // The label's x depends on the phase kind. For kind 2 it is 63, or 71 with the 24-hour
      // shift, while the time moves from 147 to 155.
      const int labelX[4] = {57, 52, 63, 51};
      EXPECT_EQ(texts[2 * i].args[0], shift + labelX[kind]);
      EXPECT_EQ(texts[2 * i].args[1], 22 * i + 3);
      EXPECT_EQ(texts[2 * i + 1].args[0], shift + 147);
      EXPECT_EQ(blits[i].args[0], 23) << "the pictures do not shift";
      EXPECT_EQ(blits[i].args[1], 22 * i + 1);
      EXPECT_EQ(blits[i].text, MoonPictureName(kind));
    }
    EXPECT_EQ(texts[8].args[1], 91);
    EXPECT_EQ(texts[0].state.textColor, winsys::kWhite);
    EXPECT_EQ(texts[0].state.font, PanelFont());
    // Four lines separate five rows; none is drawn below the last.
    EXPECT_EQ(surface.CallsNamed("LineTo").size(), 4u);
  }

  // And on the screen: the fifth picture at (23, 89), the lines white.
  state.settings.Clock24Hour = false;
  window->Invalidate();
  moon->Invalidate();
  automation::ProcessMessages();
  const winsys::Image shown = moon->ClientImage();
  const winsys::Bitmap& fifth = pictures[state.view.MonthPhases.PhaseKinds[4]];
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 19; ++x) ASSERT_EQ(shown.PixelAt(23 + x, 89 + y), fifth.At(x, y)) << x << "," << y;
  // Each line lies one pixel above the next row's step: y 21, 43, 65 and 87.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(shown.PixelAt(200, 22 * k - 1), winsys::kWhite) << k;
  EXPECT_EQ(shown.PixelAt(5, 5), winsys::kBlack);
}

TEST_F(SideWindowTest, TheMoonWindowFollowsTheScrollBarsAndTheZone) {
  Start();
  Key(2);
  MoonWindow* moon = window->MoonPhasesWindow();
  ASSERT_NE(moon, nullptr);
  const winsys::Image february = moon->ClientImage();
  ASSERT_TRUE(automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineDown));
  automation::ProcessMessages();
  EXPECT_FALSE(moon->ClientImage().ToBitmap() == february.ToBitmap()) << "redrawn for March";
  EXPECT_EQ(state.view.DisplayedMonth, 3);
  ASSERT_TRUE(automation::ScrollBarAction(*window, kYearBarId, winsys::ScrollCode::PageDown));
  automation::ProcessMessages();
  EXPECT_EQ(moon->Caption(), "Moon Phases: 2000 (+00.0)");
  // Twelve single steps from March 2000 end in March 2001, passing from December into January on
  // the way.
  for (int i = 0; i < 12; ++i) automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineDown);
  automation::ProcessMessages();
  EXPECT_EQ(moon->Caption(), "Moon Phases: 2001 (+00.0)") << "the month bar crossing a year";
  // Changing the state alone redraws nothing; the recompute call brings the caption up to date,
  // here from the zone text.
  state.places.CurrentLocation.ZoneText = "+01.0";
  window->RecomputeMoonWindow();
  EXPECT_EQ(moon->Caption(), "Moon Phases: 2001 (+01.0)");
  // A new clock choice (Preferences) computes the phase times again.
  state.settings.Clock24Hour = true;
  window->RecomputeMoonWindow();
  ASSERT_GT(state.view.MonthPhases.PhaseCount, 0);
  // Five characters is the length of a 24-hour time such as 14:05.
  EXPECT_EQ(state.view.MonthPhases.PhaseTimes[0].size(), 5u) << state.view.MonthPhases.PhaseTimes[0];
}

// --- the events window ----------------------------------------------------------------

TEST_F(SideWindowTest, TheNextEventsAreBlueInTodaysYearOnly) {
  // The clock is set before Start, so that the program comes up with this day as today.
  now = winsys::MakeTime(1995, 4, 5, 14, 5, 0);
  Start();
  Key(3);
  EventsWindow* events = window->EventsListWindow();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->ClientSize(), (winsys::Size{258, 374}));
  const EventList& list = events->List();
  ASSERT_EQ(list.Count, 28);
  // The first entry on or after 5 April 1995 and those on its date.
  const auto next = NextEvents(list, 1995, CivilDate{Year{1995}, Month{4}, Day{5}});
  std::vector<int> expected;
  // The flags are indexed from 0 and the blue rows from 1, hence the added one here and the
  // subtracted one below.
  for (int i = 0; i < 28; ++i)
    if (next[i]) expected.push_back(i + 1);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(list.Entries[expected[0] - 1].Month, 4);
  EXPECT_EQ(BlueRows(events->ClientImage()), expected);

  ASSERT_TRUE(automation::ScrollBarAction(*window, kYearBarId, winsys::ScrollCode::LineDown));
  automation::ProcessMessages();
  EXPECT_EQ(events->Caption(), "Events (England): 1996");
  EXPECT_TRUE(BlueRows(events->ClientImage()).empty()) << "another year has no next events";
  // The month bar moving within the year leaves the list alone, crossing
  // into 1995 rebuilds it.
  automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::ThumbTrack, 1);
  // One step up from January 1996 lands in December 1995, so the year changes through the month
  // bar.
  automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineUp);
  automation::ProcessMessages();
  EXPECT_EQ(events->Caption(), "Events (England): 1995");
  EXPECT_EQ(BlueRows(events->ClientImage()), expected);
}

// At 23:59:58 on 31 December the last entry is the only next event. Two seconds later today is in
// 1996, but the displayed year stays 1995, so the list keeps its caption and loses its blue.
TEST_F(SideWindowTest, OnNewYearsEveOnlyItIsBlueAndMidnightEndsTheYearsBlue) {
  now = winsys::MakeTime(1995, 12, 31, 23, 59, 58);
  Start();
  Key(3);
  EventsWindow* events = window->EventsListWindow();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->List().Entries[27].Label.find("New Year's Eve") != std::string::npos, true);
  // The braces make a vector holding the single value 28, the row of entry index 27; parentheses
  // would make 28 zeros.
  EXPECT_EQ(BlueRows(events->ClientImage()), std::vector<int>{28});
  // The day changes: the list is built again, and 1995 is no longer today's
  // year.
  Tick(winsys::MakeTime(1996, 1, 1, 0, 0, 0));
  automation::ProcessMessages();
  EXPECT_TRUE(BlueRows(events->ClientImage()).empty());
  EXPECT_EQ(events->Caption(), "Events (England): 1995");
}

TEST_F(SideWindowTest, TheEventsWindowIsRebuiltForAnotherRegion) {
  Start();
  Key(3);
  EventsWindow* events = window->EventsListWindow();
  ASSERT_NE(events, nullptr);
  // The region is written straight into the settings, so the open window has to be refreshed
  // explicitly before its caption and list are checked.
  state.settings.Region = Region::Canada;
  window->RefreshEventsWindow();
  EXPECT_EQ(events->Caption(), "Events (Canada): 1995");
  bool victoria = false;
  // The entry is searched for by label, so the test does not depend on its place in the list.
  for (int i = 0; i < events->List().Count; ++i)
    victoria = victoria || events->List().Entries[i].Label.find("Victoria Day") != std::string::npos;
  EXPECT_TRUE(victoria);
}

}  // namespace
}  // namespace orbicula::testing_app
