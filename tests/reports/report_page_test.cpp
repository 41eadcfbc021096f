/*
 * Places text through ReportPage onto a recording surface and compares its position and the
 * recorded TextOut calls with coordinates worked out by hand. Each character moves x by 7 and each
 * line moves y by 24, the two numbers given as metrics.
 */
#include "reports/report_page.h"

#include <gtest/gtest.h>

#include "platform/recording_surface.h"

namespace orbicula {
namespace {

TEST(ReportPage, PiecesLinesAndEmptyLines) {
  winsys::RecordingSurface printer;
  ReportPage page(printer, PrinterMetrics{24, 7});
  page.Piece("0123456789");
  page.Line("abcde");
  EXPECT_EQ(page.Position(), (winsys::Point{0, 24}));
  page.EmptyLine();
  EXPECT_EQ(page.Position(), (winsys::Point{0, 48}));
  page.Piece("xy");
  EXPECT_EQ(page.Position(), (winsys::Point{14, 48}));
  page.Line("");

  const auto calls = printer.CallsNamed("TextOut");
  // The four calls are the two pieces and the two lines: EmptyLine at column 0 only moves down,
  // while Line("") still records a TextOut.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].args, (std::vector<int>{0, 0}));
  EXPECT_EQ(calls[1].args, (std::vector<int>{70, 0}));  // 10 characters x 7
  EXPECT_EQ(calls[1].text, "abcde");
  EXPECT_EQ(calls[2].args, (std::vector<int>{0, 48}));
  EXPECT_EQ(calls[3].args, (std::vector<int>{14, 48}));
  EXPECT_EQ(page.Position(), (winsys::Point{0, 72}));
}

TEST(ReportPage, AnEmptyLineAfterPiecesEndsTheirLine) {
  winsys::RecordingSurface printer;
  ReportPage page(printer, PrinterMetrics{24, 7});
  page.Piece("    ");
  page.Piece("    ");
  page.EmptyLine();
  // One line down, not two: y is 24, not 48.
  EXPECT_EQ(page.Position(), (winsys::Point{0, 24}));
  page.Line("next");
  const auto calls = printer.CallsNamed("TextOut");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].args, (std::vector<int>{0, 24}));
}

}  // namespace
}  // namespace orbicula
