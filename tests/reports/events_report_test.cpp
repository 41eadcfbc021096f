/*
 * Checks the event list of a year and region, and the two forms it is put out in: a CRLF text
 * report and drawing calls on a printer surface. Build makes a list with season dates from a fake
 * source, so a test can state exact results. ReportLines runs the report writer into memory and
 * cuts the text into lines, while Find and IndexOf look entries up by the name before the colon of
 * the label. Later tests compare a written file with stored bytes, provoke write failures and read
 * back the recorded text positions. Tests build their own lists and folders, so their order
 * doesn't matter.
 */
#include "reports/events_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "calendar/calendar_arithmetic.h"
#include "platform/recording_surface.h"
#include "tests/calendar/chrono_dates.h"
#include "tests/support/fake_seasons.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

#ifndef ORBICULA_TEST_DATA_DIR
#error "ORBICULA_TEST_DATA_DIR must name the tests' data folder"
#endif

namespace orbicula {
namespace {

using testing::FakeSeasons;

// File-mode bytes of a report, kept in memory.
class TextOutput final : public ReportOutput {
 public:
  // Grows with every call and is never cleared, so one object can hold only one report.
  std::string Text;
  void Piece(std::string_view t) override { Text += t; }
  void Line(std::string_view t) override { (Text += t) += "\r\n"; }
  void EmptyLine() override { Text += "\r\n"; }
};

// Uses zone 0.0 and a fresh FakeSeasons, so the season dates are the fake's defaults. The fake is
// gone when the list is returned; a test that wants to set dates or inspect the calls must call
// BuildEventList itself.
EventList Build(int32_t year, Region region) {
  FakeSeasons seasons;
  return BuildEventList(year, region, JanuaryFirstWeekday(year), 0.0, seasons);
}

// An empty report line comes back as an empty string, so the index in the result is the line
// number counted from 0. "a\r\n\r\n" gives "a" and "".
std::vector<std::string> ReportLines(const EventList& list, bool indent) {
  TextOutput out;
  WriteEventsReport(list, indent, out);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = out.Text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(out.Text.substr(start, end - start));
  // After the loop, start is one past the last CRLF. If it isn't the end of the text, the writer
  // left an unfinished line, which the split alone would drop silently.
  EXPECT_EQ(start, out.Text.size()) << "text after the last line end";
  return lines;
}

// Strips blanks only, not tabs or line ends. For "  ab " a is 2 and b is 3, so two characters are
// kept; a string of blanks gives "".
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  const size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Label text up to the colon, without leading blanks: "Good Friday".
std::string Name(const EventEntry& e) { return Trimmed(e.Label.substr(0, e.Label.find(':'))); }

// Needs the exact name, so "Christmas" wouldn't find "Christmas Holiday". The pointer leads into
// the list and is valid only as long as the list; null means there is no such entry.
const EventEntry* Find(const EventList& list, const std::string& name) {
  for (int i = 0; i < list.Count; ++i)
    if (Name(list.Entries[i]) == name) return &list.Entries[i];
  return nullptr;
}

// Gives the place in date order, from 0, which is also the entry's line in the report once the
// four heading lines are added.
int IndexOf(const EventList& list, const std::string& name) {
  for (int i = 0; i < list.Count; ++i)
    if (Name(list.Entries[i]) == name) return i;
  return -1;
}

// Builds 401 × 9 = 3609 lists. ASSERT is used throughout, so the first bad entry ends the test
// instead of flooding the output, and the year and region in the message tell which list it was.
TEST(BuildEventList, EveryRegionEveryYearHas28SortedEntriesAlignedInTheReport) {
  // Starts with Monday because MondayWeekday is used as the index.
  const char* weekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int32_t year = 1753; year <= 2153; ++year) {
    for (int32_t region = 0; region <= 8; ++region) {
      const EventList list = Build(year, RegionFromNumber(region));
      ASSERT_EQ(list.Count, kEventListSize) << year << " region " << region;
      for (int i = 0; i < list.Count; ++i) {
        const EventEntry& e = list.Entries[i];
        if (i > 0) {
          const EventEntry& p = list.Entries[i - 1];
          // Equal dates are allowed: in England in 1996 New Year's Day and New Year Holiday both
          // fall on 1 January.
          ASSERT_TRUE(p.Month < e.Month || (p.Month == e.Month && p.Day <= e.Day))
              << year << " region " << region << " entry " << i + 1;
        }
        ASSERT_LE(e.Label.size(), 50u);
        ASSERT_LE(e.DateText.size(), 50u);
        ASSERT_EQ(e.DateX, 166);
        // The weekday shown is the weekday of the entry's date.
        const size_t colon = e.Label.find(':');
        ASSERT_NE(colon, std::string::npos);
        // The label goes on after the colon with two blanks and the weekday, hence the offset of
        // 3.
        ASSERT_EQ(e.Label.substr(colon + 3, 3),
                  weekdays[testing::MondayWeekday(year, e.Month, e.Day)])
            << year << " region " << region << " " << e.Label;
        ASSERT_EQ(e.DateText.substr(0, 2), TwoDigits(e.Day));
      }
      const std::vector<std::string> lines = ReportLines(list, false);
      // Four heading lines come first: title, underline and two empty lines. Entry k is therefore
      // line k + 4, which the loop below undoes with i - 4.
      ASSERT_EQ(lines.size(), 4u + kEventListSize);
      for (size_t i = 4; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].find(':'), 40u) << lines[i];           // column 41
        // Two blanks, the weekday, two blanks, then the day in columns 49 and 50.
        ASSERT_EQ(lines[i].substr(41, 2), "  ") << lines[i];
        ASSERT_EQ(lines[i].substr(46, 2), "  ") << lines[i];
        ASSERT_EQ(lines[i].substr(48, 2), TwoDigits(list.Entries[i - 4].Day)) << lines[i];
      }
    }
  }
}

