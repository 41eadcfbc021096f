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
using testing::PageLines;

std::vector<std::string> CalendarLines(int32_t year, bool indent) {
  ReportSettings s;
  s.DisplayedYear = year;
  s.IndentReports = indent;
  return FileLines(WriteCalendarReport, s, kCalendarFileName);
}

// Lines 10 + 9 k .. 10 + 9 k + 8: block k (0..5) with its closing line.
std::vector<std::string> Block(const std::vector<std::string>& lines, int k) {
  const auto first = lines.begin() + 10 + 9 * k;
  return std::vector<std::string>(first, first + 9);
}

const std::string kHeader = "Mo  Tu  We  Th  Fr  Sa  Su          Mo  Tu  We  Th  Fr  Sa  Su";

// January 1995 begins on a Sunday: six empty cells, then day 1 with the week
// (52) of 1994 as the only entry of its row. Its last row keeps the week
// number in the empty Sunday column; February's sixth row has no day and so
// no week number; the seventh row's blank cells close the block.
TEST(CalendarReport, JanuaryAndFebruary1995) {
  const std::vector<std::string> expected = {
      "January               1995          February              1995          ",
      kHeader,
      "                         1  (52)             1   2   3   4   5  ( 5)",
      " 2   3   4   5   6   7   8  ( 1)     6   7   8   9  10  11  12  ( 6)",
      " 9  10  11  12  13  14  15  ( 2)    13  14  15  16  17  18  19  ( 7)",
      "16  17  18  19  20  21  22  ( 3)    20  21  22  23  24  25  26  ( 8)",
      "23  24  25  26  27  28  29  ( 4)    27  28                      ( 9)",
      "30  31                      ( 5)                                ",
      std::string(24, ' '),
  };
  EXPECT_EQ(Block(CalendarLines(1995, false), 0), expected);
}

// January 1996 begins on a Monday, so the block closes with an empty line
// even when indented; its sixth row has no day and shows twelve blanks in
// the Sunday column. February of the leap year has 29 days.
TEST(CalendarReport, JanuaryAndFebruaryOfLeapYear1996Indented) {
  const std::string i(6, ' ');
  const std::vector<std::string> expected = {
      i + "January               1996          February              1996          ",
      i + kHeader,
      i + " 1   2   3   4   5   6   7  ( 1)                 1   2   3   4  ( 5)",
      i + " 8   9  10  11  12  13  14  ( 2)     5   6   7   8   9  10  11  ( 6)",
      i + "15  16  17  18  19  20  21  ( 3)    12  13  14  15  16  17  18  ( 7)",
      i + "22  23  24  25  26  27  28  ( 4)    19  20  21  22  23  24  25  ( 8)",
      i + "29  30  31                  ( 5)    26  27  28  29              ( 9)",
      i + std::string(64, ' '),
      "",
  };
  EXPECT_EQ(Block(CalendarLines(1996, true), 0), expected);
}

TEST(CalendarReport, IsoWeeksAtTheTurnOfTheYear) {
  // 1 January 2005 is a Saturday of week 53 of 2004.
  EXPECT_EQ(Block(CalendarLines(2005, false), 0)[2].substr(0, 36),
            std::string(20, ' ') + " 1   2  (53)    ");
  // 30 and 31 December 1996 are in week 1 of 1997.
  EXPECT_EQ(Block(CalendarLines(1996, false), 5)[7].substr(36),
            "30  31                      ( 1)");
}

struct Cell {
  int32_t month, day, weekday, week;
};

// Reads the days back from the report's columns: every day of the year must
// stand once, in its weekday's column, beside its ISO week number.
std::vector<Cell> ParseCells(const std::vector<std::string>& lines, size_t indent) {
  std::vector<Cell> cells;
  for (int k = 0; k < 6; ++k) {
    const std::vector<std::string> block = Block(lines, k);
    for (int row = 2; row < 8; ++row) {
      const std::string line = block[row].substr(indent);
      for (int side = 0; side < 2; ++side) {
        const size_t start = 36 * side;
        const size_t weekAt = side == 0 ? 28 : 64;
        for (int column = 0; column < 7; ++column) {
          const std::string cell = line.substr(start + 4 * column, 2);
          if (cell == "  ") continue;
          cells.push_back({2 * k + 1 + side, std::stoi(cell), column,
                           std::stoi(line.substr(weekAt + 1, 2))});
        }
      }
    }
  }
  return cells;
}

TEST(CalendarReport, EveryDayInItsColumnWithItsIsoWeekForTheWholeRange) {
  for (int32_t year = 1753; year <= 2153; ++year) {
    for (bool indent : {false, true}) {
      const std::vector<std::string> lines = CalendarLines(year, indent);
      ASSERT_EQ(lines.size(), 10u + 6 * 9) << year;
      const std::vector<Cell> cells = ParseCells(lines, indent ? 6 : 0);
      std::vector<Cell> expected;
      for (auto d = testing::Civil(year, 1, 1); d <= testing::Civil(year, 12, 31);
           d += std::chrono::days{1}) {
        const testing::ChronoDate c = testing::ToCivil(d);
        expected.push_back({c.Month, c.Day, testing::MondayWeekday(d), testing::IsoWeek(d)});
      }
      ASSERT_EQ(cells.size(), expected.size()) << year;
      // Cells come block by block, row by row, left month before right.
      std::vector<Cell> sorted = cells;
      std::stable_sort(sorted.begin(), sorted.end(), [](const Cell& a, const Cell& b) {
        return a.month != b.month ? a.month < b.month : a.day < b.day;
      });
      for (size_t n = 0; n < expected.size(); ++n) {
        const Cell& got = sorted[n];
        const Cell& want = expected[n];
        ASSERT_TRUE(got.month == want.month && got.day == want.day && got.weekday == want.weekday &&
                    got.week == want.week)
            << year << ": " << want.day << "." << want.month << " found as " << got.day << "."
            << got.month << " in column " << got.weekday << " week " << got.week;
      }
    }
  }
}

