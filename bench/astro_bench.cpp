// Every export of the astronomy library in both builds, plus the two loops the
// program runs most: SUNRISESUNSET for every day of a year (the sunrise
// report) and CALCNEXTMOONPHASES for all 4,812 months of 1753 to 2153.
// After the run a table gives ASTROSW's time as a multiple of ASTRO87's.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "calendar/calendar_arithmetic.h"
#include "astro/calendar_rules.h"

namespace {

struct Build {
  const char* name;
  void* handle;
  template <class Fn> Fn Get(const char* symbol) const {
    return reinterpret_cast<Fn>(dlsym(handle, symbol));
  }
};

std::vector<Build> builds;

int16_t JanuaryFirst(int year) { return static_cast<int16_t>(orbicula::JanuaryFirstWeekday(year)); }

void Ephemeristime(benchmark::State& state, const Build* b) {
  auto fn = b->Get<EPHEMERISTIME_fn>("EPHEMERISTIME");
  int year = 1753;
  for (auto _ : state) {
    double dt;
    fn(year, &dt);
    benchmark::DoNotOptimize(dt);
    year = year == 2153 ? 1753 : year + 1;
  }
}

void Gregtojul(benchmark::State& state, const Build* b) {
  auto fn = b->Get<GREGTOJUL_fn>("GREGTOJUL");
  int day = 1;
  for (auto _ : state) {
    double jd;
    fn(day + 0.25, 7, 1995, &jd);
    benchmark::DoNotOptimize(jd);
    day = day == 28 ? 1 : day + 1;
  }
}

void Jultogreg(benchmark::State& state, const Build* b) {
  auto fn = b->Get<JULTOGREG_fn>("JULTOGREG");
  double jd = 2361330.5;
  for (auto _ : state) {
    int16_t d, m, y;
    double f;
    fn(jd, &d, &m, &y, &f);
    benchmark::DoNotOptimize(f);
    jd = jd > 2507791 ? 2361330.5 : jd + 1.25;
  }
}

void Calcnextmoonphases(benchmark::State& state, const Build* b, bool approximate) {
  auto fn = b->Get<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  int month = 1, year = 1995;
  for (auto _ : state) {
    AstroPhaseInts days, kinds;
    AstroPhaseTexts times;
    int32_t count;
    int16_t nd, nm, ny;
    fn(0, month, year, 6, 0, 0, approximate, days, kinds, &count, &nd, &nm, &ny, times);
    benchmark::DoNotOptimize(count);
    month = month == 12 ? 1 : month + 1;
  }
}

void Calcmoonsfraction(benchmark::State& state, const Build* b) {
  auto fn = b->Get<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  double jd = 2451545.0;
  for (auto _ : state) {
    double f;
    fn(jd, &f);
    benchmark::DoNotOptimize(f);
    jd = jd > 2507791 ? 2361330.5 : jd + 0.37;  // within 1753..2153
  }
}

void LocalTime(benchmark::State& state, const Build* b) {
  auto fn = b->Get<LOCAL_TIME_fn>("LOCAL_TIME");
  int16_t hour = 0;
  for (auto _ : state) {
    int16_t d = 26, m = 3, h = hour;
    fn(1995, 0, 6, &d, &m, &h);
    benchmark::DoNotOptimize(h);
    hour = static_cast<int16_t>((hour + 1) % 24);
  }
}

void Firstequinox(benchmark::State& state, const Build* b) {
  auto fn = b->Get<FIRSTEQUINOX_fn>("FIRSTEQUINOX");
  int season = 0;
  for (auto _ : state) {
    int16_t d, m, y, h, mi;
    fn(0, 1995, season, 6, 0, &d, &m, &y, &h, &mi);
    benchmark::DoNotOptimize(mi);
    season = (season + 1) & 3;
  }
}

// The lunations of 1753..2153 in turn: a run of millions of calls must not
// walk out into lunations whose angles are beyond what the sines reduce.
void Flmoon(benchmark::State& state, const Build* b, bool approximate) {
  auto fn = b->Get<FLMOON_fn>("FLMOON");
  int lunation = 1237, phase = 0;
  for (auto _ : state) {
    int32_t n;
    double f;
    fn(lunation, phase, approximate, &n, &f);
    benchmark::DoNotOptimize(f);
    if (++phase == 4) {
      phase = 0;
      lunation = lunation == 3200 ? -1900 : lunation + 1;
    }
  }
}

void Sunrisesunset(benchmark::State& state, const Build* b) {
  auto fn = b->Get<SUNRISESUNSET_fn>("SUNRISESUNSET");
  int16_t day = 1, month = 1;
  for (auto _ : state) {
    int16_t rh, rm, sh, sm;
    char text[256];
    uint8_t none, up;
    fn(6, 0, day, month, 1995, 51.5, 0.1167, 0, &rh, &rm, &sh, &sm, text, &none, &up);
    benchmark::DoNotOptimize(rh);
    if (++day > 28) day = 1, month = static_cast<int16_t>(month % 12 + 1);
  }
}

void Datedifference(benchmark::State& state, const Build* b) {
  auto fn = b->Get<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  int day = 1;
  for (auto _ : state) {
    int32_t days;
    fn(day, 3, 1995, 25, 12, 2000, &days);
    benchmark::DoNotOptimize(days);
    day = day == 28 ? 1 : day + 1;
  }
}

// What the sunrise report does: every day of one year at one place.
void SunriseReportYear(benchmark::State& state, const Build* b) {
  auto fn = b->Get<SUNRISESUNSET_fn>("SUNRISESUNSET");
  for (auto _ : state) {
    for (int16_t month = 1; month <= 12; ++month) {
      for (int16_t day = 1; day <= orbicula::DaysInMonth(month, 1995); ++day) {
        int16_t rh, rm, sh, sm;
        char text[256];
        uint8_t none, up;
        fn(6, 0, day, month, 1995, 51.5, 0.1167, 0, &rh, &rm, &sh, &sm, text, &none, &up);
        benchmark::DoNotOptimize(rh);
      }
    }
  }
}

// The phase list of every month of 1753..2153.
void AllMonthPhases(benchmark::State& state, const Build* b, bool approximate) {
  auto fn = b->Get<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  int16_t starts[2154];
  for (int y = 1753; y <= 2153; ++y) starts[y] = JanuaryFirst(y);
  for (auto _ : state) {
    for (int year = 1753; year <= 2153; ++year) {
      for (int month = 1; month <= 12; ++month) {
        AstroPhaseInts days, kinds;
        AstroPhaseTexts times;
        int32_t count;
        int16_t nd, nm, ny;
        fn(0, month, year, starts[year], 0, 1, approximate, days, kinds, &count, &nd, &nm, &ny,
           times);
        benchmark::DoNotOptimize(count);
      }
    }
  }
}

// Keeps every result so the ratio table can be printed after the run. With
// repetitions the table takes each benchmark's median, else its one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<std::string, double>> times;    // export -> build -> ns
  std::map<std::string, std::map<std::string, double>> medians;  // the same, medians
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && (run.run_type != Run::RT_Iteration || run.aggregate_name != "")) continue;
      const std::string name = run.run_name.str();
      const size_t slash = name.rfind('/');
      // Every figure in nanoseconds, whatever unit the run printed in.
      (median ? medians : times)[name.substr(0, slash)][name.substr(slash + 1)] =
          run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  const std::map<std::string, std::map<std::string, double>>& Table() const {
    return medians.empty() ? times : medians;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string directory = ORBICULA_BIN_DIR;
  for (const char* name : {"ASTRO87", "ASTROSW"}) {
    void* handle = dlopen((directory + "/" + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      std::fprintf(stderr, "astro-bench: %s\n", dlerror());
      return 1;
    }
    builds.push_back({name, handle});
  }
  // The two builds of each export run one after the other, so that a change
  // of the processor's speed during the run shifts both figures of a ratio
  // alike.
  const auto both = [](const char* name, auto&& fn, benchmark::TimeUnit unit = benchmark::kNanosecond) {
    for (const Build& b : builds)
      benchmark::RegisterBenchmark((std::string(name) + "/" + b.name).c_str(), fn, &b)->Unit(unit);
  };
  both("EPHEMERISTIME", Ephemeristime);
  both("GREGTOJUL", Gregtojul);
  both("JULTOGREG", Jultogreg);
  both("CALCNEXTMOONPHASES_full", [](benchmark::State& st, const Build* b) { Calcnextmoonphases(st, b, false); });
  both("CALCNEXTMOONPHASES_approx", [](benchmark::State& st, const Build* b) { Calcnextmoonphases(st, b, true); });
  both("CALCMOONSFRACTION", Calcmoonsfraction);
  both("LOCAL_TIME", LocalTime);
  both("FIRSTEQUINOX", Firstequinox);
  both("FLMOON_full", [](benchmark::State& st, const Build* b) { Flmoon(st, b, false); });
  both("FLMOON_approx", [](benchmark::State& st, const Build* b) { Flmoon(st, b, true); });
  both("SUNRISESUNSET", Sunrisesunset);
  both("DATEDIFFERENCE", Datedifference);
  both("SunriseReportYear", SunriseReportYear, benchmark::kMicrosecond);
  both("AllMonthPhases_full", [](benchmark::State& st, const Build* b) { AllMonthPhases(st, b, false); },
       benchmark::kMillisecond);
  both("AllMonthPhases_approx", [](benchmark::State& st, const Build* b) { AllMonthPhases(st, b, true); },
       benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-28s %14s %14s %8s\n", "export", "ASTRO87 ns", "ASTROSW ns", "SW/87");
  for (const auto& [name, byBuild] : reporter.Table()) {
    const auto hw = byBuild.find("ASTRO87"), sw = byBuild.find("ASTROSW");
    if (hw == byBuild.end() || sw == byBuild.end()) continue;
    std::printf("%-28s %14.1f %14.1f %8.2f\n", name.c_str(), hw->second, sw->second,
                sw->second / hw->second);
  }
  benchmark::Shutdown();
  return 0;
}
