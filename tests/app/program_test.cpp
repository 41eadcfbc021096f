// The program as a whole: the single instance with the real binary as the
// second start, and the start-up's exit code.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "places/city_table.h"
#include "platform/winflags.h"
#include "tests/app/app_fixture.h"
#include "winsys/single_instance.h"

extern char** environ;

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;

// Without a runtime directory the instance socket lives in the temporary
// directory: each test gets its own, so that a running Orbicula or a
// parallel test is never met.
class ProgramTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    const char* old = std::getenv("TMPDIR");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", dir_.c_str(), 1);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = runtime;
    unsetenv("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    if (oldRuntime_) setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    MainWindowTest::TearDown();
  }

  // Runs the program in the test's directory, the message loop turning
  // meanwhile (the first copy answers from it); -1 when it did not end.
  int RunProgram(int timeoutMilliseconds = 15000) {
    const pid_t pid = SpawnProgram();
    if (pid <= 0) return -1;
    int status = 0;
    const bool ended = automation::RunUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; },
                                            timeoutMilliseconds);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Starts the program in the test's directory; its process id, or 0.
  pid_t SpawnProgram() {
    const std::string program = ORBICULA_BIN_DIR "/orbicula";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    // Its standard error, for what it says.
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
  }

  // The program's mapped files once it has bound its astronomy library and
  // painted; empty when it did not come up.
  std::string MapsAfterTheFirstPaint() {
    WriteSettings();
    const pid_t pid = SpawnProgram();
    if (pid <= 0) return {};
    const std::string maps = "/proc/" + std::to_string(pid) + "/maps";
    const bool bound = automation::RunUntil([&] {
      const std::string text = ReadFile(maps);
      return text.find("/ASTRO87.so") != std::string::npos || text.find("/ASTROSW.so") != std::string::npos;
    }, 15000);
    // The first paint follows the set-up at once.
    automation::Wait(300);
    const std::string loaded = ReadFile(maps);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return bound ? loaded : std::string();
  }

  std::string oldTmp_;
  // Tells a TMPDIR that was unset from one that was empty, as oldTmp_ is empty in both cases.
  bool hadTmp_ = false;
  std::optional<std::string> oldRuntime_;
};

TEST_F(ProgramTest, ASecondStartRestoresTheFirstAndExitsZero) {
  Start();
  ASSERT_TRUE(created);
  ASSERT_EQ(winsys::ClaimSingleInstance(kMainWindowClass), winsys::InstanceRole::First);
  window->Minimize();
  automation::ProcessMessages();
  ASSERT_TRUE(window->IsIconic());
  const std::string settingsBefore = ReadFile(Path(kSettingsFileName));

  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(automation::RunUntil([&] { return !window->IsIconic(); }))
      << "the first copy came back from its minimized state";
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), settingsBefore) << "read, not changed";
  // The last line: Qt may have its own notes before it.
  const std::string said = ReadFile(Path("stderr.txt"));
  const std::string expected = "orbicula: Orbicula is already running; it was brought forward\n";
  ASSERT_GE(said.size(), expected.size()) << said;
  EXPECT_EQ(said.substr(said.size() - expected.size()), expected) << said;
  winsys::ReleaseSingleInstance();
}

TEST(ProgramUsage, HelpIsAskedForByEitherSpelling) {
  const struct {
    std::vector<const char*> argv;
    bool usage;
  } cases[] = {
      {{"orbicula"}, false},
      {{"orbicula", "--help"}, true},
      {{"orbicula", "-h"}, true},
      {{"orbicula", "-x", "--help"}, true},
      {{"orbicula", "--helpme"}, false},
      {{"orbicula", "help"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AsksForUsage(static_cast<int>(c.argv.size()), c.argv.data()), c.usage) << c.argv.back();
}

// Sound, printing and the zone law load with the first chime, print or
// zone: on the almanac's rules the program comes up, binds its astronomy
// library and paints without them.
TEST_F(ProgramTest, StartsWithoutTheSoundAndPrintingLibraries) {
  ASSERT_FALSE(settings.UseZoneLaw);
  const std::string loaded = MapsAfterTheFirstPaint();
  ASSERT_FALSE(loaded.empty()) << "the program did not come up";
  for (const char* library : {"libQt6Multimedia", "libQt6Network", "libpulse", "orbicula-sound.so", "libQt6PrintSupport",
                              "orbicula-print.so", "libabsl_", "orbicula-zones.so"})
    EXPECT_EQ(loaded.find(library), std::string::npos) << library << " is loaded at start-up";
}

// With today's law chosen (line 35 "1") the first paint is on the zone's
// clock, so the zone module and Abseil are there by then.
TEST_F(ProgramTest, TheZoneLawsLibrariesLoadWhenTheLawIsChosen) {
  settings.UseZoneLaw = true;
  places.CurrentLocation.CityId = kLondonCityId;
  places.CurrentLocation.ListIndex = 0;
  const std::string loaded = MapsAfterTheFirstPaint();
  ASSERT_FALSE(loaded.empty()) << "the program did not come up";
  for (const char* library : {"/orbicula-zones.so", "libabsl_time_zone"})
    EXPECT_NE(loaded.find(library), std::string::npos) << library << " is not loaded";
}

// A copy that listens but never answers (hung, or flooded) is not counted
// as brought forward, and no second copy starts beside it: the start ends
// with 1 and leaves the files alone.
TEST_F(ProgramTest, AStartThatIsNotAnsweredEndsWithOne) {
  WriteSettings();
  const std::string settingsBefore = ReadFile(Path(kSettingsFileName));
  const std::string path = winsys::InstanceSocketName(kMainWindowClass);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int hung = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(hung, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(hung, 0), 0);  // never accepted

  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(ReadFile(Path(kSettingsFileName)), settingsBefore);
  ::close(hung);
  ::unlink(path.c_str());
}

TEST_F(ProgramTest, AMissingLibraryEndsTheProgramWithAnError) {
  WriteSettings();
  std::filesystem::create_directory(Path("empty"));
  // In an empty directory neither build of the library can be found, so the message shows which
  // one was asked for.
  astrolib::SetLibraryDirectory(Path("empty").string());
  struct Case {
    uint32_t flags;
    const char* file;
  };
  for (const Case& c : {Case{winsys::wf::kCoprocessor, "ASTRO87.so"}, Case{0, "ASTROSW.so"}}) {
    boxes.clear();
    winsys::SetWinFlagsSource([&] { return c.flags; });
    EXPECT_NE(RunOrbiculaIn(*winsys::Application::Instance(), dir_.string()), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Fatal Error");
    EXPECT_NE(boxes[0].text.find(c.file), std::string::npos) << boxes[0].text;
  }
  // The installed function refers to the loop's c, which is gone now, so it is taken out.
  winsys::SetWinFlagsSource({});
}

TEST_F(ProgramTest, TheLibraryBuildFollowsTheCoprocessorFlag) {
  for (auto [flags, file] : {std::pair<uint32_t, const char*>{winsys::wf::kCoprocessor, "ASTRO87.so"},
                             {0, "ASTROSW.so"}}) {
    // The value of flags is copied into the function, so the source stays valid after this pass of
    // the loop.
    winsys::SetWinFlagsSource([flags = flags] { return flags; });
    window.reset();
    // The window was built on state and library, so it goes first; the fresh state then needs its
    // directory again.
    library.Release();
    state = ProgramState{};
    state.directory = dir_.string();
    Start();
    ASSERT_TRUE(created);
    EXPECT_EQ(library.LoadedFile(), file);
  }
  winsys::SetWinFlagsSource({});
}

}  // namespace
}  // namespace orbicula::testing_app
