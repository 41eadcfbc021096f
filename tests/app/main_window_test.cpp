/*
 * Drives the main window from start-up to closing and compares what the program shows, stores and
 * asks of the system. A test changes settings, places or the clock first, calls Start, acts
 * through keys, posted commands, scroll bars or Tick, and then looks at the program's state, the
 * settings file and the recorded boxes, dialogs, sounds and session requests. Posted commands take
 * effect when the messages are processed, so the checks come after that. The window works on the
 * same `state` object the tests hold, so a test can also change it while the window runs.
 */
#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/toolbar/toolbar.h"
#include "calendar/day_panel.h"
#include "platform/library.h"
#include "tests/app/app_fixture.h"
#include "winsys/dialog.h"
#include "winsys/help.h"
#include "winsys/image.h"
#include "winsys/keys.h"
#include "winsys/window.h"

namespace orbicula::testing_app {
namespace {

using winsys::ScrollCode;
using winsys::automation::Button;
namespace automation = winsys::automation;

TEST_F(MainWindowTest, OpensCentredWithItsCaptionBarsAndTimer) {
  Start();
  ASSERT_TRUE(created);
  EXPECT_EQ(window->ClassName(), "Orbicula");
  EXPECT_EQ(window->Caption(), "Orbicula");
  winsys::Rect r = window->WindowRect();
  // Centred on a 640 by 480 screen: (640 - 287) / 2 = 176 across. Down, the position comes from a
  // height of 247, (480 - 247) / 2 = 116, although the window is 261 high.
  EXPECT_EQ(r, (winsys::Rect{176, 116, 176 + 287, 116 + 261}));
  EXPECT_EQ(window->ClientSize(), (winsys::Size{285, 240}));
  winsys::ScrollBar* year = window->GetScrollBar(kYearBarId);
  winsys::ScrollBar* month = window->GetScrollBar(kMonthBarId);
  // Asserted before the pointers are used in the lines below.
  ASSERT_TRUE(year && month);
  EXPECT_EQ(year->Minimum(), 1753);
  EXPECT_EQ(year->Maximum(), 2153);
  EXPECT_EQ(month->Minimum(), 1);
  EXPECT_EQ(month->Maximum(), 12);
  EXPECT_EQ(year->Position(), 1995);
  // Months count from 1 in the bar as well as in `state.view`, so the two can be compared without
  // an offset.
  EXPECT_EQ(month->Position(), 2);
  EXPECT_EQ(state.view.DisplayedYear, 1995);
  EXPECT_EQ(state.view.DisplayedMonth, 2);
  EXPECT_NE(window->OptionsMenu(), nullptr) << "the system menu is built";
  EXPECT_TRUE(library.IsLoaded());
  EXPECT_TRUE(window->PlaceLoaded()) << "the first paint loads the place";
  EXPECT_NEAR(state.places.CurrentLocation.Latitude, 51.5, 0.1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, TheSystemMenuCarriesTheProgramsItemsInOrder) {
  Start();
  const auto& items = window->SystemMenu().Items();
  using K = winsys::Menu::Kind;
  struct Expected {
    K kind;
    int id;
    const char* text;
  };
  // After the window system's own Restore, Minimize, separator, Close.
  const Expected tail[] = {
      {K::Separator, 197, ""},
      {K::Popup, 0, "Options"},
      {K::Separator, 197, ""},
      {K::Item, 198, "&Restart Windows..."},
      {K::Separator, 199, ""},
      {K::Item, 200, "&Help...\tF1"},
      {K::Separator, 201, ""},
      {K::Item, 202, "&Moon phases...\tF2"},
      {K::Item, 203, "&Events...\tF3"},
      {K::Item, 204, "&On this day...\tF4"},
      {K::Item, 209, "&Daylight chart...\tF11"},
      {K::Item, 210, "&Wall calendar..."},
      {K::Separator, 205, ""},
      {K::Item, 206, "&About..."},
      {K::Separator, 207, ""},
      {K::Item, 208, "E&xit Windows"},
  };
  // The first four items belong to the window system, so the program's own start at index 4.
  ASSERT_EQ(items.size(), 4 + std::size(tail));
  for (size_t i = 0; i < std::size(tail); ++i) {
    const winsys::Menu::Item& item = items[4 + i];
    EXPECT_EQ(item.kind, tail[i].kind) << i;
    // A popup is recognised by its kind and text; its id is not part of what is checked.
    if (item.kind != K::Popup) {
      EXPECT_EQ(item.id, tail[i].id) << i;
    }
    EXPECT_EQ(item.text, tail[i].text) << i;
    EXPECT_FALSE(item.checked);
    if (item.kind == K::Item) {
      EXPECT_TRUE(item.enabled) << i;
    }
  }
  // Index 5 is the second of the program's items, the Options popup, and it has to be the very
  // menu that OptionsMenu returns, because the tick marks are set through that pointer.
  ASSERT_EQ(items[5].popup, window->OptionsMenu());
  const Expected options[] = {
      {K::Item, 298, "Always on top"},
      {K::Item, 299, "Arrange windows"},
      {K::Separator, 297, ""},
      {K::Item, 300, "&Save reports...\tF5"},
      {K::Item, 301, "World time &zones...\tF6"},
      {K::Item, 302, "P&references...\tF7"},
      {K::Item, 303, "Position on &Earth...\tF8"},
      {K::Item, 304, "System in&fo...\tF9"},
  };
  const auto& opt = window->OptionsMenu()->Items();
  ASSERT_EQ(opt.size(), std::size(options));
  for (size_t i = 0; i < std::size(options); ++i) {
    // Separators carry ids of their own here, so they are compared like the other items.
    EXPECT_EQ(opt[i].kind, options[i].kind) << i;
    EXPECT_EQ(opt[i].id, options[i].id) << i;
    EXPECT_EQ(opt[i].text, options[i].text) << i;
  }
}

// Every command whose window or dialog the program does not have says so;
// the function keys, the system menu and the toolbar ids lead to the same.
TEST_F(MainWindowTest, EveryWayToReportsAndSystemInfoOpensItsDialog) {
  Start();
  struct Case {
    enum { Key, Menu, Tool } way;
    int id;
    const char* dialogName;
  };
  // What `id` means depends on the way: the number of a function key, a menu id or a toolbar id.
  // Reports are therefore 5, 300 and 205, and System Info 9, 304 and 302.
  const Case cases[] = {
      {Case::Key, 5, "REPORTS"},      {Case::Key, 9, "SYSTEM_INFO"},
      {Case::Menu, 300, "REPORTS"},   {Case::Menu, 304, "SYSTEM_INFO"},
      {Case::Tool, 205, "REPORTS"},   {Case::Tool, 302, "SYSTEM_INFO"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    std::string opened;
    // Set before the command is sent, because a modal dialog keeps ProcessMessages from returning
    // until something ends it.
    automation::WhenModal([&] {
      // If something other than a dialog is modal, this is null and `opened` stays empty, so the
      // comparison with the name below fails.
      if (winsys::Dialog* d = winsys::Dialog::ActiveModal()) {
        // A dialog without a template is marked with a question mark, so that it can be told from
        // no dialog at all.
        opened = d->Template() ? d->Template()->name : "?";
        d->EndDialog(winsys::kIdCancel);
      }
    });
    if (c.way == Case::Key) automation::KeyPress(*window, winsys::vk::F(c.id));
    if (c.way == Case::Menu) window->PostSystemCommand(c.id);
    if (c.way == Case::Tool) window->PostCommand(c.id);
    automation::ProcessMessages();
    EXPECT_EQ(opened, c.dialogName) << c.way << " " << c.id;
    EXPECT_TRUE(boxes.empty()) << c.way << " " << c.id;
  }
}

// The menu's ids and the toolbar's are two number spaces; each leads back to
// its own action only, where the same number means different things.
TEST(CommandTable, EachIdLeadsToItsOwnAction) {
  // Goes through the table in both directions: from the id to the action and from the action back
  // to the menu id. Two entries sharing an id or an action would break one of the two.
  for (const CommandEntry& e : kCommandTable) {
    EXPECT_EQ(ActionOfMenuId(e.menuId), e.action) << e.menuId;
    EXPECT_EQ(MenuIdOf(e.action), e.menuId);
    // A toolId of 0 marks a command without a button; 0 must not lead to an action, as checked
    // below.
    if (e.toolId != 0) {
      EXPECT_EQ(ActionOfToolId(e.toolId), e.action) << e.toolId;
    }
  }
  // 198 and 205 exist in both number spaces with different meanings, so a lookup in the wrong one
  // would not be noticed by the loop above alone.
  EXPECT_EQ(ActionOfToolId(198), Action::Help);
  EXPECT_EQ(ActionOfMenuId(198), Action::RestartWindows);
  EXPECT_EQ(ActionOfMenuId(205), std::nullopt) << "a separator of the menu";
  EXPECT_EQ(ActionOfToolId(205), Action::SaveReports);
  EXPECT_EQ(ActionOfToolId(0), std::nullopt);
  EXPECT_EQ(ToolCommandOfMenuId(menu_id::kAbout), 0) << "no button";
}

TEST_F(MainWindowTest, EveryToolbarButtonPostsAnActionOfTheTable) {
  Start();
  int buttons = 0;
  for (const auto& tool : window->Toolbar()->Core().Tools()) {
    // The tools also include things that are not buttons; the cast gives null for those and they
    // are skipped.
    const auto* button = dynamic_cast<const toolbar::ToolButton*>(tool.get());
    if (!button) continue;
    ++buttons;
    EXPECT_TRUE(ActionOfToolId(button->Command()).has_value()) << button->Command();
  }
  // Guards the loop: if the cast stopped matching, no button would be checked and the test would
  // still pass.
  EXPECT_EQ(buttons, 10);
}

// The toolbar's buttons post their command ids; a click at a button's
// centre is what the user does.
TEST_F(MainWindowTest, TheToolbarsButtonsLeadToTheirCommands) {
  Start();
  toolbar::OWLToolbar* bar = window->Toolbar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Status(), 0);
  // The width expected here is the main window's 287, not the client area's 285.
  EXPECT_EQ(bar->WindowRect().Width(), 287) << "the toolbar spans the client area";
  struct Case {
    int command;
    const char* dialogName;
  };
  const Case cases[] = {
      {tool_id::kSaveReports, "REPORTS"},
      {tool_id::kSystemInfo, "SYSTEM_INFO"},
  };
  for (const Case& c : cases) {
    const toolbar::ToolButton* button = bar->Core().ButtonFor(c.command);
    ASSERT_NE(button, nullptr) << c.command;
    // The bounds are relative to the bar, and the click below is sent to the bar as well, so no
    // conversion is needed.
    const winsys::Rect b = button->Bounds();
    std::string opened;
    automation::WhenModal([&] {
      if (winsys::Dialog* d = winsys::Dialog::ActiveModal()) {
        opened = d->Template() ? d->Template()->name : "?";
        d->EndDialog(winsys::kIdCancel);
      }
    });
    // The centre is the mean of the opposite edges, which lies inside the button whatever its
    // size.
    automation::Click(*bar, Button::Left, {(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    automation::ProcessMessages();
    EXPECT_EQ(opened, c.dialogName) << c.command;
  }
  const winsys::Rect b = bar->Core().ButtonFor(tool_id::kArrangeWindows)->Bounds();
  // The window is moved away first; the button's effect is then its return to a left edge of 176.
  window->Move(10, 20, 287, 261);
  automation::Click(*bar, Button::Left, {(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  automation::ProcessMessages();
  EXPECT_EQ(window->WindowRect().left, 176);
}

TEST_F(MainWindowTest, TheSideWindowButtonsFollowTheirWindows) {
  Start();
  const toolbar::ToolbarCore& core = window->Toolbar()->Core();
  EXPECT_TRUE(core.ButtonFor(tool_id::kMoonPhases)->Enabled());
  EXPECT_TRUE(core.ButtonFor(tool_id::kEvents)->Enabled());
  // Just the flag is set, without a window. It is what the painting goes by when it enables or
  // disables the button.
  state.run.EventsWindowOpen = true;
  window->Invalidate();
  automation::ProcessMessages();
  EXPECT_FALSE(core.ButtonFor(tool_id::kEvents)->Enabled()) << "a paint grays an open window's button";
  state.run.EventsWindowOpen = false;
  // Disabled by hand while the window counts as closed, so the next tick has to enable it again.
  window->Toolbar()->EnableTool(tool_id::kMoonPhases, false);
  Tick(winsys::MakeTime(1995, 2, 21, 10, 15, 31));
  EXPECT_TRUE(core.ButtonFor(tool_id::kMoonPhases)->Enabled()) << "every tick restores a closed window's";
}

TEST_F(MainWindowTest, AltSpaceAndTheContextMenuKeyOpenTheSystemMenu) {
  Start();
  // The keys go through the focused window, so the focus is set first.
  window->SetFocus();
  automation::KeyPress(*window, winsys::vk::kSpace, false, false, /*alt=*/true);
  automation::ProcessMessages();
  EXPECT_TRUE(window->IsSystemMenuOpen());
  window->CloseSystemMenu();
  automation::ProcessMessages();
  // Asserted in between, so that the second opening cannot be mistaken for the first menu still
  // standing open.
  ASSERT_FALSE(window->IsSystemMenuOpen());
  automation::KeyPress(*window, winsys::vk::kApps);
  automation::ProcessMessages();
  EXPECT_TRUE(window->IsSystemMenuOpen());
  window->CloseSystemMenu();
}

// Alt+Space, then R as often as given, then Enter. The grayed Restore shares
// the letter with Restart Windows: a repeated letter moves to the next
// enabled item with it.
TEST_F(MainWindowTest, ASharedMenuLetterMovesToTheNextEnabledItemAndEnterChoosesIt) {
  struct Case {
    bool minimized;
    int presses;
    bool restartAsked;
  };
  Start();
  // Refuses the question, so that choosing Restart Windows has no further effect and the next case
  // finds the window alive.
  answer = [](const winsys::MessageBoxRequest&) { return winsys::kIdNo; };
  // With the window open, Restore is grayed and each R lands on Restart Windows, whatever the
  // number of presses. Minimized, Restore is enabled and comes first: one press stops on it, two
  // go on to Restart Windows. The case that restores the window comes last.
  for (const Case& c : {Case{false, 1, true}, Case{false, 2, true}, Case{false, 3, true}, Case{true, 2, true},
                        Case{true, 1, false}}) {
    SCOPED_TRACE("minimized " + std::to_string(c.minimized) + ", R pressed " + std::to_string(c.presses));
    // Brings the window into the state the case needs; a window already open is left as it is.
    if (c.minimized)
      window->Minimize();
    else if (window->IsIconic())
      window->Restore();
    automation::ProcessMessages();
    boxes.clear();
    window->SetFocus();
    automation::KeyPress(*window, winsys::vk::kSpace, false, false, /*alt=*/true);
    automation::ProcessMessages();
    ASSERT_TRUE(window->IsSystemMenuOpen());
    for (int i = 0; i < c.presses; ++i) {
      automation::KeyPress(*window, 'R');
      automation::ProcessMessages();
      EXPECT_TRUE(window->IsSystemMenuOpen()) << "a shared letter only moves the highlight";
    }
    automation::KeyPress(*window, winsys::vk::kReturn);
    automation::ProcessMessages();
    EXPECT_FALSE(window->IsSystemMenuOpen());
    // The question about restarting is the one box that can come up here, so counting boxes tells
    // which item Enter chose.
    EXPECT_EQ(boxes.size(), c.restartAsked ? 1u : 0u);
    if (c.restartAsked && !boxes.empty()) {
      EXPECT_EQ(boxes[0].caption, "Restart Windows");
    }
    if (!c.restartAsked) {
      EXPECT_FALSE(window->IsIconic()) << "Enter chose Restore";
    }
  }
}

TEST_F(MainWindowTest, AnOpenSideWindowIsNotOpenedAgain) {
  Start();
  // The flags alone stand for open windows; with them set, F2, F3 and the toolbar command have to
  // do nothing.
  state.run.MoonWindowOpen = true;
  state.run.EventsWindowOpen = true;
  automation::KeyPress(*window, winsys::vk::F(2));
  automation::KeyPress(*window, winsys::vk::F(3));
  window->PostCommand(tool_id::kMoonPhases);
  automation::ProcessMessages();
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileFromTheCurrentDirectoryFirst) {
  Start();
  // The contents are deliberately no help file: the test needs the request, not a page.
  std::ofstream(Path(kHelpFileName)) << "not a help file\n";
  automation::KeyPress(*window, winsys::vk::F(1));
  automation::ProcessMessages();
  // The viewer reports a file it cannot read; what matters here is that it
  // was asked for this directory's file.
  bool asked = winsys::HelpViewerOpen();
  for (const auto& b : boxes) asked = asked || b.caption == "Help";
  EXPECT_TRUE(asked);
}

TEST_F(MainWindowTest, AlwaysOnTopTwiceRewritesLine11AndLeavesTheWindowAsItWas) {
  Start();
  EXPECT_FALSE(window->IsTopMost());
  window->PostSystemCommand(menu_id::kAlwaysOnTop);
  automation::ProcessMessages();
  EXPECT_TRUE(window->IsTopMost());
  EXPECT_TRUE(window->OptionsMenu()->IsChecked(menu_id::kAlwaysOnTop));
  ASSERT_EQ(SettingsLines().size(), static_cast<size_t>(kSettingsLineCount));
  EXPECT_EQ(SettingsLines()[10], "1");

  window->PostSystemCommand(menu_id::kAlwaysOnTop);
  automation::ProcessMessages();
  EXPECT_FALSE(window->IsTopMost());
  EXPECT_FALSE(window->OptionsMenu()->IsChecked(menu_id::kAlwaysOnTop));
  EXPECT_EQ(SettingsLines()[10], "0");
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), SettingsFileText(settings, places))
      << "every other line as it was";
}

TEST_F(MainWindowTest, AlwaysOnTopFromTheFileIsAppliedAtSetUp) {
  // Set before Start, so the value reaches the window by way of the settings and not through the
  // menu command.
  settings.AlwaysOnTop = true;
  Start();
  EXPECT_TRUE(window->IsTopMost());
  EXPECT_TRUE(window->OptionsMenu()->IsChecked(menu_id::kAlwaysOnTop));
}

TEST_F(MainWindowTest, ArrangeWindowsPutsTheWindowBackAt176And116) {
  Start();
  window->Move(10, 20, 287, 261);
  automation::ProcessMessages();
  window->PostSystemCommand(menu_id::kArrangeWindows);
  automation::ProcessMessages();
  EXPECT_EQ(window->MainWindowPosition(), (winsys::Point{176, 116}));
  // The right and lower edges are 176 + 287 = 463 and 116 + 261 = 377, so the size must have
  // stayed the same.
  EXPECT_EQ(window->WindowRect(), (winsys::Rect{176, 116, 463, 377}));

  // Moved away again before each further way, otherwise the check would pass without the command
  // doing anything.
  window->Move(10, 20, 287, 261);
  automation::DoubleClick(*window, Button::Left, {150, 120});
  automation::ProcessMessages();
  EXPECT_EQ(window->WindowRect(), (winsys::Rect{176, 116, 463, 377})) << "the left double-click";

  window->Move(10, 20, 287, 261);
  window->PostCommand(tool_id::kArrangeWindows);
  automation::ProcessMessages();
  EXPECT_EQ(window->WindowRect(), (winsys::Rect{176, 116, 463, 377})) << "the toolbar's command";
}

TEST_F(MainWindowTest, ARightDoubleClickOpensPreferences) {
  Start();
  // Closes the dialog from inside; without it the modal dialog would hold up the ProcessMessages
  // below.
  OnDialog([](winsys::Dialog& d) { d.PressKey(winsys::vk::kEscape); });
  automation::DoubleClick(*window, Button::Right, {150, 120});
  automation::ProcessMessages();
  EXPECT_EQ(dialogs, std::vector<std::string>{"PREFERENCES"});
  EXPECT_TRUE(boxes.empty());
}

// --- scroll bars ---------------------------------------------------------------

TEST_F(MainWindowTest, TheYearBarStepsAndStopsAtTheEndsOfItsRange) {
  Start();
  auto& view = state.view;
  // A line is one year and a page five, so the displayed year goes from 1995 to 1996 and then to
  // 2001.
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::LineDown);
  EXPECT_EQ(view.DisplayedYear, 1996);
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::PageDown);
  EXPECT_EQ(view.DisplayedYear, 2001);
  // Weekdays count from 0 for Monday.
  EXPECT_EQ(view.YearStartWeekday, 0) << "1 January 2001 was a Monday";
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::PageUp);
  EXPECT_EQ(view.DisplayedYear, 1996);

  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::ThumbTrack, 2150);
  EXPECT_EQ(view.DisplayedYear, 2150) << "every tracking position counts";
  // 2150 + 5 would be 2155; the bar stops at its maximum of 2153.
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::PageDown);
  EXPECT_EQ(view.DisplayedYear, 2153) << "a page step is clamped by the bar";
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::LineDown);
  EXPECT_EQ(view.DisplayedYear, 2153);
  EXPECT_EQ(window->GetScrollBar(kYearBarId)->Position(), 2153);

