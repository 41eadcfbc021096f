// The start at login: the autostart entry's place, its text and its Exec
// quoting, written and removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/autostart.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace orbicula::winsys {
namespace {

// Reads the whole file in binary, so line ends compare exactly; a file that cannot be opened gives
// an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Autostart, EntryPathFollowsTheConfigFolder) {
  struct Case {
    const char* config;
    const char* home;
    const char* path;
  };
  // An absolute XDG_CONFIG_HOME wins; an unset or relative one falls back to .config under HOME.
  // With neither variable there is no place for the entry, and the path is empty.
  const Case cases[] = {
      {"/c", "/h", "/c/autostart/orbicula.desktop"},
      {nullptr, "/h", "/h/.config/autostart/orbicula.desktop"},
      {"relative", "/h", "/h/.config/autostart/orbicula.desktop"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    testing::ScopedEnv config("XDG_CONFIG_HOME", c.config);
    testing::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(AutostartFilePath(), c.path) << (c.config ? c.config : "(unset)");
  }
}

// The expected texts carry two layers of escaping, the Exec quoting and then the string value's
// own: one backslash in the path becomes two inside the quotes and four in the entry. A space, an
// apostrophe or a percent sign is enough to bring on the quotes, while a plain path stays bare.
TEST(Autostart, ExecQuoting) {
  struct Case {
    const char* path;
    const char* exec;
  };
  const Case cases[] = {
      {"/usr/lib/orbicula/orbicula-desktop", "/usr/lib/orbicula/orbicula-desktop"},
      {"/home/a b/orbicula-desktop", "\"/home/a b/orbicula-desktop\""},
      // Inside the quotes ", `, $ and \ take a backslash, which the string
      // value then writes twice; % is doubled for the field codes.
      {"/x/\"q\"", "\"/x/\\\\\"q\\\\\"\""},
      {"/x/$HOME`", "\"/x/\\\\$HOME\\\\`\""},
      {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
      {"/x/100%", "\"/x/100%%\""},
      {"/x/it's", "\"/x/it's\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedExecArgument(c.path), c.exec) << c.path;
}

TEST(Autostart, EntryStartsTheLauncherMinimized) {
  const std::string text = AutostartEntryText("/opt/o/orbicula-desktop");
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  // The line breaks on both sides pin the whole line, so a longer key or value does not pass.
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=/opt/o/orbicula-desktop --minimized\n"), std::string::npos);
  EXPECT_NE(text.find("\nIcon=orbicula\n"), std::string::npos);
  // Hidden=true would make a desktop treat the entry as deleted.
  EXPECT_EQ(text.find("Hidden"), std::string::npos);
}

TEST(Autostart, WrittenAndRemoved) {
  testing::TempDir dir;
  // Set before the path is asked for, since AutostartFilePath follows this variable; the user's
  // own entry is left alone.
  testing::ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
  const std::string entry = AutostartFilePath();
  std::string error;
  EXPECT_FALSE(AutostartEnabled());
  // Nothing has made the autostart folder yet, so the first write has to.
  ASSERT_TRUE(SetAutostartAt(entry, "/opt/o/orbicula-desktop", true, error)) << error;
  EXPECT_TRUE(AutostartEnabled());
  EXPECT_EQ(Read(entry), AutostartEntryText("/opt/o/orbicula-desktop"));
  // Asked again: the same file, and no temporary file stays behind.
  ASSERT_TRUE(SetAutostartAt(entry, "/opt/o/orbicula-desktop", true, error)) << error;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "autostart"),
                          std::filesystem::directory_iterator()),
            1);
  // Another launcher replaces the entry.
  ASSERT_TRUE(SetAutostartAt(entry, "/elsewhere/orbicula-desktop", true, error)) << error;
  EXPECT_EQ(Read(entry), AutostartEntryText("/elsewhere/orbicula-desktop"));
  ASSERT_TRUE(SetAutostartAt(entry, "/opt/o/orbicula-desktop", false, error)) << error;
  EXPECT_FALSE(AutostartEnabled());
  // Removing what is not there is no fault.
  EXPECT_TRUE(SetAutostartAt(entry, "/opt/o/orbicula-desktop", false, error)) << error;
}

TEST(Autostart, AFolderThatCannotBeMadeIsSaid) {
  testing::TempDir dir;
  // A plain file holds the folder's name, so the folder cannot be made whatever rights the test
  // runs with.
  std::ofstream(dir.File("autostart")) << "a file, not a folder";
  std::string error;
  EXPECT_FALSE(SetAutostartAt(dir.File("autostart/orbicula.desktop"), "/l", true, error));
  EXPECT_NE(error.find("autostart/orbicula.desktop"), std::string::npos) << error;
  // Cleared so that the last check cannot pass on the earlier message.
  error.clear();
  // An empty path is what AutostartFilePath gives when neither variable is set, so it has to fail
  // with a message too.
  EXPECT_FALSE(SetAutostartAt("", "/l", true, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orbicula::winsys
