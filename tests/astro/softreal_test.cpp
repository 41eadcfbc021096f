// SoftReal against the hardware, bit for bit.
//
// The reference operations are single SSE2 instructions in inline asm, so the
// compiler can neither commute the operands (which would change which NaN
// comes out) nor fold anything at compile time.
#include "astro/real/softreal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "astro/real/real.h"

namespace {

using astro::SoftReal;

uint64_t B(double d) { return std::bit_cast<uint64_t>(d); }
double D(uint64_t b) { return std::bit_cast<double>(b); }
SoftReal S(uint64_t b) { return SoftReal::FromBits(b); }

double HwAdd(double a, double b) { asm("addsd %1, %0" : "+x"(a) : "x"(b)); return a; }
double HwSub(double a, double b) { asm("subsd %1, %0" : "+x"(a) : "x"(b)); return a; }
double HwMul(double a, double b) { asm("mulsd %1, %0" : "+x"(a) : "x"(b)); return a; }
double HwDiv(double a, double b) { asm("divsd %1, %0" : "+x"(a) : "x"(b)); return a; }
double HwSqrt(double a) {
  double r;
  asm("sqrtsd %1, %0" : "=x"(r) : "x"(a));
  return r;
}
int32_t HwTruncToInt32(double a) {
  int32_t r;
  asm("cvttsd2si %1, %0" : "=r"(r) : "x"(a));
  return r;
}

struct BinaryOp {
  const char* name;
  double (*hw)(double, double);
  SoftReal (*soft)(SoftReal, SoftReal);
};
const BinaryOp kOps[] = {
    {"+", HwAdd, [](SoftReal a, SoftReal b) { return a + b; }},
    {"-", HwSub, [](SoftReal a, SoftReal b) { return a - b; }},
    {"*", HwMul, [](SoftReal a, SoftReal b) { return a * b; }},
    {"/", HwDiv, [](SoftReal a, SoftReal b) { return a / b; }},
};
const BinaryOp& Op(char c) {
  for (const BinaryOp& op : kOps)
    if (op.name[0] == c) return op;
  std::abort();
}

// Counts mismatches and reports the first few with their operands.
class Checker {
 public:
  explicit Checker(std::string what) : what_(std::move(what)) {}
  ~Checker() { EXPECT_EQ(failures_, 0u) << what_ << ": mismatches out of " << checks_; }

  void Binary(const BinaryOp& op, uint64_t a, uint64_t b) {
    Compare(op.soft(S(a), S(b)).Bits(), B(op.hw(D(a), D(b))), op.name, a, b);
  }
  void Sqrt(uint64_t a) { Compare(S(a).Sqrt().Bits(), B(HwSqrt(D(a))), "sqrt", a, 0); }
  uint64_t checks() const { return checks_; }

 private:
  void Compare(uint64_t got, uint64_t want, const char* op, uint64_t a, uint64_t b) {
    ++checks_;
    if (got == want) return;
    if (++failures_ <= 10) {
      ADD_FAILURE() << what_ << ": " << Hex(a) << " " << op << " " << Hex(b) << " gave " << Hex(got)
                    << ", hardware " << Hex(want);
    }
  }
  static std::string Hex(uint64_t x) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, x);
    return buf;
  }
  std::string what_;
  uint64_t checks_ = 0, failures_ = 0;
};

// splitmix64: small, fast, and the same sequence everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  uint64_t Below(uint64_t n) { return static_cast<uint64_t>((static_cast<unsigned __int128>(Next()) * n) >> 64); }
  int64_t Between(int64_t lo, int64_t hi) { return lo + static_cast<int64_t>(Below(static_cast<uint64_t>(hi - lo + 1))); }
  bool Coin() { return Next() >> 63; }

  // 52 fraction bits, often structured: runs of zeros or ones at the bottom
  // and sparse patterns are what exposes rounding and sticky-bit faults.
  uint64_t Fraction() {
    const uint64_t frac = 0x000FFFFFFFFFFFFFu;
    uint64_t r = Next() & frac;
    switch (Below(6)) {
      case 0: return r;
      case 1: return r & ~((uint64_t{1} << Below(53)) - 1) & frac;
      case 2: return (r | ((uint64_t{1} << Below(53)) - 1)) & frac;
      case 3: return (uint64_t{1} << Below(52)) | (uint64_t{1} << Below(52));
      case 4: return Coin() ? frac : 0;
      default: return r & (frac >> Below(52));
    }
  }
  // A value with the given exponent field (clamped to 0..2046) and a random sign.
  uint64_t WithExp(int64_t e) {
    e = e < 0 ? 0 : (e > 2046 ? 2046 : e);
    return (Next() & 0x8000000000000000u) | (static_cast<uint64_t>(e) << 52) | Fraction();
  }
  // An exponent field from one of several magnitude classes.
  int64_t Exp() {
    switch (Below(5)) {
      case 0: return Between(0, 2046);
      case 1: return Between(1023 - 40, 1023 + 40);
      case 2: return Between(0, 60);        // subnormals and the smallest normals
      case 3: return Between(1990, 2046);   // near overflow
      default: return Between(1023 - 400, 1023 + 400);
    }
  }

 private:
  uint64_t s_;
};

constexpr uint64_t kSignBit = 0x8000000000000000u;