TEST(BuildEventList, TitleOfEveryRegion) {
  // The index is the region number, so this order also pins down what RegionFromNumber gives for 0
  // to 8.
  const char* titles[9] = {"Events (England): 1995", "Events (Wales): 1995",
                           "Events (Scotland): 1995", "Events (N. Ireland): 1995",
                           "Events (Eire): 1995", "Events (U.S.A): 1995",
                           "Events (Europe): 1995", "Events (Canada): 1995",
                           "Events (World): 1995"};
  for (int32_t region = 0; region <= 8; ++region)
    EXPECT_EQ(Build(1995, RegionFromNumber(region)).Title, titles[region]);
}

// The two names take turns. With Christmas on Sunday 25 the Tuesday after it is the 27th, with
// Christmas on Saturday it is the 28th, and in both cases it is listed as Holiday Tuesday.
TEST(BuildEventList, HolidayTuesdayOrShroveTuesday) {
  const EventList y1995 = Build(1995, Region::England);  // Christmas on a Monday
  EXPECT_NE(Find(y1995, "Shrove Tuesday"), nullptr);
  EXPECT_EQ(Find(y1995, "Holiday Tuesday"), nullptr);

  const EventList y1994 = Build(1994, Region::England);  // Christmas on a Sunday
  EXPECT_EQ(Find(y1994, "Shrove Tuesday"), nullptr);
  const EventEntry* tuesday = Find(y1994, "Holiday Tuesday");
  ASSERT_NE(tuesday, nullptr);
  EXPECT_EQ(tuesday->Day, 27);
  EXPECT_EQ(tuesday->Month, 12);
  // The list is a temporary here; it lives to the end of the whole statement, so the pointer from
  // Find is still good when Day is read.
  EXPECT_EQ(Find(Build(1993, Region::England), "Holiday Tuesday")->Day, 28);  // on a Saturday

  // N. Ireland lists Shrove Tuesday but no St. Patrick's Day.
  EXPECT_NE(Find(Build(1995, Region::NorthernIreland), "Shrove Tuesday"), nullptr);
  EXPECT_EQ(Find(Build(1995, Region::NorthernIreland), "St. Patrick's Day"), nullptr);
}