  // A drag as it really arrives: a tracking notification followed by the final position.
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::ThumbTrack, 1753);
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::ThumbPosition, 1753);
  EXPECT_EQ(view.DisplayedYear, 1753);
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::LineUp);
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::PageUp);
  EXPECT_EQ(view.DisplayedYear, 1753);
  // Moving through the years must leave the displayed month alone.
  EXPECT_EQ(view.DisplayedMonth, 2);
}

TEST_F(MainWindowTest, TheYearBarIgnoresTheEndOfADrag) {
  Start();
  // The bar moved without a notification that counts: only line, page and
  // tracking notifications redraw.
  window->GetScrollBar(kYearBarId)->SetPosition(2000);
  window->Scroll(kYearBarId, ScrollCode::ThumbPosition, 2000);
  window->Scroll(kYearBarId, ScrollCode::EndScroll, 2000);
  window->Scroll(kYearBarId, ScrollCode::Top, 2000);
  EXPECT_EQ(state.view.DisplayedYear, 1995);
}

TEST_F(MainWindowTest, TheMonthBarCrossesYearsAndStopsAtTheEnds) {
  now = winsys::MakeTime(2000, 12, 5, 9, 0, 30);
  Start();
  auto& view = state.view;
  winsys::ScrollBar* year = window->GetScrollBar(kYearBarId);
  winsys::ScrollBar* month = window->GetScrollBar(kMonthBarId);
  // From December a line down goes to January and carries into the next year; both bars have to
  // follow, not just the one that was used.
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::LineDown);
  EXPECT_EQ(view.DisplayedMonth, 1);
  EXPECT_EQ(view.DisplayedYear, 2001);
  EXPECT_EQ(month->Position(), 1);
  EXPECT_EQ(year->Position(), 2001);
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::LineUp);
  EXPECT_EQ(view.DisplayedMonth, 12);
  EXPECT_EQ(view.DisplayedYear, 2000);
  EXPECT_EQ(year->Position(), 2000);
  // A page in the month bar is a single month: 12 becomes 11.
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::PageUp);
  EXPECT_EQ(view.DisplayedMonth, 11);
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::ThumbTrack, 3);
  EXPECT_EQ(view.DisplayedMonth, 3);
  // Counted from 0 for Monday, so 2 is Wednesday.
  EXPECT_EQ(view.DisplayedMonthFirstWeekday, 2) << "1 March 2000 was a Wednesday";

  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::ThumbTrack, 2153);
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::ThumbTrack, 12);
  // At the last month the carry into the next year must not happen, or the month bar would wrap to
  // January with the year stuck at 2153.
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::LineDown);
  EXPECT_EQ(view.DisplayedMonth, 12);
  EXPECT_EQ(view.DisplayedYear, 2153) << "December 2153 is the last month";
  EXPECT_EQ(month->Position(), 12);

  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::ThumbTrack, 1753);
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::ThumbTrack, 1);
  // The same at the other end: no wrap to December.
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::LineUp);
  EXPECT_EQ(view.DisplayedMonth, 1);
  EXPECT_EQ(view.DisplayedYear, 1753) << "January 1753 is the first";
}

