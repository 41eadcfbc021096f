#include "reports/report_contract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orbicula {
namespace {

namespace fs = std::filesystem;

TEST(ReportLineHeight, SmallFontsGetTwoMoreUnits) {
  struct Case { int32_t font; int16_t height; };
  for (const Case& c : {Case{20, 24}, Case{23, 27}, Case{24, 26}, Case{0, 4}, Case{100, 102}})
    EXPECT_EQ(ReportLineHeightFor(c.font), c.height) << c.font;
}

TEST(ReportFile, PiecesLinesAndEmptyLinesWithCrLf) {
  std::string dir = (fs::temp_directory_path() / "orbicula-report-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  {
    std::ofstream(dir + "/OLD.TXT") << "an older and longer report that must go";
  }
  ReportFile file(dir, "OLD.TXT");
  file.Piece("ab");
  file.Piece("");
  file.Line("c\xB0");
  file.EmptyLine();
  file.Line("");
  const ReportStatus status = file.Close();
  EXPECT_TRUE(status.Ok);
  EXPECT_EQ(status.Message, "");
  std::ifstream in(dir + "/OLD.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abc\xB0\r\n\r\n\r\n");
  fs::remove_all(dir);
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
