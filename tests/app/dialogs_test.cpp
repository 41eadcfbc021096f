// The small dialogs as the running program shows them: On This Day,
// Preferences, World Time Zones, the welcome dialog and the about box,
// opened by keys, menu items and the toolbar and driven by control id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/welcome_about.h"
#include "base/weekday.h"
#include "calendar/ui/onthisday_dialog.h"
#include "data/history_texts.h"
#include "dialogs/preferences.h"
#include "platform/autostart.h"
#include "platform/dialog_template.h"
#include "platform/library.h"
#include "tests/app/app_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"
#include "winsys/dialog.h"
#include "winsys/image.h"
#include "winsys/keys.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;
namespace vk = winsys::vk;
using winsys::Dialog;

// What a dialog showed, read while it ran.
struct Seen {
  std::string caption;
  std::vector<std::string> texts;  // of the ids asked for
  // In the order of the ids asked for: 0 for a clear box or button, 1 for a ticked one.
  std::vector<uint16_t> checks;
  winsys::Rect rect;
};

// Open registers its handler before it triggers the dialog, so Key, Menu and Tool hand back
// closures instead of acting at once. The `dialogs` and `boxes` lists of the fixture then tell
// which templates opened, in order, and whether a message box came up besides.
class DialogsTest : public MainWindowTest {
 protected:
  // Opens a dialog the way given, reads `ids` from it, then ends it with fn.
  Seen Open(const std::function<void()>& how, std::vector<int> textIds, std::vector<int> checkIds,
            std::function<void(Dialog&)> end) {
    // The handler writes into this local by reference, so the dialog has to open and close before
    // Open returns. The two id lists and `end` are copied into the handler.
    Seen seen;
    OnDialog([&, textIds, checkIds, end](Dialog& d) {
      // The reading is done before `end` runs, so `checks` holds the state the dialog opened with.
      // A test that clicks a clear box in `end` still gets 0 and needs a second Open to see 1.
      seen.caption = d.Caption();
      for (int id : textIds) seen.texts.push_back(d.GetText(id));
      for (int id : checkIds) seen.checks.push_back(d.IsChecked(id));
      seen.rect = d.WindowRect();
      end(d);
    });
    how();
    // Menu and Tool merely post their command, so their dialog does not open until the queue is
    // worked off here.
    automation::ProcessMessages();
    return seen;
  }
  // n is the number on the function key: Key(4) presses F4.
  std::function<void()> Key(int n) {
    return [this, n] { automation::KeyPress(*window, vk::F(n)); };
  }
  std::function<void()> Menu(int id) {
    // Menu ids travel as system commands and toolbar ids as plain commands. The two ranges
    // overlap, 205 being a separator in the menu but Save Reports on the toolbar, so they must not
    // be swapped.
    return [this, id] { window->PostSystemCommand(id); };
  }
  std::function<void()> Tool(int id) {
    return [this, id] { window->PostCommand(id); };
  }
  static void Press(Dialog& d, int key) { d.PressKey(key); }
};

// Both ends are included: Range(703, 710) gives eight ids. A last below first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// --- On This Day ------------------------------------------------------------------

