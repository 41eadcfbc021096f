#include "base/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

namespace fs = std::filesystem;

const std::string kDefaultFile =
    "+\r\n0\r\n0\r\n.\r\n0\r\n"                                      // zone text
    "0\r\n1\r\n0\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n"  // flags 6-19
    "0\r\n1\r\n"                                                     // region, On This Day
    "310\r\n5190\r\n0\r\n"
    "-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n-2\r\n"
    "0\r\n0\r\n";                                                    // later choices

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The lines of `lines`, each ended by CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::vector<std::string> DefaultLines() {
  return {"+", "0", "0", ".", "0", "0", "1", "0", "1", "1", "0", "1", "1", "1", "1", "1", "1",
          "0", "1", "0", "1", "310", "5190", "0", "-2", "-2", "-2", "-2", "-2", "-2", "-2",
          "-2", "-2", "-2", "0", "0"};
}

struct Parsed {
  Settings settings;
  PlaceState places;
};

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory iterator gives no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

// The objects start out with the defaults, such as list index 310. A test that then sees 0 for a
// missing line knows that the parser overwrote the field and did not merely leave it alone.
Parsed Parse(const std::string& content) {
  Parsed p;
  ParseSettings(content, p.settings, p.places);
  return p;
}

TEST(ReadSettings, MissingFileIsCreatedWithTheDefaults) {
  TempDir dir;
  Settings settings;
  // These values differ from the defaults, to show that a first run resets what the caller passed
  // in.
  settings.Region = Region::UnitedStates;
  PlaceState places;
  places.CurrentLocation.CityId = 1;
  places.RecentPlaces[0] = {4, 5};
  // True means a first run: there was no file and one has been written.
  EXPECT_TRUE(ReadSettings(dir.path(), settings, places));
  EXPECT_EQ(ReadBytes(dir.File(kSettingsFileName)), kDefaultFile);
  EXPECT_EQ(settings, Settings{});
  EXPECT_EQ(places.CurrentLocation.ZoneText, "+00.0");
  EXPECT_EQ(places.CurrentLocation.ZoneHours, 0);
  EXPECT_EQ(places.CurrentLocation.ListIndex, 310);
  EXPECT_EQ(places.CurrentLocation.CityId, 5190);
  EXPECT_FALSE(places.HasUserPlace);
  for (const RecentPlace& slot : places.RecentPlaces) {
    EXPECT_EQ(slot.ListIndex, -2);
    EXPECT_EQ(slot.CityId, -2);
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName});

  // The second start reads what the first one wrote and is no first run.
  Settings again;
  PlaceState againPlaces;
  EXPECT_FALSE(ReadSettings(dir.path(), again, againPlaces));
  EXPECT_EQ(again, Settings{});
}

TEST(ReadSettingsIfPresent, NeverCreatesTheFile) {
  TempDir dir;
  Settings settings;
  settings.Region = Region::UnitedStates;
  PlaceState places;
  places.CurrentLocation.CityId = 1;
  // The result has the opposite sense to that of ReadSettings: true says that a file was there and
  // was read. With no file the caller's objects are still reset to the defaults.
  EXPECT_FALSE(ReadSettingsIfPresent(dir.path(), settings, places));
  EXPECT_EQ(settings, Settings{});
  EXPECT_EQ(places.CurrentLocation.CityId, 5190);
  EXPECT_TRUE(dir.Entries().empty());

  std::vector<std::string> lines = DefaultLines();
  lines[5] = "1";    // Clock24Hour
  lines[19] = "7";   // Canada
  lines[22] = "4558";
  WriteBytes(dir.File(kSettingsFileName), Lines(lines));
  EXPECT_TRUE(ReadSettingsIfPresent(dir.path(), settings, places));
  EXPECT_TRUE(settings.Clock24Hour);
  EXPECT_EQ(settings.Region, Region::Canada);
  EXPECT_EQ(places.CurrentLocation.CityId, 4558);
  // Reading must not rewrite the file, not even with the same values in another form.
  EXPECT_EQ(ReadBytes(dir.File(kSettingsFileName)), Lines(lines));
}

// Ties the writer, the literal text and DefaultLines together; the tests that alter a line of
// DefaultLines rely on the others being the defaults.
TEST(ReadSettings, DefaultsTextIsWhatSaveSettingsWrites) {
  EXPECT_EQ(SettingsFileText(Settings{}, PlaceState{}), kDefaultFile);
  EXPECT_EQ(Lines(DefaultLines()), kDefaultFile);
}

