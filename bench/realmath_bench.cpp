// Sin, Cos and ArcTan over double and SoftReal, next to the C library's, on
// arguments of
// of the kind the astronomy library passes: angles in degrees times the radian
// factor (up to 1.5 million degrees), and ratios for arcsines and arccosines.
#include "realmath.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kArgs = 4096;

const std::vector<double>& Angles() {
  static const std::vector<double> v = [] {
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> deg(-1.5e6, 1.5e6);
    std::vector<double> out(kArgs);
    for (double& x : out) x = deg(rng) * 0.0174532925;
    return out;
  }();
  return v;
}

const std::vector<double>& Ratios() {
  static const std::vector<double> v = [] {
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> out(kArgs);
    for (int i = 0; i < kArgs; ++i) {
      const double x = u(rng);
      const double root = std::sqrt(1.0 - x * x);
      out[i] = (i & 1) ? x / root : root / x;
    }
    return out;
  }();
  return v;
}

std::vector<astro::SoftReal> Soft(const std::vector<double>& v) {
  std::vector<astro::SoftReal> out;
  for (double x : v) out.push_back(astro::SoftReal::FromBits(std::bit_cast<uint64_t>(x)));
  return out;
}

template <class T, class Fn> void Run(benchmark::State& state, const std::vector<T>& args, Fn fn) {
  for (auto _ : state) {
    for (const T& x : args) benchmark::DoNotOptimize(fn(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

void BM_Sin_Double(benchmark::State& s) { Run(s, Angles(), [](double x) { return astro::Sin(x); }); }
void BM_Cos_Double(benchmark::State& s) { Run(s, Angles(), [](double x) { return astro::Cos(x); }); }
void BM_ArcTan_Double(benchmark::State& s) {
  Run(s, Ratios(), [](double x) { return astro::ArcTan(x); });
}
void BM_Sin_Libc(benchmark::State& s) { Run(s, Angles(), [](double x) { return std::sin(x); }); }
void BM_Cos_Libc(benchmark::State& s) { Run(s, Angles(), [](double x) { return std::cos(x); }); }
void BM_ArcTan_Libc(benchmark::State& s) {
  Run(s, Ratios(), [](double x) { return std::atan(x); });
}

void BM_Sin_SoftReal(benchmark::State& s) {
  static const auto args = Soft(Angles());
  Run(s, args, [](astro::SoftReal x) { return astro::Sin(x); });
}
void BM_Cos_SoftReal(benchmark::State& s) {
  static const auto args = Soft(Angles());
  Run(s, args, [](astro::SoftReal x) { return astro::Cos(x); });
}
void BM_ArcTan_SoftReal(benchmark::State& s) {
  static const auto args = Soft(Ratios());
  Run(s, args, [](astro::SoftReal x) { return astro::ArcTan(x); });
}

BENCHMARK(BM_Sin_Double);
BENCHMARK(BM_Sin_Libc);
BENCHMARK(BM_Cos_Double);
BENCHMARK(BM_Cos_Libc);
BENCHMARK(BM_ArcTan_Double);
BENCHMARK(BM_ArcTan_Libc);
BENCHMARK(BM_Sin_SoftReal);
BENCHMARK(BM_Cos_SoftReal);
BENCHMARK(BM_ArcTan_SoftReal);

}  // namespace
