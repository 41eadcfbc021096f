// A writer that cannot write its file says so, naming the file; what it
// wrote stays. A writer that loses the astronomy library stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/recording_surface.h"
#include "reports/report_writers.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/full_disk.h"

namespace orbicula {
namespace {

using Writer = std::function<ReportStatus(winsys::Surface*, const ReportSettings&, ReportRunState&)>;

struct Report {
  Writer write;
  const char* fileName;
  int16_t nextPage;
};

std::vector<Report> Reports(AstroLibrary& library = testing::RealLibrary()) {
  return {
      {WriteCalendarReport, kCalendarFileName, 2},
      {[&library](winsys::Surface* p, const ReportSettings& s, ReportRunState& r) {
         return WriteMoonReport(p, s, r, library);
       },
       kMoonFileName, 3},
      {[&library](winsys::Surface* p, const ReportSettings& s, ReportRunState& r) {
         return WriteSunriseReport(p, s, r, library);
       },
       kSunriseFileName, 4},
  };
}

class ReportFailure : public testing::LibraryTest {};

TEST_F(ReportFailure, AFileThatCannotBeCreated) {
  for (const Report& report : Reports()) {
    ReportSettings s = testing::LondonSettings(1995, 6);
    s.Directory = "/nonexistent/orbicula-reports";
    ReportRunState run;
    const ReportStatus status = report.write(nullptr, s, run);
    EXPECT_FALSE(status.Ok);
    EXPECT_EQ(status.Message, std::string(report.fileName) + ": No such file or directory");
    EXPECT_EQ(run.NextReportPage, report.nextPage);
  }
}

// A link to a device at the name is replaced by the report, not written
// into (the device stays as it is).
TEST_F(ReportFailure, ALinkToADeviceIsReplaced) {
  for (const Report& report : Reports()) {
    testing::TempDir dir;
    ASSERT_EQ(::symlink("/dev/full", dir.File(report.fileName).c_str()), 0);
    ReportSettings s = testing::LondonSettings(1995, 6);
    s.Directory = dir.path();
    ReportRunState run;
    const ReportStatus status = report.write(nullptr, s, run);
    EXPECT_TRUE(status.Ok) << status.Message;
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(dir / report.fileName)));
  }
}

// A disk that fills up half-way: the writer reports the file, and the
// report of an earlier run stays whole.
TEST_F(ReportFailure, AFileCutShortKeepsTheOldOne) {
  for (const Report& report : Reports()) {
    testing::TempDir dir;
    ReportSettings s = testing::LondonSettings(1995, 6);
    s.Directory = dir.path();
    ReportRunState run;
    ASSERT_TRUE(report.write(nullptr, s, run).Ok);
    const std::string complete = testing::ReadBytes(dir.File(report.fileName));

    s.DisplayedYear = 1996;
    ReportStatus status;
    {
      testing::FullDisk disk(700);
      ASSERT_TRUE(disk.Active());
      status = report.write(nullptr, s, run);
    }

    EXPECT_FALSE(status.Ok);
    EXPECT_EQ(status.Message, std::string(report.fileName) + ": File too large");
    EXPECT_EQ(testing::ReadBytes(dir.File(report.fileName)), complete);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{report.fileName});
  }
}

TEST_F(ReportFailure, PrinterModeWithoutAPrinter) {
  for (const Report& report : Reports()) {
    ReportSettings s = testing::LondonSettings(1995, 6);
    s.ReportsToDisk = false;
    ReportRunState run;
    const ReportStatus status = report.write(nullptr, s, run);
    EXPECT_FALSE(status.Ok);
    EXPECT_EQ(status.Message, std::string(report.fileName) + ": no printer");
  }
}

// Without the library the moon and sunrise reports stop after their
// headings instead of writing meaningless times or scanning for ever.
TEST_F(ReportFailure, TheLibraryCannotBeReached) {
  testing::FakeAstroLibrary unreachable;
  for (const Report& report : Reports(unreachable)) {
    if (report.nextPage == 2) continue;  // the calendar needs no library
    testing::TempDir dir;
    ReportSettings s = testing::LondonSettings(1995, 6);
    s.Directory = dir.path();
    ReportRunState run;
    const ReportStatus status = report.write(nullptr, s, run);
    EXPECT_FALSE(status.Ok);
    EXPECT_EQ(status.Message,
              std::string(report.fileName) + ": the astronomy library could not be reached");
    EXPECT_EQ(testing::SplitLines(testing::ReadBytes(dir.File(report.fileName))).size(),
              report.nextPage == 3 ? 4u : 5u);

    winsys::RecordingSurface printer;
    s.ReportsToDisk = false;
    EXPECT_FALSE(report.write(&printer, s, run).Ok);
  }
}

}  // namespace
}  // namespace orbicula