TEST(ReadSettings, ZoneLinesGiveZoneTextAndHours) {
  struct Case { std::vector<std::string> zone; const char* text; double hours; };
  // Each of the five lines gives at most its first character to the text, and the hours come from
  // fixed places in that text: sign, tens, units, point, tenths. So "-05.5" is -(0 + 5 + 0.5). In
  // the last case the empty line moves the rest up: the 5 lands in the tens place and the point,
  // as a non-digit, counts 0 units, which makes 50.
  for (const Case& c : {
           Case{{"-", "0", "5", ".", "5"}, "-05.5", -5.5},
           Case{{"+", "1", "0", ".", "0"}, "+10.0", 10},
           Case{{"+", "0", "2", ".", "3"}, "+02.3", 2},     // a tenths "3" adds nothing
           Case{{"+", "1", "2", ".", "0"}, "+12.0", 12},
           Case{{"-", "x", "9", ".", "5"}, "-x9.5", -9.5},  // a non-digit counts 0
           Case{{"+", "00", "5", "...", "5x"}, "+05.5", 5.5},  // first characters only
           Case{{"+", "", "5", ".", "0"}, "+5.0", 50},      // an empty line adds nothing
       }) {
    std::vector<std::string> lines = DefaultLines();
    std::copy(c.zone.begin(), c.zone.end(), lines.begin());
    const Parsed p = Parse(Lines(lines));
    EXPECT_EQ(p.places.CurrentLocation.ZoneText, c.text);
    EXPECT_EQ(p.places.CurrentLocation.ZoneHours, c.hours) << c.text;
  }
}

TEST(ReadSettings, FlagAndRegionLines) {
  struct Case { const char* line; bool flag; int32_t region; };
  // The first character alone decides. A flag is on just for '1', and a region is a digit from 0
  // to 8, anything else being World. So "1abc" counts as 1, while " 1" does not, since leading
  // blanks are not skipped here as they are on integer lines.
  for (const Case& c : {Case{"1", true, 1}, Case{"0", false, 0}, Case{"7", false, 7},
                        Case{"8", false, 8}, Case{"9", false, 8}, Case{"x", false, 8},
                        Case{"Y", false, 8}, Case{"true", false, 8}, Case{"1abc", true, 1},
                        Case{" 1", false, 8}, Case{"", false, 8}, Case{"-1", false, 8}}) {
    std::vector<std::string> lines = DefaultLines();
    lines[6 - 1] = c.line;   // Clock24Hour
    lines[19 - 1] = c.line;  // ShowPosition
    lines[20 - 1] = c.line;  // Region
    // This flag stands among the integer lines but is read by its first character like the others:
    // "x" gives false and does not end the reading.
    lines[24 - 1] = c.line;  // HasUserPlace
    const Parsed p = Parse(Lines(lines));
    EXPECT_EQ(p.settings.Clock24Hour, c.flag) << '"' << c.line << '"';
    EXPECT_EQ(p.settings.ShowPosition, c.flag) << '"' << c.line << '"';
    EXPECT_EQ(RegionNumber(p.settings.Region), c.region) << '"' << c.line << '"';
    EXPECT_EQ(p.places.HasUserPlace, c.flag) << '"' << c.line << '"';
  }
}

// Each flag has its own line. Every flag is set alone, written, and read
// back from a file where only its line says "1": two flags swapped in the
// file's layout would each show on the other's line.
TEST(SettingsLayout, EachFlagAloneIsOnItsOwnLine) {
  const struct {
    bool Settings::*flag;
    int line;
    const char* name;
  } flags[] = {
      {&Settings::Clock24Hour, 6, "Clock24Hour"},
      {&Settings::DayMonthYear, 7, "DayMonthYear"},
      {&Settings::ShowSeconds, 8, "ShowSeconds"},
      {&Settings::HourlyChime, 9, "HourlyChime"},
      {&Settings::ShowMoonInIcon, 10, "ShowMoonInIcon"},
      {&Settings::AlwaysOnTop, 11, "AlwaysOnTop"},
      {&Settings::ShowChristianFestivals, 12, "ShowChristianFestivals"},
      {&Settings::ShowNationalEvents, 13, "ShowNationalEvents"},
      {&Settings::ShowWorldwideEvents, 14, "ShowWorldwideEvents"},
      {&Settings::ShowSaints, 15, "ShowSaints"},
      {&Settings::ShowMoonPhases, 16, "ShowMoonPhases"},
      {&Settings::ShowWeekNumbers, 17, "ShowWeekNumbers"},
      {&Settings::ApproximatePhases, 18, "ApproximatePhases"},
      {&Settings::ShowPosition, 19, "ShowPosition"},
      {&Settings::ShowOnThisDayAtStartup, 21, "ShowOnThisDayAtStartup"},
  };
  Settings none;
  for (const auto& f : flags) none.*(f.flag) = false;
  for (const auto& f : flags) {
    Settings alone = none;
    alone.*(f.flag) = true;
    std::vector<std::string> lines = DefaultLines();
    for (const auto& other : flags) lines[static_cast<size_t>(other.line - 1)] = "0";
    lines[static_cast<size_t>(f.line - 1)] = "1";
    std::string written;
    WriteSettingFlags(written, alone);
    EXPECT_EQ(written, Lines({lines.begin() + 5, lines.begin() + 21}))
        << f.name << " is written on line " << f.line;
    const Parsed p = Parse(Lines(lines));
    EXPECT_EQ(p.settings, alone) << f.name << " is read from line " << f.line;
  }
}

