// The main window's costs beside a bare Qt window of the same client size
// (285 x 240) as the yardstick:
//   - time from process start to the end of the first paint, and resident
//     memory at that moment: each a fresh process of this program, the
//     program's own start-up (RunOrbicula) against a bare QWidget and the
//     same QWidget writing a line of text, taken in turn, medians of
//     --startup-runs rounds (default 21);
//   - one full paint of the main window (its paint handler into the backing
//     image, then the widget shown with its scroll bars) against a repaint
//     of the bare window, the paint handler alone, and one tick of the
//     one-second clock timer: Google Benchmark, in this process.
// The processes run in a fresh directory with settings that skip the
// first-run dialogs and the start-up On This Day, on the platform of the
// environment: QT_QPA_PLATFORM=offscreen leaves out the window system's own
// costs, xcb on an X display (Xvfb) has them as on the desktop.
//   startup-bench [--startup-runs=N] [benchmark options]
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "base/astro_binding.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "data/images.h"
#include "platform/clock.h"
#include "winsys/application.h"
#include "winsys/image.h"
#include "winsys/window_impl.h"

extern char** environ;

namespace {

using namespace orbicula;

constexpr int kClientWidth = kMainWindowWidth - winsys::kFrameWidth;
constexpr int kClientHeight = kMainWindowHeight - winsys::kFrameHeight;

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// When main() was entered: what came before is the loader's.
long long g_mainEntered = 0;

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The settings of a user who has run the program before: no first-run
// sequence, no On This Day at start-up, no chime.
Settings BenchSettings() {
  Settings s;
  s.ShowOnThisDayAtStartup = false;
  s.HourlyChime = false;
  return s;
}

// The bare yardstick: a window of the main window's client size that fills
// itself white; the second one also writes a line of text, so that it
// loads the font system as any window with text does.
class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool text = false) : text_(text) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kClientWidth, kClientHeight);
    setWindowTitle(QStringLiteral("Orbicula"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (text_) {
      p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
      p.drawText(4, 44, QStringLiteral("Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280"));
    }
  }

 private:
  bool text_;
};