// Sorting by date can't decide between entries of the same day, so this fixes their order for
// ties.
TEST(BuildEventList, NewYearEntriesOnAWeekdayKeepTheirOrder) {
  const EventList list = Build(1996, Region::England);  // 1 January a Monday
  EXPECT_EQ(Name(list.Entries[0]), "New Year's Day");
  EXPECT_EQ(Name(list.Entries[1]), "New Year Holiday");
  EXPECT_EQ(list.Entries[0].DateText, "01  January     ");
  // The same date ends in eight blanks here and in five above. The padding belongs to the entry,
  // and the comparison includes it.
  EXPECT_EQ(list.Entries[1].DateText, "01  January        ");
  // Mother's Day before BST Begins on one Sunday (26 March 1995).
  const EventList y1995 = Build(1995, Region::England);
  // Adding 1 demands direct neighbours, not just the right order. If both names were missing, -1 +
  // 1 would be 0 and not -1, so the check would still fail.
  EXPECT_EQ(IndexOf(y1995, "Mother's Day") + 1, IndexOf(y1995, "BST Begins"));
}

TEST(BuildEventList, WorldFillsUpWithEpiphanyAndEasterMonday) {
  const EventList list = Build(1995, Region::World);
  EXPECT_EQ(Name(list.Entries[1]), "The Epiphany");
  EXPECT_EQ(list.Entries[1].DateText, "06  January     ");
  EXPECT_NE(Find(list, "Easter Monday"), nullptr);
  EXPECT_NE(Find(list, "BST/EST Begins"), nullptr);
}

TEST(BuildEventList, CanadaAndUsa) {
  for (int32_t year = 1753; year <= 2153; ++year) {
    const EventList canada = Build(year, Region::Canada);
    const EventEntry* victoria = Find(canada, "Victoria Day");
    ASSERT_NE(victoria, nullptr);
    EXPECT_EQ(victoria->Month, 3);
    const EventEntry* independence = Find(canada, "USA Independence Day");
    ASSERT_NE(independence, nullptr);
    EXPECT_EQ(independence->Day, 4);
    EXPECT_EQ(independence->Month, 7);
    const EventEntry* remembrance = Find(canada, "Remembrance Day");
    ASSERT_NE(remembrance, nullptr);
    EXPECT_EQ(remembrance->Day, 11);
    // The leading blank makes the match start at a word, so the letters can't be found inside a
    // name.
    const char* weekdays[7] = {" Mon", " Tue", " Wed", " Thu", " Fri", " Sat", " Sun"};
    EXPECT_NE(remembrance->Label.find(weekdays[testing::MondayWeekday(year, 11, 11)]),
              std::string::npos);
  }
  // The U.S.A. holiday after a weekend Christmas, and Trinity Sunday otherwise.
  EXPECT_NE(Find(Build(1994, Region::UnitedStates), "Christmas Holiday"), nullptr);
  EXPECT_EQ(Find(Build(1994, Region::UnitedStates), "Trinity Sunday"), nullptr);
  EXPECT_EQ(Find(Build(1995, Region::UnitedStates), "Christmas Holiday"), nullptr);
  EXPECT_NE(Find(Build(1995, Region::UnitedStates), "Trinity Sunday"), nullptr);
  // Canada with Christmas on a Friday keeps 26 December.
  const EventList canada1998 = Build(1998, Region::Canada);
  const EventEntry* holiday = Find(canada1998, "Christmas Holiday");
  ASSERT_NE(holiday, nullptr);
  EXPECT_EQ(holiday->Day, 26);
  // 25 December 1998 was a Friday, so the 26th must be shown as a Saturday.
  EXPECT_NE(holiday->Label.find(" Sat "), std::string::npos);
}