TEST(ReadSettings, LaterChoiceLines) {
  struct Case { const char* line; bool flag; };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"1 and more", true},
                        Case{"", false}, Case{" 1", false}, Case{"yes", false}}) {
    std::vector<std::string> lines = DefaultLines();
    lines[35 - 1] = c.line;
    EXPECT_EQ(Parse(Lines(lines)).settings.UseZoneLaw, c.flag) << '"' << c.line << '"';
    EXPECT_FALSE(Parse(Lines(lines)).settings.NotifyOfDayEvents);
    lines = DefaultLines();
    lines[36 - 1] = c.line;
    const Parsed p = Parse(Lines(lines));
    EXPECT_EQ(p.settings.NotifyOfDayEvents, c.flag) << '"' << c.line << '"';
    EXPECT_FALSE(p.settings.UseZoneLaw);
  }
  {
    // Each choice is written on its own line.
    Settings notify;
    notify.NotifyOfDayEvents = true;
    std::vector<std::string> lines = DefaultLines();
    lines[36 - 1] = "1";
    EXPECT_EQ(SettingsFileText(notify, PlaceState{}), Lines(lines));
    // A file that ends at line 35 reads the notifications as off.
    lines.resize(35);
    EXPECT_FALSE(Parse(Lines(lines)).settings.NotifyOfDayEvents);
  }
  // After a line that is no number the rest of the file reads as missing.
  std::vector<std::string> lines = DefaultLines();
  lines[35 - 1] = "1";
  lines[30 - 1] = "x";
  EXPECT_FALSE(Parse(Lines(lines)).settings.UseZoneLaw);
  // Lines after the known ones change nothing.
  lines = DefaultLines();
  lines[35 - 1] = "1";
  lines.insert(lines.end(), {"1", "abc", "1"});
  const Parsed longer = Parse(Lines(lines));
  EXPECT_TRUE(longer.settings.UseZoneLaw);
  EXPECT_EQ(longer.places.RecentPlaces[4].CityId, -2);
}

TEST(ReadSettings, AFirstFormFileReadsTheLaterChoicesOffAndIsWrittenBackWithThem) {
  TempDir dir;
  std::vector<std::string> lines = DefaultLines();
  lines.resize(kFirstSettingsLineCount);
  lines[6 - 1] = "1";
  WriteBytes(dir.File(kSettingsFileName), Lines(lines));
  Settings settings;
  settings.UseZoneLaw = true;
  settings.NotifyOfDayEvents = true;
  PlaceState places;
  EXPECT_FALSE(ReadSettings(dir.path(), settings, places));
  EXPECT_FALSE(settings.UseZoneLaw);
  EXPECT_FALSE(settings.NotifyOfDayEvents);
  EXPECT_TRUE(settings.Clock24Hour);
  ASSERT_TRUE(SaveSettings(dir.path(), settings, places));
  lines.push_back("0");
  lines.push_back("0");
  EXPECT_EQ(ReadBytes(dir.File(kSettingsFileName)), Lines(lines));
}