// The special operands; every one also appears negated.
std::vector<uint64_t> SpecialOperands() {
  const uint64_t positive[] = {
      0,                      // +0
      1,                      // smallest subnormal
      2, 3,                   //
      0x0008000000000000u,    // subnormal, half the smallest normal
      0x000FFFFFFFFFFFFFu,    // largest subnormal
      0x0010000000000000u,    // smallest normal
      0x0010000000000001u,    //
      0x001FFFFFFFFFFFFFu,    //
      0x3CA0000000000000u,    // 2^-53
      0x3FE0000000000000u,    // 0.5
      0x3FEFFFFFFFFFFFFFu,    // 1 - 2^-53
      0x3FF0000000000000u,    // 1
      0x3FF0000000000001u,    // 1 + 2^-52
      0x3FF8000000000000u,    // 1.5
      0x4000000000000000u,    // 2
      0x4008000000000000u,    // 3
      0x41DFFFFFFFC00000u,    // 2^31 - 1
      0x41E0000000000000u,    // 2^31
      0x4330000000000000u,    // 2^52
      0x7FE0000000000000u,    // 2^1023
      0x7FEFFFFFFFFFFFFFu,    // largest finite
      0x7FF0000000000000u,    // infinity
      0x7FF8000000000000u,    // quiet NaN
      0x7FF8000000012345u,    // quiet NaN with payload
      0x7FFFFFFFFFFFFFFFu,    // quiet NaN, all payload bits
      0x7FF0000000000001u,    // signalling NaN
      0x7FF4000000ABCDEFu,    // signalling NaN with payload
      0x7FF7FFFFFFFFFFFFu,    // signalling NaN, all payload bits
  };
  std::vector<uint64_t> v;
  for (uint64_t p : positive) {
    v.push_back(p);
    v.push_back(p | kSignBit);
  }
  return v;
}

TEST(SoftRealTest, HardwareReferenceRoundsToNearestWithoutFlushing) {
  uint32_t csr;
  asm volatile("stmxcsr %0" : "=m"(csr));
  EXPECT_EQ(csr & 0x6000u, 0u) << "rounding mode is not to nearest";
  EXPECT_EQ(csr & 0x8040u, 0u) << "flush-to-zero or denormals-are-zero is on";
}

TEST(SoftRealTest, AllPairsOfSpecialOperands) {
  const std::vector<uint64_t> sp = SpecialOperands();
  Checker check("special operands");
  for (const BinaryOp& op : kOps)
    for (uint64_t a : sp)
      for (uint64_t b : sp) check.Binary(op, a, b);
  for (uint64_t a : sp) check.Sqrt(a);
}

// A few results spelled out, so the rules are checked even if the reference
// were to misbehave.
TEST(SoftRealTest, KnownResults) {
  struct Case {
    char op;
    uint64_t a, b, want;
  } const cases[] = {
      {'+', B(1.0), 0x3CA0000000000000u, B(1.0)},                     // tie, stays even
      {'+', 0x3FF0000000000001u, 0x3CA0000000000000u, 0x3FF0000000000002u},  // tie, up to even
      {'+', B(1.0), B(-1.0), 0},                                      // exact cancellation: +0
      {'+', B(-0.0), B(-0.0), kSignBit},
      {'+', B(-0.0), B(0.0), 0},
      {'-', B(0.0), B(0.0), 0},
      {'-', B(-0.0), B(0.0), kSignBit},
      {'+', 0x000FFFFFFFFFFFFFu, 1, 0x0010000000000000u},            // subnormal carries into normal
      {'-', 0x0010000000000000u, 1, 0x000FFFFFFFFFFFFFu},            // normal minus -> subnormal
      {'+', 0x7FEFFFFFFFFFFFFFu, 0x7C90000000000000u, 0x7FF0000000000000u},  // tie at the top: to inf
      {'+', 0x7FEFFFFFFFFFFFFFu, 0x7C8FFFFFFFFFFFFFu, 0x7FEFFFFFFFFFFFFFu},  // just below the tie
      {'+', B(INFINITY), B(-INFINITY), 0xFFF8000000000000u},
      {'-', B(INFINITY), B(INFINITY), 0xFFF8000000000000u},
      {'*', 0x7FEFFFFFFFFFFFFFu, B(2.0), 0x7FF0000000000000u},
      {'*', 1, B(0.5), 0},                                            // half the smallest: tie to 0
      {'*', 3, B(0.5), 2},                                            // 1.5 ulp: tie to 2
      {'*', 1, B(-0.75), kSignBit | 1},                               // rounds up to smallest
      {'*', B(0.0), B(-INFINITY), 0xFFF8000000000000u},
      {'*', B(-0.0), B(3.0), kSignBit},
      {'/', B(1.0), B(0.0), 0x7FF0000000000000u},
      {'/', B(-1.0), B(0.0), 0xFFF0000000000000u},
      {'/', B(1.0), B(-0.0), 0xFFF0000000000000u},
      {'/', B(0.0), B(0.0), 0xFFF8000000000000u},
      {'/', B(INFINITY), B(-INFINITY), 0xFFF8000000000000u},
      {'/', B(-1.0), B(INFINITY), kSignBit},
      {'/', B(1.0), B(3.0), 0x3FD5555555555555u},
      {'/', 0x0010000000000000u, B(4.0), 0x0004000000000000u},       // exact subnormal quotient
      {'/', 0x7FEFFFFFFFFFFFFFu, B(0.5), 0x7FF0000000000000u},
      // NaNs: the first NaN operand, quieted, whatever the other one is.
      {'+', 0x7FF0000000000001u, 0xFFF8000000000002u, 0x7FF8000000000001u},
      {'+', 0xFFF8000000000002u, 0x7FF0000000000001u, 0xFFF8000000000002u},
      {'-', B(1.0), 0x7FF4000000000005u, 0x7FFC000000000005u},        // b's NaN keeps its own sign
      {'*', B(INFINITY), 0x7FF0000000000009u, 0x7FF8000000000009u},
      {'/', B(0.0), 0xFFF0000000000003u, 0xFFF8000000000003u},
  };
  for (const Case& c : cases) {
    const BinaryOp& op = Op(c.op);
    EXPECT_EQ(op.soft(S(c.a), S(c.b)).Bits(), c.want)
        << std::hex << c.a << " " << c.op << " " << c.b;
  }
  struct SqrtCase {
    uint64_t a, want;
  } const roots[] = {
      {B(4.0), B(2.0)},
      {B(2.0), 0x3FF6A09E667F3BCDu},
      {B(-0.0), kSignBit},
      {B(0.0), 0},
      {B(-1.0), 0xFFF8000000000000u},
      {1, 0x1E60000000000000u},  // sqrt(2^-1074) = 2^-537
      {B(-INFINITY), 0xFFF8000000000000u},
      {B(INFINITY), B(INFINITY)},
      {0xFFF0000000000001u, 0xFFF8000000000001u},
  };
  for (const SqrtCase& c : roots) EXPECT_EQ(S(c.a).Sqrt().Bits(), c.want) << std::hex << c.a;
}