TEST(BuildEventList, SeasonDaysComeFromTheSourceWithTheZoneAndRegion) {
  FakeSeasons seasons;
  // Two of the four starts are changed, index 0 for spring and 3 for winter. Summer keeps the
  // fake's date, which shows that the dates aren't mixed up between seasons.
  seasons.Starts[0].Date = CivilDate{Year{1995}, Month{3}, Day{20}};
  seasons.Starts[3].Date = CivilDate{Year{1995}, Month{12}, Day{21}};
  // Zone 1.0 differs from the 0.0 that Build passes, so a zone that got lost on the way would
  // show.
  const EventList list = BuildEventList(2000, Region::Europe, JanuaryFirstWeekday(2000), 1.0,
                                        seasons);
  // Stops the test before the loop if there are fewer calls than it indexes. The source must be
  // asked once for each season, in the order 0 to 3.
  ASSERT_EQ(seasons.Calls.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seasons.Calls[i].Season, i);
    EXPECT_EQ(seasons.Calls[i].ZoneHours, 1.0);
    EXPECT_EQ(seasons.Calls[i].Region, RegionNumber(Region::Europe));
    // 1 January 2000 was a Saturday, which is 5 when Monday counts as 0.
    EXPECT_EQ(seasons.Calls[i].JanuaryFirstWeekday, 5);
  }
  EXPECT_EQ(Find(list, "Spring Begins")->Day, 20);
  EXPECT_EQ(Find(list, "Spring Begins")->Label, "                     Spring Begins:  Mon    ");
  EXPECT_EQ(Find(list, "Winter Begins")->Day, 21);
  EXPECT_EQ(Find(list, "Summer Begins")->DateText, "21  June                   ");
}