// The layout rules of every line, both indents, at the ends of the range and
// around the leap-year rules.
TEST(CalendarReport, LineLayout) {
  for (int32_t year : {1753, 1900, 2000, 2100, 2153}) {
    for (bool indent : {false, true}) {
      SCOPED_TRACE(::testing::Message() << year << (indent ? " indented" : ""));
      const std::string i = indent ? "      " : "";
      const std::vector<std::string> lines = CalendarLines(year, indent);
      ASSERT_EQ(lines.size(), 64u);
      for (int n = 0; n < 10; ++n) EXPECT_EQ(lines[n], "");
      for (int k = 0; k < 6; ++k) {
        const std::vector<std::string> block = Block(lines, k);
        const std::string title = block[0];
        ASSERT_EQ(title.size(), i.size() + 72);
        EXPECT_EQ(title.substr(i.size() + 22, 4), std::to_string(year));
        EXPECT_EQ(title.substr(i.size() + 58, 4), std::to_string(year));
        EXPECT_EQ(title.substr(i.size() + 62), std::string(10, ' '));
        EXPECT_EQ(block[1], i + kHeader);
        for (int row = 2; row < 8; ++row) {
          EXPECT_EQ(block[row].substr(0, i.size()), i);
          const size_t length = block[row].size() - i.size();
          EXPECT_TRUE(length == 64 || length == 68) << block[row];
        }
        // The closing line: nothing after a left month that starts on a
        // Monday, else the indent and the seventh row's blank cells.
        const int32_t first = testing::MondayWeekday(year, 2 * k + 1, 1);
        EXPECT_EQ(block[8], first == 0 ? "" : i + std::string(4 * first, ' '));
      }
    }
  }
}

TEST(CalendarReport, PrinterPageHoldsTheFileLinesAtCharacterPositions) {
  for (bool indent : {false, true}) {
    ReportSettings s;
    s.DisplayedYear = 1995;
    s.IndentReports = indent;
    s.ReportsToDisk = false;
    ReportRunState run;
    run.Metrics = PrinterMetrics{24, 7};
    winsys::RecordingSurface printer;
    EXPECT_TRUE(WriteCalendarReport(&printer, s, run).Ok);
    EXPECT_EQ(run.NextReportPage, 2);
    EXPECT_TRUE(printer.CallsNamed("SelectFont").empty());

    const std::vector<std::string> file = CalendarLines(1995, indent);
    EXPECT_EQ(PageLines(printer, run.Metrics), testing::WithoutTrailingEmptyLines(file));

    // The first title ten lines down. January's first row is all Sunday
    // cell, one line; the second goes out in pieces, one cell each, the
    // first with the indent, and ends with the Sunday cell and February.
    const auto texts = printer.CallsNamed("TextOut");
    ASSERT_GE(texts.size(), 10u);
    EXPECT_EQ(texts[0].args, (std::vector<int>{0, 240}));
    const std::string i(indent ? 6 : 0, ' ');
    EXPECT_EQ(texts[2].args, (std::vector<int>{0, 12 * 24}));
    EXPECT_EQ(texts[2].text.substr(0, i.size() + 36), i + std::string(24, ' ') + " 1  (52)    ");
    const int rowY = 13 * 24;
    EXPECT_EQ(texts[3].args, (std::vector<int>{0, rowY}));
    EXPECT_EQ(texts[3].text, i + " 2  ");
    for (int day = 3; day <= 7; ++day) {
      EXPECT_EQ(texts[day + 1].args, (std::vector<int>{(static_cast<int>(i.size()) + 4 * (day - 2)) * 7, rowY}));
      EXPECT_EQ(texts[day + 1].text, " " + std::to_string(day) + "  ");
    }
    EXPECT_EQ(texts[9].args, (std::vector<int>{(static_cast<int>(i.size()) + 24) * 7, rowY}));
    EXPECT_EQ(texts[9].text, " 8  ( 1)     6   7   8   9  10  11  12  ( 6)");
    // Block 1's closing line holds the blank cells of its seventh row, and
    // the next title starts again at x 0.
    const int nextTitleY = (10 + 9) * 24;
    for (const auto& call : texts)
      if (call.args[1] == nextTitleY) {
        EXPECT_EQ(call.args[0], 0);
      }
  }
}

TEST(CalendarReport, FileModeIgnoresThePrinterMetrics) {
  testing::TempDir dir;
  ReportSettings s;
  s.DisplayedYear = 2000;
  s.Directory = dir.path();
  ReportRunState fresh;
  ASSERT_TRUE(WriteCalendarReport(nullptr, s, fresh).Ok);
  EXPECT_EQ(fresh.NextReportPage, 2);
  const std::string first = testing::ReadBytes(dir.File(kCalendarFileName));
  ReportRunState afterPrinting;
  afterPrinting.Metrics = PrinterMetrics{26, 12};
  ASSERT_TRUE(WriteCalendarReport(nullptr, s, afterPrinting).Ok);
  EXPECT_EQ(testing::ReadBytes(dir.File(kCalendarFileName)), first);
}

}  // namespace
}  // namespace orbicula
