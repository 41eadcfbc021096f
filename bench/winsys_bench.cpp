// What drawing costs on the Qt surface: the minimized moon icon, a repaint
// of the main window's bands and grid, and measuring a panel line. Runs on
// any Qt platform; without a display: QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <string>

#include "winsys/application.h"
#include "winsys/image.h"

using namespace orbicula::winsys;

// Two of the three timed loops draw on in-memory images and one measures text, and main runs them.
// The drawing loops open a new surface on the same image in each iteration, so opening and
// releasing it is part of the measured time. The text loop opens its surface and selects its font
// beforehand, which leaves the measuring call alone in the timing. The application object is
// created before the benchmarks run, because Qt needs one before it can work with fonts.
static void BM_MoonIcon(benchmark::State& state) {
  Image icon(36, 36);
  for (auto _ : state) {
    auto s = icon.Draw();
    s->FillRect(Rect{0, 0, 36, 36}, Brush::Black());
    s->Ellipse(3, 3, 34, 34);
    s->SelectPen(Pen::Black());
    s->SelectBrush(Brush::Gray());
    s->Pie(3, 3, 34, 34, 18, 3, 18, 34);
    s->SelectPen(Pen::Null());
    s->SelectBrush(Brush::White());
    s->Ellipse(10, 5, 27, 33);
  }
}
BENCHMARK(BM_MoonIcon);

static void BM_MainWindowRepaint(benchmark::State& state) {
  Image client(285, 240);
  for (auto _ : state) {
    auto s = client.Draw();
    s->SetBkMode(BkMode::Transparent);
    s->SelectBrush(Brush::Solid(Rgb(255, 255, 128)));
    // The sides at -1 and 286 lie outside the 285 pixel wide image, so the band shows its top and
    // bottom lines but no side borders.
    s->Rectangle(-1, 30, 286, 50);
    s->Rectangle(-1, 186, 286, 206);
    s->SelectBrush(Brush::Solid(Rgb(0, 255, 128)));
    s->Rectangle(-1, 221, 286, 241);
    s->SelectBrush(Brush::White());
    s->Rectangle(-1, 49, 270, 187);
    s->SelectFont(FontRequest{"Times", 20, 400, 50, 0});
    s->TextOut(24, 50, "September");
    s->TextOut(198, 51, "1995");
    for (int day = 1; day <= 42; ++day) {
      // Cell 42 gives column 6 and row 5, so it lands at 217, 167; its number wraps after 31 and
      // reads 11.
      int c = (day - 1) % 7, r = (day - 1) / 7;
      s->TextOut(25 + 32 * c, 87 + 16 * r, std::to_string((day - 1) % 31 + 1));
    }
    s->SelectFont(FontRequest{"Helv", 12, 400, 50, 2});
    s->TextOut(13, 33, "Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280");
    s->TextOut(10, 189, "Sunrise: 5:58 am, Sunset: 6:09 pm");
    s->TextOut(60, 224, "Mothering Sunday");
  }
}
BENCHMARK(BM_MainWindowRepaint);

static void BM_PanelLineExtent(benchmark::State& state) {
  Image client(285, 240);
  auto s = client.Draw();
  s->SelectFont(FontRequest{"Helv", 12, 400, 50, 2});
  for (auto _ : state) benchmark::DoNotOptimize(s->GetTextExtent("Wed, 5 Apr, 1995, Week: 14, Day: 95-270 (10)"));
}
BENCHMARK(BM_PanelLineExtent);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Application app("winsys-bench");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