TEST_F(DialogsTest, OnThisDayShowsTheBlockOfTodaysDateInALeapYearsNumbering) {
  Start();
  struct Case {
    int year, month, day;
    int firstText;
    const char* date;
  };
  // Each day owns eight consecutive texts, with the days counted from 0 as in a leap year, so the
  // first text is 366 + 8 * index. 29 February is index 59 and gives 838; 1 March is index 60 and
  // gives 846 in a common year too; 31 December is index 365 and gives 3286.
  const Case cases[] = {
      {1995, 1, 1, 366, "1 January "},
      {1996, 2, 29, 838, "29 February "},
      {1995, 3, 1, 846, "1 March "},  // a common year: the block of 1 March 1996
      {1996, 3, 1, 846, "1 March "},
      {1995, 12, 31, 3286, "31 December "},
  };
  // The order fixes the indexes used below: texts 0 to 7 are the history lines, 8 is the date and
  // 9 the corner.
  std::vector<int> ids = Range(onthisday_id::kFirstText, onthisday_id::kFirstText + 7);
  ids.push_back(onthisday_id::kDate);
  ids.push_back(onthisday_id::kCorner);
  for (const Case& c : cases) {
    // The dialog shows the program's today, so the clock is moved before each opening.
    Tick(winsys::MakeTime(c.year, c.month, c.day, 9, 0, 0));
    Seen seen = Open(Key(4), ids, {onthisday_id::kAtStartup}, [](Dialog& d) { Press(d, vk::kEscape); });
    ASSERT_EQ(seen.texts.size(), 10u) << c.date;
    for (int i = 0; i < 8; ++i) {
      // Asserted first, because comparing a std::string with a null char pointer is undefined
      // behaviour.
      ASSERT_NE(HistoryText(c.firstText + i), nullptr);
      EXPECT_EQ(seen.texts[i], HistoryText(c.firstText + i)) << c.date << " text " << i;
    }
    EXPECT_EQ(seen.texts[8], c.date);
    EXPECT_EQ(seen.texts[9], "");
    EXPECT_EQ(seen.caption, "On This Day");
    EXPECT_EQ(seen.checks, std::vector<uint16_t>{0}) << "the setting is off in this test";
  }
  // One opening for each case, so a tick onto a new date brings up no dialog of its own.
  EXPECT_EQ(dialogs.size(), std::size(cases));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogsTest, OnThisDayOpensFromTheMenuAndTheToolbar) {
  Start();
  Open(Menu(menu_id::kOnThisDay), {}, {}, [](Dialog& d) { Press(d, vk::kReturn); });
  Open(Tool(tool_id::kOnThisDay), {}, {}, [](Dialog& d) { d.Click(winsys::kIdOk); });
  EXPECT_EQ(dialogs, (std::vector<std::string>{"HISTORY", "HISTORY"}));
}

// The check box rewrites line 21; lines 1 to 5 are written back as the file
// has them at that moment, even when they no longer match the program's zone.
TEST_F(DialogsTest, UntickingTheBoxRewritesLine21KeepingTheZoneLinesAsRead) {
  settings.ShowOnThisDayAtStartup = true;
  places.CurrentLocation.ZoneText = "+01.0";
  // Registered before Start, because with the setting on the dialog already appears during
  // start-up; a handler set afterwards would come too late to close it.
  OnDialog([](Dialog& d) { Press(d, vk::kEscape); });  // the one at start-up
  Start();
  ASSERT_EQ(dialogs.size(), 1u);
  const std::vector<std::string> original = SettingsLines();
  ASSERT_EQ(original[20], "1");

  // Escape after unticking, and Ok without a change: the file stays as it is.
  Open(Key(4), {}, {}, [](Dialog& d) {
    // The click changes the control alone; the setting follows on Ok, and Escape drops the change.
    d.Click(onthisday_id::kAtStartup);
    Press(d, vk::kEscape);
  });
  EXPECT_TRUE(state.settings.ShowOnThisDayAtStartup);
  Open(Key(4), {}, {}, [](Dialog& d) { Press(d, vk::kReturn); });
  EXPECT_EQ(SettingsLines(), original);

  // Someone else's zone lines in the file.
  const std::string zone = state.places.CurrentLocation.ZoneText;
  std::string edited = "-\r\n0\r\n5\r\n.\r\n5\r\n";
  for (size_t i = 5; i < original.size(); ++i) edited += original[i] + "\r\n";
  orbicula::testing::WriteBytes(Path(kSettingsFileName), edited);
  Seen seen = Open(Key(4), {}, {onthisday_id::kAtStartup}, [](Dialog& d) {
    d.Click(onthisday_id::kAtStartup);
    Press(d, vk::kReturn);
  });
  EXPECT_EQ(seen.checks, std::vector<uint16_t>{1});
  EXPECT_FALSE(state.settings.ShowOnThisDayAtStartup);
  std::vector<std::string> expected = original;
  expected[0] = "-", expected[1] = "0", expected[2] = "5", expected[3] = ".", expected[4] = "5";
  expected[20] = "0";
  EXPECT_EQ(SettingsLines(), expected);
  EXPECT_EQ(state.places.CurrentLocation.ZoneText, zone) << "the program keeps its zone";

  // Without a file the zone lines come from the program.
  std::filesystem::remove(Path(kSettingsFileName));
  Open(Key(4), {}, {}, [](Dialog& d) {
    d.Click(onthisday_id::kAtStartup);
    d.Click(winsys::kIdOk);
  });
  EXPECT_EQ(Lines(ReadFile(Path(kSettingsFileName))),
            Lines(SettingsFileText(state.settings, state.places)));
  EXPECT_EQ(SettingsLines()[20], "1");
  EXPECT_TRUE(boxes.empty());
}