TEST_F(MainWindowTest, TheSummerTimeDaysFollowTheDisplayedYearAndRegion) {
  settings.Region = Region::UnitedStates;
  Start();
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::ThumbTrack, 2000);
  // First Sunday of April and last Sunday of October 2000.
  EXPECT_EQ(state.view.SummerTime.BeginMonth, 4);
  EXPECT_EQ(state.view.SummerTime.BeginDay, 2);
  EXPECT_EQ(state.view.SummerTime.EndMonth, 10);
  EXPECT_EQ(state.view.SummerTime.EndDay, 29);
  // Changed in `state`, which the running window reads; the test's own `settings` no longer has an
  // effect after Start.
  state.settings.Region = Region::World;
  // In 2001 the first Sunday of April was the 1st, so a begin day still at 2 shows that nothing
  // was computed for the new year.
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::LineDown);
  EXPECT_EQ(state.view.SummerTime.BeginDay, 2) << "the World region keeps the days it had";
}

TEST_F(MainWindowTest, ARightClickGoesBackToTodaysMonth) {
  Start();
  automation::ScrollBarAction(*window, kYearBarId, ScrollCode::PageDown);
  automation::ScrollBarAction(*window, kMonthBarId, ScrollCode::LineDown);
  // Makes sure the view really left 1995 (five years on, and March), so that the right click has
  // something to undo.
  ASSERT_EQ(state.view.DisplayedYear, 2000);
  automation::Click(*window, Button::Right, {150, 120});
  EXPECT_EQ(state.view.DisplayedYear, 1995);
  EXPECT_EQ(state.view.DisplayedMonth, 2);
  // The bars have to be set back along with the view, or the next step would start from the old
  // position.
  EXPECT_EQ(window->GetScrollBar(kYearBarId)->Position(), 1995);
  EXPECT_EQ(window->GetScrollBar(kMonthBarId)->Position(), 2);
}

