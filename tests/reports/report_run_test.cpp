// The report run to files: the free-space threshold, the status lines, the
// cancel between two reports and a report that cannot be written.
#include "reports/report_run.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "places/city_table.h"
#include "tests/reports/report_test_support.h"
#include "base/settings.h"

// Every fsync of this test binary passes through here, counted by what it
// flushed: a file or a directory.
namespace {
int g_fileSyncs = 0;
int g_directorySyncs = 0;
}  // namespace

extern "C" int fsync(int fd) {
  static auto* real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  struct stat info {};
  if (::fstat(fd, &info) == 0) ++(S_ISDIR(info.st_mode) ? g_directorySyncs : g_fileSyncs);
  return real(fd);
}

namespace orbicula {
namespace {

using testing::TempDir;

// Records what the run shows. The user presses Cancel while file number
// `cancelAfter` is written; like a status window, it is seen when the next
// status line is set (which handles the messages waiting first).
class RecordingStatus final : public ReportRunStatus {
 public:
  // The default of 99 is far beyond the four files of a run, so such a status never cancels.
  explicit RecordingStatus(int cancelAfter = 99) : cancelAfter_(cancelAfter) {}
  void StartStatus(const std::string& line1) override { calls.push_back("start " + line1); }
  void SetStatusLine2(const std::string& text) override { calls.push_back("2 " + text); }
  void SetStatusLine3(const std::string& text) override {
    // Tested before the count goes up: with `cancelAfter` 1 the first file name passes at 0, and
    // the second one, at 1, sets the cancel. That second name is still recorded.
    if (begun_ >= cancelAfter_) cancelled_ = true;
    calls.push_back("3 " + text);
    ++begun_;
  }
  bool IsRunning() override { return !cancelled_; }
  void HideStatus() override { calls.push_back("hide"); }

  std::vector<std::string> calls;

 private:
  int cancelAfter_;
  int begun_ = 0;
  bool cancelled_ = false;
};

class ReportRun : public testing::LibraryTest {
 protected:
  // The place is the one a fresh `PlaceState` loads. The files go to the fixture's own directory,
  // so `Files` sees what this run wrote and nothing from other tests.
  ReportSettings London1995() {
    PlaceState places;
    EXPECT_EQ(LoadCurrentLocation(places), LoadResult::Loaded);
    ReportSettings s;
    s.DisplayedYear = 1995;
    s.DisplayedMonth = 3;
    s.CurrentLocation = places.CurrentLocation;
    s.PlaceName = TablePlaceName(kLondonCityId);
    s.Directory = dir.path();
    return s;
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename());
    // A directory iterator gives its entries in no fixed order, so they are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
};

// Answers the same amount for every directory, which lets a test stand exactly on the threshold.
FreeSpaceSource Free(uint64_t kilobytes) {
  return [kilobytes](const std::string&) { return kilobytes; };
}

TEST_F(ReportRun, NeedsFortyKilobytes) {
  RecordingStatus status;
  ReportRunState run;
  ReportRunResult r = WriteReportFiles(London1995(), run, status, Library(), Free(39));
  EXPECT_TRUE(r.NotEnoughSpace);
  EXPECT_TRUE(status.calls.empty());
  EXPECT_TRUE(Files().empty());

  r = WriteReportFiles(London1995(), run, status, Library(), Free(40));
  EXPECT_FALSE(r.NotEnoughSpace);
  EXPECT_TRUE(r.Failure.Ok) << r.Failure.Message;
  EXPECT_EQ(Files(), (std::vector<std::string>{"CALENDAR.TXT", "EVENTS.TXT", "MOON.TXT",
                                               "SUNRISE.TXT"}));
  EXPECT_EQ(status.calls, (std::vector<std::string>{
                              "start Generating Orbicula reports...", "2 " + dir.path().string(),
                              "3 CALENDAR.TXT", "3 MOON.TXT", "3 SUNRISE.TXT", "3 EVENTS.TXT",
                              "hide"}));
  EXPECT_EQ(run.NextReportPage, 4);
}

// Each file is flushed before it takes its name; the folder, which makes the
// new names durable, is flushed once for the whole run.
TEST_F(ReportRun, FlushesEachFileAndTheFolderOnce) {
  RecordingStatus status;
  ReportRunState run;
  g_fileSyncs = g_directorySyncs = 0;
  ReportRunResult r = WriteReportFiles(London1995(), run, status, Library(), Free(1000));
  ASSERT_TRUE(r.Failure.Ok) << r.Failure.Message;
  EXPECT_EQ(g_fileSyncs, 4);
  EXPECT_EQ(g_directorySyncs, 1);

  // A run that stops early still makes what it wrote durable.
  RecordingStatus cancelled(1);
  g_fileSyncs = g_directorySyncs = 0;
  r = WriteReportFiles(London1995(), run, cancelled, Library(), Free(1000));
  EXPECT_EQ(g_fileSyncs, 1);
  EXPECT_EQ(g_directorySyncs, 1);
}

TEST_F(ReportRun, CancelFinishesTheReportBeingWritten) {
  RecordingStatus status(1);  // Cancel while the calendar is written
  ReportRunState run;
  const ReportRunResult r = WriteReportFiles(London1995(), run, status, Library(), Free(1000));
  EXPECT_TRUE(r.Failure.Ok);
  // The cancel is seen when the name MOON.TXT is shown, before that file is created. The status is
  // hidden on this way out too.
  EXPECT_EQ(Files(), std::vector<std::string>{"CALENDAR.TXT"});
  EXPECT_EQ(status.calls.back(), "hide");
}

TEST_F(ReportRun, AFailedReportStopsTheRun) {
  // MOON.TXT cannot be created: a directory holds its name.
  std::filesystem::create_directory(dir / "MOON.TXT");
  RecordingStatus status;
  ReportRunState run;
  const ReportRunResult r = WriteReportFiles(London1995(), run, status, Library(), Free(1000));
  EXPECT_FALSE(r.NotEnoughSpace);
  EXPECT_FALSE(r.Failure.Ok);
  EXPECT_NE(r.Failure.Message.find("MOON.TXT"), std::string::npos) << r.Failure.Message;
  // MOON.TXT is listed because the directory made above bears that name. The calendar written
  // before the failure stays, and the sunrise and events reports are not begun.
  EXPECT_EQ(Files(), (std::vector<std::string>{"CALENDAR.TXT", "MOON.TXT"}));
  EXPECT_EQ(status.calls.back(), "hide");
}

TEST(ReportRunSpace, TheFileSystemIsAsked) {
  EXPECT_GT(FreeKilobytes("."), 0u);
  // A directory that does not exist counts as having no free space, not as an error of its own.
  EXPECT_EQ(FreeKilobytes("/no/such/directory"), 0u);
  EXPECT_EQ(ReportDirectoryText("/tmp/x/./y/"), "/tmp/x/y");
  // An empty directory text means the current directory, given as a full path.
  EXPECT_EQ(ReportDirectoryText(""), std::filesystem::current_path().string());
}

}  // namespace
}  // namespace orbicula
