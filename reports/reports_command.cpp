/*
 * Carries the report choices between the program state, the dialog's record and the writers, and
 * draws the printed pages. ReportsRecordOf fills the record, ApplyReportsRecord takes the choices
 * back, and ReportSettingsForRun then copies the state for a run. ReportsPrintJob keeps its own
 * settings and run state; BeginPrinting has to come before PrintPage, because the pages are laid
 * out with the metrics it measures.
 */
#include "reports/reports_command.h"

#include "base/region.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/events_list.h"
#include "places/location.h"
#include "reports/events_report.h"

namespace orbicula {

std::string ReportsRegionText(orbicula::Region region) {
  // The dialog's field is as wide as the longest name.
  std::string text = RegionName(region);
  // Pads "England" with three blanks; a name longer than ten characters would lose its end.
  text.resize(10, ' ');
  return text;
}

namespace {

std::string Cut(std::string text, std::size_t size) {
  if (text.size() > size) text.resize(size);
  return text;
}

}  // namespace

std::optional<ReportsRecord> ReportsRecordOf(const ProgramState& state) {
  const Location& here = state.places.CurrentLocation;
  std::optional<std::string> name =
      PlaceName(here.CityId, PathInDirectory(state.directory, kZoneFileName));
  if (!name) return std::nullopt;
  ReportsRecord r;
  r.Year = Cut(std::to_string(state.view.DisplayedYear), ReportsRecord::kYearSize);
  r.Place = Cut(std::move(*name), ReportsRecord::kPlaceSize);
  r.Latitude = Cut(here.LatitudeLabel, ReportsRecord::kLatitudeSize);
  r.Longitude = Cut(here.LongitudeLabel, ReportsRecord::kLongitudeSize);
  r.Zone = Cut(here.ZoneText, ReportsRecord::kZoneSize);
  r.Region = ReportsRegionText(state.settings.Region);
  r.Clock = state.settings.Clock24Hour ? "24 hour clock" : "12 hour clock";
  r.Date = state.settings.DayMonthYear ? "Day/Month/Year" : "Month/Day/Year";
  r.Indent = state.run.IndentReports ? 1 : 0;
  r.ToDisk = state.run.ReportsToDisk ? 1 : 0;
  // The opposite of ToDisk, so that exactly one of the two radio buttons starts out set.
  r.ToPrinter = state.run.ReportsToDisk ? 0 : 1;
  return r;
}

void ApplyReportsRecord(const ReportsRecord& record, RunState& run) {
  // Only a state of exactly 1 counts as chosen. ToPrinter is not read, as ToDisk alone decides the
  // destination.
  run.IndentReports = record.Indent == 1;
  run.ReportsToDisk = record.ToDisk == 1;
}

std::optional<ReportSettings> ReportSettingsForRun(const ProgramState& state) {
  std::optional<ReportSettings> s =
      ReportSettingsOf(state.settings, state.run, state.places, state.view.DisplayedYear,
                       state.view.DisplayedMonth, PathInDirectory(state.directory, kZoneFileName));
  // ReportSettingsOf leaves this empty; without it the files would go to the current directory and
  // not beside the zone file.
  if (s) s->Directory = state.directory;
  return s;
}

ReportsPrintJob::ReportsPrintJob(ReportSettings settings, AstroLibrary& library)
    : settings_(std::move(settings)), library_(library) {
  // Whatever the caller's settings say, the writers must draw on the surface they are given; left
  // true, they would create files and ignore it.
  settings_.ReportsToDisk = false;
  run_.NextReportPage = 1;
}

void ReportsPrintJob::BeginPrinting(winsys::Surface& firstPage) {
  const winsys::TextMetrics font = firstPage.GetTextMetrics();
  run_.Metrics.ReportLineHeight = ReportLineHeightFor(font.height);
  run_.Metrics.ReportCharWidth = static_cast<int16_t>(font.maxCharWidth);
}

bool ReportsPrintJob::HasNextPage(int) const {
  // Goes by the run state and not by the page number: the calendar leaves 2 and so allows page 2,
  // the events page leaves 5 and ends the job. Before page 1 is drawn the answer is false.
  return run_.NextReportPage >= 2 && run_.NextReportPage <= 4;
}

void ReportsPrintJob::PrintPage(int page, winsys::Surface& surface) {
  switch (page) {
    case 1: WriteCalendarReport(&surface, settings_, run_); break;
    case 2: WriteMoonReport(&surface, settings_, run_, library_); break;
    case 3: WriteSunriseReport(&surface, settings_, run_, library_); break;
    case 4: {
      const int32_t year = settings_.DisplayedYear;
      const EventList list = BuildEventList(year, settings_.Region, JanuaryFirstWeekday(year),
                                            settings_.CurrentLocation.ZoneHours, library_);
      PrintEventList(list, surface, settings_.IndentReports, run_.Metrics);
      // PrintEventList does not receive the run state, so the counter is moved on here.
      run_.NextReportPage = 5;
      break;
    }
    default: break;
  }
}

}  // namespace orbicula
