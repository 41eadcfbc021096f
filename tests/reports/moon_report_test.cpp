/*
 * Runs the moon phase report against the astronomical library and checks the text it produces.
 * MoonLines writes a report with given settings and returns its lines; some tests compare these
 * with fixed text, while CheckLayout parses them into Phase records whose order and spacing can be
 * calculated with. Where a test must see or change what the library answers, it passes a wrapper
 * that forwards to the real one and overrides a single function. The last tests compare the
 * printed page with the file, and the reports of two builds of the library with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/recording_surface.h"
#include "reports/report_writers.h"
#include "tests/calendar/chrono_dates.h"
#include "tests/reports/report_test_support.h"

namespace orbicula {
namespace {

using testing::FileLines;

class MoonReport : public testing::LibraryTest {};

// Tests that watch or alter the library's answers pass their wrapper as the second argument; the
// others get the real library.
std::vector<std::string> MoonLines(const ReportSettings& s,
                                   AstroLibrary& library = testing::RealLibrary()) {
  return FileLines(
      [&](winsys::Surface* printer, const ReportSettings& settings, ReportRunState& run) {
        return WriteMoonReport(printer, settings, run, library);
      },
      s, kMoonFileName);
}

// The phases of a month as the phase list of the library gives them for
// zone 0 without summer time: January 2000 on the 24-hour clock.
TEST_F(MoonReport, HeadingAndJanuary2000) {
  ReportSettings s = testing::LondonSettings(2000);
  // This region has no summer time, so with zone 0 the times shown are universal time. The London
  // settings alone would add the summer hour.
  s.Region = Region::World;
  s.Clock24Hour = true;
  s.IndentReports = false;
  const std::vector<std::string> lines = MoonLines(s);
  const std::vector<std::string> expected = {
      "",
      "",
      "           Moon Phases: 2000 (+00.0)",
      "",
      "  ",
      "       New Moon: Thu  6 Jan 2000 at 18:13",
      "  First Quarter: Fri 14 Jan 2000 at 13:33",
      "      Full Moon: Fri 21 Jan 2000 at 04:40",
      "   Last Quarter: Fri 28 Jan 2000 at 07:57",
      "  ---------------------------------------",
      "       New Moon: Sat  5 Feb 2000 at 13:03",
  };
  // Must come before the next check, which copies 11 lines and would run past the end of a shorter
  // report.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), expected);
  const std::vector<std::string> footer = {"", "", "  N.B. All times shown are in local time!"};
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), footer);
}

// British summer time on the 12-hour clock, month before day, indented.
TEST_F(MoonReport, July1995InEnglandWithSummerTime) {
  ReportSettings s = testing::LondonSettings(1995);
  s.DayMonthYear = false;
  const std::vector<std::string> lines = MoonLines(s);
  const std::string i(20, ' ');
  // 42 dashes, the width of a phase line on the 12-hour clock. On the 24-hour clock the " am" or "
  // pm" is missing, and the line is two blanks and 39 characters.
  const std::string separator = i + "---" + std::string(39, '-');
  const std::vector<std::string> expected = {
      separator,
      i + "First Quarter: Wed Jul  5 1995 at 09:02 pm",
      i + "    Full Moon: Wed Jul 12 1995 at 11:48 am",
      i + " Last Quarter: Wed Jul 19 1995 at 12:09 pm",
      i + "     New Moon: Thu Jul 27 1995 at 04:12 pm",
      separator,
      i + "First Quarter: Fri Aug  4 1995 at 04:16 am",
  };
  // Searches for the first quarter because the separator occurs many times. The range then starts
  // one line earlier, at the separator that opens July, and runs for seven lines into August.
  auto first = std::find(lines.begin(), lines.end(), expected[1]);
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(std::vector<std::string>(first - 1, first + 6), expected);
  // The heading gives the zone without the summer hour, although the July times above include it.
  EXPECT_EQ(lines[2], i + "        Moon Phases: 1995 (+00.0)");
  EXPECT_EQ(lines[4], i);
  EXPECT_EQ(lines.back(), std::string(22, ' ') + "N.B. All times shown are in local time!");
}

// Tenths are cut off, not rounded: 12.75 gives 12.7. Zones from 0 up have two digits before the
// point, negative ones no leading zero, and -0.5 must keep its sign although its whole part is 0.
TEST(MoonReportZoneText, SignLeadingZeroAndTruncatedTenths) {
  struct Case { double zone; const char* text; };
  for (const Case& c : {Case{0, "+00.0"}, Case{1, "+01.0"}, Case{5.5, "+05.5"}, Case{10, "+10.0"},
                        Case{12.75, "+12.7"}, Case{-5, "-5.0"}, Case{-3.5, "-3.5"},
                        Case{-10, "-10.0"}, Case{-11.5, "-11.5"}, Case{-0.5, "-0.5"}})
    EXPECT_EQ(MoonReportZoneText(c.zone), c.text) << c.zone;
}

// A phase line as numbers: kind 0 to 3 from new moon to last quarter, weekday from Monday as 0,
// month from 1, and the hour on the 24-hour clock whatever the report used.
struct Phase {
  int32_t kind, weekday, month, day, hour, minute;
};

// Parses the phase lines of a report and checks every line's layout.
std::vector<Phase> CheckLayout(const std::vector<std::string>& lines, const ReportSettings& s) {
  // Padded to 14 characters with the colon, as in the report. The order is that of a lunation, so
  // the next kind is (kind + 1) % 4.
  static const char* kKinds[4] = {"     New Moon:", "First Quarter:", "    Full Moon:",
                                  " Last Quarter:"};
  static const char* kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string prefix =
      std::string(s.IndentReports ? 20 : 0, ' ') + (s.Clock24Hour ? "  " : "");
  const size_t width = s.Clock24Hour ? 41 : 42;
  std::vector<Phase> phases;
  // ASSERT can't be used in a function that returns a value, so the check is followed by a return
  // of its own. Without it the fixed indexes below would read past the end of a short report.
  EXPECT_GE(lines.size(), 8u);
  if (lines.size() < 8) return phases;
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], prefix);  // the first month's separator: blanks only
  const std::string dashes = (s.Clock24Hour ? "" : "---") + std::string(39, '-');
  // Counts the separators passed. Each phase must carry the month reached so far, and eleven
  // separators after January must bring the count to 12.
  int32_t month = 1;
  // Starts after the five heading lines and stops before the three footer lines. Writing n + 3 on
  // the left avoids a subtraction from an unsigned size.
  for (size_t n = 5; n + 3 < lines.size(); ++n) {
    const std::string& line = lines[n];
    EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
    EXPECT_EQ(line.size(), std::string(s.IndentReports ? 20 : 0, ' ').size() + width) << line;
    const std::string body = line.substr(prefix.size());
    if (body == dashes) {
      ++month;
      continue;
    }
    Phase p{};
    p.kind = -1;
    for (int k = 0; k < 4; ++k)
      if (body.substr(0, 14) == kKinds[k]) p.kind = k;
    EXPECT_NE(p.kind, -1) << line;
    p.weekday = -1;
    for (int w = 0; w < 7; ++w)
      if (body.substr(15, 3) == kWeekdays[w]) p.weekday = w;
    const std::string date = body.substr(19, 6);  // " 5 Jan" or "Jan  5"
    // " 5 Jan" has the day at 0 and the month at 3; "Jan  5" has the month at 0 and the day at 4.
    const std::string monthText = s.DayMonthYear ? date.substr(3) : date.substr(0, 3);
    const std::string dayText = s.DayMonthYear ? date.substr(0, 2) : date.substr(4);
    p.month = 0;
    for (int m = 0; m < 12; ++m)
      if (monthText == kMonths[m]) p.month = m + 1;
    EXPECT_EQ(p.month, month) << line;
    // std::stoi skips the leading blank of a one-digit day.
    p.day = std::stoi(dayText);
    EXPECT_EQ(body.substr(25, 9), " " + std::to_string(s.DisplayedYear) + " at ") << line;
    p.hour = std::stoi(body.substr(34, 2));
    p.minute = std::stoi(body.substr(37, 2));
    EXPECT_EQ(body[36], ':');
    if (!s.Clock24Hour) {
      const std::string suffix = body.substr(39);
      EXPECT_TRUE(suffix == " am" || suffix == " pm") << line;
      // 12 has to become 0 before the afternoon's 12 hours are added: 12:09 pm goes through 0 to
      // 12, 12:00 am stays 0, and 09:02 pm becomes 21.
      if (p.hour == 12) p.hour = 0;
      if (suffix == " pm") p.hour += 12;
    }
    // Compares the printed weekday with one worked out from the date apart from the report.
    EXPECT_EQ(p.weekday, testing::MondayWeekday(s.DisplayedYear, p.month, p.day)) << line;
    phases.push_back(p);
  }
  EXPECT_EQ(month, 12);
  const size_t end = lines.size();
  EXPECT_EQ(lines[end - 3], "");
  EXPECT_EQ(lines[end - 2], "");
  EXPECT_EQ(lines[end - 1],
            std::string(s.IndentReports ? 22 : 2, ' ') + "N.B. All times shown are in local time!");
  return phases;
}

// Every combination of clock, date order and indent, at the ends of the
// range, in a leap year and with summer time: the lines keep their layout,
// and the phases follow one another a quarter of a lunation apart from the
// first days of January to the last days of December.
TEST_F(MoonReport, LayoutAndCompletenessOfTheYear) {
  for (int32_t year : {1753, 1995, 2000, 2153}) {
    for (int variant = 0; variant < 8; ++variant) {
      ReportSettings s = testing::LondonSettings(year);
      // The three bits of variant switch the three settings. Variant 5, binary 101, is the 24-hour
      // clock with the month first and an indent.
      s.Clock24Hour = variant & 1;
      s.DayMonthYear = variant & 2;
      s.IndentReports = variant & 4;
      // The leading colons reach GoogleTest's own namespace; plain testing means orbicula::testing
      // here.
      SCOPED_TRACE(::testing::Message() << year << " variant " << variant);
      const std::vector<Phase> phases = CheckLayout(MoonLines(s), s);
      // A quarter of a lunation is about 7.4 days, so a year holds 49 or 50 phases; the limits
      // leave one or so to spare.
      ASSERT_GE(phases.size(), 48u);
      ASSERT_LE(phases.size(), 51u);
      using std::chrono::days;
      // Minutes since the epoch of the system clock, taken from the local time shown. The change
      // to or from summer time shifts a gap by an hour, which the limits of 5 and 9 days easily
      // absorb.
      const auto instant = [&](const Phase& p) {
        return testing::Civil(year, p.month, p.day).time_since_epoch().count() * 1440 +
               p.hour * 60 + p.minute;
      };
      // Together with the check at the year's end and the gaps between neighbours, this shows that
      // no phase was left out.
      EXPECT_LT(instant(phases.front()) - testing::Civil(year, 1, 1).time_since_epoch().count() * 1440,
                9 * 1440);
      EXPECT_LT(testing::Civil(year + 1, 1, 1).time_since_epoch().count() * 1440 -
                    instant(phases.back()),
                9 * 1440);
      for (size_t n = 1; n < phases.size(); ++n) {
        EXPECT_EQ(phases[n].kind, (phases[n - 1].kind + 1) % 4);
        const auto gap = instant(phases[n]) - instant(phases[n - 1]);
        EXPECT_GT(gap, 5 * 1440) << n;
        EXPECT_LT(gap, 9 * 1440) << n;
      }
    }
  }
}

// The full moon of 31 December 2009 (published at 19:13 universal time,
// 19:12 by these series) is the first phase of 2010 ten hours east of
// Greenwich; there the last phase of 2009 is the first quarter of
// 25 December.
TEST_F(MoonReport, APhaseBelongsToTheYearOfItsLocalDate) {
  ReportSettings s = testing::LondonSettings(2010);
  s.Region = Region::World;
  s.Clock24Hour = true;
  s.IndentReports = false;
  s.CurrentLocation.ZoneHours = 10;
  std::vector<std::string> lines = MoonLines(s);
  EXPECT_EQ(lines[2], "           Moon Phases: 2010 (+10.0)");
  // 19:12 on 31 December plus ten hours is 05:12 on 1 January.
  EXPECT_EQ(lines[5], "      Full Moon: Fri  1 Jan 2010 at 05:12");

  s.DisplayedYear = 2009;
  lines = MoonLines(s);
  // The footer takes the last three lines, so the fourth from the end is the last phase of the
  // year.
  EXPECT_EQ(lines[lines.size() - 4], "  First Quarter: Fri 25 Dec 2009 at 03:34");

  s.CurrentLocation.ZoneHours = 0;
  lines = MoonLines(s);
  EXPECT_EQ(lines[lines.size() - 4], "      Full Moon: Thu 31 Dec 2009 at 19:12");
}

// The difference of dynamical time is that of the year before the one shown
// (for 1753 the year 1752, which the library answers with 1753's value), and
// the approximate phases do without it.
TEST_F(MoonReport, DeltaTOfTheYearBeforeOnlyInFullAccuracy) {
  for (int32_t year : {1753, 1995, 2001}) {
    struct Watched : testing::ForwardingAstroLibrary {
      using ForwardingAstroLibrary::ForwardingAstroLibrary;
      std::vector<int32_t> asked;
      // Notes the year and passes the question on, so the report itself comes out as usual.
      bool EPHEMERISTIME(int32_t y, double& deltaT) override {
        asked.push_back(y);
        return ForwardingAstroLibrary::EPHEMERISTIME(y, deltaT);
      }
    } library(Library());
    std::vector<int32_t>& asked = library.asked;
    ReportSettings s = testing::LondonSettings(year);
    MoonLines(s, library);
    // Also fixes the number of questions: one for the whole report, not one per phase.
    EXPECT_EQ(asked, std::vector<int32_t>{year - 1});
    // The same wrapper serves the second report, so the first one's entry has to go before the
    // list can be expected empty.
    asked.clear();
    s.ApproximatePhases = true;
    MoonLines(s, library);
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(MoonReport, DeltaTIsSubtractedFromEveryPhase) {
  ReportSettings s = testing::LondonSettings(1995);
  s.Region = Region::World;
  s.Clock24Hour = true;
  // Replaces the difference by a fixed number of seconds and returns the parsed phases, so both
  // reports pass the layout checks as well.
  const auto withDeltaT = [&](double seconds) {
    struct FixedDeltaT : testing::ForwardingAstroLibrary {
      FixedDeltaT(AstroLibrary& inner, double seconds)
          : ForwardingAstroLibrary(inner), seconds(seconds) {}
      double seconds;
      bool EPHEMERISTIME(int32_t, double& deltaT) override {
        deltaT = seconds;
        return true;
      }
    } library(Library(), seconds);
    return CheckLayout(MoonLines(s, library), s);
  };
  const std::vector<Phase> none = withDeltaT(0);
  const std::vector<Phase> hour = withDeltaT(3600);
  ASSERT_EQ(none.size(), hour.size());  // no phase of 1995 lies within an hour of the year's ends
  for (size_t n = 0; n < none.size(); ++n) {
    const auto minutes = [](const Phase& p) { return (p.day * 24 + p.hour) * 60 + p.minute; };
    // Within a month, day, hour and minute are enough for a comparison. A phase that the hour
    // moves back over a month's end is left out, as its day number jumps, for example from 1 to
    // 31.
    if (none[n].month == hour[n].month) {
      // Positive, because a larger difference makes the phase earlier.
      EXPECT_EQ(minutes(none[n]) - minutes(hour[n]), 60) << n;
    }
  }
}

// A phase exactly at noon after the day number's noon is hour 24 of that day:
// midnight, shown at the start of the next day.
TEST_F(MoonReport, APhaseAtHour24IsShownAtMidnightOfTheNextDay) {
  // The full moon of 16 January 1995, 20:26 universal time.
  struct ForcedFraction : testing::ForwardingAstroLibrary {
    ForcedFraction(AstroLibrary& inner, double fraction)
        : ForwardingAstroLibrary(inner), fraction(fraction) {}
    double fraction;
    bool FLMOON(int32_t n, int32_t p, bool approximate, int32_t& jd, double& f) override {
      const bool ok = ForwardingAstroLibrary::FLMOON(n, p, approximate, jd, f);
      // Julian day numbers change at noon, so 2449734 begins at noon on 16 January 1995 and a
      // fraction of 0.5 is the midnight after it. Other phases keep the library's values.
      if (p == 2 && jd == 2449734) f = fraction;
      return ok;
    }
  };
  ReportSettings s = testing::LondonSettings(1995);
  s.Region = Region::World;
  // Approximate phases don't subtract the difference of dynamical time, so the forced fraction
  // reaches the printed time unchanged.
  s.ApproximatePhases = true;
  s.IndentReports = false;
  // Returns the first full moon line of the year, which is January's, or an empty string that
  // matches no expected line.
  const auto fullMoonLine = [&](double fraction) {
    ForcedFraction library(Library(), fraction);
    for (const std::string& line : MoonLines(s, library))
      if (line.find("Full Moon") != std::string::npos) return line;
    return std::string();
  };
  EXPECT_EQ(fullMoonLine(0.5), "    Full Moon: Tue 17 Jan 1995 at 12:00 am");
  // 0.4999 of a day is 719.856 minutes after noon. The minutes are cut off, so 11:59 pm is shown
  // and the date stays the 16th.
  EXPECT_EQ(fullMoonLine(0.4999), "    Full Moon: Mon 16 Jan 1995 at 11:59 pm");
}

TEST_F(MoonReport, PrinterPageHoldsTheFileLines) {
  for (int variant = 0; variant < 4; ++variant) {
    ReportSettings s = testing::LondonSettings(1995);
    s.Clock24Hour = variant & 1;
    s.IndentReports = variant & 2;
    s.ReportsToDisk = false;
    ReportRunState run;
    run.Metrics = PrinterMetrics{30, 11};
    winsys::RecordingSurface printer;
    EXPECT_TRUE(WriteMoonReport(&printer, s, run, Library()).Ok);
    EXPECT_EQ(run.NextReportPage, 3);
    const std::vector<std::string> file = MoonLines(s);
    // Turns the drawn texts back into lines with the help of the metrics, so page and file can be
    // compared as a whole.
    EXPECT_EQ(testing::PageLines(printer, run.Metrics), file);
    // The heading two lines down, every line drawn whole from x 0.
    const auto texts = printer.CallsNamed("TextOut");
    // Line n is drawn at n times the height of 30. The two empty lines at the top produce no call,
    // so the first text is the heading at 60.
    EXPECT_EQ(texts.front().args, (std::vector<int>{0, 60}));
    for (const auto& call : texts) EXPECT_EQ(call.args[0], 0);
    EXPECT_EQ(texts.back().args[1], static_cast<int>(file.size() - 1) * 30);
  }
}

class ReportLibraryBuilds : public testing::LibraryTest {};

// Both builds of the library give the same reports.
TEST_F(ReportLibraryBuilds, WriteTheSameFiles) {
  std::string texts[2];
  for (int build = 0; build < 2; ++build) {
    ASSERT_TRUE(Library().LoadFile(build == 0 ? astrolib::kHardwareLibrary
                                              : astrolib::kSoftwareLibrary));
    // A folder for each build keeps the second run from reading files of the first. The files must
    // be read inside the loop, as the folder goes at the end of each round.
    testing::TempDir dir;
    ReportSettings s = testing::LondonSettings(1995, 12);
    s.Directory = dir.path();
    ReportRunState run;
    ASSERT_TRUE(WriteMoonReport(nullptr, s, run, Library()).Ok);
    ASSERT_TRUE(WriteSunriseReport(nullptr, s, run, Library()).Ok);
    texts[build] = testing::ReadBytes(dir.File(kMoonFileName)) +
                   testing::ReadBytes(dir.File(kSunriseFileName));
  }
  EXPECT_EQ(texts[0], texts[1]);
  // The loop ends with the software build loaded, so the hardware build is put back.
  ASSERT_TRUE(Library().LoadFile(astrolib::kHardwareLibrary));
}

}  // namespace
}  // namespace orbicula