TEST(ReadSettings, IntegerLines) {
  struct Case { const char* line; int32_t value32; int16_t value16; bool restRead; };
  // Blanks and a sign may lead, and reading stops at the first character that is no digit. Larger
  // values wrap: 4294967297 is 2^32 + 1 and gives 1, 70000 - 65536 gives 4464 in a 16-bit slot,
  // and -32769 + 65536 gives 32767. A line without a number gives 0 and clears restRead, because
  // the lines after it are then lost too.
  for (const Case& c : {
           Case{"310", 310, 310, true},
           Case{"-2", -2, -2, true},
           Case{"+17", 17, 17, true},
           Case{"   42", 42, 42, true},
           Case{"42 and more", 42, 42, true},
           Case{"007", 7, 7, true},
           Case{"4294967297", 1, 1, true},     // wraps at 32 bits
           Case{"70000", 70000, 4464, true},   // and the recent slots at 16
           Case{"-32769", -32769, 32767, true},
           Case{"", 0, 0, false},
           Case{"x12", 0, 0, false},
           Case{"-", 0, 0, false},
           Case{"- 5", 0, 0, false},
       }) {
    std::vector<std::string> lines = DefaultLines();
    lines[22 - 1] = c.line;
    Parsed p = Parse(Lines(lines));
    EXPECT_EQ(p.places.CurrentLocation.ListIndex, c.value32) << '"' << c.line << '"';
    // Everything after a line that is not a number reads as missing.
    EXPECT_EQ(p.places.CurrentLocation.CityId, c.restRead ? 5190 : 0) << '"' << c.line << '"';
    EXPECT_EQ(p.places.RecentPlaces[4].CityId, c.restRead ? -2 : 0) << '"' << c.line << '"';

    lines = DefaultLines();
    lines[33 - 1] = c.line;
    p = Parse(Lines(lines));
    EXPECT_EQ(p.places.RecentPlaces[4].ListIndex, c.value16) << '"' << c.line << '"';
    EXPECT_EQ(p.places.RecentPlaces[4].CityId, c.restRead ? -2 : 0) << '"' << c.line << '"';
  }
}

TEST(ReadSettings, AnInvalidNumberEndsTheFileEvenForFlags) {
  std::vector<std::string> lines = DefaultLines();
  lines[23 - 1] = "abc";
  lines[24 - 1] = "1";
  const Parsed p = Parse(Lines(lines));
  EXPECT_EQ(p.places.CurrentLocation.ListIndex, 310);
  EXPECT_EQ(p.places.CurrentLocation.CityId, 0);
  EXPECT_FALSE(p.places.HasUserPlace);
  EXPECT_EQ(p.places.RecentPlaces[0].ListIndex, 0);
}

TEST(ReadSettings, ShortAndEmptyFiles) {
  // An empty file: every line missing.
  Parsed p = Parse("");
  EXPECT_EQ(p.places.CurrentLocation.ZoneText, "");
  EXPECT_EQ(p.places.CurrentLocation.ZoneHours, 0);
  // A missing line is not the same as a default. This flag is on by default but off when its line
  // is missing, and the list index falls to 0, not 310.
  EXPECT_FALSE(p.settings.DayMonthYear);
  EXPECT_FALSE(p.settings.ShowOnThisDayAtStartup);
  EXPECT_EQ(p.settings.Region, Region::World);
  EXPECT_EQ(p.places.CurrentLocation.ListIndex, 0);
  EXPECT_EQ(p.places.CurrentLocation.CityId, 0);

  // Ten lines: the zone and the first five flags are read, the rest is missing.
  std::vector<std::string> lines = DefaultLines();
  lines.resize(10);
  p = Parse(Lines(lines));
  EXPECT_EQ(p.places.CurrentLocation.ZoneText, "+00.0");
  EXPECT_TRUE(p.settings.DayMonthYear);
  EXPECT_TRUE(p.settings.ShowMoonInIcon);
  EXPECT_FALSE(p.settings.ShowChristianFestivals);
  EXPECT_EQ(p.settings.Region, Region::World);
  EXPECT_EQ(p.places.CurrentLocation.CityId, 0);

  // A zone text short of characters is saved with empty lines for them.
  p.places.CurrentLocation.ZoneText = "+1";
  EXPECT_EQ(SettingsFileText(p.settings, p.places).substr(0, 15), "+\r\n1\r\n\r\n\r\n\r\n0\r\n");
}