TEST(NextEvents, MarksTheFirstDateOnOrAfterToday) {
  const EventList list = Build(1995, Region::England);
  // Returns the names of the marked entries in list order. The list stays that of 1995 while today
  // varies, so a today in another year must mark nothing, even on the day before the list begins.
  const auto marked = [&](int32_t year, int32_t month, int32_t day) {
    std::vector<std::string> names;
    const auto next = NextEvents(list, 1995, CivilDate{Year{year}, Month{month}, Day{day}});
    for (int i = 0; i < list.Count; ++i)
      if (next[i]) names.push_back(Name(list.Entries[i]));
    return names;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(marked(1996, 1, 1), V{});                       // another year
  EXPECT_EQ(marked(1994, 12, 31), V{});
  EXPECT_EQ(marked(1995, 12, 31), V{"New Year's Eve"});
  EXPECT_EQ(marked(1995, 1, 1), V{"New Year's Day"});
  // The brackets around V are needed: the preprocessor would take the comma inside the braces as
  // the start of another macro argument.
  EXPECT_EQ(marked(1995, 3, 22), (V{"Mother's Day", "BST Begins"}));  // both on 26 March
  EXPECT_EQ(marked(1995, 8, 29), V{"Autumn Begins"});      // after the last entry of August
  EXPECT_EQ(marked(1995, 4, 17), V{"Easter Monday"});

  const EventList y1996 = Build(1996, Region::England);
  const auto next = NextEvents(y1996, 1996, CivilDate{Year{1996}, Month{1}, Day{1}});
  EXPECT_TRUE(next[0]);
  EXPECT_TRUE(next[1]);  // New Year Holiday on the same 1 January
  // The mark stops at the first later date, so of 1996 just the two entries of 1 January are
  // marked.
  EXPECT_FALSE(next[2]);
}

TEST(WriteEventsFile, England1995ByteForByte) {
  const EventList list = Build(1995, Region::England);
  testing::TempDir dir;

  // Both rounds write to the same folder, so the second must replace the first report completely
  // for the bytes to match.
  for (bool indent : {false, true}) {
    const ReportStatus status = WriteEventsFile(list, indent, dir.path());
    EXPECT_TRUE(status.Ok) << status.Message;
    std::string expected = testing::ReadBytes(std::string(ORBICULA_TEST_DATA_DIR) + "/events_england_1995.txt");
    ASSERT_FALSE(expected.empty());
    // In this report the indent is two empty lines at the top; the columns don't move.
    if (indent) expected = "\r\n\r\n" + expected;
    EXPECT_EQ(testing::ReadBytes(dir.File("EVENTS.TXT")), expected) << "indent " << indent;
  }

  const std::vector<std::string> lines = ReportLines(list, false);
  EXPECT_EQ(lines[0], std::string(30, ' ') + "Events (England): 1995");
  EXPECT_EQ(lines[1], std::string(30, ' ') + std::string(21, '-'));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  // Names are set flush right against the colon at index 40: 26 blanks and 14 letters here, 24 and
  // 16 for New Year Holiday, 29 and 11 for Good Friday.
  EXPECT_EQ(lines[4], std::string(26, ' ') + "New Year's Day:  Sun  01  January     ");
  EXPECT_EQ(lines[5], std::string(24, ' ') + "New Year Holiday:  Mon  02  January        ");
  EXPECT_EQ(lines[6], std::string(26, ' ') + "Shrove Tuesday:  Tue  28  February       ");
  const int goodFriday = IndexOf(list, "Good Friday");
  EXPECT_EQ(lines[4 + goodFriday].find_first_not_of(' '), 29u);
}

TEST(WriteEventsFile, FailuresAreReportedWithTheFileName) {
  const EventList list = Build(1995, Region::England);
  const ReportStatus missing = WriteEventsFile(list, false, "/nonexistent/orbicula-dir");
  EXPECT_FALSE(missing.Ok);
  EXPECT_EQ(missing.Message, "EVENTS.TXT: No such file or directory");

  testing::TempDir dir;
  // Declared outside the block so that the size limit is lifted before the checks run and the
  // result still survives it.
  ReportStatus full;
  {
    testing::FullDisk disk(100);
    ASSERT_TRUE(disk.Active());
    full = WriteEventsFile(list, false, dir.path());
  }
  EXPECT_FALSE(full.Ok);
  EXPECT_EQ(full.Message, "EVENTS.TXT: File too large");
}

struct PrintedText {
  int x, y;
  std::string text;
};

// Keeps the order of the drawing calls, on which the indexes in the test below rely.
std::vector<PrintedText> TextsOut(const winsys::RecordingSurface& surface) {
  std::vector<PrintedText> texts;
  for (const winsys::DrawCall& call : surface.CallsNamed("TextOut"))
    texts.push_back({call.args[0], call.args[1], call.text});
  return texts;
}

TEST(PrintEventList, PositionsOfTitleUnderlineAndEntryPieces) {
  const EventList list = Build(1995, Region::England);
  // Two different sizes make it visible which one a position came from: y values are multiples of
  // 24 and x values multiples of 10.
  const PrinterMetrics metrics{24, 10};  // line height, widest character
  // The expected positions are the same for both values, so the indent must not move anything on
  // the printed page.
  for (bool indent : {false, true}) {
    winsys::RecordingSurface printer;
    PrintEventList(list, printer, indent, metrics);
    const std::vector<PrintedText> texts = TextsOut(printer);
    // Title and underline take two pieces each, and so does every entry: 4 + 2 × 28 = 60.
    ASSERT_EQ(texts.size(), 4u + 2u * kEventListSize);

    // Two line heights down, then the title in two pieces.
    EXPECT_EQ(texts[0].x, 0);
    EXPECT_EQ(texts[0].y, 48);
    EXPECT_EQ(texts[0].text, std::string(30, ' '));
    // The second piece starts after the 30 blanks of the first, at 10 units each.
    EXPECT_EQ(texts[1].x, 300);
    EXPECT_EQ(texts[1].y, 48);
    EXPECT_EQ(texts[1].text, "Events (England): 1995");
    // One line height down for the underline, three after it.
    EXPECT_EQ(texts[2].x, 0);
    EXPECT_EQ(texts[2].y, 72);
    EXPECT_EQ(texts[3].x, 300);
    EXPECT_EQ(texts[3].y, 72);
    EXPECT_EQ(texts[3].text, std::string(21, '-'));
    for (int i = 0; i < kEventListSize; ++i) {
      const PrintedText& label = texts[4 + 2 * i];
      const PrintedText& date = texts[5 + 2 * i];
      // The underline is at 72, and three heights of 24 more give 144 for the first entry.
      const int y = 144 + 24 * i;
      EXPECT_EQ(label.x, 0);
      EXPECT_EQ(label.y, y);
      EXPECT_EQ(label.text.size(), 48u);  // the colon in column 41, the weekday and blanks
      EXPECT_EQ(label.text[40], ':');
      // The 48 characters of the label piece at 10 units each. Dates thus line up whatever the
      // real width of the label text.
      EXPECT_EQ(date.x, 480);
      EXPECT_EQ(date.y, y);
      EXPECT_EQ(date.text, list.Entries[i].DateText);
    }
    EXPECT_EQ(texts[4].text, std::string(26, ' ') + "New Year's Day:  Sun  ");
    // The page is drawn in the printer's own font.
    EXPECT_TRUE(printer.CallsNamed("SelectFont").empty());
  }
}

}  // namespace
}  // namespace orbicula