// Ends the message loop right after the first paint of `objectName` that
// `ready` accepts has reached the window, and prints the time and the
// resident memory then.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QString objectName, std::function<bool()> ready)
      : objectName_(std::move(objectName)), ready_(std::move(ready)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && watched->objectName() == objectName_ && ready_()) {
      done_ = true;
      // Runs once the paint event, the screen update included, is over.
      QTimer::singleShot(0, [] {
        std::printf("%lld %lld %ld\n", g_mainEntered, MonotonicNs(), ResidentKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QString objectName_;
  std::function<bool()> ready_;
  bool done_ = false;
};

int g_argc = 1;
char g_arg0[] = "orbicula";
char* g_argv[] = {g_arg0, nullptr};

int ChildBare(bool text) {
  QApplication app(g_argc, g_argv);
  FirstPaintWatch watch(QStringLiteral("bare"), [] { return true; });
  app.installEventFilter(&watch);
  BareWindow window(text);
  window.setObjectName(QStringLiteral("bare"));
  window.show();
  return app.exec();
}

int ChildProgram() {
  // The program's whole start-up, with the application object made first
  // so that the watch can be installed; the window system's layer takes it
  // over.
  QApplication app(g_argc, g_argv);
  FirstPaintWatch watch(QString::fromLatin1(kMainWindowClass), [] {
    auto* main = dynamic_cast<MainWindow*>(winsys::Window::Find(kMainWindowClass));
    return main && main->FirstPaintDone();
  });
  app.installEventFilter(&watch);
  return RunOrbicula();
}

struct Sample {
  double ms = 0;      // process start to the end of the first paint
  double mainMs = 0;  // main() entered to the end of the first paint
  long kb = 0;
};

bool RunChild(const char* mode, const std::string& directory, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string flag = std::string("--child=") + mode;
  char* argv[] = {self.data(), flag.data(), nullptr};
  std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(directory);
  pid_t pid = 0;
  long long start = MonotonicNs();
  int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  std::filesystem::current_path(cwd);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long mainAt = 0, paintedAt = 0;
  long kb = 0;
  if (std::sscanf(text.c_str(), "%lld %lld %ld", &mainAt, &paintedAt, &kb) != 3 || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup-bench: the %s process failed: %s\n", mode, text.c_str());
    return false;
  }
  sample.ms = static_cast<double>(paintedAt - start) / 1e6;
  sample.mainMs = static_cast<double>(paintedAt - mainAt) / 1e6;
  sample.kb = kb;
  return true;
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool StartupFigures(int runs, const std::filesystem::path& dir) {
  struct Kind {
    const char* mode;
    const char* label;
    std::vector<Sample> samples;
  } kinds[] = {
      {"bare", "bare Qt window 285 x 240", {}},
      {"bare-text", "the same with a line of text", {}},
      {"program", "Orbicula, the program's start-up", {}},
  };
  Sample warm;
  for (Kind& k : kinds)
    if (!RunChild(k.mode, dir.string(), warm)) return false;
  for (int i = 0; i < runs; ++i)
    for (Kind& k : kinds) {
      Sample sample;
      if (!RunChild(k.mode, dir.string(), sample)) return false;
      k.samples.push_back(sample);
    }
  std::printf("Start-up, medians of %d runs of each, taken in turn:\n", runs);
  std::printf("  %-38s %12s %13s %11s\n", "", "first paint", "from main()", "resident");
  for (Kind& k : kinds) {
    std::vector<double> ms, mainMs, kb;
    for (const Sample& x : k.samples) {
      ms.push_back(x.ms);
      mainMs.push_back(x.mainMs);
      kb.push_back(static_cast<double>(x.kb));
    }
    std::printf("  %-38s %9.1f ms %10.1f ms %8.1f MB\n", k.label, Median(ms), Median(mainMs), Median(kb) / 1024.0);
  }
  // Ratios and differences run by run, each run's three processes together.
  const Kind& program = kinds[2];
  for (int yardstick : {0, 1}) {
    std::vector<double> ratio, extra;
    for (int i = 0; i < runs; ++i) {
      ratio.push_back(program.samples[i].ms / kinds[yardstick].samples[i].ms);
      extra.push_back(static_cast<double>(program.samples[i].kb - kinds[yardstick].samples[i].kb));
    }
    std::printf("  %-38s %10.2f x %13s %+8.1f MB\n", yardstick == 0 ? "Orbicula against the bare window"
                                                                    : "Orbicula against the window with text",
                Median(ratio), "", Median(extra) / 1024.0);
  }
  std::printf("\n");
  return true;
}

// --- in this process ------------------------------------------------------

MainWindow* g_window = nullptr;
BareWindow* g_bare = nullptr;

void Pump() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void BM_FullPaint_BareWindow(benchmark::State& state) {
  for (auto _ : state) g_bare->repaint();
}
BENCHMARK(BM_FullPaint_BareWindow);

void BM_FullPaint_MainWindow(benchmark::State& state) {
  QWidget* widget = winsys::WidgetOf(g_window);
  for (auto _ : state) {
    g_window->Invalidate();
    g_window->UpdateWindow();
    widget->repaint();
    // The paint request Invalidate posted, now empty.
    QCoreApplication::sendPostedEvents(widget);
  }
}
BENCHMARK(BM_FullPaint_MainWindow);

// The paint handler alone, into an image like the backing image.
void BM_PaintHandler_MainWindow(benchmark::State& state) {
  winsys::Image image(kClientWidth, kClientHeight);
  for (auto _ : state) {
    image.Fill(winsys::kWhite);
    auto surface = image.Draw();
    g_window->Paint(*surface);
  }
}
BENCHMARK(BM_PaintHandler_MainWindow);

// The clock one second further on each tick, within one afternoon hour so
// that no day or hour changes; the second benchmark moves a minute a tick,
// so that every tick writes the new minute into the date band.
int g_second = 0;
int g_step = 1;

void TimerTicks(benchmark::State& state, int step) {
  g_step = step;
  for (auto _ : state) {
    g_window->Timer(kClockTimer);
    Pump();
  }
  g_step = 1;
}

void BM_TimerTick(benchmark::State& state) { TimerTicks(state, 1); }
BENCHMARK(BM_TimerTick);

void BM_TimerTick_NewMinute(benchmark::State& state) { TimerTicks(state, 60); }
BENCHMARK(BM_TimerTick_NewMinute);

int InProcess(int argc, char** argv) {
  winsys::SetClock([] {
    g_second += g_step;
    int s = g_second % 3300;
    return winsys::MakeTime(1995, 3, 26, 14, 5 + s / 60, s % 60);
  });
  winsys::Application app(kApplicationName);
  ProgramState state;
  state.settings = BenchSettings();
  state.run.Today = TodayDate{{Year{1995}, Month{3}, Day{26}}, 0};
  state.run.OnThisDayShown = true;
  RegisterImages();
  RegisterToolBarData();
  AstroBinding library;
  MainWindow window(state, library);
  if (!window.Create()) {
    std::fprintf(stderr, "startup-bench: the main window could not be created\n");
    return 1;
  }
  BareWindow bare;
  bare.show();
  for (int i = 0; i < 20 && !window.FirstPaintDone(); ++i) Pump();
  Pump();
  g_window = &window;
  g_bare = &bare;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window.Destroy();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  g_mainEntered = MonotonicNs();
  int runs = 21;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--child=bare") == 0) return ChildBare(false);
    if (std::strcmp(argv[i], "--child=bare-text") == 0) return ChildBare(true);
    if (std::strcmp(argv[i], "--child=program") == 0) return ChildProgram();
    if (std::strncmp(argv[i], "--startup-runs=", 15) == 0) {
      runs = std::max(1, std::atoi(argv[i] + 15));
      continue;
    }
    rest.push_back(argv[i]);
  }
  // The processes' directory with the settings, and a runtime directory of
  // their own for the single-instance socket.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("orbicula-startup-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "runtime");
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
  int rc = 1;
  if (SaveSettings(dir.string(), BenchSettings(), PlaceState{}) && StartupFigures(runs, dir)) {
    int n = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    rc = InProcess(n, rest.data());
  }
  std::filesystem::remove_all(dir);
  return rc;
}