TEST(ReadSettings, LineEndsOfEveryKind) {
  const std::vector<std::string> lines = DefaultLines();
  std::string lf, cr, mixed, noFinal;
  for (size_t i = 0; i < lines.size(); ++i) {
    lf += lines[i] + "\n";
    cr += lines[i] + "\r";
    // The endings take turns as CR LF, LF and CR. None of the default lines is empty, so a CR is
    // never directly followed by the next line's LF, which would join them into one line end.
    mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  noFinal = Lines(lines);
  // Drops the final CR LF: a last line without a line end still counts.
  noFinal.resize(noFinal.size() - 2);
  const Parsed expected = Parse(Lines(lines));
  for (const std::string& content : {lf, cr, mixed, noFinal}) {
    const Parsed p = Parse(content);
    EXPECT_EQ(p.settings, expected.settings);
    EXPECT_EQ(p.places.CurrentLocation.ZoneText, "+00.0");
    EXPECT_EQ(p.places.CurrentLocation.CityId, 5190);
    EXPECT_EQ(p.places.RecentPlaces[4].CityId, -2);
  }

  // LF CR is two line ends: the empty line between them shifts everything.
  const Parsed shifted = Parse("+\n\r0\r\n");
  EXPECT_EQ(shifted.places.CurrentLocation.ZoneText, "+0");
}

TEST(ReadSettings, GarbageNeverFails) {
  std::string binary;
  // 7919 is odd, so its multiples modulo 256 pass through every byte value, NUL, CR and LF
  // included; 4096 steps go round 16 times.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  const std::string noLineEnds(100000, '1');
  // A megabyte without a line end is still a single line. It pushes the default lines down by one,
  // so the zone text becomes its '9' followed by the first four default characters, "+00.".
  const std::string longLine = std::string(1 << 20, '9') + "\r\n" + Lines(DefaultLines());
  const std::string nuls(64, '\0');
  for (const std::string& content : {binary, noLineEnds, longLine, nuls}) {
    const Parsed p = Parse(content);
    EXPECT_GE(RegionNumber(p.settings.Region), 0);
    EXPECT_LE(RegionNumber(p.settings.Region), 8);
    // With at most one character from each of five lines, the text cannot grow beyond five,
    // however long the lines are.
    EXPECT_LE(p.places.CurrentLocation.ZoneText.size(), 5u);
  }
  // One line of ones: only the zone's first character is read.
  EXPECT_EQ(Parse(noLineEnds).places.CurrentLocation.ZoneText, "1");
  EXPECT_EQ(Parse(longLine).places.CurrentLocation.ZoneText, "9+00.");
}

// A file far larger than a settings file can be is damaged: only its
// beginning is read, as if it ended there. (A sparse file of many gigabytes
// once held the start-up for as long as reading it took.)
TEST(ReadSettings, OnlyTheBeginningOfAHugeFileIsRead) {
  std::vector<std::string> lines = DefaultLines();
  lines[5] = "1";  // 24-hour clock
  const std::string tail = Lines(lines);  // its first line joins the padding
  for (const std::size_t padding : {kSettingsReadLimit - tail.size(), kSettingsReadLimit}) {
    TempDir dir;
    WriteBytes(dir / kSettingsFileName, std::string(padding, '\0') + tail);
    Settings s;
    PlaceState places;
    EXPECT_FALSE(ReadSettings(dir.path(), s, places));
    const bool inside = padding + tail.size() <= kSettingsReadLimit;
    EXPECT_EQ(s.Clock24Hour, inside) << padding;
    EXPECT_EQ(s.Region, inside ? Region::England : Region::World) << padding;
    EXPECT_EQ(places.CurrentLocation.CityId, inside ? 5190 : 0) << padding;
  }
}

// Runs `body` in a child process that a hang cannot keep: true when the
// child ended by itself with status 0 within a generous time.
bool EndsOnItsOwn(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(30);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Saving with the file's own zone lines reads the file first: a named pipe
// at the name is neither waited for nor replaced.
TEST(SaveSettings, ANamedPipeAtTheNameIsNotWaitedFor) {
  TempDir dir;
  const std::string path = dir.File(kSettingsFileName);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  for (const ZoneLines zone : {ZoneLines::AsInFile, ZoneLines::FromState}) {
    EXPECT_TRUE(EndsOnItsOwn(
        [&] { return !SaveSettings(dir.path(), Settings{}, PlaceState{}, zone); }));
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName});
  }
}

