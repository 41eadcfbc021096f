// Sin, Cos and ArcTan over double and SoftReal, next to the C library's, on
// arguments of the kind the astronomy library passes: angles in degrees
// times the radian factor (up to 1.5 million degrees), and the ratios of its
// arcsines and arccosines.
//
// Two modes: /independent calls overlap in the processor (throughput);
// /chained feeds each result into the next argument (latency), as steps of a
// calculation that depend on one another do. items_per_second counts calls.
#include "astro/real/realmath.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace {

using astro::SoftReal;

constexpr int kArgs = 4096;

std::vector<double> MakeAngles() {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> deg(-1.5e6, 1.5e6);
  std::vector<double> out(kArgs);
  for (double& x : out) x = deg(rng) * 0.0174532925;
  return out;
}

std::vector<double> MakeRatios() {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> out(kArgs);
  for (int i = 0; i < kArgs; ++i) {
    const double x = u(rng);
    const double root = std::sqrt(1.0 - x * x);
    out[i] = (i & 1) ? x / root : root / x;
  }
  return out;
}

template <class T> std::vector<T> As(const std::vector<double>& v) {
  if constexpr (std::is_same_v<T, double>) {
    return v;
  } else {
    std::vector<T> out;
    for (double x : v) out.push_back(T::FromBits(std::bit_cast<uint64_t>(x)));
    return out;
  }
}

template <class T> const std::vector<T>& Angles() {
  static const std::vector<T> v = As<T>(MakeAngles());
  return v;
}
template <class T> const std::vector<T>& Ratios() {
  static const std::vector<T> v = As<T>(MakeRatios());
  return v;
}

template <class T, class Fn>
void Independent(benchmark::State& state, const std::vector<T>& args, Fn fn) {
  for (auto _ : state) {
    for (const T& x : args) benchmark::DoNotOptimize(fn(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

// prev * 0 is 0 for every result here, but the compiler cannot know it, so
// each call waits for the one before.
template <class T, class Fn>
void Chained(benchmark::State& state, const std::vector<T>& args, Fn fn) {
  T prev = T(0.0);
  for (auto _ : state) {
    for (const T& x : args) prev = fn(x + prev * T(0.0));
  }
  benchmark::DoNotOptimize(prev);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

#define ORBICULA_BENCH_FN(N, T, Args, expr)                                                  \
  void BM_##N(benchmark::State& s) { Independent<T>(s, Args<T>(), [](T x) { return expr; }); } \
  void BM_##N##_Chained(benchmark::State& s) { Chained<T>(s, Args<T>(), [](T x) { return expr; }); } \
  BENCHMARK(BM_##N)->Name(#N "/independent");                                                  \
  BENCHMARK(BM_##N##_Chained)->Name(#N "/chained");

ORBICULA_BENCH_FN(Sin_Double, double, Angles, astro::Sin(x))
ORBICULA_BENCH_FN(Sin_SoftReal, SoftReal, Angles, astro::Sin(x))
ORBICULA_BENCH_FN(Sin_Libc, double, Angles, std::sin(x))
ORBICULA_BENCH_FN(Cos_Double, double, Angles, astro::Cos(x))
ORBICULA_BENCH_FN(Cos_SoftReal, SoftReal, Angles, astro::Cos(x))
ORBICULA_BENCH_FN(Cos_Libc, double, Angles, std::cos(x))
ORBICULA_BENCH_FN(ArcTan_Double, double, Ratios, astro::ArcTan(x))
ORBICULA_BENCH_FN(ArcTan_SoftReal, SoftReal, Ratios, astro::ArcTan(x))
ORBICULA_BENCH_FN(ArcTan_Libc, double, Ratios, std::atan(x))

}  // namespace