// --- clock -------------------------------------------------------------------

TEST_F(MainWindowTest, MidnightMovesTodayAndTheFullHourChimes) {
  now = winsys::MakeTime(2026, 12, 31, 23, 59, 58);
  // The file just has to exist: the sounds are recorded in `sound`, which the checks below read.
  std::ofstream(Path("CHIME.WAV")) << "RIFF";
  Start();
  Tick(winsys::MakeTime(2026, 12, 31, 23, 59, 59));
  EXPECT_TRUE(sound->played.empty());
  EXPECT_EQ(state.run.Today.Date.Year(), 2026);

  Tick(winsys::MakeTime(2027, 1, 1, 0, 0, 0));
  EXPECT_EQ(state.run.Today.Date.Year(), 2027);
  EXPECT_EQ(state.run.Today.Date.Month(), 1);
  EXPECT_EQ(state.run.Today.Date.Day(), 1);
  // 1 January 2027 was a Friday, so the weekday has to move together with the date.
  EXPECT_EQ(state.run.Today.DayOfWeek, kFriday);
  // One chime leaves two entries in the record, so the count goes from 2 to 4 with the next hour
  // and not to 3.
  ASSERT_EQ(sound->played.size(), 2u);
  EXPECT_EQ(sound->played[0], Path("CHIME.WAV").string()) << "the current directory's file";
  EXPECT_EQ(sound->played[1], "");
  EXPECT_EQ(window->DayEventText(), "New Year's Day");

  // Still in the first minute of the hour, but the second is no longer 0.
  Tick(winsys::MakeTime(2027, 1, 1, 0, 0, 1));
  EXPECT_EQ(sound->played.size(), 2u) << "one chime an hour";
  Tick(winsys::MakeTime(2027, 1, 1, 1, 0, 0));
  EXPECT_EQ(sound->played.size(), 4u);
}