TEST(SaveSettings, ReadingBackReproducesEveryValue) {
  TempDir dir;
  Settings s;
  s.Clock24Hour = true;
  s.DayMonthYear = false;
  s.ShowSeconds = true;
  s.HourlyChime = false;
  s.ShowMoonInIcon = false;
  s.AlwaysOnTop = true;
  s.ShowChristianFestivals = false;
  s.ShowNationalEvents = true;
  s.ShowWorldwideEvents = false;
  s.ShowSaints = true;
  s.ShowMoonPhases = false;
  s.ShowWeekNumbers = true;
  s.ApproximatePhases = true;
  s.ShowPosition = false;
  s.UseZoneLaw = true;
  s.Region = Region::Canada;
  s.ShowOnThisDayAtStartup = false;
  PlaceState places;
  places.CurrentLocation.ZoneText = "-05.5";
  places.CurrentLocation.ZoneHours = -5.5;
  places.CurrentLocation.ListIndex = 1234567;
  places.CurrentLocation.CityId = -1;
  places.HasUserPlace = true;
  places.RecentPlaces = {RecentPlace{12, 3390}, RecentPlace{-2, -2}, RecentPlace{548, 7678},
                         RecentPlace{0, -1}, RecentPlace{-32768, 32767}};
  ASSERT_TRUE(SaveSettings(dir.path(), s, places));

  for (const Region region : kAllRegions) {
    s.Region = region;
    ASSERT_TRUE(SaveSettings(dir.path(), s, places));
    Settings read;
    PlaceState readPlaces;
    EXPECT_FALSE(ReadSettings(dir.path(), read, readPlaces));
    EXPECT_EQ(read, s);
    EXPECT_EQ(readPlaces.CurrentLocation.ZoneText, "-05.5");
    EXPECT_EQ(readPlaces.CurrentLocation.ZoneHours, -5.5);
    EXPECT_EQ(readPlaces.CurrentLocation.ListIndex, 1234567);
    EXPECT_EQ(readPlaces.CurrentLocation.CityId, -1);
    EXPECT_TRUE(readPlaces.HasUserPlace);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(readPlaces.RecentPlaces[i].ListIndex, places.RecentPlaces[i].ListIndex);
      EXPECT_EQ(readPlaces.RecentPlaces[i].CityId, places.RecentPlaces[i].CityId);
    }
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName});
}

TEST(SaveSettings, WriteSettingFlagsWritesLinesSixToTwentyOne) {
  Settings s;
  s.Region = Region::World;
  std::string out;
  WriteSettingFlags(out, s);
  // Fourteen flags come first, then the region as its number, 8 for World, and last the On This
  // Day flag. The zone lines before them and the place lines after them are not this function's
  // part.
  EXPECT_EQ(out, "0\r\n1\r\n0\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n8\r\n1\r\n");
}

TEST(SaveSettings, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  WriteBytes(dir.File(kSettingsFileName), kDefaultFile);
  Settings changed;
  changed.Region = Region::Europe;

  // Starts as true, so that the check below passes only if SaveSettings itself returned false.
  bool saved = true;
  {
    // The block confines the full disk to the save; the checks after it use the file system
    // normally.
    testing::FullDisk disk(10);  // fills up after ten bytes
    ASSERT_TRUE(disk.Active());
    saved = SaveSettings(dir.path(), changed, PlaceState{});
  }

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(dir.File(kSettingsFileName)), kDefaultFile);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName});  // no temporary left
}

// Lines 1 to 5 kept as the file has them, whatever they hold and however
// its lines end; from the place state when the file has no five lines.
TEST(SaveSettings, KeepsTheFilesZoneLinesWhenAsked) {
  PlaceState places;
  places.CurrentLocation.ZoneText = "+01.0";
  Settings s;
  s.ShowOnThisDayAtStartup = false;
  std::vector<std::string> fromState = DefaultLines();
  const char* zone[] = {"+", "0", "1", ".", "0"};
  for (int i = 0; i < 5; ++i) fromState[i] = zone[i];
  fromState[20] = "0";
  struct Case {
    const char* name;
    std::string before;  // the file's bytes; absent when empty
    std::vector<std::string> zoneLines;
  };
  const Case cases[] = {
      {"odd lines", "-\r\n1x\r\n\r\n.\r\n5\r\nrest", {"-", "1x", "", ".", "5"}},
      {"bare line ends", "-\n0\r5\r\n.\n5", {"-", "0", "5", ".", "5"}},
      {"a long line cut", std::string(300, 'z') + "\r\n1\r\n2\r\n3\r\n4\r\n",
       {std::string(255, 'z'), "1", "2", "3", "4"}},
      {"four lines only", "-\r\n0\r\n5\r\n.\r\n", {"+", "0", "1", ".", "0"}},
      {"five lines only past the read limit",
       std::string(kSettingsReadLimit, 'z') + "\r\n1\r\n2\r\n3\r\n4\r\n", {"+", "0", "1", ".", "0"}},
      {"no file", "", {"+", "0", "1", ".", "0"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.before.empty()) WriteBytes(dir.File(kSettingsFileName), c.before);
    ASSERT_TRUE(SaveSettings(dir.path(), s, places, ZoneLines::AsInFile)) << c.name;
    std::vector<std::string> expected = fromState;
    for (int i = 0; i < 5; ++i) expected[i] = c.zoneLines[i];
    EXPECT_EQ(ReadBytes(dir.File(kSettingsFileName)), Lines(expected)) << c.name;
  }
}

TEST(SaveSettings, UnwritablePlacesFailQuietly) {
  // The save does not create a missing directory; it just returns false.
  EXPECT_FALSE(SaveSettings("/nonexistent/orbicula-dir", Settings{}, PlaceState{}));
}

// Only a name that does not exist is a first run. Whatever else stands there
// gives the defaults in memory and is left exactly as it was.
TEST(ReadSettings, ANameThatIsNoReadableFileIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  // Opening a pipe for reading normally waits for a writer, and reading /dev/zero never reaches an
  // end. A reader that did not look at the kind of file first could hang on these two.
  const Case cases[] = {
      {"directory", [](const std::string& p) { fs::create_directory(p); }},
      {"dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); }},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.File(kSettingsFileName);
    c.make(path);
    // symlink_status looks at the link itself, so a link replaced by a plain file would be
    // noticed, and the dangling one can be examined at all.
    const fs::file_status before = fs::symlink_status(path);
    Settings s;
    s.Region = Region::NorthernIreland;
    PlaceState places;
    // False although the defaults are in place: nothing was created, so it does not count as a
    // first run.
    EXPECT_FALSE(ReadSettings(dir.path(), s, places)) << c.what;
    EXPECT_EQ(s, Settings{}) << c.what;
    EXPECT_EQ(places.CurrentLocation.CityId, 5190) << c.what;
    EXPECT_EQ(fs::symlink_status(path).type(), before.type()) << c.what;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName}) << c.what;
  }
}

