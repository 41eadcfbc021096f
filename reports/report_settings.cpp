/*
 * Gathers what the writers read from the settings, the run state, the places and the displayed
 * month into one value. The place name is looked up first, because that is the step that can come
 * back empty, and no settings are built without it.
 */
#include "places/location.h"
#include "reports/report_writers.h"
#include "base/run_state.h"
#include "base/settings.h"

namespace orbicula {

std::optional<ReportSettings> ReportSettingsOf(const Settings& settings,
                                               const RunState& state,
                                               const PlaceState& places, int32_t displayedYear,
                                               int32_t displayedMonth,
                                               const std::filesystem::path& zoneFile) {
  std::optional<std::string> name = PlaceName(places.CurrentLocation.CityId, zoneFile);
  if (!name) return std::nullopt;
  ReportSettings s;
  s.ReportsToDisk = state.ReportsToDisk;
  s.IndentReports = state.IndentReports;
  s.Clock24Hour = settings.Clock24Hour;
  s.DayMonthYear = settings.DayMonthYear;
  s.ApproximatePhases = settings.ApproximatePhases;
  s.Region = settings.Region;
  s.DisplayedYear = displayedYear;
  s.DisplayedMonth = displayedMonth;
  s.CurrentLocation = places.CurrentLocation;
  s.PlaceName = std::move(*name);
  // Directory is still empty here, so files would go to the current directory unless the caller
  // sets it.
  return s;
}

}  // namespace orbicula
