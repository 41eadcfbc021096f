#include "reports/report_contract.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

TEST(ReportLineHeight, SmallFontsGetTwoMoreUnits) {
  struct Case { int32_t font; int16_t height; };
  for (const Case& c : {Case{20, 24}, Case{23, 27}, Case{24, 26}, Case{0, 4}, Case{100, 102}})
    EXPECT_EQ(ReportLineHeightFor(c.font), c.height) << c.font;
}

TEST(ReportFile, PiecesLinesAndEmptyLinesWithCrLf) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "OLD.TXT", "an older and longer report that must go");
  ReportFile file(dir.path(), "OLD.TXT");
  file.Piece("ab");
  file.Piece("");
  file.Line("c\xB0");
  file.EmptyLine();
  file.Line("");
  const ReportStatus status = file.Close();
  EXPECT_TRUE(status.Ok);
  EXPECT_EQ(status.Message, "");
  EXPECT_EQ(testing::ReadBytes(dir / "OLD.TXT"), "abc\xB0\r\n\r\n\r\n");
}

TEST(ReportFile, AFileThatCannotBeCreatedSaysSoOnceAndTakesTheLines) {
  ReportFile file("/nonexistent/orbicula-dir/", "MOON.TXT");
  file.Line("ignored");
  file.EmptyLine();
  const ReportStatus status = file.Close();
  EXPECT_FALSE(status.Ok);
  EXPECT_EQ(status.Message, "MOON.TXT: No such file or directory");
}

}  // namespace
}  // namespace orbicula