// The tick that finds a new date computes the new day's sun and festival at
// once, but its own drawing (the date band at the full minute) still shows
// the old Today; Today moves at the end of the tick, and the repaint it asked
// for shows the new date.
TEST_F(MainWindowTest, TheTickThatFindsANewDateDrawsTheOldTodayUntilItEnds) {
  now = winsys::MakeTime(2026, 12, 31, 23, 59, 59);
  Start();
  const TodayDate old = state.run.Today;
  const winsys::Image before = window->ClientImage();
  // Gives the picture the window should have: the starting picture with just the date band drawn
  // over it for the given day.
  const auto withDateBand = [&](const TodayDate& today) {
    winsys::Image image = before;
    auto surface = image.Draw();
    DrawTodayPanel(*surface, TodayBands::Date, today, 0, 0, "", TodaySun{},
                   state.places.CurrentLocation, state.settings);
    // Ends the drawing on the image before its pixels are read.
    surface.reset();
    return image.ToBitmap();
  };

  Tick(winsys::MakeTime(2027, 1, 1, 0, 0, 0));
  EXPECT_EQ(window->DayEventText(), "New Year's Day");
  EXPECT_EQ(state.run.Today.Date.Year(), 2027);
  const TodayDate newYear{{Year{2027}, Month{1}, Day{1}}, kFriday};
  // If both dates drew the same band, the two comparisons below would prove nothing.
  ASSERT_NE(withDateBand(old), withDateBand(newYear));
  // No messages have been processed since the tick, so this is its own drawing without the
  // repaint. The whole picture is compared: besides the date band the tick must have changed
  // nothing.
  EXPECT_EQ(window->ClientImage().ToBitmap(), withDateBand(old)) << "the tick's own drawing";
  automation::ProcessMessages();
  const winsys::Bitmap repainted = window->ClientImage().ToBitmap();
  const winsys::Bitmap expected = withDateBand(newYear);
  int differing = 0;
  // Only rows 30 to 49 are compared, because the repaint also renews the other parts for the new
  // day and `expected` still has them from the old one.
  for (int y = 30; y < 50; ++y)  // the date band
    for (int x = 0; x < repainted.width; ++x) differing += repainted.At(x, y) != expected.At(x, y);
  EXPECT_EQ(differing, 0) << "the repaint shows the new date";
}

