// SoftReal against hardware double: each benchmark runs a dependency chain
// of one operation, so the figure is the latency of one operation (ns/op).
// The library's algorithms are mostly such chains.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <type_traits>

#include "astro/real/real.h"
#include "astro/real/softreal.h"

namespace {

using astro::SoftReal;

constexpr int kChain = 256;

void Report(benchmark::State& state) {
  state.counters["ns/op"] = benchmark::Counter(static_cast<double>(state.iterations()) * kChain,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// x = x + c: x grows slowly and stays an ordinary normal number.
template <class R>
void BM_Add(benchmark::State& state) {
  R x = 1.0, c = 1e-9;
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    for (int i = 0; i < kChain; ++i) x = x + c;
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

// x = x * (1 + 2^-40): inexact every time, and far from overflow for any
// run length a benchmark reaches.
template <class R>
void BM_Mul(benchmark::State& state) {
  R x = 1.0, c = 1.0 + 0x1p-40;
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    for (int i = 0; i < kChain; ++i) x = x * c;
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

// x = 3 / x: alternates between two inexact quotients.
template <class R>
void BM_Div(benchmark::State& state) {
  R x = 1.1, c = 3.0;
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    for (int i = 0; i < kChain; ++i) x = c / x;
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

// x = sqrt(x + 1): settles on the golden ratio, an inexact root. The chain
// holds one addition per root; subtract the Add figure for the root alone.
template <class R>
void BM_SqrtPlusAdd(benchmark::State& state) {
  R x = 2.0, c = 1.0;
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    for (int i = 0; i < kChain; ++i) x = astro::SqrtOp(x + c);
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

// Off the fast path: a zero operand (x + 0), and products in the subnormal
// range (x * c with x subnormal and c just below 1, renewed every step).
template <class R>
void BM_AddZero(benchmark::State& state) {
  R x = 1.5, c = 0.0;
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    for (int i = 0; i < kChain; ++i) x = x + c;
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

template <class R>
void BM_MulSubnormal(benchmark::State& state) {
  R start = 0x1.23456789abcdp-1030, x = start, c = 0.9999;
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    x = start;
    for (int i = 0; i < kChain; ++i) x = x * c;
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

// Chains through a table of operands with random signs, magnitudes and
// digits: which operand is larger, the sign of the result and whether the
// significand carries change from step to step, as in real code, so badly
// predicted branches show here and not in the steady chains above. The
// table is far longer than a chain, so the predictor cannot learn it.
constexpr int kTable = 1 << 14;
template <class R>
const R* Operands() {
  static R table[kTable];
  static bool filled = false;
  if (!filled) {
    uint64_t s = 12345;
    for (R& r : table) {
      s = s * 6364136223846793005u + 1442695040888963407u;
      // Sign random, exponent 2^-4 .. 2^3, significand random.
      uint64_t bits = (s & 0x8000000000000000u) | (uint64_t{1019 + ((s >> 40) & 7)} << 52) | (s >> 12);
      if constexpr (std::is_same_v<R, double>) {
        r = std::bit_cast<double>(bits);
      } else {
        r = R::FromBits(bits);
      }
    }
    filled = true;
  }
  return table;
}

template <class R>
void BM_AddMixed(benchmark::State& state) {
  const R* table = Operands<R>();
  int start = 0;
  for (auto _ : state) {
    const R* c = table + start;
    start = (start + kChain) % kTable;
    R x = 1.0;
    for (int i = 0; i < kChain; ++i) x = x + c[i];
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

template <class R>
void BM_MulMixed(benchmark::State& state) {
  const R* table = Operands<R>();
  int start = 0;
  for (auto _ : state) {
    const R* c = table + start;
    start = (start + kChain) % kTable;
    R x = 1.0;
    for (int i = 0; i < kChain; ++i) x = x * c[i];
    benchmark::DoNotOptimize(x);
  }
  Report(state);
}

BENCHMARK(BM_Add<double>)->Name("add/hard");
BENCHMARK(BM_Add<SoftReal>)->Name("add/soft");
BENCHMARK(BM_Add<astro::UnpackedSoftReal>)->Name("add/unpacked");
BENCHMARK(BM_Mul<double>)->Name("mul/hard");
BENCHMARK(BM_Mul<SoftReal>)->Name("mul/soft");
BENCHMARK(BM_Mul<astro::UnpackedSoftReal>)->Name("mul/unpacked");
BENCHMARK(BM_Div<double>)->Name("div/hard");
BENCHMARK(BM_Div<SoftReal>)->Name("div/soft");
BENCHMARK(BM_Div<astro::UnpackedSoftReal>)->Name("div/unpacked");
BENCHMARK(BM_SqrtPlusAdd<double>)->Name("sqrt+add/hard");
BENCHMARK(BM_SqrtPlusAdd<SoftReal>)->Name("sqrt+add/soft");
BENCHMARK(BM_AddMixed<double>)->Name("add-mixed/hard");
BENCHMARK(BM_AddMixed<SoftReal>)->Name("add-mixed/soft");
BENCHMARK(BM_MulMixed<double>)->Name("mul-mixed/hard");
BENCHMARK(BM_MulMixed<SoftReal>)->Name("mul-mixed/soft");
BENCHMARK(BM_AddZero<double>)->Name("add-zero/hard");
BENCHMARK(BM_AddZero<SoftReal>)->Name("add-zero/soft");
BENCHMARK(BM_MulSubnormal<double>)->Name("mul-subnormal/hard");
BENCHMARK(BM_MulSubnormal<SoftReal>)->Name("mul-subnormal/soft");

}  // namespace
