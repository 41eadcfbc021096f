// What the main window's own drawings cost on the Qt surface: the month
// grid with today's panel on the 285 x 240 client area, the pressed day's
// panel, and the moon icon. The library's answers are computed once, before
// timing. Runs on any Qt platform; without a display: QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include "base/astro_binding.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "calendar/month_grid.h"
#include "calendar/moon_icon.h"
#include "winsys/application.h"
#include "winsys/image.h"

namespace {

using namespace orbicula;

// The binding lives in main(), so that it is released before the loader's
// own state goes.
AstroBinding* library = nullptr;
AstroBinding& Library() { return *library; }

struct Day {
  TodayDate today{{Year{1995}, Month{3}, orbicula::Day{26}}, 0};
  Settings settings;
  Location place;
  ViewState view;
  MonthLayout layout;
  std::string event;
  TodaySun sun;

  Day() {
    place.Latitude = 51.5;
    place.Longitude = 0.1167;
    place.LatitudeLabel =
        "[51\xB0"
        "30'N]";
    place.LongitudeLabel =
        "[000\xB0"
        "07'W]";
    view.DisplayedMonth = today.Date.Month();
    view.DisplayedYear = today.Date.Year();
    layout = LayOutMonth(today.Date.Month(), today.Date.Year());
    PrepareMonthGrid(view, layout, settings, place.ZoneHours, false, Library());
    event = ComputeDayEvent(today.Date.Day(), today.Date.Month(), today.Date.Year(), settings,
                            place.ZoneHours, Library());
    DaySun daySun;
    ComputeDaySun(today.Date.Day(), today.Date.Month(), today.Date.Year(), settings.Region, place,
                  daySun, Library());
    sun = TodaySunOf(daySun);
  }
};

void BM_GridAndTodayPanel(benchmark::State& state) {
  const Day d;
  winsys::Image client(285, 240);
  for (auto _ : state) {
    auto s = client.Draw();
    DrawTodayPanel(*s, TodayBands::All, d.today, 14, 5, d.event, d.sun, d.place, d.settings);
    DrawMonthGrid(*s, d.view.DisplayedMonth, d.view.DisplayedYear, d.layout, d.today, d.settings,
                  MonthGridPhases(d.view));
  }
}
BENCHMARK(BM_GridAndTodayPanel)->Unit(benchmark::kMicrosecond);

void BM_PressedDayPanel(benchmark::State& state) {
  const Day d;
  PressedDayInfo info;
  ComputePressedDayInfo(5, 4, 1995, d.today, d.settings, d.place, info, Library());
  winsys::Image client(285, 240);
  for (auto _ : state) {
    auto s = client.Draw();
    DrawPressedCellFrame(*s, PressedFrameCorner({3, 2}), winsys::Pen::Black());
    DrawPressedDayPanel(*s, 5, 4, 1995, true, true, info, d.settings);
  }
}
BENCHMARK(BM_PressedDayPanel)->Unit(benchmark::kMicrosecond);

void BM_MoonIcon(benchmark::State& state) {
  winsys::Image icon(kMoonIconSize, kMoonIconSize);
  int p = 0;
  for (auto _ : state) {
    auto s = icon.Draw();
    DrawMoonIcon(*s, p, p + 1);
    p = (p + 7) % 101;
  }
}
BENCHMARK(BM_MoonIcon)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  orbicula::winsys::Application app("calendar-bench");
  orbicula::astrolib::SetLibraryDirectory(ORBICULA_BIN_DIR);
  orbicula::AstroBinding binding;
  library = &binding;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