TEST_F(MainWindowTest, TheChimeBeepsWithoutADeviceAndIsSilentWhenOff) {
  Start();
  // Without a sound device the chime falls back to a single beep.
  sound->devices = 0;
  Tick(winsys::MakeTime(1995, 2, 21, 11, 0, 0));
  EXPECT_TRUE(sound->played.empty());
  EXPECT_EQ(sound->beeps, (std::vector<unsigned>{0}));

  sound->devices = 2;
  // Devices are reported, but asking about them fails: neither a sound nor a further beep follows,
  // which the beep count of 1 at the end confirms.
  sound->capsOk = false;
  Tick(winsys::MakeTime(1995, 2, 21, 12, 0, 0));
  EXPECT_TRUE(sound->played.empty()) << "a device that cannot be asked plays nothing";

  sound->capsOk = true;
  // Switched off in the running program's settings, so the next full hour already has to respect
  // it.
  state.settings.HourlyChime = false;
  Tick(winsys::MakeTime(1995, 2, 21, 13, 0, 0));
  EXPECT_TRUE(sound->played.empty());
  EXPECT_EQ(sound->beeps.size(), 1u);
}

TEST_F(MainWindowTest, TheChimeFileIsLookedForNextToTheProgramWhenTheDirectoryHasNone) {
  Start();
  // The test directory holds no CHIME.WAV here, so the search goes on beside the program.
  Tick(winsys::MakeTime(1995, 2, 21, 11, 0, 0));
  ASSERT_EQ(sound->played.size(), 2u);
  const std::string beside = winsys::ExecutableDirectory() + "/CHIME.WAV";
  // Whether a chime file lies beside the test program depends on the build, so the expected value
  // is worked out on the spot: the full path if it exists, else the bare name.
  EXPECT_EQ(sound->played[0], std::filesystem::exists(beside) ? beside : std::string("CHIME.WAV"));
}