constexpr int kPairs = 1'000'000;

TEST(SoftRealTest, RandomBitPatterns) {
  Rng rng(1);
  Checker check("random bits");
  for (const BinaryOp& op : kOps)
    for (int i = 0; i < kPairs; ++i) check.Binary(op, rng.Next(), rng.Next());
  for (int i = 0; i < kPairs; ++i) check.Sqrt(rng.Next());
}

// Operand pairs chosen by the magnitude of the result: alignment shifts and
// cancellation for + and -, and results near underflow, subnormal and near
// overflow for * and /.
TEST(SoftRealTest, RandomValuesByMagnitudeClass) {
  Rng rng(2);
  Checker check("magnitude classes");
  for (char c : {'+', '-'}) {
    for (int i = 0; i < kPairs; ++i) {
      int64_t ea = rng.Exp();
      int64_t eb = rng.Below(8) == 0 ? rng.Exp() : ea + rng.Between(-70, 70);
      check.Binary(Op(c), rng.WithExp(ea), rng.WithExp(eb));
    }
  }
  // Target exponent of the result: ordinary, subnormal range, or overflow.
  auto target = [&rng]() -> int64_t {
    switch (rng.Below(4)) {
      case 0: return rng.Between(-60, 60);
      case 1: return rng.Between(2000, 2100);
      case 2: return rng.Between(1, 2046);
      default: return rng.Between(-1100, 3100);
    }
  };
  for (int i = 0; i < kPairs; ++i) {  // ea + eb - 1023 ~ target
    int64_t ea = rng.Exp();
    check.Binary(Op('*'), rng.WithExp(ea), rng.WithExp(target() + 1023 - ea));
  }
  for (int i = 0; i < kPairs; ++i) {  // ea - eb + 1023 ~ target
    int64_t ea = rng.Exp();
    check.Binary(Op('/'), rng.WithExp(ea), rng.WithExp(ea + 1023 - target()));
  }
  for (int i = 0; i < kPairs; ++i) check.Sqrt(rng.WithExp(rng.Exp()) & ~kSignBit);
}

// A value sig * 2^k for an integer sig < 2^53, exactly (k keeps it normal).
uint64_t Scaled(uint64_t sig, int k) {
  int top = 63 - __builtin_clzll(sig);
  return (static_cast<uint64_t>(1023 + top + k) << 52) | ((sig << (52 - top)) & 0x000FFFFFFFFFFFFFu);
}

// Exact halfway cases, built on purpose, and near-halfway cases where an
// exact tie cannot happen (quotients and square roots).
TEST(SoftRealTest, TiesAndNearTies) {
  Rng rng(3);
  Checker check("ties");
  for (int i = 0; i < 200'000; ++i) {
    // a + b with b an odd multiple of half an ulp of a.
    uint64_t a = rng.WithExp(rng.Between(1, 2046)) & ~kSignBit;
    int ea = static_cast<int>(a >> 52);
    uint64_t t = (rng.Next() >> (11 + rng.Below(53))) | 1;  // odd, up to 53 bits
    int top = 63 - __builtin_clzll(t);
    int eb = ea - 53 + top;  // b = t * 2^(ea - 1076)
    if (eb < 1) continue;
    uint64_t b = (static_cast<uint64_t>(eb) << 52) | ((t << (52 - top)) & 0x000FFFFFFFFFFFFFu);
    uint64_t sa = rng.Next() & kSignBit, sb = rng.Next() & kSignBit;
    check.Binary(Op('+'), a | sa, b | sb);
    check.Binary(Op('-'), a | sa, b | sb);
    check.Binary(Op('-'), b | sb, a | sa);
  }
  for (int i = 0; i < 200'000; ++i) {
    // p * q with 54 or 55 significant bits in the product: the 54-bit ones
    // are exact ties.
    int bp = static_cast<int>(rng.Between(2, 52));
    uint64_t p = (rng.Next() >> (64 - bp)) | (uint64_t{1} << (bp - 1)) | 1;
    int bq = 55 - bp;
    uint64_t q = (rng.Next() >> (64 - bq)) | (uint64_t{1} << (bq - 1)) | 1;
    int k = static_cast<int>(rng.Between(-300, 300));
    uint64_t sign = rng.Next() & kSignBit;
    check.Binary(Op('*'), Scaled(p, k) | sign, Scaled(q, -k));
    if (bp <= 26) {
      // An odd product below 2^53 times 2^-1075: a tie on the subnormal grid.
      uint64_t small = (rng.Next() >> 38) | 1;
      check.Binary(Op('*'), Scaled(p, -500), Scaled(small, -575) | sign);
    }
    // Product around the subnormal range.
    int ka = static_cast<int>(rng.Between(-700, -400));
    int kb = static_cast<int>(rng.Between(-1130, -1070)) - ka;
    check.Binary(Op('*'), Scaled(p, ka), Scaled(q, kb) | sign);
  }
  for (int i = 0; i < 200'000; ++i) {
    // a = h * b cut to 53 bits, h a 54-bit odd integer (a halfway point):
    // a / b lies a hair off the tie.
    uint64_t h = (rng.Next() >> 10) | (uint64_t{1} << 53) | 1;
    uint64_t bsig = (rng.Next() >> 11) | (uint64_t{1} << 52);
    unsigned __int128 prod = static_cast<unsigned __int128>(h) * bsig;
    int top = 127 - __builtin_clzll(static_cast<uint64_t>(prod >> 64));
    uint64_t asig = static_cast<uint64_t>(prod >> (top - 52));
    uint64_t sign = rng.Next() & kSignBit;
    int ka = static_cast<int>(rng.Between(-500, 500));
    int kb = static_cast<int>(rng.Between(-500, 500));
    for (int64_t d = -1; d <= 1; ++d)
      check.Binary(Op('/'), (Scaled(asig, ka) + d) | sign, Scaled(bsig, kb));
    // The same with the quotient in or near the subnormal range.
    ka = static_cast<int>(rng.Between(-1000, -200));
    kb = ka + 1059 + static_cast<int>(rng.Between(-15, 15));
    check.Binary(Op('/'), Scaled(asig, ka) | sign, Scaled(bsig, kb));
  }
  for (int i = 0; i < 200'000; ++i) {
    // r^2 for a 26-bit r is exact: its square root must come back exact.
    uint64_t r = (rng.Next() >> 38) | (uint64_t{1} << 25);
    check.Sqrt(Scaled(r * r, 2 * static_cast<int>(rng.Between(-500, 500))));
    // h^2 cut to 53 bits, h a 54-bit odd integer: the root lies a hair off
    // the halfway point h (the scale keeps the exponent's parity).
    uint64_t h = (rng.Next() >> 10) | (uint64_t{1} << 53) | 1;
    unsigned __int128 sq = static_cast<unsigned __int128>(h) * h;
    int top = 127 - __builtin_clzll(static_cast<uint64_t>(sq >> 64));
    int cut = top - 52;
    uint64_t xsig = static_cast<uint64_t>(sq >> cut);
    int k = 2 * static_cast<int>(rng.Between(-500, 450)) + (cut & 1);
    for (int64_t d = -1; d <= 1; ++d) check.Sqrt(Scaled(xsig, k) + d);
    check.Sqrt(rng.Next() >> 12);  // subnormal inputs
  }
  EXPECT_GT(check.checks(), 2'000'000u);
}

