// The year calendar, the moon phases and the sunrise report: CALENDAR.TXT,
// MOON.TXT and SUNRISE.TXT, or pages 1, 2 and 3 of the report print job.
// Each writer is written once against ReportOutput: file mode writes the
// file, printer mode draws the same lines on the page with the job's metrics.
#ifndef ORBICULA_REPORTS_REPORT_WRITERS_H
#define ORBICULA_REPORTS_REPORT_WRITERS_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/astro_library.h"
#include "base/place_state.h"
#include "base/region.h"
#include "places/zone_file.h"
#include "platform/surface.h"
#include "reports/report_contract.h"

namespace orbicula {

struct Settings;
struct RunState;

constexpr const char* kCalendarFileName = "CALENDAR.TXT";
constexpr const char* kMoonFileName = "MOON.TXT";
constexpr const char* kSunriseFileName = "SUNRISE.TXT";

// What the writers read of the program's state.
struct ReportSettings {
  bool ReportsToDisk = true;  // files; false draws on the printer page
  bool IndentReports = true;
  bool Clock24Hour = false;
  bool DayMonthYear = true;
  bool ApproximatePhases = false;
  orbicula::Region Region = orbicula::Region::England;
  int32_t DisplayedYear = 1995;
  int32_t DisplayedMonth = 1;
  Location CurrentLocation;
  // The sunrise report's heading names the place by PlaceName: a table
  // city's name ends in its blank, the user's own place is as typed.
  std::string PlaceName;
  // Where the files go; empty: the current directory.
  std::string Directory;
};

// The settings from the program's state. Empty when the user's own place is
// current and its zone file is missing: the caller then shows the zone
// file's fatal message, as the reports command does before any writer runs.
std::optional<ReportSettings> ReportSettingsOf(const Settings& settings,
                                               const RunState& state,
                                               const PlaceState& places, int32_t displayedYear,
                                               int32_t displayedMonth,
                                               const std::filesystem::path& zoneFile = kZoneFileName);

// Every writer: with ReportsToDisk it creates its file in settings.Directory
// (replacing an older one) and `printer` is not used; otherwise it draws on
// *printer with run.Metrics. It sets run.NextReportPage to the next page
// (2, 3, 4) in both modes. The status is not Ok when the file could not be
// created or not written whole (the message names the file and the reason;
// what was written stays), when printer mode has no printer, or when the
// astronomy library could not be reached (the report then stops there).

// Six blocks of two months, weeks Monday to Sunday with ISO week numbers.
ReportStatus WriteCalendarReport(winsys::Surface* printer, const ReportSettings& settings,
                                 ReportRunState& run);

// Every phase of the displayed year at the current place, by month.
ReportStatus WriteMoonReport(winsys::Surface* printer, const ReportSettings& settings,
                             ReportRunState& run, AstroLibrary& library);

// Sunrise and sunset on every day of the displayed month and the next.
ReportStatus WriteSunriseReport(winsys::Surface* printer, const ReportSettings& settings,
                                ReportRunState& run, AstroLibrary& library);

// The file's lines of each report, in any output (a terminal, for one):
// the same text the file gets. False when the astronomy library could not
// be reached; the lines stop there.
bool WriteCalendarReportLines(const ReportSettings& settings, ReportOutput& out);
bool WriteMoonReportLines(const ReportSettings& settings, AstroLibrary& library, ReportOutput& out);
bool WriteSunriseReportLines(const ReportSettings& settings, AstroLibrary& library,
                             ReportOutput& out);

// The heading's zone: sign, "0" below ten hours east, whole hours, point,
// tenths ("+01.0", "+05.5", "-5.0", "-10.0").
std::string MoonReportZoneText(double zoneHours);

}  // namespace orbicula

#endif
