/*
 * Writes the reports in a fixed order and stops at the first failure or cancel. WriteReportFiles
 * checks the free space before it touches the status display, then calls one closure per file, and
 * each closure returns the status that decides whether the loop goes on. The folder is flushed
 * once after the loop if any report was tried.
 */
#include "reports/report_run.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/events_list.h"
#include "reports/events_report.h"

namespace orbicula {

uint64_t FreeKilobytes(const std::string& directory) {
  struct statvfs info {};
  if (::statvfs(directory.empty() ? "." : directory.c_str(), &info) != 0) return 0;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Ten blocks of 4096
  // bytes give 40, which just passes the run's check.
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize / 1024;
}

std::string ReportDirectoryText(const std::string& directory) {
  std::error_code ec;
  const std::filesystem::path path =
      std::filesystem::absolute(directory.empty() ? "." : directory, ec);
  if (ec) return directory;
  // Works on the text alone, without asking the disk. "/home/a/." becomes "/home/a/", and the loop
  // then takes the slash off but spares the root's.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

ReportRunResult WriteReportFiles(const ReportSettings& settings, ReportRunState& run,
                                 ReportRunStatus& status, AstroLibrary& library,
                                 const FreeSpaceSource& freeKilobytes) {
  ReportRunResult result;
  if (freeKilobytes(settings.Directory) < kReportSpaceKilobytes) {
    result.NotEnoughSpace = true;
    // The display has not been started yet, so there is nothing to hide on this way out.
    return result;
  }
  status.StartStatus(kReportRunStatusText);

  using Writer = std::function<ReportStatus()>;
  const std::pair<const char*, Writer> reports[] = {
      {kCalendarFileName, [&] { return WriteCalendarReport(nullptr, settings, run); }},
      {kMoonFileName, [&] { return WriteMoonReport(nullptr, settings, run, library); }},
      {kSunriseFileName, [&] { return WriteSunriseReport(nullptr, settings, run, library); }},
      {kEventsFileName,
       [&] {
         const int32_t year = settings.DisplayedYear;
         // Built only when its turn comes, so a run cancelled earlier does not ask the library for
         // it.
         const EventList list = BuildEventList(year, settings.Region, JanuaryFirstWeekday(year),
                                               settings.CurrentLocation.ZoneHours, library);
         const ReportStatus written =
             WriteEventsFile(list, settings.IndentReports, settings.Directory);
         return written;
       }},
  };
  bool first = true;
  bool wrote = false;
  for (const auto& [fileName, write] : reports) {
    if (!status.IsRunning()) break;
    if (first) status.SetStatusLine2(ReportDirectoryText(settings.Directory));
    first = false;
    status.SetStatusLine3(fileName);
    // Setting a line handles the messages waiting, so a Cancel given while
    // the last report was written takes effect here, before the next one.
    if (!status.IsRunning()) break;
    result.Failure = write();
    // Set even when the write failed: files written earlier in the run still need their names
    // flushed.
    wrote = true;
    if (!result.Failure.Ok) break;
  }
  // The new names of every file written, made durable at once.
  if (wrote) SyncDirectory(settings.Directory);
  status.HideStatus();
  return result;
}

}  // namespace orbicula