// Started minimized, On This Day waits for the first restore, and comes once.
TEST_F(DialogsTest, StartedMinimizedOnThisDayShowsAtTheFirstRestore) {
  // Created by hand here, without Start, so that the window is already minimized when the first
  // messages are processed.
  settings.ShowOnThisDayAtStartup = true;
  WriteSettings();
  state.run.FirstRun = ReadSettings(dir_.string(), state.settings, state.places);
  state.run.Today = TodayOf(now);
  window = std::make_unique<MainWindow>(state, library);
  ASSERT_TRUE(window->Create());
  window->Minimize();
  automation::ProcessMessages();
  // Some time passes before the check, so that a dialog opened late by a timer would be noticed
  // too.
  automation::Wait(50);
  EXPECT_TRUE(dialogs.empty());
  // Set just before the restore that should bring the dialog; it closes it again, so that
  // ProcessMessages can return.
  OnDialog([](Dialog& d) { Press(d, vk::kEscape); });
  window->Restore();
  automation::ProcessMessages();
  EXPECT_EQ(dialogs, std::vector<std::string>{"HISTORY"});
  // A second round of minimize and restore: the count must stay at 1, which shows that the request
  // was used up by the first restore.
  window->Minimize();
  automation::ProcessMessages();
  window->Restore();
  automation::ProcessMessages();
  automation::Wait(50);
  EXPECT_EQ(dialogs.size(), 1u);
}

// The keyboard alone: Tab from O&k to the check box, Space ticks it, Enter
// is the default button O&k.
TEST_F(DialogsTest, TheKeyboardAloneTicksTheBoxAndConfirms) {
  Start();
  std::vector<int> focus;
  Open(Key(4), {}, {}, [&](Dialog& d) {
    // The focus is placed by hand so that the Tab below starts from a known control.
    d.SetFocus(winsys::kIdOk);
    focus.push_back(d.FocusedId());
    d.PressKey(vk::kTab);
    focus.push_back(d.FocusedId());
    d.PressKey(vk::kSpace);
    // The focus is on the check box at this point, so Enter confirms through the default button
    // and not through the focused one.
    d.PressKey(vk::kReturn);
  });
  EXPECT_EQ(focus, (std::vector<int>{winsys::kIdOk, onthisday_id::kAtStartup}));
  EXPECT_TRUE(state.settings.ShowOnThisDayAtStartup);
  EXPECT_EQ(SettingsLines()[20], "1");
}

