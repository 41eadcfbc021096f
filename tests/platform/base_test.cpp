/*
 * Checks the platform layer: named resources and pictures, the clock, CPU flags, loadable
 * libraries, help files and the plain wording of texts for accessibility. The resource table, the
 * clock and the flag source outlive a single test, so a test that changes one clears it or puts it
 * back before it ends. The library tests load a small library from the test program's directory
 * and follow its load count through its exit routine. The read that could hang runs in a child
 * process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/accessible.h"
#include "platform/clock.h"
#include "platform/help_file.h"
#include "platform/library.h"
#include "platform/resources.h"
#include "platform/winflags.h"

#include "tests/support/temp_dir.h"

namespace orbicula::winsys {
namespace {

TEST(Resources, StringsAreCutToTheLimitAndMissingOnesAreEmpty) {
  ClearResources();
  static const char* const texts[] = {"1785: The Times newspaper was first published in Britain.",
                                      "1914: The first scheduled airline began operating from Florida, USA."};
  // The texts take consecutive ids from 366, so the second is 367. The limit counts characters: 4
  // leaves 1914 of the second, while 110 is more than the 57 of the first.
  RegisterStrings(366, texts, 2);
  EXPECT_EQ(LoadString(366, 110), texts[0]);
  EXPECT_EQ(LoadString(367, 4), "1914");
  EXPECT_EQ(LoadString(368), "");
  EXPECT_TRUE(HasString(367));
  EXPECT_FALSE(HasString(365));
  RegisterString(366, "replaced");
  EXPECT_EQ(LoadString(366), "replaced");
  RegisterData("ToolBarData", "ToolBarData_1", {15, 0, 0xF4, 0x01});
  ASSERT_NE(FindResource("ToolBarData", "ToolBarData_1"), nullptr);
  EXPECT_EQ(FindResource("ToolBarData", "ToolBarData_1")->size(), 4u);
  EXPECT_EQ(FindResource("ToolBarData", "ToolBarData_2"), nullptr);
  ClearResources();
  EXPECT_FALSE(HasString(367));
}

TEST(Resources, XpmPicturesKeepTheirColoursAndTransparency) {
  static const char* const xpm[] = {
      "4 3 3 1",
      ". c #808080",
      "# c white",
      "  c None",
      ".#.#",
      "#.# ",
      "    ",
  };
  // The first row gives width 4, height 3, three colours and one character per pixel, hence 1 + 3
  // + 3 = 7 strings. A blank is the key of None, so the blank ending the second pixel row is the
  // transparent pixel (3, 1).
  auto bitmap = ParseXpm(xpm, 7, "GrayingBitmap");
  ASSERT_TRUE(bitmap.has_value());
  EXPECT_EQ(bitmap->name, "GrayingBitmap");
  EXPECT_EQ(bitmap->width, 4);
  EXPECT_EQ(bitmap->height, 3);
  EXPECT_EQ(bitmap->At(0, 0), kGray);
  EXPECT_EQ(bitmap->At(1, 0), kWhite);
  EXPECT_FALSE(bitmap->TransparentAt(2, 1));
  EXPECT_TRUE(bitmap->TransparentAt(3, 1));
  EXPECT_TRUE(bitmap->TransparentAt(0, 2));

  // Two characters per pixel and 16-bit colours.
  auto wide = ParseXpm(std::vector<std::string>{"2 1 2 2", "aa c #FFFF00000000", "bb c black", "aabb"});
  // Four hex digits per channel come down to eight bits, FFFF to 255, and aabb splits into two
  // pixels of two characters.
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->At(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(wide->At(1, 0), kBlack);
  EXPECT_TRUE(wide->mask.empty()) << "opaque pictures carry no mask";

  // Broken pictures are refused, not half read.
  EXPECT_FALSE(ParseXpm(std::vector<std::string>{"2 2 1 1", ". c black", ".."}).has_value()) << "a row missing";
  EXPECT_FALSE(ParseXpm(std::vector<std::string>{"2 1 1 1", ". c black", ".x"}).has_value()) << "unknown key";
  EXPECT_FALSE(ParseXpm(std::vector<std::string>{"2 1 1 1", ". c #12345", ".."}).has_value()) << "bad colour";
  EXPECT_FALSE(ParseXpm(std::vector<std::string>{"x 1 1 1"}).has_value());

  ClearResources();
  RegisterBitmap("BITMAP_4", *bitmap);
  RegisterIcon("icon_1", *wide);
  ASSERT_NE(LoadBitmap("BITMAP_4"), nullptr);
  EXPECT_EQ(LoadBitmap("BITMAP_4")->width, 4);
  EXPECT_EQ(LoadIcon("icon_1")->name, "icon_1") << "a nameless picture takes its resource name";
  EXPECT_EQ(LoadIcon("BITMAP_4"), nullptr) << "bitmaps and icons are apart";
  ClearResources();
}

TEST(Clock, TestsReplaceTheSystemClock) {
  SystemTime real = Now();
  EXPECT_GE(real.date.Year(), 2020);
  SetClock([] { return MakeTime(1995, 3, 26, 14, 5, 0); });
  SystemTime t = Now();
  EXPECT_EQ(t.date.Year(), 1995);
  EXPECT_EQ(t.hour, 14);
  EXPECT_EQ(t.dayOfWeek, 0) << "26 March 1995 was a Sunday";
  SetClock(nullptr);
  EXPECT_GE(Now().date.Year(), 2020);
  struct {
    // dow counts from Sunday as 0, so Saturday 1 January 2000 gives 6. MakeTime works it out from
    // the date alone.
    int y, m, d, dow;
  } days[] = {{2000, 1, 1, 6}, {1753, 1, 1, 1}, {2153, 12, 31, 1}, {1996, 2, 29, 4}, {1995, 12, 25, 1}};
  for (auto& c : days) EXPECT_EQ(MakeTime(c.y, c.m, c.d).dayOfWeek, c.dow) << c.y << "-" << c.m << "-" << c.d;
}

TEST(WinFlags, TheCpuReportsItsFloatingPointUnitAndTestsCanDenyIt) {
#if defined(__x86_64__)
  // A 64-bit x86 processor always has a floating-point unit, so the bit can be demanded here;
  // other processors skip the block.
  uint32_t cpu = CpuWinFlags();
  EXPECT_TRUE(cpu & wf::kCoprocessor);
  EXPECT_TRUE(cpu & wf::kCpu486);
  EXPECT_TRUE(cpu & wf::kEnhanced);
  EXPECT_TRUE(cpu & wf::kProtectedMode);
  EXPECT_FALSE(cpu & (wf::kCpu086 | wf::kCpu186 | wf::kCpu286 | wf::kStandard));
#endif
  // The source replaces the whole word and is not merged with the CPU's own flags, so the
  // coprocessor bit is gone.
  SetWinFlagsSource([] { return wf::kProtectedMode | wf::kStandard | wf::kCpu286; });
  EXPECT_EQ(GetWinFlags() & wf::kCoprocessor, 0u);
  SetWinFlagsSource(nullptr);
  EXPECT_EQ(GetWinFlags(), CpuWinFlags());
}

TEST(Library, LoadsByFileNameFromTheExecutablesDirectoryAndRunsTheExitRoutine) {
  EXPECT_EQ(LibraryDirectory(), ExecutableDirectory());
  LibraryHandle h = LoadLibrary("libplatform_test_library.so");
  // Handles below 32 are error codes, so the test must stop here before it calls through a bad
  // address.
  ASSERT_GE(h, 32u) << LastLibraryError();
  auto answer = reinterpret_cast<int32_t (*)()>(GetProcAddress(h, "ANSWER"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(h, "NOSUCHEXPORT"), nullptr);

  int16_t wep = 0;
  // The library writes to this address from its exit routine, so wep must live until the last
  // release. Two loads share one handle: the first release leaves wep at 0, the second runs the
  // routine and sets 100, and a third has nothing to free.
  reinterpret_cast<void (*)(int16_t*)>(GetProcAddress(h, "SETWEPTARGET"))(&wep);
  LibraryHandle again = LoadLibrary("libplatform_test_library.so");
  ASSERT_EQ(again, h);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ(wep, 0) << "still loaded once";
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(wep, 100) << "WEP(0) on the last release";
  EXPECT_FALSE(FreeLibrary(h));

  // Loading again after a release works.
  LibraryHandle third = LoadLibrary("libplatform_test_library.so");
  EXPECT_GE(third, 32u);
  EXPECT_TRUE(FreeLibrary(third));
}

TEST(Library, FailuresAreHandlesBelow32) {
  EXPECT_EQ(LoadLibrary("ASTRO87.DLL"), library_error::kFileNotFound);
  EXPECT_NE(LastLibraryError(), "");
  std::string junk = ExecutableDirectory() + "/platform_not_a_library.so";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load tries it.
  std::ofstream(junk) << "not an ELF file";
  EXPECT_EQ(LoadLibrary("platform_not_a_library.so"), library_error::kInvalidFormat);
  EXPECT_EQ(GetProcAddress(library_error::kInvalidFormat, "ANSWER"), nullptr);
  EXPECT_FALSE(FreeLibrary(library_error::kFileNotFound));
  // The test above loads this library from the program's own directory, so the failure shows that
  // a set directory replaces that one.
  SetLibraryDirectory("/nonexistent");
  EXPECT_EQ(LoadLibrary("libplatform_test_library.so"), library_error::kFileNotFound);
  SetLibraryDirectory("");
}

TEST(HelpFile, TopicsLinesAndLinks) {
  // Blank lines inside a topic stay, those at its end go, links keep their mark, and text before
  // the first heading is dropped. CR LF and bare LF may be mixed.
  auto file = ParseHelpFile(
      "ignored before the first topic\r\n"
      "# Orbicula Help\r\n"
      "Orbicula shows one month at a time.\r\n"
      "\r\n"
      "> Moon phases\r\n"
      "> Keys\r\n"
      "\r\n"
      "# Moon phases\n"
      "The principal phases of the displayed month.\n"
      "# keys\n"
      "F1 to F9.\n\n");
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->topics.size(), 3u);
  EXPECT_EQ(file->topics[0].title, "Orbicula Help");
  EXPECT_EQ(file->topics[0].lines,
            (std::vector<std::string>{"Orbicula shows one month at a time.", "", "> Moon phases", "> Keys"}));
  EXPECT_EQ(file->topics[2].lines, (std::vector<std::string>{"F1 to F9."}));
  EXPECT_EQ(file->Find("Keys"), 2) << "titles match case-insensitively";
  EXPECT_EQ(file->Find("Nothing"), -1);
  EXPECT_FALSE(ParseHelpFile("no topic here\r\n").has_value());
  EXPECT_FALSE(ReadHelpFile("/nonexistent/ob_help.HLP").has_value());
}

// A help file beyond the size limit is damaged and not read at all; one
// just inside it is read whole.
TEST(HelpFile, AFileBeyondTheLimitIsNotRead) {
  orbicula::testing::TempDir dir;
  const std::string topic = "# Orbicula Help\r\nText.\r\n";
  const std::string path = dir.File("ob_help.HLP");
  // Padding brings the file to exactly the limit, the largest size still read; one byte more is
  // refused below.
  orbicula::testing::WriteBytes(path, topic + std::string(kHelpFileReadLimit - topic.size(), ' '));
  EXPECT_TRUE(ReadHelpFile(path).has_value());
  orbicula::testing::WriteBytes(path, topic + std::string(kHelpFileReadLimit + 1 - topic.size(), ' '));
  EXPECT_FALSE(ReadHelpFile(path).has_value());
  // Sparse: many gigabytes cost nothing to refuse.
  ASSERT_EQ(::truncate(path.c_str(), off_t{2} << 30), 0);
  EXPECT_FALSE(ReadHelpFile(path).has_value());
}

// A named pipe at the help file's name is not waited for.
TEST(HelpFile, ANamedPipeIsNotWaitedFor) {
  orbicula::testing::TempDir dir;
  const std::string path = dir.File("ob_help.HLP");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // In a child, a wait for a writer cannot hold up the test run. _exit skips the exit handlers and
  // output buffers copied from the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);  // a hang ends the child, and the test fails
    ::_exit(ReadHelpFile(path).has_value() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by the alarm signal fails WIFEXITED; status 1 would mean that the pipe was taken
  // for a help file.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace orbicula::winsys

namespace orbicula::winsys {
namespace {

TEST(AccessibleText, MenuTextsBecomeCommandNames) {
  // A tab and what follows it, trailing dots and single & marks go, while && stands for one real
  // &. So Fish && &Chips keeps one & and loses the mark before the C.
  const std::pair<const char*, const char*> cases[] = {
      {"&Help...\tF1", "Help"},
      {"Position on &Earth...\tF8", "Position on Earth"},
      {"Always on top", "Always on top"},
      {"Fish && &Chips", "Fish & Chips"},
      {"", ""},
      {"...", ""},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(PlainCommandName(text), name) << text;
}

TEST(AccessibleText, PaddedColumnsReadAsOneLine) {
  // Runs of spaces and tabs shrink to one space and those at the ends vanish, so blanks alone give
  // an empty text.
  EXPECT_EQ(CollapseBlanks("Full Moon:  Sat  15  Apr  at  12:08 pm"), "Full Moon: Sat 15 Apr at 12:08 pm");
  EXPECT_EQ(CollapseBlanks("   BST Begins:\tSun  26  March  "), "BST Begins: Sun 26 March");
  EXPECT_EQ(CollapseBlanks("   "), "");
}

}  // namespace
}  // namespace orbicula::winsys