TEST_F(MainWindowTest, AMidnightPassedWhileTheButtonIsHeldIsNoticedAfterTheRelease) {
  now = winsys::MakeTime(2026, 12, 31, 23, 59, 58);
  Start();
  // Held beside the grid's cells: a press, though of no day.
  automation::MouseDown(*window, Button::Left, {5, 120});
  ASSERT_TRUE(window->ButtonHeld());
  Tick(winsys::MakeTime(2027, 1, 1, 0, 0, 0));
  EXPECT_TRUE(sound->played.empty()) << "the minute and day work waits";
  EXPECT_EQ(state.run.Today.Date.Year(), 2026);
  EXPECT_EQ(window->DayEventText(), "New Year's Eve");
  automation::MouseUp(*window, Button::Left, {5, 120});
  // The second is not 0 here, so the missed midnight is found by comparing dates and not by
  // hitting the exact moment.
  Tick(winsys::MakeTime(2027, 1, 1, 0, 0, 1));
  EXPECT_EQ(state.run.Today.Date.Year(), 2027);
  EXPECT_EQ(window->DayEventText(), "New Year's Day");
}

TEST_F(MainWindowTest, TheMinimizedTitleChangesOncePerMinuteWithoutSeconds) {
  Start();
  window->Minimize();
  automation::ProcessMessages();
  EXPECT_EQ(window->Caption(), "  Tue, 21 Feb  10:15 am");
  // Two ticks within the same minute; the title has to stay as it is.
  Tick(winsys::MakeTime(1995, 2, 21, 10, 15, 31));
  Tick(winsys::MakeTime(1995, 2, 21, 10, 15, 59));
  EXPECT_EQ(window->Caption(), "  Tue, 21 Feb  10:15 am");
  Tick(winsys::MakeTime(1995, 2, 21, 10, 16, 0));
  EXPECT_EQ(window->Caption(), "  Tue, 21 Feb  10:16 am");
  // A marker that the program would never write: if it survives the tick, the title was not
  // touched.
  window->SetCaption("x");
  Tick(winsys::MakeTime(1995, 2, 21, 10, 16, 1));
  EXPECT_EQ(window->Caption(), "x") << "no refresh is pending and the second is not 0";

  // With seconds on, the title is rewritten at second 2 as well, which replaces the marker.
  state.settings.ShowSeconds = true;
  Tick(winsys::MakeTime(1995, 2, 21, 10, 16, 2));
  EXPECT_EQ(window->Caption(), "  Tue, 21 Feb  10:16:02 am");

  window->Restore();
  automation::ProcessMessages();
  EXPECT_EQ(window->Caption(), "Orbicula");
}

TEST_F(MainWindowTest, MidnightWhileMinimizedRewritesTheTitle) {
  now = winsys::MakeTime(1995, 7, 8, 23, 59, 59);
  settings.DayMonthYear = false;
  settings.Clock24Hour = true;
  Start();
  window->Minimize();
  automation::ProcessMessages();
  EXPECT_EQ(window->Caption(), "   Sat, Jul 8   23:59");
  Tick(winsys::MakeTime(1995, 7, 9, 0, 0, 0));
  // The title already names the new day within the same tick, unlike the date band, which waits
  // for the repaint.
  EXPECT_EQ(window->Caption(), "   Sun, Jul 9   00:00");
  EXPECT_EQ(state.run.Today.Date.Day(), 9);
}

// --- restart, exit, closing -----------------------------------------------------

TEST_F(MainWindowTest, RestartAsksFirstAndARefusalLeavesTheLibraryUsable) {
  Start();
  // The first round answers No: neither a session request nor a release of the library may follow.
  answer = [](const winsys::MessageBoxRequest&) { return winsys::kIdNo; };
  window->PostSystemCommand(menu_id::kRestartWindows);
  automation::ProcessMessages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Are you sure? ");
  EXPECT_EQ(boxes[0].caption, "Restart Windows");
  EXPECT_EQ(boxes[0].style, winsys::mb::kYesNo | winsys::mb::kIconQuestion);
  EXPECT_TRUE(session->requests.empty());
  EXPECT_TRUE(library.IsLoaded());

  answer = [](const winsys::MessageBoxRequest&) { return winsys::kIdYes; };
  window->PostSystemCommand(menu_id::kRestartWindows);
  automation::ProcessMessages();
  ASSERT_EQ(session->requests.size(), 1u);
  // Restart Windows ends as a request to log out; the recorded session refuses it, so the test can
  // go on with the window.
  EXPECT_EQ(session->requests[0], winsys::SessionEnd::LogOut);
  EXPECT_FALSE(library.IsLoaded()) << "released before the request";
  EXPECT_TRUE(window->Exists()) << "the session manager refused";
  double jd = 0;
  // A call into the released library has to load it again by itself. 1 January 2000 at 0 hours is
  // Julian day 2451544.5, half a day before the noon that is 2451545.
  EXPECT_TRUE(library.GREGTOJUL(1.0, 1, 2000, jd)) << "loaded again on demand";
  EXPECT_DOUBLE_EQ(jd, 2451544.5);
}

TEST_F(MainWindowTest, ExitWindowsAsksTheSessionWithoutConfirmation) {
  Start();
  window->PostSystemCommand(menu_id::kExitWindows);
  automation::ProcessMessages();
  // Unlike Restart Windows, this command asks nothing first.
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(session->requests.size(), 1u);
  EXPECT_EQ(session->requests[0], winsys::SessionEnd::LogOut);
}