// Each history text is one line of its control: a text wider than the
// control wraps at a word and its end is lost below the control's one line.
// 21 November has the longest texts; every day is measured the same way.
TEST_F(DialogsTest, EveryHistoryTextFitsOnItsLine) {
  Start();
  Tick(winsys::MakeTime(1995, 11, 21, 9, 0, 0));
  // Filled inside the handler and used after the dialog has closed, so the measuring below needs
  // no live window.
  winsys::DialogBaseUnits base;
  winsys::FontRequest font;
  std::vector<int> widths;  // of controls 801 to 808, in pixels
  std::vector<std::string> shown;
  Open(Key(4), {}, {}, [&](Dialog& d) {
    base = d.BaseUnits();
    const winsys::DialogTemplate& t = *d.Template();
    // Points to pixels at 96 to the inch, rounded to the nearest by adding half of 72: 8 points
    // give (768 + 36) / 72 = 11. The minus sign follows the Windows convention, where a negative
    // height means the character height without the internal leading.
    font = winsys::FontRequest{t.fontFace, -((t.pointSize * 96 + 36) / 72)};
    for (const winsys::ControlTemplate& c : t.controls)
      if (c.id >= onthisday_id::kFirstText && c.id < onthisday_id::kFirstText + 8)
        widths.push_back(winsys::DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, base).Width());
    for (int i = 0; i < 8; ++i) shown.push_back(d.GetText(onthisday_id::kFirstText + i));
    Press(d, vk::kEscape);
  });
  ASSERT_EQ(widths.size(), 8u);
  ASSERT_EQ(shown.size(), 8u);

  // The image is there to supply a surface for measuring; nothing is drawn on it, so its size does
  // not matter.
  winsys::Image scratch(8, 8);
  auto surface = scratch.Draw();
  surface->SelectFont(font);
  auto fits = [&](const std::string& text, int slot) {
    // A text exactly as wide as its control still fits. The slot indexes `widths`, which was
    // filled in template order, so the template has to list the eight controls in the order of
    // their ids.
    return surface->GetTextExtent(text).cx <= widths[static_cast<size_t>(slot)];
  };
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(fits(shown[i], i)) << "21 November: " << shown[i];

  int tooWide = 0;
  // Runs over the whole table instead of opening the dialog for each day. The remainder by 8 gives
  // the control a text lands in: the text ten places after the first is in slot 2. A text too wide
  // is reported and the loop goes on, so one run names them all.
  for (int number = kFirstHistoryText; number <= kLastHistoryText; ++number) {
    const char* text = HistoryText(number);
    ASSERT_NE(text, nullptr) << number;
    if (fits(text, (number - kFirstHistoryText) % 8)) continue;
    ++tooWide;
    ADD_FAILURE() << "text " << number << " (" << surface->GetTextExtent(text).cx << " of "
                  << widths[static_cast<size_t>((number - kFirstHistoryText) % 8)]
                  << " pixels): " << text;
  }
  EXPECT_EQ(tooWide, 0);
}

TEST_F(DialogsTest, AFailedRewriteLeavesTheOldFileAndTheProgramItsChoice) {
  settings.ShowOnThisDayAtStartup = false;
  Start();
  const std::string before = ReadFile(Path(kSettingsFileName));
  {
    // The inner braces end the full disk before the file is read back. Active is asserted because
    // a save that went through normally would test something else.
    orbicula::testing::FullDisk disk(10);
    ASSERT_TRUE(disk.Active());
    Open(Key(4), {}, {}, [](Dialog& d) {
      d.Click(onthisday_id::kAtStartup);
      Press(d, vk::kReturn);
    });
  }
  // The choice is taken into memory even though the save failed, so program and file differ from
  // here on.
  EXPECT_TRUE(state.settings.ShowOnThisDayAtStartup);
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), before);
}

// --- Preferences ----------------------------------------------------------------------

