// The program's report run for one year: CALENDAR.TXT, MOON.TXT,
// SUNRISE.TXT and EVENTS.TXT for London, 1995, written into a temporary
// directory, with each build of the astronomy library; and each report on
// its own. The run as the program makes it should stay well under 20 ms
// with ASTRO87.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/astro_binding.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/events_list.h"
#include "reports/events_report.h"
#include "places/location.h"
#include "reports/report_writers.h"

namespace {

using namespace orbicula;

std::string directory;
// One binding serves every benchmark, so whichever build was loaded last is the one the reports
// call.
AstroBinding library;

ReportSettings London1995() {
  PlaceState places;
  LoadCurrentLocation(places);  // London, the default place
  ReportSettings s;
  s.DisplayedYear = 1995;
  s.DisplayedMonth = 6;
  s.CurrentLocation = places.CurrentLocation;
  s.PlaceName = PlaceName(places.CurrentLocation.CityId).value_or("");
  s.Directory = directory;
  return s;
}

// The list is rebuilt on every call, so the Events figure covers the astronomy behind it as well
// as writing the file.
void WriteEvents(const ReportSettings& s) {
  const EventList list = BuildEventList(s.DisplayedYear, s.Region,
                                        JanuaryFirstWeekday(s.DisplayedYear),
                                        s.CurrentLocation.ZoneHours, library);
  benchmark::DoNotOptimize(WriteEventsFile(list, s.IndentReports, s.Directory));
}

enum Which { kAllFour, kCalendar, kMoon, kSunrise, kEvents };

void Reports(benchmark::State& state, const char* build, Which which) {
  // Each benchmark loads its own build here, before the timed loop, since the one before it may
  // have left the other in the shared binding. A failed load marks just this benchmark as failed;
  // the rest still run.
  if (!library.LoadFile(build)) {
    state.SkipWithError(library.LoadError().c_str());
    return;
  }
  const ReportSettings s = London1995();
  ReportRunState run;
  for (auto _ : state) {
    // kAllFour passes all four tests, so the reports run in this order within one iteration; any
    // other value passes exactly one. The calendar report alone is not handed the binding.
    if (which == kAllFour || which == kCalendar) WriteCalendarReport(nullptr, s, run);
    if (which == kAllFour || which == kMoon) WriteMoonReport(nullptr, s, run, library);
    if (which == kAllFour || which == kSunrise) WriteSunriseReport(nullptr, s, run, library);
    if (which == kAllFour || which == kEvents) WriteEvents(s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orbicula-bench-XXXXXX").string();
  // mkdtemp replaces the six X's in place, which is why the string is not const; the finished name
  // must be in `directory` before any benchmark calls London1995.
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  directory = pattern;
  astrolib::SetLibraryDirectory(ORBICULA_BIN_DIR);

  // Registering only stores the calls; they run later, in RunSpecifiedBenchmarks. So Reports is
  // given the `build` pointer and not `b`, which is gone by then.
  for (const char* build : {astrolib::kHardwareLibrary, astrolib::kSoftwareLibrary}) {
    const std::string b = build;
    benchmark::RegisterBenchmark(("FourReports/" + b).c_str(), Reports, build, kAllFour)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Calendar/" + b).c_str(), Reports, build, kCalendar)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Moon/" + b).c_str(), Reports, build, kMoon)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Sunrise/" + b).c_str(), Reports, build, kSunrise)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Events/" + b).c_str(), Reports, build, kEvents)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The binding is a global and would otherwise hold its library until static destruction, after
  // main has returned.
  library.Release();
  std::filesystem::remove_all(directory);
  return 0;
}
