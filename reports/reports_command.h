// The reports command without its windows: the reports dialog's record as
// the program state fills it and as Ok reads it back, the writers' settings
// for a run, and the print job of the four report pages.
#ifndef ORBICULA_REPORTS_REPORTS_COMMAND_H
#define ORBICULA_REPORTS_REPORTS_COMMAND_H

#include <cstdint>
#include <optional>
#include <string>

#include "base/astro_library.h"
#include "base/program_state.h"
#include "platform/printing.h"
#include "reports/report_contract.h"
#include "reports/report_writers.h"

namespace orbicula {

namespace reports_id {
inline constexpr int kYear = 100;
inline constexpr int kPlace = 101;
inline constexpr int kLatitude = 102;
inline constexpr int kLongitude = 103;
inline constexpr int kZone = 104;
inline constexpr int kRegion = 105;
inline constexpr int kClock = 106;
inline constexpr int kDate = 107;
inline constexpr int kIndent = 201;
inline constexpr int kToDisk = 202;
inline constexpr int kToPrinter = 203;
}  // namespace reports_id

inline constexpr const char* kReportsJobTitle = "Orbicula Reports";
inline constexpr int kReportsJobPages = 4;

// The dialog's record: texts of at most the sizes given, 16-bit states.
struct ReportsRecord {
  static constexpr std::size_t kYearSize = 30, kPlaceSize = 79, kLatitudeSize = 30,
                               kLongitudeSize = 30, kZoneSize = 30, kRegionSize = 10,
                               kClockSize = 13, kDateSize = 14;
  std::string Year, Place, Latitude, Longitude, Zone, Region, Clock, Date;
  uint16_t Indent = 1;
  uint16_t ToDisk = 1;
  uint16_t ToPrinter = 0;
};

// The region as the dialog names it, ten characters ("England   ").
std::string ReportsRegionText(orbicula::Region region);

// The record from the program state. Empty when the user's own place is
// current and its zone file (in state.directory) is missing.
std::optional<ReportsRecord> ReportsRecordOf(const ProgramState& state);

// Ok: the indentation and the destination into the report options.
void ApplyReportsRecord(const ReportsRecord& record, RunState& run);

// What the writers read for a run from the program state now: the
// displayed year and month, and state.directory for the files. Empty as
// ReportsRecordOf.
std::optional<ReportSettings> ReportSettingsForRun(const ProgramState& state);

// The print job "Orbicula Reports": four pages, the calendar, the moon
// phases, sunrise and sunset and the events. The printer font is measured on
// the first page before anything is drawn.
class ReportsPrintJob final : public winsys::PrintJob {
 public:
  ReportsPrintJob(ReportSettings settings, AstroLibrary& library);

  std::string Title() const override { return kReportsJobTitle; }
  int PageCount() const override { return kReportsJobPages; }
  void BeginPrinting(winsys::Surface& firstPage) override;
  bool HasNextPage(int page) const override;
  void PrintPage(int page, winsys::Surface& surface) override;

  const ReportRunState& Run() const { return run_; }

 private:
  ReportSettings settings_;
  AstroLibrary& library_;
  ReportRunState run_;
};

}  // namespace orbicula

#endif