TEST_F(DialogsTest, PreferencesOpensFourWaysAndShowsTheSettings) {
  settings.Clock24Hour = true;
  settings.DayMonthYear = false;
  settings.HourlyChime = false;
  settings.ShowSaints = false;
  settings.Region = Region::Canada;
  Start();
  // 25 ids in all, in the same order as `expected`: 8 for clock, date and icon, 8 for the window
  // options and 9 for the regions. Canada is 924, the eighth of the regions, hence the single 1 in
  // the last row.
  std::vector<int> ids = Range(703, 710);
  for (int id : Range(810, 817)) ids.push_back(id);
  for (int id : Range(917, 925)) ids.push_back(id);
  const std::vector<uint16_t> expected = {0, 1, 0, 1, 0, 0, 1, 0,  // clock, date, icon options
                                          1, 1, 1, 0, 1, 1, 0, 1,  // window options
                                          0, 0, 0, 0, 0, 0, 0, 1, 0};
  // The double-click is the one way without a helper, so it comes as a lambda of its own; all four
  // have to lead to the same dialog with the same state.
  const std::function<void()> ways[] = {Key(7), Menu(menu_id::kPreferences), Tool(tool_id::kPreferences),
                                        [this] { automation::DoubleClick(*window, automation::Button::Right,
                                                                         {100, 100}); }};
  for (const auto& way : ways) {
    Seen seen = Open(way, {}, ids, [](Dialog& d) { Press(d, vk::kEscape); });
    EXPECT_EQ(seen.checks, expected);
    EXPECT_EQ(seen.caption, "Preferences");
  }
  EXPECT_EQ(dialogs, std::vector<std::string>(4, "PREFERENCES"));
}

TEST_F(DialogsTest, EnterInPreferencesKeepsEverySetting) {
  settings.ShowSeconds = true;
  settings.Region = Region::Europe;
  Start();
  // File and settings are both captured, because a choice could leak into memory without being
  // saved, or the other way round.
  const std::string file = ReadFile(Path(kSettingsFileName));
  const Settings before = state.settings;
  // Enter at once, and Enter after changing groups: Cancel is the default.
  Open(Key(7), {}, {}, [](Dialog& d) { Press(d, vk::kReturn); });
  Open(Key(7), {}, {}, [](Dialog& d) {
    // Three choices from different groups are changed first, so that an Enter wrongly taken as Ok
    // would show in the comparison below.
    d.Click(704);
    d.Click(812);
    d.Click(925);
    Press(d, vk::kReturn);
  });
  Open(Key(7), {}, {}, [](Dialog& d) {
    d.Click(925);
    d.Click(winsys::kIdCancel);
  });
  Open(Key(7), {}, {}, [](Dialog& d) {
    d.Click(925);
    d.PressKey('C');  // &Cancel
  });
  EXPECT_EQ(state.settings, before);
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), file);
  // Ok raises this flag to have the minimized title rewritten; a cancelled dialog must leave it
  // down.
  EXPECT_FALSE(state.run.TitleRefresh);
}

TEST_F(DialogsTest, OkInPreferencesSavesAndBringsTheWindowUpToDate) {
  settings.ShowMoonInIcon = true;
  Start();
  ASSERT_FALSE(window->IsTopMost());
  // Each click moves a setting away from the value it opened with, so a control that is not read
  // back shows up in the checks below.
  Open(Key(7), {}, {}, [](Dialog& d) {
    d.Click(704);  // 24-hour clock
    d.Click(706);  // month first
    d.Click(707);  // seconds on
    d.Click(709);  // no moon in the icon
    d.Click(710);  // always on top
    d.Click(816);  // approximate phases
    d.Click(925);  // World: its bit lies outside those looked at
    d.Click(winsys::kIdOk);
  });
  const Settings& s = state.settings;
  EXPECT_TRUE(s.Clock24Hour);
  EXPECT_FALSE(s.DayMonthYear);
  EXPECT_TRUE(s.ShowSeconds);
  EXPECT_FALSE(s.ShowMoonInIcon);
  EXPECT_TRUE(s.AlwaysOnTop);
  EXPECT_TRUE(s.ApproximatePhases);
  EXPECT_EQ(s.Region, Region::World);
  // The whole file is compared with the text made from memory, which also covers lines that no
  // control here touches.
  EXPECT_EQ(SettingsLines(), Lines(SettingsFileText(s, state.places)));
  EXPECT_EQ(SettingsLines()[19], "8");
  EXPECT_TRUE(window->IsTopMost());
  EXPECT_TRUE(window->OptionsMenu()->IsChecked(menu_id::kAlwaysOnTop));
  EXPECT_FALSE(window->CurrentIcon().Empty()) << "the class icon is back";

  // Always on top off again through the dialog, confirmed by its letter;
  // the menu follows.
  Open(Key(7), {}, {}, [](Dialog& d) {
    // The box opened ticked, so the same click as before now clears it.
    d.Click(710);
    d.PressKey('K');  // O&k
  });
  EXPECT_FALSE(window->IsTopMost());
  EXPECT_FALSE(window->OptionsMenu()->IsChecked(menu_id::kAlwaysOnTop));
  EXPECT_TRUE(state.run.TitleRefresh) << "the minimized title is rewritten at the next tick";
}

