// The command line program's own pieces: the documents folder as
// xdg-user-dir finds it, and iCalendar lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "cli/ical.h"
#include "cli/user_folder.h"
#include "tests/support/temp_dir.h"

namespace orbicula::cli {
namespace {

namespace fs = std::filesystem;

TEST(UserFolder, DocumentsFolderAsXdgUserDirFindsIt) {
  testing::TempDir home;
  const std::string h = home.path().string();
  struct Case {
    // A commented line, a relative path and a variable that merely begins with HOME all leave the
    // default folder in place, and of two valid lines the last one counts.
    const char* Dirs;  // user-dirs.dirs, or null for none
    std::string Expected;
  } cases[] = {
      {nullptr, h + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", h + "/Papers"},
      {"# XDG_DOCUMENTS_DIR=\"$HOME/No\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", h + "/Documents"},  // the home itself: none set
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", h + "/Documents"},
      {"XDG_DOCUMENTS_DIR=relative\n", h + "/Documents"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\n", h + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", h + "/B"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", h + "/Documents"},
  };
  for (const Case& c : cases) {
    // Each case starts without the file, so the case with none cannot read what an earlier one
    // wrote.
    fs::remove_all(home.path() / ".config");
    if (c.Dirs != nullptr) {
      fs::create_directories(home.path() / ".config");
      testing::WriteBytes(home.path() / ".config" / "user-dirs.dirs", c.Dirs);
    }
    const std::map<std::string, std::string> vars = {{"HOME", h}};
    // Only HOME is known here, so XDG_CONFIG_HOME reads as unset and the file is looked for in
    // .config under the home.
    const Environment env = [&](const char* name) -> std::optional<std::string> {
      auto it = vars.find(name);
      return it == vars.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(DocumentsFolder(env), fs::path(c.Expected)) << (c.Dirs ? c.Dirs : "none");
    EXPECT_EQ(UserFolder(env), fs::path(c.Expected) / "Orbicula");
  }
  // XDG_CONFIG_HOME moves the file; without HOME there is no folder.
  fs::create_directories(home.path() / "conf");
  // The file stands directly in the folder that XDG_CONFIG_HOME names, with no .config below it.
  testing::WriteBytes(home.path() / "conf" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/x\"\n");
  const Environment moved = [&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "HOME") return h;
    if (std::string_view(name) == "XDG_CONFIG_HOME") return h + "/conf";
    return std::nullopt;
  };
  EXPECT_EQ(DocumentsFolder(moved), fs::path("/x"));
  EXPECT_EQ(DocumentsFolder([](const char*) { return std::optional<std::string>(); }), std::nullopt);
}

// A named pipe at user-dirs.dirs is not waited for: it counts as no file.
TEST(UserFolder, ANamedPipeForTheUserDirsIsNotWaitedFor) {
  testing::TempDir home;
  const std::string h = home.path().string();
  fs::create_directories(home.path() / ".config");
  ASSERT_EQ(::mkfifo((home.path() / ".config" / "user-dirs.dirs").c_str(), 0600), 0);
  // Opening a pipe for reading blocks until a writer comes, so the call runs in a child that the
  // alarm can end without ending the test program. The child leaves through _exit, so it runs no
  // destructors and home stays in the parent's hands.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);  // a hang ends the child, and the test fails
    const Environment env = [&](const char* name) -> std::optional<std::string> {
      if (std::string_view(name) == "HOME") return h;
      return std::nullopt;
    };
    ::_exit(DocumentsFolder(env) == fs::path(h + "/Documents") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by the alarm's signal did not exit normally, so WIFEXITED is false and the check
  // fails.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Ical, LinesAreFoldedAndTextsEscaped) {
  CalendarEvent e;
  e.Uid = "x@orbicula.invalid";
  e.Summary = "Comma, semicolon; back\\slash\nand a line";
  e.Description = std::string(100, 'a') + "\xC3\xBC" + std::string(100, 'b') + "\x1B" +
                  "\xC2\x9D\xC2\xA0";  // a C1 control, then a no-break space
  e.Date = "20270101";
  e.NextDate = "20270102";
  // A zero time stamp is the start of 1970, which makes the DTSTAMP line below predictable.
  const std::string text = CalendarText("Name", {e}, std::chrono::sys_seconds{});
  EXPECT_NE(text.find("SUMMARY:Comma\\, semicolon\\; back\\\\slash\\nand a line\r\n"),
            std::string::npos) << text;
  EXPECT_NE(text.find("DTSTAMP:19700101T000000Z\r\n"), std::string::npos);
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
  EXPECT_EQ(text.find("\xC2\x9D"), std::string::npos);
  // The C1 control has become the replacement character U+FFFD, while the no-break space after it,
  // which also begins with 0xC2, stays as it was.
  EXPECT_NE(text.find("\xEF\xBF\xBD\xC2\xA0"), std::string::npos);
  std::size_t start = 0;
  // A fold is itself a CR LF followed by a blank, so splitting at CR LF gives the physical lines.
  // iCalendar limits these to 75 bytes without the line break.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 75u) << line;
    // A fold never splits the two bytes of the u with its diaeresis.
    EXPECT_NE(static_cast<unsigned char>(line.back()), 0xC3) << line;
  }
  EXPECT_EQ(text.substr(text.size() - 15), "END:VCALENDAR\r\n");
}

}  // namespace
}  // namespace orbicula::cli
