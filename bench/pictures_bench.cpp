// The pictures: the daylight chart's year of sunrise and sunset (one
// SUNRISESUNSET call a day) with each build of the astronomy library, its
// drawing, and a wall calendar's year of texts. The chart window computes
// the year whenever the year or the place changes, so the year at ASTRO87
// should stay well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "base/astro_binding.h"
#include "pictures/daylight_chart.h"
#include "pictures/wall_calendar.h"
#include "platform/recording_surface.h"

namespace {

using namespace orbicula;

AstroBinding library;

Location London() {
  Location place;
  place.Latitude = 51.5;
  place.Longitude = 0.12;
  return place;
}

bool Load(benchmark::State& state, const char* build) {
  if (library.LoadFile(build)) return true;
  state.SkipWithError(library.LoadError().c_str());
  return false;
}

void ChartYear(benchmark::State& state, const char* build) {
  if (!Load(state, build)) return;
  for (auto _ : state) {
    pictures::DaylightYear days;
    benchmark::DoNotOptimize(pictures::ComputeDaylightYear(2027, Region::England, London(), library, days));
  }
}

void ChartDrawing(benchmark::State& state) {
  if (!Load(state, astrolib::kHardwareLibrary)) return;
  pictures::DaylightYear days;
  pictures::ComputeDaylightYear(2027, Region::England, London(), library, days);
  const pictures::ChartText text{"Daylight 2027", "", false, 3};
  for (auto _ : state) {
    winsys::RecordingSurface surface(winsys::Size{600, 380});
    pictures::DrawDaylightChart(surface, days, text, 1);
    benchmark::DoNotOptimize(surface.Calls().size());
  }
}

void WallCalendarYear(benchmark::State& state, const char* build) {
  if (!Load(state, build)) return;
  for (auto _ : state) {
    pictures::WallCalendar calendar;
    benchmark::DoNotOptimize(
        pictures::BuildWallCalendar(2027, Settings{}, London(), "London", library, calendar));
  }
}

}  // namespace

int main(int argc, char** argv) {
  astrolib::SetLibraryDirectory(ORBICULA_BIN_DIR);
  for (const char* build : {astrolib::kHardwareLibrary, astrolib::kSoftwareLibrary}) {
    const std::string b = build;
    benchmark::RegisterBenchmark(("ChartYear/" + b).c_str(), ChartYear, build)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("WallCalendarYear/" + b).c_str(), WallCalendarYear, build)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("ChartDrawing", ChartDrawing)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  library.Release();
  return 0;
}