TEST_F(DialogsTest, AFailedSaveInPreferencesKeepsTheOldFileAndTheNewValues) {
  Start();
  const std::string before = ReadFile(Path(kSettingsFileName));
  {
    orbicula::testing::FullDisk disk(10);
    ASSERT_TRUE(disk.Active());
    Open(Key(7), {}, {}, [](Dialog& d) {
      // 922 is the United States, a region other than the one the test starts with.
      d.Click(922);
      d.Click(winsys::kIdOk);
    });
  }
  EXPECT_EQ(state.settings.Region, Region::UnitedStates);
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), before);
}

TEST_F(DialogsTest, PreferencesNotificationsAreLine36) {
  Start();
  // 1002 is the box for notifications. It is read before the click, so the first reading is 0, and
  // the reopened dialog below has to show 1.
  Seen seen = Open(Key(7), {}, {1002}, [](Dialog& d) {
    d.Click(1002);
    d.Click(winsys::kIdOk);
  });
  EXPECT_EQ(seen.checks, std::vector<uint16_t>{0}) << "off by default";
  EXPECT_TRUE(state.settings.NotifyOfDayEvents);
  ASSERT_EQ(SettingsLines().size(), 36u);
  EXPECT_EQ(SettingsLines()[35], "1");
  EXPECT_EQ(SettingsLines()[34], "0") << "today's law stays as it was";
  seen = Open(Key(7), {}, {1002}, [](Dialog& d) { Press(d, vk::kEscape); });
  EXPECT_EQ(seen.checks, std::vector<uint16_t>{1});
}