TEST(SoftRealTest, FromInt32IsExact) {
  std::vector<int32_t> values = {0, 1, -1, 2, -2, 3, 7, 1000000, -1000000, INT32_MAX, INT32_MIN,
                                 INT32_MAX - 1, INT32_MIN + 1};
  for (int s = 0; s < 31; ++s) {
    int32_t p = int32_t{1} << s;
    for (int32_t v : {p, p - 1, p + 1, -p, -p + 1, -p - 1}) values.push_back(v);
  }
  Rng rng(4);
  for (int i = 0; i < 100'000; ++i) values.push_back(static_cast<int32_t>(rng.Next()));
  for (int32_t v : values)
    ASSERT_EQ(SoftReal::FromInt32(v).Bits(), B(static_cast<double>(v))) << v;
}

std::vector<uint64_t> ConversionOperands() {
  std::vector<uint64_t> v;
  for (double d : {0.0, 0.25, 0.5, 0.75, 0.9999999999999999, 1.0, 1.5, 2.5, 3.0, 1e9, 4503599627370495.5,
                   4503599627370496.0, 9007199254740993.0, 1e300,
                   2147483647.0, 2147483647.5, 2147483647.9999998, 2147483648.0, 2147483648.5,
                   2147483649.0, 4294967296.0, 2147483646.5}) {
    v.push_back(B(d));
    v.push_back(B(-d));
  }
  // -2^31 and its neighbours: -2147483648.x still truncates into range.
  for (uint64_t x : {B(-2147483648.0), B(-2147483649.0), B(2147483648.0)})
    for (int64_t d = -3; d <= 3; ++d) v.push_back(x + d);
  for (uint64_t s : SpecialOperands()) v.push_back(s);
  Rng rng(5);
  for (int i = 0; i < 200'000; ++i) {
    v.push_back(rng.Next());
    v.push_back(rng.WithExp(rng.Between(1000, 1090)));  // around 2^-23 .. 2^67
  }
  return v;
}

TEST(SoftRealTest, TruncToInt32MatchesTheHardwareConversion) {
  for (uint64_t x : ConversionOperands()) {
    ASSERT_EQ(S(x).TruncToInt32(), HwTruncToInt32(D(x))) << std::hex << x;
    // The double side of the library must agree, or the builds would differ.
    ASSERT_EQ(astro::TruncToInt32(D(x)), HwTruncToInt32(D(x))) << std::hex << x;
  }
}

TEST(SoftRealTest, TruncKeepsTheIntegerPart) {
  struct Case {
    double in, want;
  } const cases[] = {
      {-0.5, -0.0}, {0.5, 0.0}, {-0.0, -0.0}, {1.9999999999999998, 1.0}, {-2.5, -2.0},
      {4503599627370495.5, 4503599627370495.0}, {-2147483648.75, -2147483648.0},
      {1e300, 1e300}, {-INFINITY, -INFINITY}, {0x1p-1074, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(S(B(c.in)).Trunc().Bits(), B(c.want)) << c.in;
  EXPECT_EQ(S(0x7FF0000000000001u).Trunc().Bits(), 0x7FF8000000000001u);  // NaN quieted
  EXPECT_EQ(S(0xFFF8000000000007u).Trunc().Bits(), 0xFFF8000000000007u);
  for (uint64_t x : ConversionOperands()) {
    double d = D(x);
    if (std::isnan(d)) {
      ASSERT_EQ(S(x).Trunc().Bits(), x | 0x0008000000000000u);
    } else {
      ASSERT_EQ(S(x).Trunc().Bits(), B(std::trunc(d))) << std::hex << x;
      ASSERT_EQ(S(x).Trunc().Bits(), B(astro::TruncReal(d))) << std::hex << x;
    }
  }
}

TEST(SoftRealTest, ComparisonsMatchTheHardware) {
  std::vector<uint64_t> v = SpecialOperands();
  Rng rng(6);
  for (int i = 0; i < 300; ++i) v.push_back(rng.Coin() ? rng.Next() : rng.WithExp(rng.Exp()));
  for (uint64_t a : v) {
    for (uint64_t b : v) {
      double x = D(a), y = D(b);
      SoftReal p = S(a), q = S(b);
      bool want[] = {x == y, x != y, x < y, x <= y, x > y, x >= y};
      bool got[] = {p == q, p != q, p < q, p <= q, p > q, p >= q};
      for (int k = 0; k < 6; ++k)
        ASSERT_EQ(got[k], want[k]) << "relation " << k << " on " << std::hex << a << ", " << b;
    }
  }
}

// The double side of the library's square root must agree as well.
TEST(SoftRealTest, SqrtMatchesTheLibrarysDoubleSqrt) {
  std::vector<uint64_t> v = SpecialOperands();
  Rng rng(7);
  for (int i = 0; i < 10'000; ++i) v.push_back(rng.Next());
  for (uint64_t x : v) ASSERT_EQ(S(x).Sqrt().Bits(), B(astro::SqrtOp(D(x)))) << std::hex << x;
}

// A power of two known at compile time takes a shortcut in * and / (only an
// exponent change); it must give the bits of the general operation, at the
// edges of the exponent range and for every special operand too.
std::vector<uint64_t> ScalingOperands() {
  std::vector<uint64_t> v = SpecialOperands();
  Rng rng(11);
  for (int e = 0; e <= 2046; ++e) v.push_back(rng.WithExp(e));
  for (int i = 0; i < 100'000; ++i) v.push_back(rng.WithExp(rng.Exp()));
  return v;
}

template <uint64_t P>
void CheckConstantPowerOfTwo(const std::vector<uint64_t>& xs) {
  constexpr SoftReal p = SoftReal::FromBits(P);
  for (uint64_t x : xs) {
    ASSERT_EQ((S(x) * p).Bits(), B(HwMul(D(x), D(P)))) << std::hex << x << " * " << P;
    ASSERT_EQ((p * S(x)).Bits(), B(HwMul(D(P), D(x)))) << std::hex << P << " * " << x;
    ASSERT_EQ((S(x) / p).Bits(), B(HwDiv(D(x), D(P)))) << std::hex << x << " / " << P;
  }
}

TEST(SoftRealTest, ConstantPowersOfTwoScaleExactly) {
  const std::vector<uint64_t> xs = ScalingOperands();
  CheckConstantPowerOfTwo<0x4000000000000000u>(xs);  // 2
  CheckConstantPowerOfTwo<0x3FE0000000000000u>(xs);  // 0.5
  CheckConstantPowerOfTwo<0x3FD0000000000000u>(xs);  // 0.25
  CheckConstantPowerOfTwo<0xC010000000000000u>(xs);  // -4
  CheckConstantPowerOfTwo<0x3FF0000000000000u>(xs);  // 1
  CheckConstantPowerOfTwo<0x7FD0000000000000u>(xs);  // 2^1022
  CheckConstantPowerOfTwo<0x0010000000000000u>(xs);  // 2^-1022
  CheckConstantPowerOfTwo<0x7FE0000000000000u>(xs);  // 2^1023: reciprocal subnormal, no shortcut
}

// The range reduction's (x + 1.5 * 2^52) - 1.5 * 2^52 in one step.
TEST(SoftRealTest, RoundViaMagicConstantMatchesTheTwoAdditions) {
  const double magic = 0x1.8p52;
  std::vector<uint64_t> xs = ConversionOperands();
  for (uint64_t x : ScalingOperands()) xs.push_back(x);
  for (int k = -2000; k <= 2000; ++k) {  // halves and their neighbours: the ties
    const uint64_t h = B(k + 0.5);
    for (int64_t d = -1; d <= 1; ++d) xs.push_back(h + d);
  }
  for (double edge : {0x1p51, 0x1p52, 0x1p53, 0.5, 1.0, 1.5}) {
    for (int64_t d = -2; d <= 2; ++d) {
      xs.push_back(B(edge) + d);
      xs.push_back(B(-edge) + d);
    }
  }
  Rng rng(12);
  for (int i = 0; i < 200'000; ++i) xs.push_back(rng.WithExp(rng.Between(1000, 1080)));
  for (uint64_t x : xs) {
    const uint64_t want = B(HwSub(HwAdd(D(x), magic), magic));
    ASSERT_EQ(S(x).RoundViaMagicConstant().Bits(), want) << std::hex << x;
    ASSERT_EQ(B(astro::RoundViaMagicConstant(D(x))), want) << std::hex << x;
  }
}

TEST(SoftRealTest, SignOperationsAndCompoundAssignment) {
  for (uint64_t a : SpecialOperands()) {
    EXPECT_EQ((-S(a)).Bits(), a ^ kSignBit);
    EXPECT_EQ(S(a).Abs().Bits(), a & ~kSignBit);
    EXPECT_EQ(astro::Abs(S(a)).Bits(), B(astro::Abs(D(a))));
  }
  SoftReal x = 1.5;
  x += SoftReal(2.25);
  EXPECT_EQ(x.Bits(), B(3.75));
  x -= SoftReal(0.75);
  EXPECT_EQ(x.Bits(), B(3.0));
  x *= SoftReal(-3.0);
  EXPECT_EQ(x.Bits(), B(-9.0));
  x /= SoftReal(4.0);
  EXPECT_EQ(x.Bits(), B(-2.25));
  EXPECT_EQ(SoftReal().Bits(), 0u);
  constexpr SoftReal c = 0.1;
  static_assert(c.Bits() == 0x3FB999999999999Au);
}

// The unpacked form gives SoftReal's bits whenever its result is normal, and
// never claims a normal result for one that is not.
using astro::UnpackedSoftReal;
UnpackedSoftReal U(uint64_t b) { return UnpackedSoftReal::Of(S(b)); }

TEST(UnpackedSoftRealTest, NormalResultsMatchTheHardware) {
  Rng rng(21);
  uint64_t checks = 0, normal = 0;
  auto check = [&](char op, uint64_t a, uint64_t b) {
    if (!UnpackedSoftReal::Admits(S(a)) || !UnpackedSoftReal::Admits(S(b))) return;
    const UnpackedSoftReal r = op == '+'   ? U(a) + U(b)
                               : op == '-' ? U(a) - U(b)
                               : op == '*' ? U(a) * U(b)
                                           : U(a) / U(b);
    const uint64_t want = B(Op(op).hw(D(a), D(b)));
    ++checks;
    if (r.IsNormal()) {
      ++normal;
      ASSERT_EQ(r.ToReal().Bits(), want) << std::hex << a << " " << op << " " << b;
    } else {
      // Zero, subnormal, infinite, or at the edge of the normal range.
      const uint32_t e = (want >> 52) & 0x7FF;
      ASSERT_TRUE(e <= 1 || e >= 2045) << std::hex << a << " " << op << " " << b << " = " << want;
    }
  };
  for (int i = 0; i < kPairs; ++i) {
    const int64_t ea = rng.Exp();
    const int64_t eb = rng.Below(8) == 0 ? rng.Exp() : ea + rng.Between(-70, 70);
    const uint64_t a = rng.WithExp(ea), b = rng.WithExp(eb);
    check('+', a, b);
    check('-', a, b);
    check('-', a, a ^ (rng.Below(4) == 0 ? 0 : 1));  // exact and near cancellation
    const int64_t target = rng.Coin() ? rng.Between(-60, 60) : rng.Between(1, 2100);
    check('*', a, rng.WithExp(target + 1023 - ea));
    check('*', a, rng.WithExp(rng.Exp()));
    check('/', a, rng.WithExp(ea - target));
    check('/', a, rng.WithExp(rng.Exp()));
    check('/', a, a ^ (rng.Below(4) == 0 ? 0 : 1));
  }
  for (int i = 0; i < kPairs; ++i) {  // ties, as in TiesAndNearTies
    const uint64_t a = rng.WithExp(rng.Between(1, 2046)) & ~kSignBit;
    const int ea = static_cast<int>(a >> 52);
    const uint64_t t = (rng.Next() >> (11 + rng.Below(53))) | 1;
    const int top = 63 - __builtin_clzll(t);
    const int eb = ea - 53 + top;
    if (eb < 1) continue;
    const uint64_t b = (static_cast<uint64_t>(eb) << 52) | ((t << (52 - top)) & 0x000FFFFFFFFFFFFFu);
    check('+', a, b | (rng.Next() & kSignBit));
    check('-', b, a);
    // Products of 54 bits are exact ties, of 55 bits a hair off one.
    const int bp = static_cast<int>(rng.Between(2, 53));
    const uint64_t p = (rng.Next() >> (64 - bp)) | (uint64_t{1} << (bp - 1)) | 1;
    const int bq = static_cast<int>(54 + rng.Below(2)) - bp;
    const uint64_t q = (rng.Next() >> (64 - bq)) | (uint64_t{1} << (bq - 1)) | 1;
    const int k = static_cast<int>(rng.Between(-300, 300));
    check('*', Scaled(p, k) | (rng.Next() & kSignBit), Scaled(q, -k));
    // Quotients a hair off a tie (a = h * b cut to 53 bits, h odd, 54 bits).
    const uint64_t h = (rng.Next() >> 10) | (uint64_t{1} << 53) | 1;
    const uint64_t bsig = (rng.Next() >> 11) | (uint64_t{1} << 52);
    const unsigned __int128 prod = static_cast<unsigned __int128>(h) * bsig;
    const int ptop = 127 - __builtin_clzll(static_cast<uint64_t>(prod >> 64));
    const uint64_t asig = static_cast<uint64_t>(prod >> (ptop - 52));
    for (int64_t d = -1; d <= 1; ++d) check('/', Scaled(asig, k) + d, Scaled(bsig, -k));
  }
  EXPECT_GT(normal, checks / 2);
}

// Any value may enter through FromReal (zeros as zero, everything else that
// is not normal as spoilt): a normal result is always the hardware's, and a
// spoilt operand never gives one.
TEST(UnpackedSoftRealTest, SpecialOperandsNeverGiveAWrongNormalResult) {
  const std::vector<uint64_t> xs = SpecialOperands();
  uint64_t normal = 0;
  for (uint64_t a : xs)
    for (uint64_t b : xs) {
      const UnpackedSoftReal ua = UnpackedSoftReal::FromReal(S(a)), ub = UnpackedSoftReal::FromReal(S(b));
      const bool spoilt = (!ua.IsNormal() && !ua.IsZero()) || (!ub.IsNormal() && !ub.IsZero());
      const UnpackedSoftReal results[] = {ua + ub, ua - ub, ua * ub, ua / ub};
      for (int i = 0; i < 4; ++i) {
        if (!results[i].IsNormal()) continue;
        ++normal;
        ASSERT_FALSE(spoilt) << std::hex << a << " " << kOps[i].name << " " << b;
        ASSERT_EQ(results[i].ToReal().Bits(), B(kOps[i].hw(D(a), D(b))))
            << std::hex << a << " " << kOps[i].name << " " << b;
      }
      if (spoilt) {
        EXPECT_FALSE(ua < ub || ua <= ub || ua > ub || ua >= ub) << std::hex << a << " ? " << b;
        EXPECT_FALSE(Abs(ua) < Abs(ub)) << std::hex << "|" << a << "| < |" << b << "|";
      } else {
        EXPECT_EQ(ua < ub, S(a) < S(b)) << std::hex << a << " < " << b;
        EXPECT_EQ(ua <= ub, S(a) <= S(b)) << std::hex << a << " <= " << b;
        EXPECT_EQ(ua > ub, S(a) > S(b)) << std::hex << a << " > " << b;
        EXPECT_EQ(ua >= ub, S(a) >= S(b)) << std::hex << a << " >= " << b;
        EXPECT_EQ(Abs(ua) < Abs(ub), S(a).Abs() < S(b).Abs()) << std::hex << "|" << a << "| < |" << b << "|";
      }
    }
  EXPECT_GT(normal, 500u);
}

// A spoilt value stays spoilt through a chain, even where it meets itself.
TEST(UnpackedSoftRealTest, ASpoiltValueMinusItselfStaysSpoilt) {
  const UnpackedSoftReal spoilt = UnpackedSoftReal::FromReal(S(0x7FF0000000000000u));  // +inf
  const UnpackedSoftReal one = U(0x3FF0000000000000u);
  EXPECT_FALSE((spoilt - spoilt).IsNormal());
  EXPECT_FALSE((spoilt - spoilt).IsZero());
  EXPECT_FALSE(((spoilt - spoilt) + one).IsNormal());
  EXPECT_FALSE((spoilt + (-spoilt)).IsNormal());
}

TEST(UnpackedSoftRealTest, ConversionsTruncAndSqrtMatchSoftReal) {
  Rng rng(22);
  for (int i = 0; i < 200000; ++i) {
    const int32_t v = static_cast<int32_t>(rng.Next() >> (32 + rng.Below(32)));
    const int32_t n = rng.Coin() ? v : -v;
    const UnpackedSoftReal u = astro::FromInt32<UnpackedSoftReal>(n);
    if (n == 0) {
      ASSERT_TRUE(u.IsZero());
    } else {
      ASSERT_EQ(u.ToReal().Bits(), SoftReal::FromInt32(n).Bits()) << n;
    }
  }
  EXPECT_EQ(astro::FromInt32<UnpackedSoftReal>(INT32_MIN).ToReal().Bits(), B(-2147483648.0));
  std::vector<uint64_t> xs = ConversionOperands();
  for (int i = 0; i < 200000; ++i) xs.push_back(rng.WithExp(rng.Exp()));
  for (uint64_t x : xs) {
    const UnpackedSoftReal u = UnpackedSoftReal::FromReal(S(x));
    if (!u.IsNormal()) continue;
    const UnpackedSoftReal t = TruncReal(u);
    const SoftReal want = S(x).Trunc();
    if (want.Abs().Bits() == 0) {
      ASSERT_TRUE(t.IsZero()) << std::hex << x;
    } else {
      ASSERT_EQ(t.ToReal().Bits(), want.Bits()) << std::hex << x;
    }
    const UnpackedSoftReal r = u.Sqrt();
    if (x & kSignBit) {
      ASSERT_FALSE(r.IsNormal() || r.IsZero()) << std::hex << x;
    } else {
      ASSERT_EQ(r.ToReal().Bits(), S(x).Sqrt().Bits()) << std::hex << x;
    }
  }
  const UnpackedSoftReal zero;
  EXPECT_TRUE(TruncReal(zero).IsZero());
  EXPECT_TRUE(zero.Sqrt().IsZero());
  EXPECT_FALSE(TruncReal(UnpackedSoftReal::Spoilt()).IsNormal());
  EXPECT_FALSE(UnpackedSoftReal::Spoilt().Sqrt().IsNormal());
}

TEST(UnpackedSoftRealTest, ZerosAndValuesOutOfRangeCarryThrough) {
  const uint64_t one = B(1.0), x = B(0.7853981633974483), huge = B(0x1.8p1000), tiny = B(0x1.8p-1000);
  const UnpackedSoftReal zero = U(x) - U(x);
  EXPECT_FALSE(zero.IsNormal());
  // x + 0 and x - 0 are exact; 0 * x is zero; zero + zero stays zero.
  EXPECT_EQ((U(one) + zero).ToReal().Bits(), one);
  EXPECT_EQ((zero - U(one)).ToReal().Bits(), B(-1.0));
  EXPECT_EQ((U(x) + zero * U(x)).ToReal().Bits(), x);
  EXPECT_EQ((U(x) - (zero + zero) * UnpackedSoftReal(0.5)).ToReal().Bits(), x);
  // Zeros from products lie at other exponents than a plain zero; whatever
  // they meet, they stay zeros.
  const UnpackedSoftReal products[] = {zero * U(x), zero * U(tiny), zero * U(huge), zero * U(x) * U(x)};
  for (const UnpackedSoftReal& p : products) {
    for (const UnpackedSoftReal& q : {zero, -zero, p, -p, zero * U(one)}) {
      EXPECT_TRUE((p + q).IsZero());
      EXPECT_TRUE((p - q).IsZero());
      EXPECT_TRUE((q - p).IsZero());
    }
    EXPECT_EQ((U(x) - p).ToReal().Bits(), x);
    EXPECT_EQ((p - U(x)).ToReal().Bits(), B(-0.7853981633974483));
  }
  // Overflow and underflow spoil everything after them, even when the value
  // comes back into range.
  const UnpackedSoftReal over = U(huge) * U(huge), under = U(tiny) * U(tiny);
  EXPECT_FALSE(over.IsNormal());
  EXPECT_FALSE(under.IsNormal());
  EXPECT_FALSE((under * U(huge)).IsNormal());
  EXPECT_FALSE((under * U(huge) * U(huge)).IsNormal());
  EXPECT_FALSE((U(one) + under * U(huge)).IsNormal());
  EXPECT_FALSE((U(one) - over).IsNormal());
  EXPECT_FALSE((over * zero + U(one)).IsNormal());
  EXPECT_FALSE((U(tiny) * UnpackedSoftReal(0x1p-30) * UnpackedSoftReal(0x1p40)).IsNormal());
  EXPECT_FALSE((U(tiny) / UnpackedSoftReal(0x1p30) / UnpackedSoftReal(0x1p-40)).IsNormal());
  EXPECT_FALSE((U(tiny) / U(huge) * U(huge)).IsNormal());
  // Division by zero or by a spoilt value spoils; zero divided stays zero.
  EXPECT_FALSE((U(one) / zero).IsNormal() || (U(one) / zero).IsZero());
  EXPECT_FALSE((U(one) / (U(one) + over)).IsNormal() || (U(one) / (U(one) + over)).IsZero());
  EXPECT_TRUE((zero / U(x)).IsZero());
  EXPECT_EQ((U(x) + zero / U(x)).ToReal().Bits(), x);
  EXPECT_FALSE((U(huge) * UnpackedSoftReal(0x1p30) * UnpackedSoftReal(0x1p-40)).IsNormal());
  EXPECT_FALSE(UnpackedSoftReal::Admits(S(0)));
  EXPECT_FALSE(UnpackedSoftReal::Admits(S(1)));
  EXPECT_FALSE(UnpackedSoftReal::Admits(S(0x7FF0000000000000u)));
  EXPECT_TRUE(UnpackedSoftReal::Admits(S(0x0010000000000000u)));
}

// Where the caller knows a product or difference to be exact, the steps
// without rounding give the rounded operation's bits.
TEST(UnpackedSoftRealTest, ExactProductsAndDifferences) {
  Rng rng(23);
  for (int i = 0; i < 200'000; ++i) {
    const int bits = static_cast<int>(rng.Between(1, 20));
    const int64_t n = static_cast<int64_t>((rng.Next() >> (64 - bits)) | 1) * (rng.Coin() ? 1 : -1);
    const uint64_t piece = Scaled((rng.Next() >> 31) | (uint64_t{1} << 32), static_cast<int>(rng.Between(-40, 40)));
    const uint64_t p = B(D(Scaled(static_cast<uint64_t>(n < 0 ? -n : n), 0)) * (n < 0 ? -1.0 : 1.0));
    ASSERT_EQ(ExactProduct(U(p), U(piece)).ToReal().Bits(), B(D(p) * D(piece))) << std::hex << p << " " << piece;
    // Sterbenz: b within a factor of two of a.
    const uint64_t a = rng.WithExp(rng.Between(2, 2040)) & ~kSignBit;
    const uint64_t b = B(D(a) * (0.5 + rng.Below(1000) / 1000.0 * 1.5));
    const UnpackedSoftReal d = ExactDifference(U(a), U(b));
    const uint64_t want = B(D(a) - D(b));
    if (d.IsNormal()) ASSERT_EQ(d.ToReal().Bits(), want) << std::hex << a << " - " << b;
    else ASSERT_TRUE(a == b ? d.IsZero() : ((want >> 52) & 0x7FF) == 0) << std::hex << a << " - " << b;
  }
}

TEST(UnpackedSoftRealTest, RoundingToAnIntegerAndComparisons) {
  std::vector<uint64_t> xs = ConversionOperands();
  for (int k = -3000; k <= 3000; ++k) {
    const uint64_t h = B(k * 0.25);
    for (int64_t d = -1; d <= 1; ++d) xs.push_back(h + d);
  }
  for (uint64_t x : xs) {
    if (!UnpackedSoftReal::Admits(S(x)) || ((x >> 52) & 0x7FF) >= 1074) continue;
    const UnpackedSoftReal n = RoundViaMagicConstant(U(x));
    const SoftReal want = S(x).RoundViaMagicConstant();
    ASSERT_EQ(n.IsNormal() ? n.ToReal().Bits() : 0, want.Bits()) << std::hex << x;
    ASSERT_EQ(TruncToInt32(U(x)), S(x).TruncToInt32()) << std::hex << x;
  }
  const uint64_t values[] = {B(0.5), B(-0.5), B(1.0), B(1.0) + 1, B(-3.0), B(0x1p-1000), B(0x1p1000)};
  for (uint64_t a : values)
    for (uint64_t b : values) {
      EXPECT_EQ(U(a) < U(b), S(a) < S(b)) << std::hex << a << " < " << b;
      EXPECT_EQ(U(a) - U(a) < U(b), SoftReal() < S(b)) << std::hex << "0 < " << b;
      EXPECT_EQ(Abs(U(a)) < U(b), S(a).Abs() < S(b)) << std::hex << "|" << a << "| < " << b;
      EXPECT_EQ(Abs(U(a)) < Abs(U(b)), S(a).Abs() < S(b).Abs()) << std::hex << "|" << a << "| < |" << b << "|";
      EXPECT_EQ(Abs(U(a) - U(a)) < Abs(U(b)), true) << std::hex << "|0| < |" << b << "|";
      EXPECT_EQ(Abs(U(a)) < Abs(U(b) - U(b)), false) << std::hex << "|" << a << "| < |0|";
      // Zeros lie at other exponents after a product, and still are equal.
      EXPECT_FALSE(Abs((U(a) - U(a)) * U(b)) < Abs(U(b) - U(b))) << std::hex << b;
      EXPECT_FALSE(Abs(U(b) - U(b)) < Abs((U(a) - U(a)) * U(b))) << std::hex << b;
    }
}

}  // namespace