// A settings file the user keeps elsewhere through a link stays linked: the
// target is replaced, in its own directory.
TEST(SaveSettings, ALinkIsWrittenThroughToItsTarget) {
  TempDir dir;
  fs::create_directory(dir / "elsewhere");
  WriteBytes(dir / "elsewhere" / "real.ini", kDefaultFile);
  fs::create_directory(dir / "run");
  // A relative target is resolved from the link's own directory, here run, not from the working
  // directory. A save that resolved it otherwise would write somewhere else.
  fs::create_symlink("../elsewhere/real.ini", dir / "run" / kSettingsFileName);
  Settings changed;
  changed.Region = Region::Europe;
  ASSERT_TRUE(SaveSettings(dir.File("run"), changed, PlaceState{}));
  EXPECT_TRUE(fs::is_symlink(dir / "run" / kSettingsFileName));
  EXPECT_EQ(ReadBytes(dir / "elsewhere" / "real.ini"), SettingsFileText(changed, PlaceState{}));
  // The target's directory must hold no leftover temporary file either.
  EXPECT_EQ(Names(dir / "elsewhere"), std::vector<std::string>{"real.ini"});
}

// A link planted in a shared sticky folder is followed only where the
// kernel would follow it for us: when it is ours or the folder owner's, or
// the folder is not both sticky and world-writable. Otherwise the save fails
// and the target keeps its bytes.
TEST(SaveSettings, ALinkInASharedStickyFolderIsFollowedOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  constexpr uid_t kNobody = 65534;
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link, sticky world-writable", 01777, 0, kNobody, false},
      {"our own link there", 01777, 0, 0, true},
      {"the folder owner's link", 01777, kNobody, kNobody, true},
      {"sticky, not world-writable", 01775, 0, kNobody, true},
      {"world-writable, not sticky", 0777, 0, kNobody, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "private");
    const fs::path target = dir / "private" / "root.conf";
    WriteBytes(target, "root's own\n");
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const fs::path link = shared / kSettingsFileName;
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, 0), 0);

    EXPECT_EQ(SaveSettings(shared.string(), Settings{}, PlaceState{}), c.followed) << c.what;
    EXPECT_EQ(ReadBytes(target) == "root's own\n", !c.followed) << c.what;
    EXPECT_TRUE(fs::is_symlink(link)) << c.what;
    EXPECT_EQ(Names(shared), std::vector<std::string>{kSettingsFileName}) << c.what;
    EXPECT_EQ(Names(dir / "private"), std::vector<std::string>{"root.conf"}) << c.what;
  }
}