TEST_F(DialogsTest, PreferencesStartAtLoginIsTheAutostartEntry) {
  Start();
  const std::string settingsFile = ReadFile(Path(kSettingsFileName));
  const std::filesystem::path entry = dir_ / "config/autostart/orbicula.desktop";
  Seen seen = Open(Key(7), {}, {preferences_id::kStartAtLogin}, [](Dialog& d) {
    d.Click(preferences_id::kStartAtLogin);
    d.Click(winsys::kIdOk);
  });
  EXPECT_EQ(seen.checks, std::vector<uint16_t>{0}) << "off by default";
  ASSERT_TRUE(std::filesystem::exists(entry));
  const std::string text = ReadFile(entry);
  // The newlines at both ends pin the complete Exec line, so a missing or additional argument
  // fails the search. The path is quoted because the program's directory may contain spaces.
  EXPECT_NE(text.find("\nExec=" + winsys::QuotedExecArgument(winsys::ExecutableDirectory() + "/orbicula-desktop") +
                      " --minimized\n"),
            std::string::npos)
      << text;
  // The entry is the choice: the settings file records nothing of it.
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), settingsFile);
  seen = Open(Key(7), {}, {preferences_id::kStartAtLogin}, [](Dialog& d) { Press(d, vk::kReturn); });
  EXPECT_EQ(seen.checks, std::vector<uint16_t>{1});
  EXPECT_TRUE(std::filesystem::exists(entry)) << "Enter is Cancel";
  // An entry removed behind the program's back shows as off.
  std::filesystem::remove(entry);
  // The box shows 0 although the program wrote the entry itself earlier: the state comes from the
  // file's presence, not from a remembered choice.
  seen = Open(Key(7), {}, {preferences_id::kStartAtLogin}, [](Dialog& d) { Press(d, vk::kEscape); });
  EXPECT_EQ(seen.checks, std::vector<uint16_t>{0});
  // An entry with a bare header is enough to open the box as ticked. The click therefore unticks
  // it, and Ok removes the file.
  std::ofstream(entry) << "[Desktop Entry]\n";
  Open(Key(7), {}, {}, [](Dialog& d) {
    d.Click(preferences_id::kStartAtLogin);
    d.Click(winsys::kIdOk);
  });
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogsTest, PreferencesSayWhenTheAutostartEntryCannotBeWritten) {
  Start();
  std::filesystem::create_directories(dir_ / "config");
  // A plain file takes the name the folder needs, so the folder cannot be created and writing the
  // entry fails.
  std::ofstream(dir_ / "config/autostart") << "a file where the folder goes";
  Open(Key(7), {}, {}, [](Dialog& d) {
    d.Click(preferences_id::kStartAtLogin);
    // A second choice in the same dialog, to show that the failed entry does not hold up the rest
    // of the Ok.
    d.Click(922);
    d.Click(winsys::kIdOk);
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Disk error");
  EXPECT_NE(boxes[0].text.find("autostart/orbicula.desktop"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(state.settings.Region, Region::UnitedStates) << "the other choices are taken";
}

TEST_F(DialogsTest, PreferencesLaterRowsStandBelowTheGroupsWithoutOverlapping) {
  Start();
  Open(Key(7), {}, {}, [](Dialog& d) { Press(d, vk::kEscape); });
  const winsys::DialogTemplate* t = winsys::FindDialogTemplate("PREFERENCES");
  ASSERT_NE(t, nullptr);
  // A missing id is reported with ADD_FAILURE, since ASSERT cannot be used in a function that
  // returns a value. The blank control returned lets the loop below go on.
  auto control = [t](int id) {
    for (const auto& c : t->controls)
      if (c.id == id) return c;
    ADD_FAILURE() << "no control " << id;
    return winsys::ControlTemplate{};
  };
  // Today's law, its note under it, the notifications, the start at login,
  // then the buttons.
  const int order[] = {preferences_id::kFirstLaterChoice, preferences_id::kClockNote,
                       preferences_id::kFirstLaterChoice + 1, preferences_id::kStartAtLogin, winsys::kIdCancel};
  // In dialog units, like the template's coordinates. The loop carries the lower edge along: each
  // control must start at or below the one before, so touching is allowed and overlapping is not.
  int bottom = 143;  // the groups' lower edge
  for (int id : order) {
    const winsys::ControlTemplate c = control(id);
    EXPECT_GE(c.y, bottom) << id;
    bottom = c.y + c.cy;
  }
  // Ok is not in `order`, so its lower edge is compared with the dialog's height separately.
  EXPECT_LE(control(winsys::kIdOk).y + control(winsys::kIdOk).cy, t->cy);
  EXPECT_LE(bottom, t->cy);
}

// --- World Time Zones ---------------------------------------------------------------------

TEST_F(DialogsTest, WorldTimeZonesClosesWithOkEnterEscapeOrItsLetterAndChangesNothing) {
  Start();
  const std::string file = ReadFile(Path(kSettingsFileName));
  const Settings before = state.settings;
  // GetText hands back the label with its ampersand, and the letter after it, K, is what the last
  // opening below presses.
  Seen seen = Open(Key(6), {winsys::kIdOk}, {}, [](Dialog& d) { Press(d, vk::kReturn); });
  EXPECT_EQ(seen.caption, "World Time Zones");
  EXPECT_EQ(seen.texts, std::vector<std::string>{"O&k"});
  Open(Menu(menu_id::kWorldTimeZones), {}, {}, [](Dialog& d) { Press(d, vk::kEscape); });
  Open(Tool(tool_id::kWorldTimeZones), {}, {}, [](Dialog& d) { d.Click(winsys::kIdOk); });
  Open(Key(6), {}, {}, [](Dialog& d) { d.PressKey('K'); });
  EXPECT_EQ(dialogs, std::vector<std::string>(4, "WORLD_ZONES"));
  EXPECT_EQ(state.settings, before);
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), file);
}

// --- welcome and about ------------------------------------------------------------------------

TEST_F(DialogsTest, TheWelcomeDialogShowsOnAFirstRunOnlyCentredOnTheScreen) {
  Seen seen = Open([this] { Start(/*writeSettingsFirst=*/false); }, {}, {}, [this](Dialog& d) {
    // Position on Earth opens as soon as the welcome dialog closes, so its handler has to be in
    // place before the Escape.
    OnDialog([](Dialog& position) { Press(position, vk::kEscape); });
    Press(d, vk::kEscape);
  });
  EXPECT_EQ(dialogs, (std::vector<std::string>{"WELCOME", "EARTH_POSITION"})) << "then Position on Earth";
  EXPECT_EQ(seen.caption, "Configuration");
  const int w = seen.rect.Width(), h = seen.rect.Height();
  EXPECT_GT(w, 263);
  // The screen is 640 by 480 and the halves are taken separately: a width of 301 gives 320 - 150 =
  // 170.
  EXPECT_EQ(seen.rect.left, 640 / 2 - w / 2);
  EXPECT_EQ(seen.rect.top, 480 / 2 - h / 2);
  EXPECT_TRUE(boxes.empty());

  // The next start finds the settings file: no welcome.
  window.reset();
  automation::ProcessMessages();
  state = ProgramState{};
  state.directory = dir_.string();
  // The second start thus begins with the library unloaded, like a new run of the program.
  library.Release();
  // ReadSettings reports whether this is a first run; with the file left by the first half of the
  // test it must say no.
  state.run.FirstRun = ReadSettings(dir_.string(), state.settings, state.places);
  ASSERT_FALSE(state.run.FirstRun);
  OnDialog([](Dialog& d) { Press(d, vk::kEscape); });  // On This Day, which the new file asks for
  state.run.Today = TodayOf(now);
  window = std::make_unique<MainWindow>(state, library);
  window->Create();
  automation::ProcessMessages();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"WELCOME", "EARTH_POSITION", "HISTORY"}));
}

