// CALENDAR.TXT: the displayed year in six blocks of two months. Columns of a
// block, after the indent: the left month's Monday to Saturday cells at 0,
// 4, .. 20, its Sunday cell and week number at 24..35; the right month's
// seven cells at 36, 40, .. 60 and its week number at 64..67.
#include <string>

#include "calendar/calendar_arithmetic.h"
#include "reports/report_writers.h"
#include "reports/writer_support.h"

namespace orbicula {
namespace {

using detail::BlankPadded;

constexpr const char* kHeader = "Mo  Tu  We  Th  Fr  Sa  Su          Mo  Tu  We  Th  Fr  Sa  Su";
constexpr const char* kIndent = "      ";
constexpr const char* kEmptyCell = "    ";
constexpr const char* kBlankRun = "            ";  // a left Sunday cell of a row without days
constexpr const char* kTitleFiller = "          ";

// The month's name padded to 22 characters, the year and the filler.
std::string MonthTitle(int32_t month, int32_t year) {
  std::string name;
  MonthName(month, name);
  name.resize(22, ' ');
  return name + std::to_string(year) + kTitleFiller;
}

void WriteBlock(int32_t a, int32_t b, int32_t year, const std::string& indent,
                ReportOutput& out) {
  const MonthLayout left = LayOutMonth(a, year);
  const MonthLayout right = LayOutMonth(b, year);
  const int32_t fa = left.FirstWeekday, la = left.DaysInMonth;
  const int32_t fb = right.FirstWeekday, lb = right.DaysInMonth;

  out.Line(indent + MonthTitle(a, year) + MonthTitle(b, year));
  out.Line(indent + kHeader);

  std::string line = indent;
  for (int32_t k = 0; k < fa; ++k) line += kEmptyCell;
  int32_t j = 0;
  int leftRow = 0, rightRow = 0;  // 0-based into WeekNumbers
  bool leftRowHasDay = false, rightRowHasDay = false;
  for (int32_t i = 1; i <= 42; ++i) {
    if ((fa + i) % 7 != 0) {
      if (i <= la) {
        line += BlankPadded(i) + "  ";
        leftRowHasDay = true;
      } else {
        line += kEmptyCell;
      }
      out.Piece(line);
      line.clear();
      continue;
    }
    // The Sunday cell ends the row: the left week number, then the right
    // month's row and its week number.
    const std::string leftWeek = BlankPadded(left.WeekNumbers[leftRow]);
    if (i <= la)
      line += BlankPadded(i) + "  (" + leftWeek + ")    ";
    else if (leftRowHasDay)
      line += "    (" + leftWeek + ")    ";
    else
      line += kBlankRun;
    leftRowHasDay = false;
    if (rightRow == 0)
      for (int32_t k = 0; k < fb; ++k) line += kEmptyCell;
    do {
      ++j;
      if (j <= lb) {
        line += BlankPadded(j) + "  ";
        rightRowHasDay = true;
      } else {
        line += kEmptyCell;
      }
    } while ((fb + j) % 7 != 0);
    if (rightRowHasDay) line += "(" + BlankPadded(right.WeekNumbers[rightRow]) + ")";
    out.Line(line);
    line = indent;
    rightRowHasDay = false;
    ++leftRow;
    ++rightRow;
  }
  // Only a line end: the indent left in the buffer is not written, so a
  // block whose left month starts on a Monday closes with an empty line and
  // any other with the blank cells of its seventh row.
  out.EmptyLine();
}

}  // namespace

bool WriteCalendarReportLines(const ReportSettings& settings, ReportOutput& out) {
  const std::string indent = settings.IndentReports ? kIndent : "";
  for (int k = 0; k < 10; ++k) out.EmptyLine();
  for (int32_t a = 1; a <= 11; a += 2) WriteBlock(a, a + 1, settings.DisplayedYear, indent, out);
  return true;
}

ReportStatus WriteCalendarReport(winsys::Surface* printer, const ReportSettings& settings,
                                 ReportRunState& run) {
  const ReportStatus status = detail::RunReport(
      kCalendarFileName, printer, settings, run, [&](ReportOutput& out, detail::Mode) {
        return WriteCalendarReportLines(settings, out);
      });
  run.NextReportPage = 2;
  return status;
}

}  // namespace orbicula