// The rule holds at every hop: our own link that leads to another user's
// link in a shared folder is not followed past it.
TEST(SaveSettings, AChainStopsAtALinkTheKernelWouldRefuse) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  TempDir dir;
  fs::create_directory(dir / "private");
  WriteBytes(dir / "private" / "root.conf", "root's own\n");
  fs::create_directory(dir / "shared");
  ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
  fs::create_symlink(dir / "private" / "root.conf", dir / "shared" / "planted");
  ASSERT_EQ(::lchown((dir / "shared" / "planted").c_str(), 65534, 65534), 0);
  fs::create_directory(dir / "run");
  fs::create_symlink(dir / "shared" / "planted", dir / "run" / kSettingsFileName);

  EXPECT_FALSE(SaveSettings((dir / "run").string(), Settings{}, PlaceState{}));
  EXPECT_EQ(ReadBytes(dir / "private" / "root.conf"), "root's own\n");
}

// A file the user made read-only is not replaced; the save reports failure.
TEST(SaveSettings, AReadOnlyFileStaysReadOnly) {
  TempDir dir;
  const std::string path = dir.File(kSettingsFileName);
  WriteBytes(path, kDefaultFile);
  // Renaming a new file over an old one needs write permission on the directory, not on the file.
  // The file's own mode therefore has to be respected separately, or the rename would succeed.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  Settings changed;
  changed.Region = Region::Europe;
  EXPECT_FALSE(SaveSettings(dir.path(), changed, PlaceState{}));
  EXPECT_EQ(ReadBytes(path), kDefaultFile);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName});
}

// A writable file in a directory that takes no new files is rewritten where
// it is; without a file there, the save fails.
TEST(SaveSettings, AReadOnlyDirectoryIsWrittenInPlace) {
  TempDir dir;
  fs::create_directory(dir / "locked");
  const fs::path path = dir / "locked" / kSettingsFileName;
  // Longer than the new text, so a rewrite in place that did not cut the file to its new length
  // would leave the tail behind.
  WriteBytes(path, kDefaultFile + "and a longer tail than the new text");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  // Without write permission on the directory no temporary file can be created or renamed there,
  // which leaves writing into the existing file. The mode is opened up again at the end, since
  // entries cannot be removed from such a directory.
  ASSERT_EQ(::chmod(dir.File("locked").c_str(), 0555), 0);
  Settings changed;
  changed.Region = Region::Europe;
  EXPECT_TRUE(SaveSettings(dir.File("locked"), changed, PlaceState{}));
  EXPECT_EQ(ReadBytes(path), SettingsFileText(changed, PlaceState{}));

  fs::create_directory(dir / "empty");
  ASSERT_EQ(::chmod(dir.File("empty").c_str(), 0555), 0);
  // Here there is no file to write into and none can be created, so no way to save is left.
  EXPECT_FALSE(SaveSettings(dir.File("empty"), changed, PlaceState{}));
  EXPECT_TRUE(Names(dir / "empty").empty());
  ::chmod(dir.File("locked").c_str(), 0755);
  ::chmod(dir.File("empty").c_str(), 0755);
}

// Temporary files that a save killed half-way left behind go with the next
// save; those of a save still running and files of other names stay.
TEST(SaveSettings, StaleTemporariesAreRemoved) {
  TempDir dir;
  // The child exits at once and is waited for, so its process id no longer belongs to a running
  // process.
  const pid_t gone = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  const std::string stale = std::string(kSettingsFileName) + ".tmp" + std::to_string(gone) + "-0-0";
  // The parent of the test process is still running, so a temporary file with its id counts as one
  // in use.
  const std::string running =
      std::string(kSettingsFileName) + ".tmp" + std::to_string(::getppid()) + "-3-0";
  for (const std::string& name : {stale, running, std::string("orbicula.ini.tmp-notes")})
    WriteBytes(dir / name, "half a file");
  ASSERT_TRUE(SaveSettings(dir.path(), Settings{}, PlaceState{}));
  // The notes file shares the prefix but has no process id after ".tmp", so it stays. It comes
  // before the running one because '-' sorts before the digits.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{kSettingsFileName,
                                                     "orbicula.ini.tmp-notes", running}));
}

TEST(ZoneHoursFromText, ShortTexts) {
  EXPECT_EQ(ZoneHoursFromText(""), 0);
  EXPECT_EQ(ZoneHoursFromText("-"), 0);
  // The digit's place counts, not the length of the text: a lone 1 stands in the tens place and
  // gives ten hours.
  EXPECT_EQ(ZoneHoursFromText("-1"), -10);
  EXPECT_EQ(ZoneHoursFromText("+09.5"), 9.5);
  EXPECT_EQ(ZoneHoursFromText("-12.0"), -12);
}

}  // namespace
}  // namespace orbicula