TEST_F(DialogsTest, TheAboutBoxShowsTheSameLineEachTime) {
  Start();
  for (int i = 0; i < 2; ++i) {
    Seen seen = Open(Menu(menu_id::kAbout), {kAboutLineId}, {}, [](Dialog& d) { Press(d, vk::kReturn); });
    EXPECT_EQ(seen.caption, "About");
    EXPECT_EQ(seen.texts, std::vector<std::string>{"Orbicula, v2.15"});
  }
  // A third opening, closed by Escape, accounts for the three names expected below.
  Open(Menu(menu_id::kAbout), {}, {}, [](Dialog& d) { Press(d, vk::kEscape); });
  EXPECT_EQ(dialogs, std::vector<std::string>(3, "ABOUT_R"));
  EXPECT_TRUE(boxes.empty());
}

// The main window's clock keeps ticking under a modal dialog.
TEST_F(DialogsTest, TheClockTicksWhileADialogRuns) {
  Start();
  int dayInside = 0;
  OnDialog([&](Dialog& d) {
    // The clock jumps past midnight while the dialog is open. Only the main window's own timer can
    // notice it, as the test calls no Tick here.
    now = winsys::MakeTime(1995, 2, 22, 0, 0, 1);
    automation::RunUntil([&] { return state.run.Today.Date.Day() == 22; }, 2500);
    // Recorded inside the handler, because after the dialog has closed the main loop could have
    // moved the day just as well.
    dayInside = state.run.Today.Date.Day();
    Press(d, vk::kEscape);
  });
  automation::KeyPress(*window, vk::F(6));
  automation::ProcessMessages();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dayInside, 22);
}

}  // namespace
}  // namespace orbicula::testing_app
