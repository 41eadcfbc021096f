#include "dialogs/preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

TEST(PreferencesRecord, FilledFromTheSettingsAndReadBack) {
  Settings s;
  s.Clock24Hour = true;
  s.DayMonthYear = false;
  s.ShowSeconds = true;
  s.ShowMoonInIcon = false;
  s.ShowSaints = false;
  s.ShowPosition = false;
  s.UseZoneLaw = true;
  s.Region = Region::World;
  const PreferencesRecord r = PreferencesRecordOf(s);
  EXPECT_EQ(r.ClockChoice, 2);
  EXPECT_EQ(r.DateChoice, 2);
  // Compared with the default record at the end of this test, IconOptions differs in bits 0 and 2,
  // and WindowOptions in bits 3 and 7.
  EXPECT_EQ(r.IconOptions, 0b0011);
  EXPECT_EQ(r.WindowOptions, 0b00110111);
  EXPECT_EQ(r.CountryChoice, 256);
  EXPECT_EQ(r.LaterChoices, 0b1);
  Settings back;
  ApplyPreferencesRecord(r, back);
  // Compares whole settings, so anything the record does not carry must keep its default in back,
  // as it does in s.
  EXPECT_EQ(back, s);
  EXPECT_EQ(PreferencesRecordOf(Settings{}), (PreferencesRecord{1, 1, 0b0110, 0b10111111, 1, 0}));
}

// Groups with no button or both buttons of a pair checked, and region sets
// with World's own bit.
TEST(PreferencesRecord, GroupsWithoutASingleChoice) {
  // Only a lone first button (1) gives the 12-hour clock or day first; none (0) and both (3) count
  // like the second (2). World's bit, 256, yields to another region's: 256 | 4 is Scotland. An
  // empty set gives World.
  struct Case {
    uint16_t clock, date, country;
    bool clock24, dayFirst;
    Region region;
  };
  const Case cases[] = {
      {0, 0, 0, true, false, Region::World},
      {3, 3, 256, true, false, Region::World},
      {1, 1, 256 | 4, false, true, Region::Scotland},
      {2, 2, 128, true, false, Region::Canada},
  };
  for (const Case& c : cases) {
    Settings s;
    ApplyPreferencesRecord(PreferencesRecord{c.clock, c.date, 0, 0, c.country}, s);
    EXPECT_EQ(s.Clock24Hour, c.clock24) << c.clock;
    EXPECT_EQ(s.DayMonthYear, c.dayFirst) << c.date;
    EXPECT_EQ(s.Region, c.region) << c.country;
  }
}

// The flag arguments are written into the text, so a single list checks order and arguments
// together.
struct RecordingEffects : PreferencesEffects {
  std::vector<std::string> calls;
  void RecomputeTodaySun() override { calls.push_back("sun"); }
  void ShowAlwaysOnTop(bool onTop) override { calls.push_back(onTop ? "top" : "not top"); }
  void ShowMoonInIcon(bool moon) override { calls.push_back(moon ? "moon icon" : "class icon"); }
  void RepaintMainWindow() override { calls.push_back("main"); }
  void RepaintEventsWindow() override { calls.push_back("events"); }
  void RefreshMoonWindow() override { calls.push_back("moon window"); }
};

TEST(AfterPreferencesOk, SavesThenUpdatesTheOpenWindowsInOrder) {
  testing::TempDir dir;
  ProgramState state;
  state.directory = dir.path();
  state.settings.AlwaysOnTop = true;
  state.settings.ShowMoonInIcon = false;
  RecordingEffects effects;
  AfterPreferencesOk(state, effects);
  // With the events and moon windows closed, their updates must not be called.
  EXPECT_EQ(effects.calls, (std::vector<std::string>{"sun", "top", "class icon", "main"}));
  EXPECT_TRUE(state.run.TitleRefresh);
  EXPECT_EQ(testing::ReadBytes(dir.File(kSettingsFileName)), SettingsFileText(state.settings, state.places));

  state.run.EventsWindowOpen = state.run.MoonWindowOpen = true;
  state.settings.AlwaysOnTop = false;
  state.settings.ShowMoonInIcon = true;
  effects.calls.clear();
  AfterPreferencesOk(state, effects);
  EXPECT_EQ(effects.calls,
            (std::vector<std::string>{"sun", "not top", "moon icon", "main", "events", "moon window"}));
}

}  // namespace
}  // namespace orbicula
