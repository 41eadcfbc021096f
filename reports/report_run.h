// The report run to files: a check for 40 KB of free space, then the four
// reports one after another (CALENDAR.TXT, MOON.TXT, SUNRISE.TXT and
// EVENTS.TXT) under a status display that can stop the run between two
// reports. The program drives it from its status window, orbicula-cli from
// the terminal.
#ifndef ORBICULA_REPORTS_REPORT_RUN_H
#define ORBICULA_REPORTS_REPORT_RUN_H

#include <cstdint>
#include <functional>
#include <string>

#include "reports/report_contract.h"
#include "reports/report_writers.h"

namespace orbicula {

constexpr uint64_t kReportSpaceKilobytes = 40;
constexpr const char* kReportSpaceMessage = "40 KB of free disk space needed for reports!";
constexpr const char* kDiskErrorCaption = "Disk error";
constexpr const char* kReportRunStatusText = "Generating Orbicula reports...";

// Free space of the file system that holds `directory` (empty: the current
// one), in whole kilobytes; 0 when it cannot be asked.
uint64_t FreeKilobytes(const std::string& directory);

// The directory as the system names it: an absolute path.
std::string ReportDirectoryText(const std::string& directory);

// What the run shows while it works.
class ReportRunStatus {
 public:
  virtual ~ReportRunStatus() = default;
  virtual void StartStatus(const std::string& line1) = 0;
  virtual void SetStatusLine2(const std::string& text) = 0;  // the directory
  virtual void SetStatusLine3(const std::string& text) = 0;  // the file being written
  // False once the user has cancelled: the reports not yet begun are skipped.
  virtual bool IsRunning() = 0;
  virtual void HideStatus() = 0;
};

struct ReportRunResult {
  // Less than 40 KB were free: nothing was shown or written.
  bool NotEnoughSpace = false;
  // Not Ok when a report could not be written whole; the message names its
  // file. The run stops there: the reports before it stay, later ones are
  // not written.
  ReportStatus Failure;
};

using FreeSpaceSource = std::function<uint64_t(const std::string& directory)>;

// Writes the four reports of settings.DisplayedYear into settings.Directory
// (the sunrise report from settings.DisplayedMonth on). The events report is
// built for the displayed year.
ReportRunResult WriteReportFiles(const ReportSettings& settings, ReportRunState& run,
                                 ReportRunStatus& status, AstroLibrary& library,
                                 const FreeSpaceSource& freeKilobytes = FreeKilobytes);

}  // namespace orbicula

#endif
