// The window program's start-up as the X server sees it: from spawning the
// process to the first damage (the first drawing) on its 285 x 240 window,
// and the process's resident memory at that moment; beside a bare Qt
// Widgets window of the same size (bare-window, with and without a line of
// text), the three started in turn in every round. Each process runs in a
// fresh directory with settings that skip the first-run dialogs and the
// start-up On This Day, with a private font cache and runtime directory;
// a first round warms the font cache and is not counted. --against=PATH
// adds another build of the program to every round (the one before a
// change, say), with the median of its rounds' ratios to the program's: on
// a busy machine a change shows better so than in two separate runs.
//   startup-damage [--rounds=N] [--program=PATH] [--bare=PATH] [--against=PATH]
// Needs an X display without other clients (DISPLAY, e.g. a private Xvfb)
// and the DAMAGE extension.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kWidth = 285;
constexpr int kHeight = 240;

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

struct Sample {
  double ms = 0;
  long kb = 0;
};

struct Display {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  uint8_t damageEvent = 0;
};

// Spawns argv in `directory` and waits for the first damage of a window of
// the client size; the process is ended then.
bool Measure(Display& x, const std::vector<std::string>& args, const std::string& directory, Sample& sample) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(directory);
  pid_t pid = 0;
  const long long start = MonotonicNs();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  std::filesystem::current_path(cwd);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    std::fprintf(stderr, "startup-damage: cannot start %s: %s\n", argv[0], std::strerror(rc));
    return false;
  }
  std::vector<xcb_damage_damage_t> damages;
  bool done = false;
  const long long deadline = start + 20'000'000'000LL;
  pollfd fd{xcb_get_file_descriptor(x.c), POLLIN, 0};
  while (!done && MonotonicNs() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(x.c);
    if (!event) {
      if (xcb_connection_has_error(x.c)) break;
      poll(&fd, 1, 50);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      // Every new top-level window is watched from its creation on, before
      // it can be drawn.
      auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      xcb_damage_damage_t damage = xcb_generate_id(x.c);
      xcb_damage_create(x.c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(x.c);
      damages.push_back(damage);
    } else if (type == x.damageEvent + XCB_DAMAGE_NOTIFY) {
      auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (damaged->geometry.width == kWidth && damaged->geometry.height == kHeight) {
        sample.ms = static_cast<double>(MonotonicNs() - start) / 1e6;
        sample.kb = ResidentKb(pid);
        done = true;
      }
    }
    std::free(event);
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  for (xcb_damage_damage_t damage : damages) xcb_damage_destroy(x.c, damage);
  xcb_flush(x.c);
  // What the ended process's windows still send is of no further use.
  std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(x.c)) std::free(event);
  if (!done) std::fprintf(stderr, "startup-damage: %s drew no %d x %d window\n", argv[0], kWidth, kHeight);
  return done;
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Option(int argc, char** argv, const char* name, std::string fallback) {
  const size_t n = std::strlen(name);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=') return argv[i] + n + 1;
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const int rounds = std::max(1, std::atoi(Option(argc, argv, "--rounds", "21").c_str()));
  const std::string program = Option(argc, argv, "--program", (bin / "orbicula").string());
  const std::string bare = Option(argc, argv, "--bare", (bin / "bare-window").string());
  const std::string against = Option(argc, argv, "--against", "");

  Display x;
  int screen = 0;
  x.c = xcb_connect(nullptr, &screen);
  if (xcb_connection_has_error(x.c)) {
    std::fprintf(stderr, "startup-damage: no X display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x.c, &xcb_damage_id);
  if (!ext || !ext->present) {
    std::fprintf(stderr, "startup-damage: the X server has no DAMAGE extension\n");
    return 1;
  }
  x.damageEvent = ext->first_event;
  std::free(xcb_damage_query_version_reply(x.c, xcb_damage_query_version(x.c, 1, 1), nullptr));
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.c));
  for (int i = 0; i < screen; ++i) xcb_screen_next(&it);
  x.root = it.data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x.c, x.root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x.c);

  char pattern[] = "/tmp/startup-damage-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path dir = pattern;
  // orbicula.ini of a user who has run the program before: no first-run
  // dialogs, no On This Day at start-up.
  {
    std::ofstream ini(dir / "orbicula.ini", std::ios::binary);
    for (const char* line : {"+", "0", "0", ".", "0", "0", "1", "0", "1", "1", "0", "1", "1", "1", "1", "1",
                             "1", "0", "1", "0", "0", "310", "5190", "0", "-2", "-2", "-2", "-2", "-2", "-2",
                             "-2", "-2", "-2", "-2"})
      ini << line << "\r\n";
  }
  std::filesystem::create_directory(dir / "cache");
  std::filesystem::create_directory(dir / "runtime");
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");

  struct Kind {
    std::vector<std::string> args;
    std::string label;
    std::vector<Sample> samples;
  };
  std::vector<Kind> kinds = {
      {{bare}, "bare Qt Widgets window 285 x 240", {}},
      {{bare, "text"}, "the same with a line of text", {}},
      {{program}, "Orbicula", {}},
  };
  if (!against.empty()) kinds.push_back({{against}, "Orbicula of --against", {}});
  bool ok = true;
  Sample warm;
  for (Kind& k : kinds) ok = ok && Measure(x, k.args, dir.string(), warm);
  for (int i = 0; ok && i < rounds; ++i)
    for (Kind& k : kinds) {
      Sample sample;
      ok = ok && Measure(x, k.args, dir.string(), sample);
      k.samples.push_back(sample);
    }
  std::filesystem::remove_all(dir);
  if (!ok) return 1;

  std::printf("Spawn to the first X damage on the window, medians of %d rounds taken in turn:\n", rounds);
  std::printf("  %-38s %12s %11s\n", "", "first paint", "resident");
  for (Kind& k : kinds) {
    std::vector<double> ms, kb;
    for (const Sample& s : k.samples) {
      ms.push_back(s.ms);
      kb.push_back(static_cast<double>(s.kb));
    }
    std::printf("  %-38s %9.1f ms %8.1f MB\n", k.label.c_str(), Median(ms), Median(kb) / 1024.0);
  }
  for (int yardstick : {0, 1}) {
    std::vector<double> ratio, extra;
    for (int i = 0; i < rounds; ++i) {
      ratio.push_back(kinds[2].samples[i].ms / kinds[yardstick].samples[i].ms);
      extra.push_back(static_cast<double>(kinds[2].samples[i].kb - kinds[yardstick].samples[i].kb));
    }
    std::printf("  %-38s %10.2f x %+8.1f MB\n",
                yardstick == 0 ? "Orbicula against the bare window" : "Orbicula against the window with text",
                Median(ratio), Median(extra) / 1024.0);
  }
  if (!against.empty()) {
    std::vector<double> ratio;
    for (int i = 0; i < rounds; ++i) ratio.push_back(kinds[2].samples[i].ms / kinds[3].samples[i].ms);
    std::printf("  %-38s %10.2f x\n", "Orbicula against --against", Median(ratio));
  }
  return 0;
}
