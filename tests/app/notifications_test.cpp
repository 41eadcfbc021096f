// The day's notices from the running main window: sent once a day at
// start-up or at a new day's first tick, a phase at its minute, never twice
// across a restart, and a click bringing the window forward.
#include <string>
#include <vector>

#include "tests/app/app_fixture.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;

class NotificationsTest : public MainWindowTest {
 protected:
  void StartAt(const winsys::SystemTime& t, bool notify = true) {
    now = t;
    settings.NotifyOfDayEvents = notify;
    Start();
    ASSERT_TRUE(created);
  }
  // The program again, as a new process would start it: the window of the
  // first run gone, the files left as they were.
  void Restart(const winsys::SystemTime& t) {
    window.reset();
    automation::ProcessMessages();
    state = ProgramState{};
    state.directory = dir_.string();
    now = t;
    Start(false);
    ASSERT_TRUE(created);
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> texts;
    for (const auto& n : notifications->sent) texts.push_back(n.summary);
    return texts;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(NotificationsTest, OffByDefaultNothingIsSent) {
  StartAt(winsys::MakeTime(1995, 3, 26, 14, 5, 0), false);
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 1));
  Tick(winsys::MakeTime(1995, 3, 31, 3, 9, 0));
  EXPECT_TRUE(notifications->sent.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "state"));
}

TEST_F(NotificationsTest, TheDaysEventOnceAtStartUpAndNotAfterARestart) {
  StartAt(winsys::MakeTime(1995, 3, 26, 14, 5, 0));
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 1));
  ASSERT_EQ(Sent(), Texts{"British Summer Time Begins (1:00 am)"});
  // The program's icon beside it.
  EXPECT_EQ(notifications->sent[0].image.width, 32);
  EXPECT_EQ(notifications->sent[0].body, "");
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 2));
  Tick(winsys::MakeTime(1995, 3, 26, 18, 0, 0));
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(ReadFile(dir_ / "state/orbicula/notified"), "1995-03-26\r\nevent\r\n");

  Restart(winsys::MakeTime(1995, 3, 26, 20, 0, 0));
  Tick(winsys::MakeTime(1995, 3, 26, 20, 0, 1));
  EXPECT_EQ(Sent().size(), 1u);
  // The settings file does not record what was announced.
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), SettingsFileText(state.settings, state.places));
}

TEST_F(NotificationsTest, APhaseAtItsMinuteWithTheMoonsPicture) {
  StartAt(winsys::MakeTime(1995, 3, 31, 3, 8, 50));
  Tick(winsys::MakeTime(1995, 3, 31, 3, 8, 51));
  Tick(winsys::MakeTime(1995, 3, 31, 3, 8, 59));
  EXPECT_TRUE(notifications->sent.empty());
  Tick(winsys::MakeTime(1995, 3, 31, 3, 9, 0));
  ASSERT_EQ(Sent(), Texts{"New Moon 3:09 am"});
  EXPECT_EQ(notifications->sent[0].image.name, "BITMAP_4");
  Tick(winsys::MakeTime(1995, 3, 31, 3, 9, 1));
  Tick(winsys::MakeTime(1995, 3, 31, 3, 10, 0));
  EXPECT_EQ(Sent().size(), 1u);
  Restart(winsys::MakeTime(1995, 3, 31, 9, 0, 0));
  Tick(winsys::MakeTime(1995, 3, 31, 9, 0, 1));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(NotificationsTest, TheTwentyFourHourClockAsTheWindowShowsIt) {
  settings.Clock24Hour = true;
  StartAt(winsys::MakeTime(1995, 3, 31, 3, 9, 0));
  Tick(winsys::MakeTime(1995, 3, 31, 3, 9, 1));
  EXPECT_EQ(Sent(), Texts{"New Moon 03:09"});
}

TEST_F(NotificationsTest, APhaseOnTheClockTheWindowFollows) {
  // 29 October 2027 in London: British Summer Time has ended by the
  // almanac's rule (the 24th), not by today's law (the 31st).
  struct Case {
    bool law;
    int hour, minute;
    const char* text;
  };
  for (const Case& c : {Case{false, 13, 34, "New Moon 1:34 pm"}, Case{true, 14, 34, "New Moon 2:34 pm"}}) {
    window.reset();
    automation::ProcessMessages();
    std::filesystem::remove_all(dir_ / "state");
    notifications->sent.clear();
    state = ProgramState{};
    state.directory = dir_.string();
    settings.UseZoneLaw = c.law;
    StartAt(winsys::MakeTime(2027, 10, 29, c.hour, c.minute - 1, 59));
    Tick(winsys::MakeTime(2027, 10, 29, c.hour, c.minute - 1, 59));
    EXPECT_TRUE(notifications->sent.empty()) << c.text;
    Tick(winsys::MakeTime(2027, 10, 29, c.hour, c.minute, 0));
    EXPECT_EQ(Sent(), Texts{c.text});
  }
}

TEST_F(NotificationsTest, TheFirstTickOfANewDay) {
  StartAt(winsys::MakeTime(1995, 3, 25, 23, 59, 58));
  Tick(winsys::MakeTime(1995, 3, 25, 23, 59, 59));
  EXPECT_TRUE(notifications->sent.empty());
  Tick(winsys::MakeTime(1995, 3, 26, 0, 0, 0));
  EXPECT_EQ(Sent(), Texts{"British Summer Time Begins (1:00 am)"});
}

TEST_F(NotificationsTest, ChosenInTheMiddleOfADay) {
  StartAt(winsys::MakeTime(1995, 3, 26, 14, 5, 0), false);
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 1));
  state.settings.NotifyOfDayEvents = true;
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 2));
  EXPECT_EQ(Sent(), Texts{"British Summer Time Begins (1:00 am)"});
}

TEST_F(NotificationsTest, WithoutABusNothingIsRecorded) {
  notifications->bus = false;
  StartAt(winsys::MakeTime(1995, 3, 26, 14, 5, 0));
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 1));
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "state/orbicula/notified"));
  // A later start of the day that has a bus still tells it.
  notifications->bus = true;
  Restart(winsys::MakeTime(1995, 3, 26, 15, 0, 0));
  Tick(winsys::MakeTime(1995, 3, 26, 15, 0, 1));
  EXPECT_EQ(Sent(), Texts{"British Summer Time Begins (1:00 am)"});
}

TEST_F(NotificationsTest, AClickBringsTheWindowForward) {
  StartAt(winsys::MakeTime(1995, 3, 26, 14, 5, 0));
  Tick(winsys::MakeTime(1995, 3, 26, 14, 5, 1));
  window->Minimize();
  automation::ProcessMessages();
  ASSERT_TRUE(window->IsIconic());
  notifications->Click();
  automation::ProcessMessages();
  EXPECT_FALSE(window->IsIconic());
  // After the window is gone a click does nothing.
  window.reset();
  automation::ProcessMessages();
  notifications->Click();
  automation::ProcessMessages();
}

}  // namespace
}  // namespace orbicula::testing_app
