#include "reports/report_contract.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "tests/support/full_disk.h"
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

ReportStatus WriteReport(const testing::TempDir& dir, const std::string& text) {
  ReportFile file(dir.path(), "CALENDAR.TXT");
  file.Line(text);
  return file.Close();
}

// A link at the report's name, planted by mistake or by someone else in a
// shared directory, is replaced; what it points at is never written.
TEST(ReportFile, ALinkAtTheNameIsReplacedNotWrittenThrough) {
  for (const bool symbolic : {true, false}) {
    testing::TempDir dir;
    testing::WriteBytes(dir / "victim", "precious");
    const std::string name = dir.File("CALENDAR.TXT");
    if (symbolic)
      ASSERT_EQ(::symlink(dir.File("victim").c_str(), name.c_str()), 0);
    else
      ASSERT_EQ(::link(dir.File("victim").c_str(), name.c_str()), 0);
    const ReportStatus status = WriteReport(dir, "report");
    EXPECT_TRUE(status.Ok) << status.Message;
    EXPECT_EQ(testing::ReadBytes(dir / "victim"), "precious") << symbolic;
    EXPECT_EQ(testing::ReadBytes(name), "report\r\n");
    struct stat info {};
    ASSERT_EQ(::lstat(name.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"CALENDAR.TXT", "victim"}));
  }
}

// A named pipe would block the run for ever; a device would swallow the
// report. Both are refused at once and named; the directory is left as it was.
TEST(ReportFile, APipeOrADeviceAtTheNameIsRefused) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("CALENDAR.TXT").c_str(), 0600), 0);
  ReportStatus status = WriteReport(dir, "report");
  EXPECT_FALSE(status.Ok);
  EXPECT_EQ(status.Message, "CALENDAR.TXT: A named pipe is there, not a file");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"CALENDAR.TXT"});

  testing::TempDir devices;
  if (::mknod(devices.File("CALENDAR.TXT").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device nodes can be made here";
  status = WriteReport(devices, "report");
  EXPECT_FALSE(status.Ok);
  EXPECT_EQ(status.Message, "CALENDAR.TXT: A device is there, not a file");
}

// A write that fails half-way (a file size limit, a full disk) leaves the
// older report whole and no temporary file behind.
TEST(ReportFile, AFailedWriteKeepsTheOldFileWhole) {
  testing::TempDir dir;
  const std::string old(3000, 'o');
  testing::WriteBytes(dir / "CALENDAR.TXT", old);
  ReportStatus status;
  {
    testing::FullDisk disk(700);
    ASSERT_TRUE(disk.Active());
    status = WriteReport(dir, std::string(2000, 'n'));
  }
  EXPECT_FALSE(status.Ok);
  EXPECT_EQ(status.Message, "CALENDAR.TXT: File too large");
  EXPECT_EQ(testing::ReadBytes(dir / "CALENDAR.TXT"), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"CALENDAR.TXT"});
}

// A report the user marked read-only stays as it is, and the run says so.
TEST(ReportFile, AReadOnlyReportIsKept) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "CALENDAR.TXT", "kept");
  ASSERT_EQ(::chmod(dir.File("CALENDAR.TXT").c_str(), 0444), 0);
  const ReportStatus status = WriteReport(dir, "new");
  EXPECT_FALSE(status.Ok);
  EXPECT_EQ(status.Message, "CALENDAR.TXT: The file is read-only");
  EXPECT_EQ(testing::ReadBytes(dir / "CALENDAR.TXT"), "kept");
}

}  // namespace
}  // namespace orbicula
