// The main window in-process with every outside service replaced: the clock,
// the sound system, the session manager, message boxes and the screen size.
// Each test gets a directory of its own for orbicula.ini and ORBICULA.ZON.
#ifndef ORBICULA_TESTS_APP_APP_FIXTURE_H
#define ORBICULA_TESTS_APP_APP_FIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "base/astro_binding.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/weekday.h"
#include "data/images.h"
#include "platform/clock.h"
#include "reports/report_contract.h"
#include "tests/support/scoped_env.h"
#include "winsys/application.h"
#include "winsys/automation.h"
#include "winsys/dialog.h"
#include "winsys/message_box.h"
#include "winsys/notifications.h"
#include "winsys/printing.h"
#include "winsys/session.h"
#include "winsys/sound.h"

namespace orbicula::testing_app {

struct FakeSound : winsys::SoundSystem {
  int devices = 1;
  bool capsOk = true;
  std::vector<std::string> played;
  std::vector<unsigned> beeps;
  int WaveOutDeviceCount() override { return devices; }
  bool WaveOutDeviceCaps(int index, winsys::WaveOutCaps& caps) override {
    if (index != devices - 1) ADD_FAILURE() << "asked for device " << index;
    caps.name = "test";
    return capsOk;
  }
  bool PlaySoundAsync(const std::string& fileName) override {
    played.push_back(fileName);
    return true;
  }
  void Beep(unsigned sound) override { beeps.push_back(sound); }
};

struct FakeSession : winsys::SessionManager {
  std::vector<winsys::SessionEnd> requests;
  bool agree = false;
  bool RequestEnd(winsys::SessionEnd kind) override {
    requests.push_back(kind);
    return agree;
  }
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The desktop's notification service: what was sent, and a click on one.
struct FakeNotifications : winsys::NotificationService {
  bool bus = true;
  std::vector<winsys::DesktopNotification> sent;
  bool Send(const winsys::DesktopNotification& notification) override {
    if (!bus) return false;
    sent.push_back(notification);
    return true;
  }
  void Click() const { Activated(); }
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orbicula-app-XXXXXX";
    dir_ = mkdtemp(pattern);
    RegisterImages();
    RegisterToolBarData();
    state.directory = dir_.string();
    astrolib::SetLibraryDirectory(ORBICULA_BIN_DIR);
    now = winsys::MakeTime(1995, 2, 21, 10, 15, 30);
    winsys::SetClock([this] { return now; });
    auto sound = std::make_unique<FakeSound>();
    this->sound = sound.get();
    winsys::SetSoundSystem(std::move(sound));
    auto session = std::make_unique<FakeSession>();
    this->session = session.get();
    winsys::SetSessionManager(std::move(session));
    auto notifications = std::make_unique<FakeNotifications>();
    this->notifications = notifications.get();
    winsys::SetNotificationService(std::move(notifications));
    // What the notifications announced and the autostart entry stay in the
    // test's directory.
    stateHome_.emplace("XDG_STATE_HOME", (dir_ / "state").c_str());
    configHome_.emplace("XDG_CONFIG_HOME", (dir_ / "config").c_str());
    winsys::SetMessageBoxHook([this](const winsys::MessageBoxRequest& r) {
      boxes.push_back(r);
      return answer ? answer(r) : 1;
    });
    winsys::Application::Instance()->SetScreenSize({640, 480});
    // Printed files are written as the program writes them.
    winsys::SetOutputFileWriter(WritePrintedFile);
    // Without the start-up On This Day, so that only what a test does shows.
    settings.ShowOnThisDayAtStartup = false;
  }

  void TearDown() override {
    window.reset();
    winsys::automation::ProcessMessages();
    winsys::SetMessageBoxHook({});
    winsys::SetClock({});
    winsys::SetSoundSystem(nullptr);
    winsys::SetSessionManager(nullptr);
    winsys::SetNotificationService(nullptr);
    configHome_.reset();
    stateHome_.reset();
    winsys::Application::Instance()->SetScreenSize({0, 0});
    library.Release();
    astrolib::SetLibraryDirectory("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  void WriteSettings() { ASSERT_TRUE(SaveSettings(dir_.string(), settings, places)); }

  // Starts the way the program does: the settings file read (created when
  // missing), today from the clock, then the main window.
  void Start(bool writeSettingsFirst = true) {
    if (writeSettingsFirst) WriteSettings();
    state.run.FirstRun = ReadSettings(dir_.string(), state.settings, state.places);
    state.run.Today = TodayOf(now);
    window = std::make_unique<MainWindow>(state, library);
    created = window->Create();
    winsys::automation::ProcessMessages();
  }

  void Tick(const winsys::SystemTime& t) {
    now = t;
    window->Timer(kClockTimer);
  }

  std::vector<std::string> SettingsLines() const { return Lines(ReadFile(Path(kSettingsFileName))); }

  // Runs fn on the next dialog that runs modally, from inside its loop; fn
  // must end it. The names of the templates seen are kept in `dialogs`.
  void OnDialog(std::function<void(winsys::Dialog&)> fn) {
    winsys::automation::WhenModal([this, fn] {
      winsys::Dialog* d = winsys::Dialog::ActiveModal();
      if (!d) {
        ADD_FAILURE() << "a modal run without a dialog";
        return;
      }
      dialogs.push_back(d->Template() ? d->Template()->name : "?");
      fn(*d);
    });
  }

  std::filesystem::path dir_;
  Settings settings;    // what WriteSettings puts in the file
  PlaceState places;
  ProgramState state;   // the program's own, read from the file
  AstroBinding library;
  winsys::SystemTime now;
  FakeSound* sound = nullptr;
  FakeSession* session = nullptr;
  FakeNotifications* notifications = nullptr;
  std::optional<orbicula::testing::ScopedEnv> stateHome_;
  std::optional<orbicula::testing::ScopedEnv> configHome_;
  std::vector<winsys::MessageBoxRequest> boxes;
  std::function<int(const winsys::MessageBoxRequest&)> answer;
  std::unique_ptr<MainWindow> window;
  bool created = false;
  std::vector<std::string> dialogs;
};

}  // namespace orbicula::testing_app

#endif
