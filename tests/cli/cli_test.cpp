// orbicula-cli end to end: the built binary run in a fresh directory, its
// output compared with known dates and times and with what the same modules
// compute in this process.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "calendar/events_list.h"
#include "places/location.h"
#include "places/zone_file.h"
#include "platform/cp1252.h"
#include "reports/events_report.h"
#include "reports/report_writers.h"
#include "tests/support/astro_fixture.h"
#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A closing newline adds no empty line and an empty text gives no lines, so a size of 1 for an
// error text means exactly one line was written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Result {
  // Stays -1 when the program did not exit by itself, for instance when a signal ended it, so it
  // matches none of the statuses the tests expect.
  int Status = -1;
  // Out holds standard output after the place line, which Place holds.
  std::string Place, Out, Err;
  std::vector<std::string> OutLines() const { return Lines(Out); }
};

// Runs `program` with `args` in `directory`, standard output and error
// caught in files beside it; standard output goes to `output` instead when
// that is given (and is not read back).
Result RunCli(const fs::path& directory, const std::vector<std::string>& args,
           const std::string& program = ORBICULA_CLI, rlim_t addressSpace = 0,
           const std::string& output = "") {
  // The captured output has a directory of its own, so tests that list the entries of the working
  // directory see only what the program put there.
  TempDir capture;
  const std::string out = output.empty() ? std::string(capture / "out") : output;
  const std::string err = capture / "err";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The steps up to execv happen in the child only, so the test's own directory and memory limit
    // are untouched. A failed preparation exits with 126 and a failed execv with 127, both
    // distinct from the program's own 0, 1 and 2.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    // Zero means no limit. The limit is set before execv and stays in force for the program that
    // replaces the child.
    const rlimit limit{addressSpace, addressSpace};
    if (addressSpace != 0 && ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
    // execv wants the program's name first and a null pointer last. It takes pointers to non-const
    // characters, hence the casts.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  Result r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (output.empty()) r.Out = ReadBytes(out);
  r.Err = ReadBytes(err);
  // The place line is cut off so that tests can count and compare the remaining lines from 0.
  // Output without that line, such as JSON or a report, stays whole and leaves Place empty.
  if (r.Out.rfind("Place: ", 0) == 0) {
    const std::size_t end = r.Out.find('\n');
    r.Place = r.Out.substr(0, end);
    // When the place line has no newline after it, the whole output is erased, since it was
    // nothing but that line.
    r.Out.erase(0, end == std::string::npos ? end : end + 1);
  }
  return r;
}

// orbicula.ini as SaveSettings writes it.
std::string SettingsFile(const Settings& s, const PlaceState& p = {}) {
  return SettingsFileText(s, p);
}

constexpr const char* kDegree = "\xC2\xB0";  // the degree sign in UTF-8

// The same modules in this process.
class Cli : public testing::LibraryTest {
 protected:
  // A home of its own, so the user's real documents folder never counts.
  void SetUp() override {
    // The variables are set in the test's own process and reach the program because a forked child
    // inherits them. XDG_CONFIG_HOME is removed because it would lead the search for the documents
    // folder out of this home.
    testing::LibraryTest::SetUp();
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
  }
  // The program runs in dir and takes home as the user's home. Keeping them apart lets a test tell
  // settings in the current directory from those in the documents folder.
  TempDir dir, home;
};

Location LondonPlace() {
  PlaceState p;  // the default place is London
  EXPECT_EQ(LoadCurrentLocation(p), LoadResult::Loaded);
  return p.CurrentLocation;
}

TEST_F(Cli, PressedDayOfTheExample) {
  // A fixed --today keeps the result independent of the real date; from 26 March to 5 April it is
  // the 10 days shown in brackets.
  const Result r = RunCli(dir.path(), {"day", "1995-04-05", "--today", "1995-03-26", "--city", "London"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const std::vector<std::string> lines = r.OutLines();
  ASSERT_EQ(lines.size(), 3u) << r.Out;
  EXPECT_EQ(lines[0], "Wed, 5 Apr, 1995, Week: 14, Day: 95-270 (10)");

  Settings s;
  const Location london = LondonPlace();
  // The expected event and sun lines are computed in this process with the same settings and
  // place, so they follow the library's results instead of being copied here.
  DaySun sun;
  ASSERT_TRUE(ComputeDaySun(5, 4, 1995, Region::England, london, sun, Library()));
  EXPECT_EQ(lines[1],
            PressedDayEventsText(5, 4, 1995, ComputeDayEvent(5, 4, 1995, s, 0, Library()), s));
  EXPECT_EQ(lines[1], "Income Tax Year Ends (United Kingdom)");
  EXPECT_EQ(lines[2], PressedDaySunLine(sun, s));

  const Result earlier = RunCli(dir.path(), {"day", "1995-03-23", "--today", "1995-03-26", "--mdy"});
  ASSERT_EQ(earlier.Status, 0) << earlier.Err;
  // A day before today has a negative distance: 23 - 26 = -3. The --mdy option puts the month
  // before the day.
  EXPECT_EQ(earlier.OutLines().at(0), "Thu, Mar 23, 1995, Week: 12, Day: 82-283 (-3)");
}

TEST_F(Cli, TodayWithTheClock) {
  const Result r = RunCli(dir.path(), {"today", "--today", "1995-03-26T14:05"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::string> lines = r.OutLines();
  ASSERT_EQ(lines.size(), 3u) << r.Out;
  EXPECT_EQ(lines[0], "Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280");
  EXPECT_EQ(lines[1], "British Summer Time Begins (1:00 am)");
  Settings s;
  const Location london = LondonPlace();
  DaySun sun;
  ASSERT_TRUE(ComputeDaySun(26, 3, 1995, Region::England, london, sun, Library()));
  // The panel text is in Windows-1252, where the degree sign is the single byte 0xB0. Its UTF-8
  // form also ends in 0xB0, so the loop below has to step over both bytes after each replacement;
  // otherwise it would find the new byte again and never end.
  std::string expected = TodaySunLine(TodaySunOf(sun), london, s);
  // Windows-1252 degree signs come out as UTF-8.
  for (std::size_t at = 0; (at = expected.find('\xB0', at)) != std::string::npos; at += 2)
    expected.replace(at, 1, kDegree);
  EXPECT_EQ(lines[2], expected);
  // Ten bytes, not characters: three before the degree sign, two for it and five after it.
  EXPECT_EQ(lines[2].substr(0, 10), std::string("[51") + kDegree + "30'N]");

  // A date alone stands for its midnight; the events band may be empty.
  const Result midnight =
      RunCli(dir.path(), {"today", "--today=1995-03-27", "--clock", "24", "--events", "none"});
  ASSERT_EQ(midnight.Status, 0) << midnight.Err;
  // The two characters from the first newline on are compared as well: the second newline shows
  // that the events line is there but empty.
  EXPECT_EQ(midnight.Out.substr(0, midnight.Out.find('\n') + 2),
            "Mon, 27 Mar, 1995, 00:00, Week: 13, Day: 86-279\n\n");
}

TEST_F(Cli, SettingsFileAppliesAndOptionsOverrideIt) {
  Settings s;
  // Each value differs from the default, so a setting that was not read would show in the lines
  // below.
  s.Clock24Hour = true;
  s.DayMonthYear = false;
  s.ShowPosition = false;
  s.Region = Region::UnitedStates;
  PlaceState p;
  p.CurrentLocation.CityId = 3870;  // New York
  p.CurrentLocation.ListIndex = 365;
  const std::string ini = SettingsFile(s, p);
  WriteBytes(dir / kSettingsFileName, ini);
  // The time is kept besides the contents, because a program that wrote the same bytes back would
  // pass a comparison of contents alone.
  const auto written = fs::last_write_time(dir / kSettingsFileName);

  Result r = RunCli(dir.path(), {"day", "1995-10-29", "--today", "1995-10-22"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::vector<std::string> lines = r.OutLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Sun, Oct 29, 1995, Week: 43, Day: 302-63 (7)");
  EXPECT_EQ(lines[1], "Daylight Saving Time Ends (2:00 am)");
  // With the position hidden the line starts with the word itself. With --position in the next run
  // the same kind of line starts with a blank.
  EXPECT_EQ(lines[2].substr(0, 9), "Sunrise: ");

  // The options undo the settings one by one. No region is given, so the city brings its own, and
  // the event is the British one instead of that of the U.S.A.
  r = RunCli(dir.path(), {"day", "1995-10-22", "--today", "1995-10-22", "--dmy", "--clock", "12",
                       "--city", "london", "--position"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  lines = r.OutLines();
  EXPECT_EQ(lines.at(0), "Sun, 22 Oct, 1995, Week: 42, Day: 295-70 (0)");
  EXPECT_EQ(lines.at(1), "British Summer Time Ends (1:00 am)");  // London's region
  EXPECT_EQ(lines.at(2).substr(0, 10), " Sunrise: ");

  // An explicit --region outranks the region that comes with --city, so the end of British Summer
  // Time disappears and the day's saint is shown.
  r = RunCli(dir.path(), {"day", "1995-10-22", "--today", "1995-10-22", "--city", "london",
                       "--region", "usa"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.OutLines().at(1), "St. Abercius");  // no festival in the U.S.A. that day

  EXPECT_EQ(ReadBytes(dir / kSettingsFileName), ini);
  EXPECT_EQ(fs::last_write_time(dir / kSettingsFileName), written);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{kSettingsFileName});
}

TEST_F(Cli, NeverCreatesTheSettingsOrTheZoneFile) {
  // The results are not looked at: a listing, help and a wrong command are all run only to see
  // that none of them leaves a file behind.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"today"}, {"phases"}, {"events"}, {"cities", "x"},
                                             {"day", "2000-02-29"}, {"--help"}, {"nonsense"}})
    RunCli(dir.path(), args);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(Cli, UserDefinedPlace) {
  Settings s;
  s.Region = Region::Europe;
  PlaceState p;
  // The settings say that the current place is the one in the zone file, so without that file the
  // command is valid but cannot be carried out: status 1, no output and one line naming the file.
  p.CurrentLocation.CityId = kUserPlaceCityId;
  p.HasUserPlace = true;
  WriteBytes(dir / kSettingsFileName, SettingsFile(s, p));
  Result r = RunCli(dir.path(), {"today", "--today", "1995-06-21T00:00"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Lines(r.Err).size(), 1u) << r.Err;
  EXPECT_NE(r.Err.find("ORBICULA.ZON"), std::string::npos) << r.Err;

  // The lines hold the name, the degrees and minutes of latitude and longitude, the zone and the
  // two hemisphere letters, with two more numbers at the end. The name is in Windows-1252, hence
  // the single byte 0xF8.
  const std::string zone = "Troms\xF8, Norway\r\n69\r\n39\r\n18\r\n57\r\n+01.0\r\nN\r\nE\r\n500\r\n6\r\n";
  WriteBytes(dir / kZoneFileName, zone);
  r = RunCli(dir.path(), {"today", "--today", "1995-06-21T00:00"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // At almost 70 degrees north the midsummer sun does not set, so a sentence takes the place of
  // the two times, still between the coordinates. The December day further down gives the opposite
  // sentence, without coordinates because it is a day line.
  EXPECT_EQ(r.OutLines().at(2), std::string("[69") + kDegree +
                                    "39'N] Sun constantly above the horizon! [018" + kDegree +
                                    "57'E]");
  // A table city needs no zone file, whatever the settings say.
  fs::remove(dir / kZoneFileName);
  // The settings still name the user-defined place and its file is gone, so success shows that
  // --city-id is applied before the zone file is needed.
  r = RunCli(dir.path(), {"today", "--city-id", "5190", "--today", "1995-06-21"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  WriteBytes(dir / kZoneFileName, zone);
  r = RunCli(dir.path(), {"day", "1995-12-21", "--city-id", "-1", "--today", "1995-06-21"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.OutLines().at(2), "Sun constantly below the horizon!");
  EXPECT_EQ(ReadBytes(dir / kZoneFileName), zone);
}

TEST_F(Cli, MoonPhasesOfAMonthAndTheNext) {
  const Result r = RunCli(dir.path(), {"phases", "1995-07", "--city", "London"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The list starts with a heading, goes through the month and ends with the first phase of the
  // following month, here 4 August.
  EXPECT_EQ(r.OutLines(), (std::vector<std::string>{
                              "Moon Phases: 1995 (+00.0)",
                              "First Quarter:  Wed  05  Jul  at  09:02 pm",
                              "Full Moon:  Wed  12  Jul  at  11:48 am",
                              "Last Quarter:  Wed  19  Jul  at  12:09 pm",
                              "New Moon:  Thu  27  Jul  at  04:12 pm",
                              "First Quarter:  Fri  04  Aug  at  04:16 am",
                          }));
  const Result january = RunCli(dir.path(), {"phases", "2000-01", "--region", "world", "--clock", "24"});
  ASSERT_EQ(january.Status, 0) << january.Err;
  EXPECT_EQ(january.OutLines().at(1), "New Moon:  Thu  06  Jan  at  18:13");
  EXPECT_EQ(january.OutLines().back(), "New Moon:  Sat  05  Feb  at  13:03");
  const Result december = RunCli(dir.path(), {"phases", "1999-12", "--region", "8"});
  ASSERT_EQ(december.Status, 0) << december.Err;
  // December's list runs on into the new year and ends with the phase that begins January's list
  // above: 18:13 on one clock and 06:13 pm on the other.
  EXPECT_EQ(december.OutLines().back(), "New Moon:  Thu  06  Jan  at  06:13 pm");
}

TEST_F(Cli, BothLibraryBuildsGiveTheSameTexts) {
  // The cases reach near both ends of the years allowed, 1753 to 2153, and use both --approximate
  // and --full, so the two builds are compared beyond everyday dates.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"phases", "2144-05", "--full"}, {"phases", "1753-01", "--approximate"},
           {"day", "2153-12-31", "--city", "Anchorage"}, {"events", "1996"}}) {
    std::vector<std::string> hardware = args, software = args;
    // Both runs get the same --today, so nothing that depends on the current date can differ
    // between them.
    hardware.insert(hardware.end(), {"--today", "2000-01-01", "--library", "87"});
    software.insert(software.end(), {"--today", "2000-01-01", "--library", "sw"});
    const Result h = RunCli(dir.path(), hardware), s = RunCli(dir.path(), software);
    ASSERT_EQ(h.Status, 0) << h.Err;
    EXPECT_EQ(h.Out, s.Out) << args[0] << " " << args[1];
  }
}

TEST_F(Cli, EventsAreTheLinesOfTheEventsFile) {
  for (bool indent : {true, false}) {
    const Result r = RunCli(dir.path(), {"events", "1995", "--city", "Glasgow",
                                      indent ? "--indent" : "--no-indent"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    TempDir reference;
    const EventList list =
        BuildEventList(1995, Region::Scotland, JanuaryFirstWeekday(1995), 0, Library());
    ASSERT_TRUE(WriteEventsFile(list, indent, reference.path().string()).Ok);
    std::string file = ReadBytes(reference / kEventsFileName);
    // The file has CR LF line ends and the terminal output LF. Each pass turns one pair into a
    // single newline, and the loop ends when no pair is left.
    for (std::size_t at; (at = file.find("\r\n")) != std::string::npos;) file.replace(at, 2, "\n");
    EXPECT_EQ(r.Out, file);
    EXPECT_NE(r.Out.find("Events (Scotland): 1995"), std::string::npos);
  }
}

// The writers run in this process for the same choices.
void WriteOwnReports(const fs::path& directory, const Settings& s, const PlaceState& chosen,
                     bool indent, int32_t year, int32_t month) {
  PlaceState places = chosen;
  // The caller gives little more than a CityId, or nothing for London; loading fills in the
  // coordinates and the zone that the report settings and the event list need.
  ASSERT_EQ(LoadCurrentLocation(places), LoadResult::Loaded);
  RunState state;
  state.IndentReports = indent;
  std::optional<ReportSettings> settings = ReportSettingsOf(s, state, places, year, month);
  ASSERT_TRUE(settings);
  // The directory is set after the settings are built, so the reference files go to the caller's
  // folder and not over the ones the program wrote.
  settings->Directory = directory.string();
  ReportRunState run;
  ASSERT_TRUE(WriteCalendarReport(nullptr, *settings, run).Ok);
  AstroLibrary& library = testing::RealLibrary();
  ASSERT_TRUE(WriteMoonReport(nullptr, *settings, run, library).Ok);
  ASSERT_TRUE(WriteSunriseReport(nullptr, *settings, run, library).Ok);
  const EventList events = BuildEventList(year, s.Region, JanuaryFirstWeekday(year),
                                          places.CurrentLocation.ZoneHours, library);
  ASSERT_TRUE(WriteEventsFile(events, indent, directory.string()).Ok);
}

const std::vector<std::string> kReportFiles = {"CALENDAR.TXT", "EVENTS.TXT", "MOON.TXT",
                                               "SUNRISE.TXT"};

TEST_F(Cli, ReportsAreTheWritersOwnFiles) {
  // Today lies in another year and month than the options, so taking the wrong one would change
  // the reports.
  const Result r = RunCli(dir.path(), {"reports", "--year", "1995", "--month", "3", "--city", "London",
                                       "--today", "2001-07-01"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.OutLines(), (std::vector<std::string>{"Generating Orbicula reports...",
                                                    dir.path().string(), "CALENDAR.TXT",
                                                    "MOON.TXT", "SUNRISE.TXT", "EVENTS.TXT"}));
  EXPECT_EQ(dir.Entries(), kReportFiles);
  TempDir reference;
  WriteOwnReports(reference.path(), Settings{}, PlaceState{}, true, 1995, 3);
  for (const std::string& name : kReportFiles)
    EXPECT_EQ(ReadBytes(dir / name), ReadBytes(reference / name)) << name;
}

TEST_F(Cli, ReportsFollowTheSettingsAndOptions) {
  Settings s;
  s.Clock24Hour = true;
  s.Region = Region::UnitedStates;
  PlaceState p;
  p.CurrentLocation.CityId = 3870;  // New York
  const std::string ini = SettingsFile(s, p);
  WriteBytes(dir / kSettingsFileName, ini);
  // The folder has to exist beforehand, since the program does not create it; the test of reports
  // that cannot be written expects an error for a missing one.
  fs::create_directory(dir / "out");

  // No --year or --month: today's; DIR relative to the current directory.
  const Result r = RunCli(dir.path(), {"reports", "--dir", "out", "--no-indent", "--mdy",
                                       "--today", "2153-12-09T10:00"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.OutLines().at(1), (dir / "out").string());
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{kSettingsFileName, "out"}));
  EXPECT_EQ(ReadBytes(dir / kSettingsFileName), ini);

  // The settings file was written with the day first. The change is made only now, to match what
  // --mdy does in the program while the file keeps its old value.
  s.DayMonthYear = false;
  TempDir reference;
  WriteOwnReports(reference.path(), s, p, false, 2153, 12);
  for (const std::string& name : kReportFiles)
    EXPECT_EQ(ReadBytes(dir / "out" / name), ReadBytes(reference / name)) << name;
}

TEST_F(Cli, ReportsThatCannotBeWritten) {
  // A missing folder is reported with the command that would create it, and nothing is created in
  // its place.
  Result r = RunCli(dir.path(), {"reports", "--dir", "missing"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(Lines(r.Err).size(), 1u) << r.Err;
  EXPECT_NE(r.Err.find("mkdir -p missing"), std::string::npos) << r.Err;
  EXPECT_TRUE(dir.Entries().empty());
  WriteBytes(dir / "plain", "");
  r = RunCli(dir.path(), {"reports", "--dir", "plain"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "orbicula-cli: plain is not a directory; --dir names the folder the reports go into\n");
  fs::remove(dir / "plain");

  // A directory under the report's name cannot be opened as a file. The calendar report comes
  // before the moon report and remains, while the sunrise and events reports after it are not
  // begun.
  fs::create_directory(dir / "MOON.TXT");  // the moon report cannot be created
  r = RunCli(dir.path(), {"reports"});
  EXPECT_EQ(r.Status, 1);
  ASSERT_EQ(Lines(r.Err).size(), 1u) << r.Err;
  EXPECT_EQ(r.Err.rfind("orbicula-cli: Disk error: ", 0), 0u) << r.Err;
  EXPECT_NE(r.Err.find("MOON.TXT"), std::string::npos) << r.Err;
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"CALENDAR.TXT", "MOON.TXT"}));
}

TEST_F(Cli, Cities) {
  Result r = RunCli(dir.path(), {"cities", "LONDON"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::vector<std::string> lines = r.OutLines();
  ASSERT_EQ(lines.size(), 2u) << r.Out;
  // A line gives the position in the list, the CityId, the name, the coordinates, the zone and the
  // region. The search text was in capitals, so case does not count, and it also matches inside a
  // longer name.
  EXPECT_EQ(lines[0], std::string("310  5190  London, England              [51") + kDegree +
                          "30'N]  [000" + kDegree + "07'W]  +00.0  England");
  EXPECT_EQ(lines[1].substr(0, 40), "311  7302  Londonderry, N.Ireland       ");

  r = RunCli(dir.path(), {"cities"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  lines = r.OutLines();
  // Without a search text the whole table is listed, one line for each city and no heading.
  ASSERT_EQ(lines.size(), 549u);
  EXPECT_EQ(lines[0].substr(0, 19), "  0  6942  Aberdeen");
  // Names are shown in UTF-8 and found without their accents.
  r = RunCli(dir.path(), {"cities", "cadiz"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The literal is split because the d after the escape is a hexadecimal digit and would be taken
  // into it.
  EXPECT_NE(r.Out.find("C\xC3\xA1" "diz, Spain"), std::string::npos) << r.Out;
  r = RunCli(dir.path(), {"cities", "D\xC3\xBC" "SS"});
  EXPECT_NE(r.Out.find("D\xC3\xBC" "sseldorf, Germany"), std::string::npos) << r.Out;
  r = RunCli(dir.path(), {"cities", "Nowhere"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(Lines(r.Err).size(), 1u);
}

TEST_F(Cli, ErrorsAndTheirExitStatus) {
  // Status 2 stands for a command line that is wrong in itself, such as an unknown option or a
  // date outside the years. Status 1 stands for a proper command that cannot be carried out, such
  // as a search that finds no city.
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"almanac"}, 2},
      {{"today", "--colour"}, 2},
      {{"today", "-v"}, 2},
      {{"today", "--clock"}, 2},
      {{"today", "--clock", "13"}, 2},
      {{"today", "--region", "mars"}, 2},
      {{"today", "--events", "christian,easter"}, 2},
      {{"today", "--library", "386"}, 2},
      {{"today", "--today", "1752-12-31"}, 2},
      {{"today", "--today", "1995-03-26T25:00"}, 2},
      {{"day"}, 2},
      {{"day", "1995-02-29"}, 2},
      {{"day", "2154-01-01"}, 2},
      {{"day", "1752-12-31"}, 2},
      {{"phases", "1995-7-1"}, 2},
      {{"events", "1752"}, 2},
      {{"today", "--city", "Qxzqxz"}, 2},  // not near any name either
      {{"today", "--city", ""}, 2},
      {{"today", "--city-id", "3295"}, 2},
      {{"today", "--year", "1995"}, 2},
      {{"reports", "--month", "13"}, 2},
      {{"reports", "--year", "2154"}, 2},
      {{"today", "tomorrow"}, 2},
      {{"today", "--city-id", "-1"}, 1},  // no ORBICULA.ZON here
      {{"cities", "Atlantis"}, 1},
      // The forms are YYYY-MM-DD and YYYY-MM, digit for digit.
      {{"day", "1995-1-1"}, 2},
      {{"day", "1995-01-1"}, 2},
      {{"phases", "1995-1"}, 2},
      {{"today", "--today", "1995-6-21"}, 2},
      // A number too large for any CityId is no table city, not a non-number.
      {{"today", "--city-id", "2147483647"}, 2},
      {{"today", "--city-id", "99999999999"}, 2},
      // Malformed UTF-8 is a wrong command line wherever it stands.
      {{"cities", "K\xF6ln"}, 2},
      {{"today", "--city", "K\xF6ln"}, 2},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(dir.path(), c.args);
    // The arguments are joined only to name the case in a failure message.
    std::string joined;
    for (const std::string& a : c.args) joined += " " + a;
    EXPECT_EQ(r.Status, c.status) << joined << ": " << r.Err;
    EXPECT_EQ(r.Out, "") << joined;
    // A failed command keeps standard output empty and writes a single line that begins with the
    // program's name, so a script can rely on either.
    EXPECT_EQ(Lines(r.Err).size(), 1u) << joined << ": " << r.Err;
    EXPECT_EQ(r.Err.rfind("orbicula-cli: ", 0), 0u) << joined << ": " << r.Err;
  }
  EXPECT_EQ(RunCli(dir.path(), {"today", "--city-id", "2147483647"}).Err.rfind(
                "orbicula-cli: no table city has CityId 2147483647 ", 0),
            0u);
  // The byte 0xF6 alone is not UTF-8, so the message shows the replacement character U+FFFD in its
  // place and stays valid UTF-8 itself.
  EXPECT_EQ(RunCli(dir.path(), {"cities", "K\xF6ln"}).Err,
            "orbicula-cli: \"K\xEF\xBF\xBDln\" is not UTF-8 text\n");
}

TEST_F(Cli, ALibraryThatDoesNotLoad) {
  // A copy of the program without the library files beside it.
  const fs::path lonely = dir / "orbicula-cli";
  // The library is looked for beside the program, so the copy alone finds neither build, and the
  // message has to name the file of the build that was asked for.
  fs::copy_file(ORBICULA_CLI, lonely);
  for (const char* build : {"87", "sw"}) {
    const Result r = RunCli(dir.path(), {"today", "--library", build}, lonely.string());
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(Lines(r.Err).size(), 1u) << r.Err;
    EXPECT_NE(r.Err.find(build[0] == '8' ? "ASTRO87.so" : "ASTROSW.so"), std::string::npos) << r.Err;
  }
  // Listing cities needs no library.
  EXPECT_EQ(RunCli(dir.path(), {"cities", "York"}, lonely.string()).Status, 0);
}

TEST_F(Cli, HelpListsEveryCommandAndOption) {
  const Result r = RunCli(dir.path(), {"--help"});
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "");
  // Only the presence of each word is tested, so the layout and wording of the help can change
  // freely. A new option has to be added here to be covered.
  for (const char* word :
       {"today", "day DATE", "phases [YYYY-MM]", "events [YYYY]", "reports", "--year",
        "--month", "--dir", "cities [TEXT]", "--city TEXT", "--city-id", "--region", "england",
        "nireland", "--clock 12|24", "--dmy", "--mdy", "--approximate", "--full", "--indent",
        "--no-indent", "--events LIST", "christian", "national", "worldwide", "saints", "none",
        "--position", "--no-position", "--today YYYY-MM-DD[THH:MM]", "--library 87|sw",
        "help", "tomorrow", "--lat", "--lon", "--zone", "--settings-dir DIR", "--version"})
    EXPECT_NE(r.Out.find(word), std::string::npos) << word;
  EXPECT_EQ(RunCli(dir.path(), {"day", "--help"}).Status, 0);
}

// ----- Everyday use -----

TEST_F(Cli, UsageVersionAndHelpCommand) {
  // No command at all is a wrong command line, so the usage goes to standard error with status 2.
  // The same text asked for with help goes to standard output with status 0.
  const Result bare = RunCli(dir.path(), {});
  EXPECT_EQ(bare.Status, 2);
  EXPECT_EQ(bare.Out, "");
  EXPECT_EQ(bare.Err.rfind("Usage: orbicula-cli COMMAND", 0), 0u) << bare.Err;
  const Result help = RunCli(dir.path(), {"help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, bare.Err);
  EXPECT_EQ(help.Out, RunCli(dir.path(), {"--help"}).Out);
  const Result version = RunCli(dir.path(), {"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, std::string("orbicula-cli ") + ORBICULA_VERSION + "\n");
}

// New York in orbicula.ini with a 24-hour clock.
std::string NewYorkSettings() {
  Settings s;
  s.Clock24Hour = true;
  s.Region = Region::UnitedStates;
  PlaceState p;
  p.CurrentLocation.CityId = 3870;
  p.CurrentLocation.ListIndex = 365;
  return SettingsFile(s, p);
}

TEST_F(Cli, ThePlaceComesFromTheUserFolderUnlessTheCurrentDirectoryHasOne) {
  // The arguments stay the same through the test, so the place line alone tells which folder's
  // settings were read.
  const std::vector<std::string> args = {"day", "1995-06-21", "--today", "1995-06-15"};
  const std::string london = std::string("Place: London, England (51") + kDegree + "30'N, 000" +
                             kDegree + "07'W, +00.0, England)";
  const std::string newYork = std::string("Place: New York, N.Y. - USA (40") + kDegree +
                              "45'N, 073" + kDegree + "59'W, -05.0, U.S.A.)";
  EXPECT_EQ(RunCli(dir.path(), args).Place, london);

  // The desktop entry's folder: Orbicula in ~/Documents.
  const fs::path folder = home / "Documents" / "Orbicula";
  fs::create_directories(folder);
  WriteBytes(folder / kSettingsFileName, NewYorkSettings());
  Result r = RunCli(dir.path(), args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Place, newYork);
  EXPECT_NE(r.Out.find("Sunrise: 05:25"), std::string::npos) << r.Out;  // its 24-hour clock

  // A documents folder of the user's choice.
  const fs::path papers = home / "Papers" / "Orbicula";
  fs::create_directories(papers);
  fs::create_directories(home / ".config");
  WriteBytes(home / ".config" / "user-dirs.dirs",
             "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  // The documents folder is now Papers, so the New York settings still lying in Documents no
  // longer count. Papers holds no settings yet, and the default place, London, comes back.
  EXPECT_EQ(RunCli(dir.path(), args).Place, london);  // nothing there yet
  WriteBytes(papers / kZoneFileName,
             "Home\r\n40\r\n45\r\n073\r\n59\r\n-05.0\r\nN\r\nW\r\n0\r\n5\r\n");
  Settings s;
  PlaceState p;
  p.CurrentLocation.CityId = kUserPlaceCityId;
  p.HasUserPlace = true;
  WriteBytes(papers / kSettingsFileName, SettingsFile(s, p));
  r = RunCli(dir.path(), args);
  // The coordinates and zone come from the zone file, the region from the settings beside it,
  // which keep the default: hence England with a place in America.
  EXPECT_EQ(r.Place, std::string("Place: Home (40") + kDegree + "45'N, 073" + kDegree +
                         "59'W, -05.0, England)");

  // The current directory's files win; --settings-dir names another folder.
  Settings here;
  PlaceState edinburgh;
  edinburgh.CurrentLocation.CityId = 7054;
  WriteBytes(dir / kSettingsFileName, SettingsFile(here, edinburgh));
  EXPECT_EQ(RunCli(dir.path(), args).Place.substr(0, 27), "Place: Edinburgh, Scotland ");
  // The Edinburgh settings are still in the current directory, so New York shows that
  // --settings-dir comes before it.
  std::vector<std::string> elsewhere = args;
  elsewhere.insert(elsewhere.end(), {"--settings-dir", folder.string()});
  EXPECT_EQ(RunCli(dir.path(), elsewhere).Place, newYork);
  const Result missing = RunCli(dir.path(), {"today", "--settings-dir", (dir / "none").string()});
  // A folder named on the command line must exist: a missing one is a wrong command line, not a
  // reason to fall back on the defaults.
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Err.find("--settings-dir"), std::string::npos);

  // Nothing was written anywhere.
  EXPECT_EQ(ReadBytes(folder / kSettingsFileName), NewYorkSettings());
  // The settings file put there above is the one entry, so the program has added nothing beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Cli, CityNamesExactAmbiguousAndNear) {
  const std::vector<std::string> day = {"day", "1995-06-21", "--today", "1995-06-15", "--city"};
  // The common arguments end with --city, so the name added here becomes its value.
  auto with = [&](const std::string& city) {
    std::vector<std::string> args = day;
    args.push_back(city);
    return RunCli(dir.path(), args);
  };
  // The whole name before the comma wins over Londonderry.
  EXPECT_EQ(with("london").Place.substr(0, 23), "Place: London, England ");
  EXPECT_EQ(with("Birmingham, Ala").Place.substr(0, 29), "Place: Birmingham, Ala - USA ");
  EXPECT_EQ(with("DUSSELDORF").Place.substr(0, 27), "Place: D\xC3\xBCsseldorf, Germany");

  // Two cities have exactly this name before the comma, so neither wins. Each is listed with its
  // CityId, which can be used to choose; adding Ala as above also settles it.
  Result r = with("Birmingham");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Lines(r.Err),
            (std::vector<std::string>{
                "orbicula-cli: \"Birmingham\" names 2 cities; give more of the name or --city-id:",
                "  3430  Birmingham, Ala - USA", "  4390  Birmingham, England"}));
  // The start of a name is enough only when one city has it. Here London and Londonderry both fit
  // and neither is a whole match, so both are offered.
  r = with("Lond");
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("Londonderry, N.Ireland"), std::string::npos) << r.Err;

  // Two letters are exchanged, so no name starts with this text. The status stays 2, but the
  // closest names follow, the intended one first.
  r = with("Edinbrugh");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(Lines(r.Err).at(0),
            "orbicula-cli: no city name starts with \"Edinbrugh\" (orbicula-cli cities lists them)");
  EXPECT_EQ(Lines(r.Err).at(1), "Nearest names:");
  EXPECT_EQ(Lines(r.Err).at(2), "  7054  Edinburgh, Scotland");
}

TEST_F(Cli, APlaceOfOnesOwnIsTheZoneFilesPlace) {
  // Reykjavic's coordinates as a zone file and as options.
  WriteBytes(dir / kZoneFileName, "Ice\r\n64\r\n6\r\n21\r\n54\r\n+00.0\r\nN\r\nW\r\n0\r\n8\r\n");
  for (const char* date : {"1995-06-21", "1995-12-21", "2030-03-31"}) {
    const Result file =
        RunCli(dir.path(), {"day", date, "--today", "1995-06-15", "--city-id", "-1", "--clock", "24"});
    ASSERT_EQ(file.Status, 0) << file.Err;
    // The three pairs are one place: 6 minutes are 0.1 of a degree and 54 minutes are 0.9. West
    // may be a W, a w or a minus sign, and the value may follow a blank or an equals sign.
    for (std::vector<std::string> own :
         {std::vector<std::string>{"--lat", "64:06N", "--lon", "21:54W"},
          std::vector<std::string>{"--lat", "64.1", "--lon", "-21.9"},
          std::vector<std::string>{"--lat=64.1n", "--lon", "21.9w"}}) {
      std::vector<std::string> args = {"day", date, "--today", "1995-06-15", "--clock", "24",
                                       "--region", "world", "--zone", "+00.0"};
      args.insert(args.end(), own.begin(), own.end());
      const Result options = RunCli(dir.path(), args);
      ASSERT_EQ(options.Status, 0) << options.Err;
      // The output must equal that of the zone file to the last character. Only the place line
      // differs, because options give no name and the text Own place stands there.
      EXPECT_EQ(options.Out, file.Out) << own[1];
      EXPECT_EQ(options.Place, std::string("Place: Own place (64") + kDegree + "06'N, 021" +
                                   kDegree + "54'W, +00.0, World)");
    }
  }
  // Named is the option the message has to begin with. In the last two cases that is the missing
  // one, since latitude, longitude and zone are needed together.
  struct Bad {
    std::vector<std::string> Args;
    const char* Named;
  } bad[] = {
      {{"--lat", "90", "--lon", "0", "--zone", "+00.0"}, "--lat"},
      {{"--lat", "89.9999", "--lon", "0", "--zone", "+00.0"}, "--lat"},
      {{"--lat", "-95", "--lon", "0", "--zone", "+00.0"}, "--lat"},
      {{"--lat", "10:60", "--lon", "0", "--zone", "+00.0"}, "--lat"},
      {{"--lat", "-10S", "--lon", "0", "--zone", "+00.0"}, "--lat"},
      {{"--lat", "10", "--lon", "360", "--zone", "+00.0"}, "--lon"},
      {{"--lat", "10", "--lon", "abc", "--zone", "+00.0"}, "--lon"},
      {{"--lat", "10", "--lon", "0", "--zone", "+12.5"}, "--zone"},
      {{"--lat", "10", "--lon", "0", "--zone", "-12.0"}, "--zone"},
      {{"--lat", "10", "--lon", "0", "--zone", "12.5"}, "--zone"},
      {{"--lat", "10", "--lon", "0", "--zone", "1.25"}, "--zone"},
      {{"--lat", "10", "--lon", "0", "--zone", "+5.50"}, "--zone"},
      {{"--lat", "10", "--lon", "0", "--zone", "5:15"}, "--zone"},
      {{"--lat", "10", "--lon", "0", "--zone", "5:"}, "--zone"},
      {{"--lat", "10", "--lon", "0"}, "--zone"},
      {{"--lon", "0", "--zone", "+01.0"}, "--lat"},
  };
  // The refused values show the limits: a latitude of 90 or so near it that it counts as 90, 60
  // minutes, a sign together with a letter, a zone beyond the ends, and zones of quarter hours
  // such as 1.25 or 5:15.
  for (const Bad& b : bad) {
    std::vector<std::string> args = {"today"};
    args.insert(args.end(), b.Args.begin(), b.Args.end());
    const Result r = RunCli(dir.path(), args);
    EXPECT_EQ(r.Status, 2) << b.Args[1];
    EXPECT_EQ(r.Err.rfind(std::string("orbicula-cli: ") + b.Named, 0), 0u) << r.Err;
  }
  // Zones as people type them, written as the zone file has them.
  struct Zone {
    const char *Typed, *Written;
  } zones[] = {{"0", "+00.0"},   {"-0", "+00.0"},     {"-5", "-05.0"},   {"+1", "+01.0"},
               {"5.5", "+05.5"}, {"+05:30", "+05.5"}, {"-3:30", "-03.5"}, {"12", "+12.0"},
               {"-11.5", "-11.5"}, {"-00.0", "-00.0"}};
  for (const Zone& z : zones) {
    const Result r = RunCli(dir.path(), {"today", "--lat", "10", "--lon", "0", "--zone", z.Typed,
                                         "--region", "world"});
    ASSERT_EQ(r.Status, 0) << z.Typed << ": " << r.Err;
    EXPECT_EQ(r.Place, std::string("Place: Own place (10") + kDegree + "00'N, 000" + kDegree +
                           "00'E, " + z.Written + ", World)");
    EXPECT_EQ(r.Err, "");  // --region given: no note
  }
  // Without --region the settings' region stays, and a note says so.
  const Result note = RunCli(dir.path(), {"today", "--lat", "48:51N", "--lon", "2:21E", "--zone", "1"});
  ASSERT_EQ(note.Status, 0) << note.Err;
  EXPECT_EQ(note.Place.substr(note.Place.size() - 10), ", England)");
  EXPECT_EQ(note.Err,
            "orbicula-cli: the place of one's own keeps the settings' region, England; --region "
            "names another\n");
  // +12.0 and -11.5 are the ends of the range; 359 degrees east is allowed.
  EXPECT_EQ(RunCli(dir.path(), {"today", "--lat", "0", "--lon", "359:59E", "--zone", "+12.0"}).Status, 0);
  EXPECT_EQ(RunCli(dir.path(), {"today", "--lat", "89:59S", "--lon", "0", "--zone", "-11.5"}).Status, 0);
}

TEST_F(Cli, DatesAsPeopleSayThem) {
  // The two numbers after Day are the day of the year and the days left, and the one in brackets
  // is the distance from today. Hence 1-364 for the first day of a common year and 60-306 for 29
  // February in a leap year.
  struct Case {
    const char *Today, *Date, *Line;
  } cases[] = {
      {"2026-12-31", "tomorrow", "Fri, 1 Jan, 2027, Week: 53, Day: 1-364 (1)"},
      {"1995-01-31", "tomorrow", "Wed, 1 Feb, 1995, Week: 5, Day: 32-333 (1)"},
      {"2024-02-28", "tomorrow", "Thu, 29 Feb, 2024, Week: 9, Day: 60-306 (1)"},
      {"2027-01-01", "yesterday", "Thu, 31 Dec, 2026, Week: 53, Day: 365-0 (-1)"},
      {"1995-03-26", "today", "Sun, 26 Mar, 1995, Week: 12, Day: 85-280 (0)"},
      {"1995-03-26", "+10", "Wed, 5 Apr, 1995, Week: 14, Day: 95-270 (10)"},
      {"1995-03-26", "-3", "Thu, 23 Mar, 1995, Week: 12, Day: 82-283 (-3)"},
      {"1995-03-26", "+365", "Mon, 25 Mar, 1996, Week: 13, Day: 85-281 (365)"},
  };
  for (const Case& c : cases) {
    // The date -3 stands where an option could, and it must still be read as a number of days and
    // not refused as an unknown option.
    const Result r = RunCli(dir.path(), {"day", c.Date, "--today", c.Today});
    ASSERT_EQ(r.Status, 0) << c.Date << ": " << r.Err;
    EXPECT_EQ(r.OutLines().at(0), c.Line) << c.Today << " " << c.Date;
    // The same as the date written out.
  }
  EXPECT_EQ(RunCli(dir.path(), {"day", "+1", "--today", "2026-12-31"}).Out,
            RunCli(dir.path(), {"day", "2027-01-01", "--today", "2026-12-31"}).Out);
  for (const char* wrong : {"+", "+x", "++1", "tomorow", "+1000000"})
    EXPECT_EQ(RunCli(dir.path(), {"day", wrong, "--today", "2000-01-01"}).Status, 2) << wrong;
  // 31 December 2153 is the last day allowed, so tomorrow is a proper word for a date that does
  // not exist here. The message names the word as it was typed.
  const Result beyond = RunCli(dir.path(), {"day", "tomorrow", "--today", "2153-12-31"});
  EXPECT_EQ(beyond.Status, 2);
  EXPECT_EQ(beyond.Err, "orbicula-cli: tomorrow lies outside the years 1753 to 2153\n");
}

TEST_F(Cli, NextPhaseAcrossTheYearEndAndJustAfterAPhase) {
  // The new moon of 7 January at 20:22 is tried from both sides: a minute before, it is still the
  // next phase, while at 20:22 itself the next is the first quarter. A phase named in the command
  // skips the others, and its case does not count.
  struct Case {
    std::vector<std::string> Args;
    const char* Line;
  } cases[] = {
      {{"next", "--today", "2026-12-31T23:00"}, "New Moon:  Thu  07  Jan  2027  at  08:22 pm"},
      // At the phase's minute it has been reached.
      {{"next", "--today", "2027-01-07T20:22"}, "First Quarter:  Fri  15  Jan  2027  at  08:32 pm"},
      {{"next", "--today", "2027-01-07T20:21"}, "New Moon:  Thu  07  Jan  2027  at  08:22 pm"},
      {{"next", "full", "--today", "2026-12-24T08:35"}, "Full Moon:  Fri  22  Jan  2027  at  12:15 pm"},
      {{"next", "LAST", "--today", "2027-01-07T20:22", "--clock", "24"},
       "Last Quarter:  Fri  29  Jan  2027  at  10:54"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(dir.path(), c.Args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, std::string(c.Line) + "\n") << c.Args[2];
    EXPECT_EQ(r.Place.substr(0, 23), "Place: London, England ");
  }
  // The same phase as the month's list gives.
  const Result phases = RunCli(dir.path(), {"phases", "2027-01"});
  EXPECT_NE(phases.Out.find("New Moon:  Thu  07  Jan  at  08:22 pm"), std::string::npos) << phases.Out;
  EXPECT_EQ(RunCli(dir.path(), {"next", "blue"}).Status, 2);
  // The next phase would lie after the last year allowed. The command itself is right, so this is
  // status 1 and not 2.
  const Result end = RunCli(dir.path(), {"next", "--today", "2153-12-31T23:59"});
  EXPECT_EQ(end.Status, 1);
}

TEST_F(Cli, MonthGrids) {
  Result r = RunCli(dir.path(), {"month", "2010-02", "--today", "2010-02-24"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // February 2010 begins on a Monday and fills four rows exactly, yet the grid keeps its six rows
  // and goes on with March in parentheses. Today is in square brackets, and a phase mark stands
  // before its day.
  EXPECT_EQ(r.Out,
            "February                                     2010\n"
            "    Mo     Tu     We     Th     Fr     Sa     Su    Wk\n"
            "     1      2      3      4  lq  5      6      7     5\n"
            "     8      9     10     11     12     13  nm 14     6\n"
            "    15     16     17     18     19     20     21     7\n"
            " fq 22     23    [24]    25     26     27  fm 28     8\n"
            "    (1)    (2)    (3)    (4)    (5)    (6)    (7)    9\n"
            "    (8)    (9)   (10)   (11)   (12)   (13)   (14)   10\n"
            "\n"
            "Last Quarter:  Fri  05  Feb  at  11:48 pm\n"
            "New Moon:  Sun  14  Feb  at  02:50 am\n"
            "First Quarter:  Mon  22  Feb  at  12:40 am\n"
            "Full Moon:  Sun  28  Feb  at  04:36 pm\n"
            "\n"
            "Ash Wednesday:  Wed  17  February\n");
  // Without week numbers and phase marks, as the settings may say; today
  // in another month is not marked.
  Settings s;
  s.ShowWeekNumbers = false;
  s.ShowMoonPhases = false;
  WriteBytes(dir / kSettingsFileName, SettingsFile(s));
  r = RunCli(dir.path(), {"month", "1999-08", "--today", "2010-02-24", "--city", "Adelaide"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::string> lines = r.OutLines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "August                                       1999");
  EXPECT_EQ(lines[1], "    Mo     Tu     We     Th     Fr     Sa     Su");
  EXPECT_EQ(lines[2], "   (26)   (27)   (28)   (29)   (30)   (31)     1");
  EXPECT_EQ(lines[3], "     2      3      4      5      6      7      8");
  EXPECT_EQ(lines[7], "    30     31     (1)    (2)    (3)    (4)    (5)");
  EXPECT_NE(r.Out.find("The Assumption:  Sun  15  August"), std::string::npos) << r.Out;
  // A square bracket is used for nothing but today, so none may appear in a month that does not
  // hold it.
  EXPECT_EQ(r.Out.find('['), std::string::npos);
}

// A report file as the terminal shows it: UTF-8 with LF.
std::string AsTerminalText(const std::string& cp1252) {
  std::string text = cp1252::ToUtf8(cp1252);
  // Only the CR is erased, so the position then stands on the LF and the next search goes on from
  // there. A CR without LF is left alone.
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST_F(Cli, OneReportOnStandardOutputAndAWarningBeforeReplacing) {
  // Appended to each command that goes through run, so the files and the single reports are made
  // for the same year, month and city, none of them today's or the default.
  const std::vector<std::string> common = {"--today", "1995-06-15", "--year", "1996",
                                           "--month", "12", "--city", "Reykjavic"};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), common.begin(), common.end());
    return RunCli(dir.path(), args);
  };
  fs::create_directory(dir / "out");
  Result written = run({"reports", "--dir", "out"});
  ASSERT_EQ(written.Status, 0) << written.Err;
  EXPECT_EQ(written.Err, "");
  const std::pair<const char*, const char*> reports[] = {
      {"calendar", "CALENDAR.TXT"}, {"moon", "MOON.TXT"}, {"sunrise", "SUNRISE.TXT"},
      {"events", "EVENTS.TXT"}};
  for (const auto& [kind, file] : reports) {
    const Result r = run({"report", kind});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // A report comes without the place line, so that the output is the report file and nothing
    // more.
    EXPECT_EQ(r.Place, "");
    EXPECT_EQ(r.Out, AsTerminalText(ReadBytes(dir / "out" / file))) << kind;
  }
  // No city and no month are given here, though the file was made for others: the year's calendar
  // depends on neither.
  const Result year = RunCli(dir.path(), {"year", "1996", "--today", "1995-06-15"});
  EXPECT_EQ(year.Out, AsTerminalText(ReadBytes(dir / "out" / "CALENDAR.TXT")));
  EXPECT_EQ(run({"report", "tides"}).Status, 2);
  EXPECT_EQ(run({"report"}).Status, 2);
  EXPECT_EQ(run({"report", "moon", "--dir", "out"}).Status, 2);

  // A second run says what it replaces; --force keeps quiet.
  WriteBytes(dir / "out" / "MOON.TXT", "old");
  fs::remove(dir / "out" / "CALENDAR.TXT");
  written = run({"reports", "--dir", "out"});
  EXPECT_EQ(written.Status, 0);
  // The files are named in the order they are written, and the folder by its full path although
  // --dir was relative. The warning does not change the status.
  EXPECT_EQ(written.Err, "orbicula-cli: replacing MOON.TXT, SUNRISE.TXT, EVENTS.TXT in " +
                             fs::canonical(dir / "out").string() + "\n");
  EXPECT_NE(ReadBytes(dir / "out" / "MOON.TXT"), "old");
  written = run({"reports", "--dir", "out", "--force"});
  EXPECT_EQ(written.Status, 0);
  EXPECT_EQ(written.Err, "");
  // The option belongs to the commands that write report files; with any other it is a wrong
  // command line.
  EXPECT_EQ(RunCli(dir.path(), {"today", "--force"}).Status, 2);
}

TEST_F(Cli, JsonCarriesThePlainTextsAndTheTimesWithTheirOffsets) {
  const std::vector<std::vector<std::string>> commands = {
      {"today", "--today", "1995-03-26T14:05"},
      {"day", "1995-06-21", "--today", "1995-06-15"},
      {"day", "2027-06-21", "--lat", "69:39N", "--lon", "18:57E", "--zone", "+01.0"},
      {"next", "--today", "2026-12-31T23:00"},
      {"phases", "1995-10", "--clock", "24", "--city", "New York"},
      {"events", "2010", "--city", "Adelaide"},
      {"month", "2027-03", "--today", "2027-03-10", "--city", "Edinburgh"},
  };
  for (const std::vector<std::string>& args : commands) {
    // Each command is run once plain and once with --json, so the texts in the document are
    // compared with what a reader would see and need no expected values here.
    const Result plain = RunCli(dir.path(), args);
    ASSERT_EQ(plain.Status, 0) << args[0] << ": " << plain.Err;
    std::vector<std::string> json = args;
    json.push_back("--json");
    const Result r = RunCli(dir.path(), json);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const nlohmann::json doc = nlohmann::json::parse(r.Out);
    EXPECT_EQ(doc["command"], args[0]);
    EXPECT_EQ(doc["lines"].get<std::vector<std::string>>(), plain.OutLines()) << args[0];
    EXPECT_EQ("Place: " + doc["place"]["text"].get<std::string>(), plain.Place);
    // The place line ends with the region and a closing bracket, so the region must be found
    // exactly that far from the end.
    EXPECT_EQ(plain.Place.find(doc["region"].get<std::string>() + ")"),
              plain.Place.size() - doc["region"].get<std::string>().size() - 1);
  }
  // Times carry the offset in force: British Summer Time in June.
  nlohmann::json doc = nlohmann::json::parse(
      RunCli(dir.path(), {"day", "1995-06-21", "--today", "1995-06-15", "--json"}).Out);
  EXPECT_EQ(doc["date"], "1995-06-21");
  EXPECT_EQ(doc["daysFromToday"], 6);
  // The offset is the one in force on that day and not the zone's +00.0, so the local time read
  // together with it gives the right moment.
  EXPECT_EQ(doc["sunrise"], "1995-06-21T04:43+01:00");
  EXPECT_EQ(doc["sunset"], "1995-06-21T21:21+01:00");
  EXPECT_EQ(doc["event"], "Summer Begins (9:37 pm)");
  EXPECT_EQ(doc["place"]["cityId"], 5190);
  // London is at 7 minutes west, which is -7 / 60 or about -0.1167 degrees; the tolerance only
  // allows for the rounding of the division.
  EXPECT_NEAR(doc["place"]["longitude"].get<double>(), -(7 / 60.0), 1e-9);  // west negative
  doc = nlohmann::json::parse(RunCli(dir.path(), {"today", "--today", "1995-03-26T14:05", "--json"}).Out);
  // The clocks went forward at 1 am on this very day, so by the afternoon the offset is already an
  // hour.
  EXPECT_EQ(doc["now"], "1995-03-26T14:05+01:00");
  doc = nlohmann::json::parse(RunCli(dir.path(), {"phases", "1995-10", "--json", "--city", "New York"}).Out);
  // Daylight Saving Time ends on 29 October 1995.
  for (const auto& phase : doc["phases"]) {
    const std::string time = phase["time"];
    // The date and time take 16 characters, so the rest is the offset, and characters 8 and 9 are
    // the day. Days have two digits, so comparing them as text gives the same order as comparing
    // numbers.
    EXPECT_EQ(time.substr(16), time.substr(8, 2) < "29" ? "-04:00" : "-05:00") << time;
  }
  doc = nlohmann::json::parse(RunCli(dir.path(), {"events", "2010", "--json"}).Out);
  EXPECT_EQ(doc["events"][2]["name"], "Ash Wednesday");
  EXPECT_EQ(doc["events"][2]["date"], "2010-02-17");
  EXPECT_EQ(doc["title"], "Events (England): 2010");
  // The day's length also in seconds.
  doc = nlohmann::json::parse(
      RunCli(dir.path(), {"day", "1995-06-21", "--today", "1995-06-15", "--json"}).Out);
  const std::string length = doc["dayLength"];
  int h = 0, m = 0, sec = 0;
  // All three numbers must be read, or the sum below would use the zeros they start with. The line
  // checks the text's form at the same time.
  ASSERT_EQ(std::sscanf(length.c_str(), "(%dh %dm %ds)", &h, &m, &sec), 3) << length;
  EXPECT_EQ(doc["dayLengthSeconds"], h * 3600 + m * 60 + sec);
  // The month's phases and events as the plain lines have them.
  doc = nlohmann::json::parse(
      RunCli(dir.path(), {"month", "2010-02", "--today", "2010-02-01", "--json"}).Out);
  EXPECT_EQ(doc["month"], "2010-02");
  ASSERT_FALSE(doc["phases"].empty());
  EXPECT_EQ(doc["phases"][0]["time"].get<std::string>().substr(0, 8), "2010-02-");
  ASSERT_FALSE(doc["events"].empty());
  for (const auto& e : doc["events"]) EXPECT_EQ(e["date"].get<std::string>().substr(0, 8), "2010-02-");
  EXPECT_EQ(doc["events"][0]["name"], "Ash Wednesday");
  EXPECT_EQ(doc["events"][0]["date"], "2010-02-17");
  // The year's calendar and the city list have no place line.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"year", "2027"}, std::vector<std::string>{"cities", "york"}}) {
    const Result plain = RunCli(dir.path(), args);
    std::vector<std::string> json = args;
    json.push_back("--json");
    const Result r = RunCli(dir.path(), json);
    ASSERT_EQ(r.Status, 0) << r.Err;
    doc = nlohmann::json::parse(r.Out);
    EXPECT_EQ(doc["command"], args[0]);
    EXPECT_TRUE(plain.Place.empty());
    EXPECT_EQ(doc["lines"].get<std::vector<std::string>>(), plain.OutLines()) << args[0];
  }
  doc = nlohmann::json::parse(RunCli(dir.path(), {"cities", "york", "--json"}).Out);
  ASSERT_GE(doc["cities"].size(), 2u);
  for (const auto& c : doc["cities"]) {
    EXPECT_NE(c["name"].get<std::string>().find("York"), std::string::npos);
    // The CityIds of the table start at 3294 and go in steps of 8: London's 5190 is 3294 + 237 x
    // 8. This is why 3295 is refused as a city elsewhere in these tests.
    EXPECT_EQ((c["cityId"].get<int>() - 3294) % 8, 0);
  }
  EXPECT_EQ(nlohmann::json::parse(RunCli(dir.path(), {"year", "2027", "--json"}).Out)["year"], 2027);
  // Only where there is something to carry.
  EXPECT_EQ(RunCli(dir.path(), {"ics", "--json"}).Status, 2);
  EXPECT_EQ(RunCli(dir.path(), {"reports", "--json"}).Status, 2);
}


// Makes the zone file's place the current one, with settings that are otherwise the defaults. The
// zone line is written exactly as given, so a test can put an unusable value there.
void WriteUserPlace(const TempDir& dir, const std::string& zone) {
  PlaceState p;
  p.CurrentLocation.CityId = kUserPlaceCityId;
  p.HasUserPlace = true;
  WriteBytes(dir / kSettingsFileName, SettingsFile(Settings{}, p));
  WriteBytes(dir / kZoneFileName, "Home\r\n51\r\n30\r\n0\r\n7\r\n" + zone + "\r\nN\r\nW\r\n0\r\n0\r\n");
}

// A zone the Position on Earth dialog would refuse reads as +00.0: the
// reports are those of that zone, with no overflowing conversion on the way.
// With --zoneinfo a season start is on the zone's clock too, under the name
// the region's panels give it. The almanac keeps the U.S.A.'s summer time of
// before 2007, which begins in April.
TEST_F(Cli, ZoneinfoPutsTheSeasonStartOnTheZonesClock) {
  struct Row {
    const char* date;
    const char* almanac;
    const char* zone;
  };
  // In March the two clocks differ: the zone is already on summer time and the almanac's April
  // start has not come, so 3:27 pm becomes 4:27 pm. In September both are on summer time and the
  // lines agree.
  for (const Row& r : {Row{"2027-03-20", "Spring Begins (3:27 pm)", "Spring Begins (4:27 pm)"},
                       Row{"2027-09-23", "Fall Begins (2:00 am)", "Fall Begins (2:00 am)"}}) {
    const std::vector<std::string> args = {"day", r.date, "--city", "New York", "--today",
                                           "2027-01-01"};
    std::vector<std::string> zoned = args;
    zoned.push_back("--zoneinfo");
    const Result plain = RunCli(dir.path(), args), zone = RunCli(dir.path(), zoned);
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    ASSERT_EQ(zone.Status, 0) << zone.Err;
    ASSERT_GE(plain.OutLines().size(), 2u);
    // With --zoneinfo a clock line comes first, so the event moves from the second line to the
    // third.
    ASSERT_GE(zone.OutLines().size(), 3u);
    EXPECT_EQ(plain.OutLines()[1], r.almanac);
    EXPECT_EQ(zone.OutLines()[0].rfind("Clock: America/New_York", 0), 0u);
    EXPECT_EQ(zone.OutLines()[2], r.zone);
  }
}

// With --zoneinfo and the system's clock, today and now are the zone's, not
// the system zone's, whatever place gives the coordinates.
TEST_F(Cli, ZoneinfoTakesTodayAndNowFromTheZone) {
  const char* const old = std::getenv("TZ");
  // The value is copied because the pointer from getenv need not stay valid once setenv changes
  // the variable.
  const std::string saved = old ? old : "";
  ::setenv("TZ", "America/Los_Angeles", 1);
  const auto tokyoDate = [] {
    // Tokyo is nine hours ahead of UTC and has no summer time, so adding 9 hours and cutting to
    // whole days gives its date without any zone data.
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(9);
    const std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(now)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return std::string(text);
  };
  // The date is taken before and after the two runs, because midnight in Tokyo may pass between
  // them; either date is accepted.
  const std::string before = tokyoDate();
  const Result own = RunCli(dir.path(), {"today", "--lat", "35:41N", "--lon", "139:41E", "--zone",
                                         "9", "--zoneinfo", "Asia/Tokyo", "--json"});
  const Result city = RunCli(dir.path(), {"today", "--city", "Tokyo", "--zoneinfo", "--json"});
  const std::string after = tokyoDate();
  // The variable is put back before the first assertion, since a failing ASSERT leaves the test at
  // once and later tests would run in the wrong zone.
  if (old) ::setenv("TZ", saved.c_str(), 1);
  else ::unsetenv("TZ");
  for (const Result* r : {&own, &city}) {
    ASSERT_EQ(r->Status, 0) << r->Err;
    const nlohmann::json doc = nlohmann::json::parse(r->Out);
    const std::string now = doc["now"];
    // The date alone could agree by chance, as Los Angeles and Tokyo share one for part of the
    // day; the offset shows that the time is on Tokyo's clock.
    EXPECT_EQ(now.substr(16), "+09:00") << now;
    EXPECT_TRUE(now.substr(0, 10) == before || now.substr(0, 10) == after) << now;
    EXPECT_EQ(doc["date"], now.substr(0, 10));
  }
}

// Output that cannot be written is a failure, however large it is and
// whichever way it is written; a wrong command line stays one.
TEST_F(Cli, OutputThatCannotBeWrittenFails) {
  const std::vector<std::vector<std::string>> commands = {
      {"ics", "2027", "--today", "2027-01-01"},
      {"events", "1995", "--json"},
      {"--help"},
      {"--version"},
      {"today"},
      {"year", "2027"},
      {"cities"},
      {"month", "2027-02", "--json"},
  };
  for (const std::vector<std::string>& args : commands) {
    // Every write to /dev/full fails as on a full disk. A short output may stay in a buffer and
    // fail only when it is flushed at the end, while a long one fails on the way; both have to
    // give status 1.
    const Result r = RunCli(dir.path(), args, ORBICULA_CLI, 0, "/dev/full");
    EXPECT_EQ(r.Status, 1) << args[0];
    EXPECT_EQ(r.Err, "orbicula-cli: cannot write the output\n") << args[0];
  }
  // The wrong command is found before anything is written to standard output, so the full device
  // does not change its status.
  EXPECT_EQ(RunCli(dir.path(), {"frob"}, ORBICULA_CLI, 0, "/dev/full").Status, 2);
}

TEST(CliZoneFile, AZoneOutOfRangeIsRefused) {
  std::string moon[2];
  for (int i = 0; i < 2; ++i) {
    TempDir dir;
    // The first run has the impossible zone and the second the one it should be read as; apart
    // from this line both folders are alike.
    WriteUserPlace(dir, i == 0 ? "2147483647" : "+00.0");
    const Result r = RunCli(dir.path(), {"reports", "--year", "1995", "--today", "1995-06-21"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    moon[i] = ReadBytes(dir / "MOON.TXT");
  }
  EXPECT_EQ(moon[0], moon[1]);
  // Two equal reports could both show a wrong zone, so the expected one is looked for in the text
  // as well.
  EXPECT_NE(moon[0].find("+00.0"), std::string::npos);
}

// Something at ORBICULA.ZON that is no file is not called missing; a huge
// zone file is read only at its beginning, within a small memory limit.
TEST(CliZoneFile, ZoneFilesThatAreNoFileOrHuge) {
  TempDir dir;
  WriteUserPlace(dir, "+01.0");
  fs::remove(dir / kZoneFileName);
  // A directory in place of the file exists but cannot be read, so the message must give the
  // system's reason instead of calling the file missing.
  fs::create_directory(dir / kZoneFileName);
  Result r = RunCli(dir.path(), {"today"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err,
            "orbicula-cli: ORBICULA.ZON cannot be read (Is a directory), and the current place is "
            "the user-defined place it holds\n");
  // The option asks for the place directly, so this message does not speak of the current place as
  // the one above does.
  r = RunCli(dir.path(), {"today", "--city-id", "-1"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "orbicula-cli: ORBICULA.ZON, which holds the user-defined place, cannot be read "
                   "(Is a directory)\n");

#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#endif
  fs::remove(dir / kZoneFileName);
  WriteUserPlace(dir, "+01.0");
  // Lengthening the file to 4 GiB this way normally takes no disk space for the added part. Where
  // the file system does not allow such a size, the rest of the test is skipped.
  if (::truncate((dir / kZoneFileName).c_str(), off_t{4} << 30) != 0) GTEST_SKIP();
  // The program may use 1 GiB of address space, a quarter of the file's size, so reading all of it
  // into memory could not succeed.
  r = RunCli(dir.path(), {"today", "--today", "1995-06-21"}, ORBICULA_CLI, rlim_t{1} << 30);
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// A place name with an escape sequence in ORBICULA.ZON reaches the
// terminal as visible characters, never as the sequence.
TEST(CliZoneFile, ControlCharactersOfTheZoneFileAreShownNotObeyed) {
  TempDir dir;
  WriteBytes(dir / kZoneFileName,
             "Home\x1B[2J\x07\r\n51\r\n30\r\n0\r\n7\r\n+01.0\r\nN\r\nW\r\n0\r\n0\r\n");
  const Result r = RunCli(dir.path(), {"today", "--city-id", "-1", "--today", "1995-06-21"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The escape and bell characters are shown by the symbols Unicode has for them, U+241B and
  // U+2407. What followed the escape, [2J, is ordinary text and stays.
  EXPECT_EQ(r.Place.substr(0, 22), "Place: Home\xE2\x90\x9B[2J\xE2\x90\x87 (") << r.Place;
}

// A C1 control (0x9D is none of Windows-1252's characters) and DEL in the
// place's name: JSON writes them as escapes, the iCalendar file as the
// replacement character, and neither lets one through raw.
TEST(CliZoneFile, ControlCharactersReachNeitherJsonNorICalendarRaw) {
  TempDir dir;
  WriteBytes(dir / kZoneFileName,
             "Ho\x9Dme\x7F\x1B\r\n51\r\n30\r\n0\r\n7\r\n+01.0\r\nN\r\nW\r\n0\r\n0\r\n");
  const Result json =
      RunCli(dir.path(), {"today", "--city-id", "-1", "--today", "2027-01-01", "--json"});
  ASSERT_EQ(json.Status, 0) << json.Err;
  EXPECT_NE(json.Out.find(R"("name": "Ho\u009dme\u007f\u001b")"), std::string::npos) << json.Out;
  // Reading the document back gives the name unchanged, with 0x9D as the character U+009D, so the
  // escapes lose nothing.
  EXPECT_EQ(nlohmann::json::parse(json.Out)["place"]["name"], "Ho\xC2\x9Dme\x7F\x1B");
  const Result ics = RunCli(dir.path(), {"ics", "2027", "--city-id", "-1", "--today", "2027-01-01"});
  ASSERT_EQ(ics.Status, 0) << ics.Err;
  for (const std::string& raw : {std::string("\xC2\x9D"), std::string("\x7F"), std::string("\x1B")})
    EXPECT_EQ(ics.Out.find(raw), std::string::npos);
  // The 0x9D becomes U+FFFD, while DEL and the escape leave nothing between the name and the
  // bracket. The comma is escaped because iCalendar gives a bare one a meaning of its own.
  EXPECT_NE(ics.Out.find("X-WR-CALNAME:Orbicula 2027\\, Ho\xEF\xBF\xBDme ("), std::string::npos)
      << ics.Out.substr(0, 300);
  for (const std::string& raw : {std::string("\xC2\x9D"), std::string("\x7F")})
    EXPECT_EQ(json.Out.find(raw), std::string::npos);
}

}  // namespace
}  // namespace orbicula