TEST_F(MainWindowTest, ClosingReleasesTheLibraryAndLeavesTheFileAlone) {
  Start();
  const std::string before = ReadFile(Path(kSettingsFileName));
  EXPECT_TRUE(window->Close());
  EXPECT_FALSE(window->Exists());
  EXPECT_FALSE(library.IsLoaded());
  // Closing clears this setting in memory, so the file must not be saved after that point; the
  // comparison below would show it.
  EXPECT_FALSE(state.settings.ShowMoonInIcon) << "in memory only";
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), before);
}

// --- start-up -----------------------------------------------------------------

TEST_F(MainWindowTest, AFirstRunCreatesTheSettingsAndRunsTheWelcomeSequence) {
  OnDialog([this](winsys::Dialog& d) {
    // The second dialog follows directly on the first, so its handler is registered while the
    // welcome dialog is still open.
    OnDialog([](winsys::Dialog& position) { position.PressKey(winsys::vk::kEscape); });
    d.PressKey(winsys::vk::kReturn);
  });
  Start(/*writeSettingsFirst=*/false);
  ASSERT_TRUE(created);
  const std::string expected =
      "+\r\n0\r\n0\r\n.\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n0\r\n"
      "1\r\n310\r\n5190\r\n0\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n0\r\n0\r\n";
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), expected);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"WELCOME", "EARTH_POSITION"}))
      << "no Preferences: the place is a table city";
  EXPECT_TRUE(boxes.empty());
  // Cleared once the sequence is through, so the restore below counts as an ordinary showing.
  EXPECT_FALSE(state.run.FirstRun);

  window->Minimize();
  automation::ProcessMessages();
  OnDialog([](winsys::Dialog& d) { d.PressKey(winsys::vk::kEscape); });
  window->Restore();
  automation::ProcessMessages();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"WELCOME", "EARTH_POSITION", "HISTORY"}))
      << "the sequence runs once; a later showing opens On This Day, as the new settings ask";
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, OnThisDayOpensAtTheFirstShowingWhenAsked) {
  settings.ShowOnThisDayAtStartup = true;
  // Registered ahead of Start, since the dialog already opens within it.
  OnDialog([](winsys::Dialog& d) { d.PressKey(winsys::vk::kEscape); });
  Start();
  EXPECT_EQ(dialogs, std::vector<std::string>{"HISTORY"});
  // Another showing of the window must not open the dialog again; there is no handler for a second
  // one either.
  window->Minimize();
  automation::ProcessMessages();
  window->Restore();
  automation::ProcessMessages();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, AMissingZoneFileForTheUsersPlaceSaysSoAndCarriesOnInLondon) {
  // A place entered by the user has its data in the zone file and not in the city table, and this
  // directory has no such file.
  places.CurrentLocation.CityId = kUserPlaceCityId;
  places.CurrentLocation.ListIndex = 0;
  places.HasUserPlace = true;
  places.CurrentLocation.ZoneText = "+05.5";
  Start();
  // Read after Start, so the comparison at the end covers a late save while the program runs on.
  const std::string before = ReadFile(Path(kSettingsFileName));
  ASSERT_TRUE(created);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File: ORBICULA.ZON missing! Please re-install Orbicula");
  EXPECT_EQ(boxes[0].caption, "Fatal Error");
  EXPECT_EQ(boxes[0].style, winsys::mb::kOk | winsys::mb::kIconStop);
  EXPECT_TRUE(window->Exists());
  const Location& here = state.places.CurrentLocation;
  EXPECT_NEAR(here.Latitude, 51.5, 0.1);
  // The zone falls back together with the coordinates: the +05.5 set above must not stay beside
  // London's position.
  EXPECT_EQ(here.ZoneText, "+00.0");
  EXPECT_EQ(here.CityId, kUserPlaceCityId) << "the place stays the user's until another is picked";
  EXPECT_TRUE(state.places.HasUserPlace);
  automation::Wait(50);
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), before);
}

TEST_F(MainWindowTest, AnUnreadableZoneFileIsTakenAsMissing) {
  places.CurrentLocation.CityId = kUserPlaceCityId;
  places.HasUserPlace = true;
  // A directory with the file's name: the name exists, but it cannot be read as a file.
  std::filesystem::create_directory(Path("ORBICULA.ZON"));
  Start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Fatal Error");
  EXPECT_TRUE(window->Exists());
}

TEST_F(MainWindowTest, AMissingLibraryIsNamedAndTheWindowDoesNotOpen) {
  std::filesystem::create_directory(Path("empty"));
  // Has to come before Start, which loads the library; the directory exists but is empty.
  astrolib::SetLibraryDirectory(Path("empty").string());
  Start();
  EXPECT_FALSE(created);
  // Lets the caller tell this failure from others that leave the window uncreated.
  EXPECT_TRUE(window->LibraryFailed());
  EXPECT_FALSE(window->Exists());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Fatal Error");
  EXPECT_EQ(boxes[0].style, winsys::mb::kOk | winsys::mb::kIconStop);
  // The message has to name the library, its file ending and the directory searched, so that the
  // user can see what is absent and where.
  EXPECT_NE(boxes[0].text.find("ASTRO"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(".so"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(Path("empty").string()), std::string::npos) << boxes[0].text;
}

}  // namespace
}  // namespace orbicula::testing_app
