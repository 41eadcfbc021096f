/*
 * Checks the sunrise report as text: its heading, two months of day lines, the times in them and
 * the settings it is written from. The tests take London or a user's own place, change a few
 * settings, run the writer into a fresh file through SunriseLines, and pick lines by index or by
 * date with DayLine. Indexes follow from the month lengths: five heading lines, the first month, a
 * dashed line, the second month and an empty line. One test also sends the same settings to a
 * recording printer and compares that page with the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "base/settings.h"
#include "platform/recording_surface.h"
#include "reports/report_writers.h"
#include "tests/calendar/chrono_dates.h"
#include "tests/reports/report_test_support.h"

namespace orbicula {
namespace {

using testing::FileLines;

class SunriseReport : public testing::LibraryTest {};

std::vector<std::string> SunriseLines(const ReportSettings& s) {
  // FileLines turns file mode on in its own copy of the settings and picks a fresh directory, so s
  // may arrive with ReportsToDisk off, as it does in the printer test.
  return FileLines(
      [](winsys::Surface* printer, const ReportSettings& settings, ReportRunState& run) {
        return WriteSunriseReport(printer, settings, run, testing::RealLibrary());
      },
      s, kSunriseFileName);
}

// The line of a date ("21 Jun"), found by its date part.
std::string DayLine(const std::vector<std::string>& lines, const std::string& datePart) {
  // The first match wins. A missing date gives a text that names it, so a failed comparison shows
  // which day was looked for.
  for (const std::string& line : lines)
    if (line.find(datePart) != std::string::npos) return line;
  return "(no line with " + datePart + ")";
}

TEST_F(SunriseReport, LondonInJuneAndJuly1995) {
  ReportSettings s = testing::LondonSettings(1995, 6);
  s.IndentReports = false;
  const std::vector<std::string> lines = SunriseLines(s);
  // June has 30 lines and July 31, which makes 68 in all: 1 June is at index 5, the dashes at 35,
  // 1 July at 36, 31 July at 66 and the empty last line at 67.
  ASSERT_EQ(lines.size(), 5u + 30 + 1 + 31 + 1);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  // (56 - (16 + 24)) / 2 = 8 blanks centre the heading over the day lines.
  EXPECT_EQ(lines[2], "        London, England at [51\xB0" "30'N], [000\xB0" "07'W]");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5].substr(0, 18), "Thu  1 Jun 1995: S");
  EXPECT_EQ(DayLine(lines, "21 Jun"), "Wed 21 Jun 1995: Sunrise at 04:43 am, Sunset at 09:21 pm");
  // Day lines with am and pm are 56 wide, six more than on the 24-hour clock, and the dashes span
  // the same width.
  EXPECT_EQ(lines[35], "------" + std::string(50, '-'));
  EXPECT_EQ(lines[36].substr(0, 17), "Sat  1 Jul 1995: ");
  EXPECT_EQ(lines[66].substr(0, 17), "Mon 31 Jul 1995: ");
  EXPECT_EQ(lines[67], "");
}

// December runs on into January of the next year, whose weekdays count from
// its own 1 January.
TEST_F(SunriseReport, DecemberIsFollowedByJanuaryOfTheNextYear) {
  ReportSettings s = testing::LondonSettings(1995, 12);
  s.Clock24Hour = true;
  s.DayMonthYear = false;
  const std::vector<std::string> lines = SunriseLines(s);
  // LondonSettings does not set IndentReports, and its default indents: by 14 blanks with the
  // 24-hour clock.
  const std::string i(14, ' ');
  ASSERT_EQ(lines.size(), 5u + 31 + 1 + 31 + 1);
  EXPECT_EQ(DayLine(lines, "Dec 21"), i + "Thu Dec 21 1995: Sunrise at 08:03, Sunset at 15:53");
  EXPECT_EQ(lines[36], i + std::string(50, '-'));
  EXPECT_EQ(lines[37].substr(0, i.size() + 17), i + "Mon Jan  1 1996: ");
  EXPECT_EQ(lines[67].substr(0, i.size() + 17), i + "Wed Jan 31 1996: ");
}

// The times of the library's own examples, each in the report's words.
TEST_F(SunriseReport, TimesAtPlacesInBothHemispheres) {
  struct Case {
    double latitude, longitude, zone;
    int32_t region, month;
    const char* date;
    const char* line;
  };
  // Longitude counts west as positive while the zone counts east as positive: 73.98 west goes with
  // -5, and 151.2 east is written -151.2 and goes with 10.
  const Case cases[] = {
      {40.75, 73.98, -5, 5, 3, "21 Mar", "Tue 21 Mar 1995: Sunrise at 05:58, Sunset at 18:09"},
      {-33.87, -151.2, 10, 8, 6, "21 Jun", "Wed 21 Jun 1995: Sunrise at 07:00, Sunset at 16:54"},
      {64.1, 21.9, 0, 8, 6, "16 Jun", "Fri 16 Jun 1995: Sunrise at 02:58, Sunset at 23:59"},
      // The sunset falls after local midnight: shown as constant daylight.
      {64.1, 21.9, 0, 8, 6, "21 Jun", "Wed 21 Jun 1995: Sun constantly above the horizon!"},
  };
  for (const Case& c : cases) {
    ReportSettings s = testing::LondonSettings(1995, c.month);
    // The name and the city id stay London's, which is enough here because only the day line is
    // compared, not the heading.
    s.CurrentLocation.Latitude = c.latitude;
    s.CurrentLocation.Longitude = c.longitude;
    s.CurrentLocation.ZoneHours = c.zone;
    s.Region = RegionFromNumber(c.region);
    s.Clock24Hour = true;
    s.IndentReports = false;
    EXPECT_EQ(DayLine(SunriseLines(s), c.date), c.line);
  }
}

// Tromso, a place of the user's own inside the Arctic circle: midnight sun
// in June, polar night in December, and the name as typed in the heading.
TEST_F(SunriseReport, PolarPlace) {
  ReportSettings s =
      testing::UserPlaceSettings("Tromso", "69", "39", "N", "18", "57", "E", "+01.0");
  s.DisplayedYear = 1995;
  s.DisplayedMonth = 6;
  s.Region = Region::Europe;
  s.Clock24Hour = true;
  s.IndentReports = false;
  std::vector<std::string> lines = SunriseLines(s);
  // The writer puts a blank after a user's own name, so the heading is 7 + 24 = 31 characters and
  // (50 - 31) / 2 is cut to 9. The literal is split after \xB0 because a hex escape would
  // otherwise take the digits 39 as part of itself.
  EXPECT_EQ(lines[2], std::string(9, ' ') + "Tromso at [69\xB0" "39'N], [018\xB0" "57'E]");
  // Day 1 is at index 5, and 17 is the length of a date part such as "Thu  1 Jun 1995: ".
  for (int day = 1; day <= 30; ++day)
    EXPECT_EQ(lines[4 + day].substr(17), "Sun constantly above the horizon!") << day;
  // The dashed line at index 35 pushes 31 July to index 66; by then the sun sets again.
  EXPECT_EQ(lines[5 + 30 + 31].substr(0, 28), "Mon 31 Jul 1995: Sunrise at ");

  s.DisplayedMonth = 12;
  s.Clock24Hour = false;
  lines = SunriseLines(s);
  // With am and pm the lines are 56 wide, so (56 - 31) / 2 is cut to 12.
  EXPECT_EQ(lines[2], std::string(12, ' ') + "Tromso at [69\xB0" "39'N], [018\xB0" "57'E]");
  // The stars bring the text from 33 to 39 characters, so a polar line fills the same 56 columns
  // as one with am and pm times.
  EXPECT_EQ(DayLine(lines, "21 Dec"), "Thu 21 Dec 1995: ** Sun constantly below the horizon! **");
  EXPECT_EQ(DayLine(lines, " 1 Jan"), "Mon  1 Jan 1996: ** Sun constantly below the horizon! **");
}

TEST_F(SunriseReport, TwelveHourClockAroundMidnightAndNoon) {
  // On the equator at 90 degrees east with zone 0 the sun rises just after
  // midnight and sets just after noon.
  ReportSettings s = testing::LondonSettings(1995, 1);
  s.CurrentLocation.Latitude = 0;
  s.CurrentLocation.Longitude = -90;
  s.Region = Region::World;
  s.IndentReports = false;
  const std::string line = DayLine(SunriseLines(s), "15 Jan");
  // The cuts skip the two minute digits at columns 31 and 51, so only the hours and am or pm are
  // fixed: hour 0 reads 12 am and hour 12 reads 12 pm.
  EXPECT_EQ(line.substr(0, 31), "Sun 15 Jan 1995: Sunrise at 12:");
  EXPECT_EQ(line.substr(33, 18), " am, Sunset at 12:");
  EXPECT_EQ(line.substr(53), " pm");
}

TEST_F(SunriseReport, HeadingCentredOverTheDayLines) {
  struct Case {
    const char* name;
    int32_t cityId;
    bool clock24, indent;
    size_t blanks;
  };
  const std::string colorado = "Colorado Springs, Col - USA ";  // 28 characters
  const std::string longName(40, 'x');                          // a user's own, 41 with its blank
  // The blanks equal indent + (line width - heading length) / 2, cut towards zero and never below
  // 0. Colorado is 28 + 24 = 52 long: at width 50 that is -1, so 0 blanks without indent and 13
  // with the indent of 14. The long name makes 65: -15 / 2 gives -7, leaving 7 of 14, and at width
  // 56 -9 / 2 gives -4, leaving 7 of 11.
  const Case cases[] = {
      {colorado.c_str(), 3542, true, false, 0},  {colorado.c_str(), 3542, true, true, 13},
      {colorado.c_str(), 3542, false, false, 2}, {colorado.c_str(), 3542, false, true, 13},
      {"London, England ", 5190, true, false, 5}, {"London, England ", 5190, true, true, 19},
      {"London, England ", 5190, false, true, 19}, {longName.c_str(), -1, true, false, 0},
      {longName.c_str(), -1, true, true, 7},      {longName.c_str(), -1, false, true, 7},
  };
  for (const Case& c : cases) {
    ReportSettings s = testing::LondonSettings(1995, 2);
    s.CurrentLocation.CityId = c.cityId;
    s.PlaceName = c.name;
    s.Clock24Hour = c.clock24;
    s.IndentReports = c.indent;
    const std::string heading = SunriseLines(s)[2];
    // The city names here already end in a blank; for city id -1 the writer adds it.
    const std::string name = std::string(c.name) + (c.cityId == -1 ? " " : "");
    EXPECT_EQ(heading, std::string(c.blanks, ' ') + name + "at [51\xB0" "30'N], [000\xB0" "07'W]")
        << c.name << " " << c.clock24 << c.indent;
  }
}

// The layout rules of every line in every combination of clock, date order
// and indent, at the ends of the range and across February of leap and
// common years.
TEST_F(SunriseReport, LineLayout) {
  struct Span {
    int32_t year, month;
  };
  static const char* kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // 1900 is a common year and 2000 a leap year, and the last span runs on into January 2154.
  for (const Span span : {Span{1753, 1}, Span{1900, 2}, Span{2000, 2}, Span{2153, 12}}) {
    for (int variant = 0; variant < 8; ++variant) {
      ReportSettings s = testing::LondonSettings(span.year, span.month);
      // Each bit of variant is one setting, so 0 to 7 covers every combination: 5 is the 24-hour
      // clock, month first, indented.
      s.Clock24Hour = variant & 1;
      s.DayMonthYear = variant & 2;
      s.IndentReports = variant & 4;
      SCOPED_TRACE(::testing::Message() << span.year << "-" << span.month << " variant " << variant);
      const std::vector<std::string> lines = SunriseLines(s);
      // Both indents centre the lines on the same column: 14 + 50 / 2 and 11 + 56 / 2 are both 39.
      const std::string indent = s.IndentReports ? std::string(s.Clock24Hour ? 14 : 11, ' ') : "";
      const size_t width = s.Clock24Hour ? 50 : 56;
      // Every day of the month shown and of the next, then a closing line.
      const auto first = std::chrono::year{span.year} /
                         std::chrono::month{static_cast<unsigned>(span.month)} / 1;
      // The end is exclusive. Adding months to a year, month and day carries over the year, so
      // December 2153 ends at 1 February 2154.
      const std::chrono::sys_days end{first + std::chrono::months{2}};
      std::chrono::sys_days day{first};
      // The 2 stands for the dashed line and the closing empty line: February 1900 gives 5 + 28 +
      // 31 + 2 = 66. A wrong count stops the test here, before lines[n] could run past the end.
      ASSERT_EQ(lines.size(), 5u + (end - day).count() + 2);
      size_t n = 5;
      for (; day < end; day += std::chrono::days{1}, ++n) {
        const testing::ChronoDate c = testing::ToCivil(day);
        // The dashes come only before the second month; n > 5 leaves out the first day of the
        // report. The extra step of n then brings it to the day line that belongs to c.
        if (c.Day == 1 && n > 5) {
          EXPECT_EQ(lines[n], indent + (s.Clock24Hour ? "" : "------") + std::string(50, '-'));
          ++n;
        }
        const std::string dd = (c.Day < 10 ? " " : "") + std::to_string(c.Day);
        // The weekday comes from the chrono calendar, not from the writer, with 0 for Monday as in
        // kWeekdays. The brackets around " " + dd make a string first, since two plain character
        // pointers cannot be added.
        const std::string date = std::string(kWeekdays[testing::MondayWeekday(day)]) + " " +
                                 (s.DayMonthYear ? dd + " " + kMonths[c.Month - 1]
                                                 : kMonths[c.Month - 1] + (" " + dd)) +
                                 " " + std::to_string(c.Year) + ": ";
        EXPECT_EQ(lines[n].substr(0, indent.size() + date.size()), indent + date);
        EXPECT_EQ(lines[n].size(), indent.size() + width) << lines[n];
        const std::string times = lines[n].substr(indent.size() + date.size());
        // London has a sunrise on every day, so no polar text may turn up here.
        EXPECT_EQ(times.substr(0, 11), "Sunrise at ") << lines[n];
      }
      EXPECT_EQ(n, lines.size() - 1);
      EXPECT_EQ(lines.back(), "");
    }
  }
}

TEST_F(SunriseReport, PrinterPageHoldsTheFileLines) {
  for (int variant = 0; variant < 4; ++variant) {
    ReportSettings s =
        testing::UserPlaceSettings("Tromso", "69", "39", "N", "18", "57", "E", "+01.0");
    s.DisplayedYear = 1995;
    s.DisplayedMonth = 5;
    s.Clock24Hour = variant & 1;
    s.IndentReports = variant & 2;
    s.ReportsToDisk = false;
    ReportRunState run;
    run.Metrics = PrinterMetrics{26, 9};
    winsys::RecordingSurface printer;
    EXPECT_TRUE(WriteSunriseReport(&printer, s, run, Library()).Ok);
    EXPECT_EQ(run.NextReportPage, 4);
    // SunriseLines writes its own copy of s to disk, so page and file come from the same clock and
    // indent.
    const std::vector<std::string> file = SunriseLines(s);
    // The page ends at the last row with text, so the file's empty last line has to go before the
    // two can be equal.
    EXPECT_EQ(testing::PageLines(printer, run.Metrics), testing::WithoutTrailingEmptyLines(file));

    // The heading two lines down in three pieces: the blanks, the name as
    // typed with its blank, the coordinates. The days start three lines
    // lower, each in two pieces.
    const auto texts = printer.CallsNamed("TextOut");
    // The blanks before the T include the indent: 14 + 9 or 11 + 12, and so 23 either way, when
    // indented.
    const int blanks = static_cast<int>(file[2].find('T'));
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0].args, (std::vector<int>{0, 52}));
    EXPECT_EQ(texts[0].text, std::string(static_cast<size_t>(blanks), ' '));
    EXPECT_EQ(texts[1].args, (std::vector<int>{blanks * 9, 52}));
    EXPECT_EQ(texts[1].text, "Tromso ");
    // 7 is the length of "Tromso " with its blank.
    EXPECT_EQ(texts[2].args, (std::vector<int>{(blanks + 7) * 9, 52}));
    // The indent belongs to the date piece, which starts at column 0; the times start right after
    // ": ", at column 17 without indent, so at x = 153.
    const int datePart = static_cast<int>(file[5].find(": ")) + 2;
    EXPECT_EQ(texts[3].args, (std::vector<int>{0, 5 * 26}));
    EXPECT_EQ(texts[4].args, (std::vector<int>{datePart * 9, 5 * 26}));
  }
}

// The writers' settings from the program's state: the user's own place is
// named by line 1 of the zone file as typed; without the zone file there is
// nothing to write with, and the caller shows the fatal message.
TEST_F(SunriseReport, SettingsFromTheProgramStateWithTheUsersOwnPlace) {
  testing::TempDir dir;
  const std::filesystem::path zoneFile = dir.File(kZoneFileName);
  UserPlaceRecord cabin;
  cabin.Name = "Our cabin, Lofoten";
  cabin.LatitudeDegrees = "68";
  // A single digit is enough here; the heading shows it as 07.
  cabin.LatitudeMinutes = "7";
  cabin.NorthSouth = "N";
  cabin.LongitudeDegrees = "13";
  cabin.LongitudeMinutes = "30";
  cabin.WestEast = "E";
  cabin.ZoneText = "+01.0";
  ASSERT_TRUE(WriteZoneFile(cabin, zoneFile));

  Settings settings;
  settings.Clock24Hour = true;
  settings.Region = Region::Europe;
  RunState state;
  state.IndentReports = false;
  PlaceState places;
  places.CurrentLocation.CityId = kUserPlaceCityId;
  ASSERT_EQ(LoadCurrentLocation(places, zoneFile), LoadResult::Loaded);

  std::optional<ReportSettings> s = ReportSettingsOf(settings, state, places, 1995, 3, zoneFile);
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->ReportsToDisk);
  EXPECT_FALSE(s->IndentReports);
  EXPECT_EQ(s->Region, Region::Europe);
  EXPECT_EQ(s->DisplayedMonth, 3);
  EXPECT_EQ(s->PlaceName, "Our cabin, Lofoten");
  const std::vector<std::string> lines = SunriseLines(*s);
  // (50 - (19 + 24)) / 2 = 3 blanks.
  EXPECT_EQ(lines[2], "   Our cabin, Lofoten at [68\xB0" "07'N], [013\xB0" "30'E]");
  EXPECT_EQ(lines[5].substr(0, 28), "Wed  1 Mar 1995: Sunrise at ");

  // places still holds the coordinates loaded before, but the name of a user's own place needs the
  // zone file at the time of the call.
  std::filesystem::remove(zoneFile);
  EXPECT_FALSE(ReportSettingsOf(settings, state, places, 1995, 3, zoneFile).has_value());
  // A city of the table gets its name without the zone file, which is still gone here. Only the id
  // changes, so the coordinates in places remain the cabin's, and just the name is checked.
  places.CurrentLocation.CityId = 5190;
  s = ReportSettingsOf(settings, state, places, 1995, 3, zoneFile);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->PlaceName, "London, England ");
}

}  // namespace
}  // namespace orbicula
