// Sin, Cos and ArcTan over double against the C library's sin, cos and atan:
// at most one unit in the last place apart over the arguments the library
// meets, plus the special values; and the SoftReal instantiation bit for bit
// against the double one.
#include "astro/real/realmath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using astro::ArcTan;
using astro::Cos;
using astro::Sin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Radians of the largest angle the library meets: 1.5 million degrees.
constexpr double kLibraryMax = 1.5e6 * 0.0174532925;
// The largest argument Sin and Cos reduce.
constexpr double kReducibleMax = 1647099.0;

// Distance in units in the last place; signed zeros count as equal, two
// NaNs as equal, a NaN against a number as far apart.
uint64_t UlpDistance(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
  auto key = [](double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    return (bits >> 63) ? -static_cast<int64_t>(bits & ~(uint64_t{1} << 63))
                        : static_cast<int64_t>(bits);
  };
  const int64_t d = key(a) - key(b);
  return d < 0 ? static_cast<uint64_t>(-d) : static_cast<uint64_t>(d);
}

// Largest distance seen over a sweep and where it was.
struct Worst {
  uint64_t ulps = 0;
  double arg = 0;
  double ours = 0;
  double libc = 0;
  uint64_t count = 0;
  uint64_t differing = 0;
};

using Fn = double (*)(double);

struct Pair {
  const char* name;
  Fn ours;
  Fn libc;
};

const Pair kSin{"Sin", [](double x) { return Sin(x); }, [](double x) { return std::sin(x); }};
const Pair kCos{"Cos", [](double x) { return Cos(x); }, [](double x) { return std::cos(x); }};
const Pair kArcTan{"ArcTan", [](double x) { return ArcTan(x); },
                   [](double x) { return std::atan(x); }};

class Sweep {
 public:
  Sweep(const Pair& f, std::string range) : f_(f), range_(std::move(range)) {}
  ~Sweep() {
    std::printf("[ ulps ] %-6s %-44s max %llu ulp over %llu args (%.3f%% differ)", f_.name,
                range_.c_str(), static_cast<unsigned long long>(w_.ulps),
                static_cast<unsigned long long>(w_.count),
                w_.count ? 100.0 * static_cast<double>(w_.differing) / static_cast<double>(w_.count)
                         : 0.0);
    if (w_.ulps) std::printf(", worst at %a", w_.arg);
    std::printf("\n");
    EXPECT_LE(w_.ulps, 1u) << f_.name << " over " << range_ << ": at x = " << std::hexfloat
                           << w_.arg << " ours " << w_.ours << " libc " << w_.libc;
  }
  void operator()(double x) {
    const double a = f_.ours(x);
    const double b = f_.libc(x);
    const uint64_t d = UlpDistance(a, b);
    ++w_.count;
    if (d) ++w_.differing;
    if (d > w_.ulps) w_ = {d, x, a, b, w_.count, w_.differing};
  }

 private:
  const Pair& f_;
  std::string range_;
  Worst w_;
};

double Uniform(std::mt19937_64& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// |x| spread evenly over the binades from 2^lo to 2^hi, random sign.
double LogUniform(std::mt19937_64& rng, double lo, double hi) {
  const double x = std::exp2(Uniform(rng, lo, hi));
  return (rng() & 1) ? -x : x;
}

// ---------------------------------------------------------------- Sin, Cos

class SinCosTest : public ::testing::TestWithParam<const Pair*> {};

TEST_P(SinCosTest, DenseGridOverTheLibrarysAngles) {
  const Pair& f = *GetParam();
  {
    // Angles as the library forms them: degrees times the factor, every
    // 0.37 degree up to 1.5 million degrees either side.
    Sweep s(f, "degree grid, |d| <= 1.5e6, step 0.37");
    for (double d = -1.5e6; d <= 1.5e6; d += 0.37) s(d * 0.0174532925);
  }
  {
    Sweep s(f, "radian grid, |x| <= 8, step 2^-17");
    for (int64_t i = -(int64_t{8} << 17); i <= (int64_t{8} << 17); ++i) s(std::ldexp(i, -17));
  }
}

TEST_P(SinCosTest, RandomArguments) {
  const Pair& f = *GetParam();
  std::mt19937_64 rng(20260101);
  {
    Sweep s(f, "uniform, |x| <= 26,180");
    for (int i = 0; i < 2'000'000; ++i) s(Uniform(rng, -kLibraryMax, kLibraryMax));
  }
  {
    Sweep s(f, "log-uniform, 2^-40 <= |x| <= 26,180");
    for (int i = 0; i < 1'000'000; ++i) s(LogUniform(rng, -40, std::log2(kLibraryMax)));
  }
  {
    Sweep s(f, "uniform, |x| <= 1,647,099 (whole reduction range)");
    for (int i = 0; i < 500'000; ++i) s(Uniform(rng, -kReducibleMax, kReducibleMax));
  }
}

// x close to k pi/2 cancels most of its bits in the reduction: the hard
// cases for its second and third steps, and the quadrant boundaries.
TEST_P(SinCosTest, NearMultiplesOfHalfPi) {
  const Pair& f = *GetParam();
  const long double half_pi = 1.570796326794896619231321691639751442L;
  {
    Sweep s(f, "k pi/2 +- 6 ulps, |k| <= 16,700");
    for (int k = -16700; k <= 16700; ++k) {
      double x = static_cast<double>(k * half_pi);
      for (int i = 0; i < 6; ++i) x = std::nextafter(x, -kInf);
      for (int i = 0; i <= 12; ++i, x = std::nextafter(x, kInf)) s(x);
    }
  }
  {
    Sweep s(f, "k pi/2 +- 2 ulps, every 97th k to 2^20");
    for (int k = 1; k < (1 << 20); k += 97) {
      double x = static_cast<double>(k * half_pi);
      if (x > kReducibleMax) break;
      for (int i = 0; i < 2; ++i) x = std::nextafter(x, 0.0);
      for (int i = 0; i <= 4; ++i, x = std::nextafter(x, kInf)) {
        s(x);
        s(-x);
      }
    }
  }
  {
    // Quadrant changes: odd multiples of pi/4, where the rounding of
    // x * 2/pi decides between two quadrants.
    Sweep s(f, "(2k+1) pi/4 +- 4 ulps, |k| <= 16,700");
    for (int k = -16700; k <= 16700; ++k) {
      double x = static_cast<double>((2 * k + 1) * half_pi / 2);
      for (int i = 0; i < 4; ++i) x = std::nextafter(x, -kInf);
      for (int i = 0; i <= 8; ++i, x = std::nextafter(x, kInf)) s(x);
    }
  }
}

// The doubles up to 1,647,099 that lie closest to a multiple of pi/2
// (29 pi/2 times 2^0..2^7, 204551 pi/2 times 1 and 2; within 2^-54.3 and
// less): the reduction needs all of its 152 bits of pi/2 here. Expected
// values are the correctly rounded ones, worked out in 400-bit arithmetic;
// with one bit of pi/2 too few some come out an ulp off.
TEST(SinCosTest, HardestReductionsAreCorrectlyRounded) {
  struct Case {
    double x, sin, cos;
  };
  const Case cases[] = {
      {0x1.6c6cbc45dc8dep+5, 0x1.0000000000000p+0, -0x1.6d61b58c99c43p-61},
      {0x1.6c6cbc45dc8dep+6, -0x1.6d61b58c99c43p-60, -0x1.0000000000000p+0},
      {0x1.6c6cbc45dc8dep+7, 0x1.6d61b58c99c43p-59, 0x1.0000000000000p+0},
      {0x1.6c6cbc45dc8dep+8, 0x1.6d61b58c99c43p-58, 0x1.0000000000000p+0},
      {0x1.6c6cbc45dc8dep+9, 0x1.6d61b58c99c43p-57, 0x1.0000000000000p+0},
      {0x1.6c6cbc45dc8dep+10, 0x1.6d61b58c99c43p-56, 0x1.0000000000000p+0},
      {0x1.6c6cbc45dc8dep+11, 0x1.6d61b58c99c43p-55, 0x1.0000000000000p+0},
      {0x1.6c6cbc45dc8dep+12, 0x1.6d61b58c99c43p-54, 0x1.0000000000000p+0},
      {0x1.39c6fd67805a7p+18, -0x1.0000000000000p+0, -0x1.988efe18ff83fp-55},
      {0x1.39c6fd67805a7p+19, 0x1.988efe18ff83fp-54, -0x1.0000000000000p+0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sin(c.x), c.sin) << std::hexfloat << c.x;
    EXPECT_EQ(Cos(c.x), c.cos) << std::hexfloat << c.x;
    EXPECT_EQ(Sin(-c.x), -c.sin) << std::hexfloat << c.x;
    EXPECT_EQ(Cos(-c.x), c.cos) << std::hexfloat << c.x;
  }
}

INSTANTIATE_TEST_SUITE_P(RealMath, SinCosTest, ::testing::Values(&kSin, &kCos),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(SinCosTest, SpecialValues) {
  struct Case {
    double x, sin, cos;
  };
  const double tiny = 0x1p-30;
  const double sub = std::numeric_limits<double>::denorm_min();
  const Case cases[] = {
      {0.0, 0.0, 1.0},    {-0.0, -0.0, 1.0},  {tiny, tiny, 1.0},
      {-tiny, -tiny, 1.0}, {sub, sub, 1.0},    {-sub, -sub, 1.0},
      {0x1p-1022, 0x1p-1022, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<uint64_t>(Sin(c.x)), std::bit_cast<uint64_t>(c.sin)) << c.x;
    EXPECT_EQ(std::bit_cast<uint64_t>(Cos(c.x)), std::bit_cast<uint64_t>(c.cos)) << c.x;
  }
  // Past the reduction range, infinities and NaN: NaN, no trap, no loop.
  for (double x : {kInf, -kInf, kNaN, -kNaN, 1647100.0, -1647100.0, 1e10, 0x1p62, 1e300,
                   std::numeric_limits<double>::max()}) {
    EXPECT_TRUE(std::isnan(Sin(x))) << x;
    EXPECT_TRUE(std::isnan(Cos(x))) << x;
  }
  // The ends of the reduction range are still reduced correctly.
  for (double x : {kReducibleMax, -kReducibleMax}) {
    EXPECT_LE(UlpDistance(Sin(x), std::sin(x)), 1u) << x;
    EXPECT_LE(UlpDistance(Cos(x), std::cos(x)), 1u) << x;
  }
}

// Results never leave [-1, 1], in particular next to k pi/2, where one of
// the two lands next to +-1 (one ulp from the C library is not enough there).
TEST(SinCosTest, StaysWithinUnitInterval) {
  const long double half_pi = 1.570796326794896619231321691639751442L;
  for (int k = -16700; k <= 16700; ++k) {
    double x = static_cast<double>(k * half_pi);
    for (int i = 0; i < 20; ++i) x = std::nextafter(x, -kInf);
    for (int i = 0; i <= 40; ++i, x = std::nextafter(x, kInf)) {
      ASSERT_LE(std::fabs(Sin(x)), 1.0) << std::hexfloat << x;
      ASSERT_LE(std::fabs(Cos(x)), 1.0) << std::hexfloat << x;
    }
  }
  for (double x = 0x1p-10; x > 0x1p-40; x *= 0.75) {
    ASSERT_LE(std::fabs(Cos(x)), 1.0) << x;
    ASSERT_LE(std::fabs(Cos(-x)), 1.0) << x;
  }
}

// ----------------------------------------------------------------- ArcTan

TEST(ArcTanTest, DenseGrids) {
  {
    Sweep s(kArcTan, "grid, |x| <= 4, step 2^-18");
    for (int64_t i = -(int64_t{4} << 18); i <= (int64_t{4} << 18); ++i) s(std::ldexp(i, -18));
  }
  {
    // Each side of the interval boundaries of the argument reduction.
    Sweep s(kArcTan, "+-1000 ulps around 7/16, 11/16, 19/16, 39/16");
    for (double b : {7.0 / 16, 11.0 / 16, 19.0 / 16, 39.0 / 16}) {
      double x = b;
      for (int i = 0; i < 1000; ++i) x = std::nextafter(x, 0.0);
      for (int i = 0; i <= 2000; ++i, x = std::nextafter(x, kInf)) {
        s(x);
        s(-x);
      }
    }
  }
  {
    Sweep s(kArcTan, "+-1000 ulps around 2^-27 and 2^66");
    for (double b : {0x1p-27, 0x1p66}) {
      double x = b;
      for (int i = 0; i < 1000; ++i) x = std::nextafter(x, 0.0);
      for (int i = 0; i <= 2000; ++i, x = std::nextafter(x, kInf)) {
        s(x);
        s(-x);
      }
    }
  }
}

TEST(ArcTanTest, RandomArguments) {
  std::mt19937_64 rng(19530101);
  {
    Sweep s(kArcTan, "log-uniform, 2^-30 <= |x| <= 2^70");
    for (int i = 0; i < 2'000'000; ++i) s(LogUniform(rng, -30, 70));
  }
  {
    // Random bit patterns: every finite double equally likely by exponent.
    Sweep s(kArcTan, "random finite bit patterns");
    for (int i = 0; i < 1'000'000;) {
      const double x = std::bit_cast<double>(rng());
      if (!std::isfinite(x)) continue;
      s(x);
      ++i;
    }
  }
  {
    // Ratios the library forms for its arcsines, x / Sqrt(1 - x^2), and
    // arccosines, Sqrt(1 - x^2) / x.
    Sweep s(kArcTan, "x / sqrt(1 - x^2) and inverse, |x| < 1");
    for (int i = 0; i < 500'000; ++i) {
      const double x = Uniform(rng, -1.0, 1.0);
      const double root = std::sqrt(1.0 - x * x);
      s(x / root);
      s(root / x);
    }
  }
}

TEST(ArcTanTest, SpecialValues) {
  const double half_pi = 0x1.921fb54442d18p0;
  const double sub = std::numeric_limits<double>::denorm_min();
  const double big = std::numeric_limits<double>::max();
  struct Case {
    double x, atan;
  };
  const Case cases[] = {
      {0.0, 0.0},         {-0.0, -0.0},      {sub, sub},           {-sub, -sub},
      {0x1p-1022, 0x1p-1022}, {1e-20, 1e-20}, {kInf, half_pi},      {-kInf, -half_pi},
      {big, half_pi},     {-big, -half_pi},  {1e300, half_pi},     {0x1p66, half_pi},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::bit_cast<uint64_t>(ArcTan(c.x)), std::bit_cast<uint64_t>(c.atan)) << c.x;
  EXPECT_TRUE(std::isnan(ArcTan(kNaN)));
  EXPECT_TRUE(std::isnan(ArcTan(-kNaN)));
  // atan(1) = pi/4, atan(-1) = -pi/4 exactly as the C library rounds them.
  EXPECT_EQ(ArcTan(1.0), std::atan(1.0));
  EXPECT_EQ(ArcTan(-1.0), -std::atan(1.0));
}

// Symmetry holds bit for bit: every step is exact under negation.
TEST(ArcTanTest, OddSymmetry) {
  std::mt19937_64 rng(42);
  for (int i = 0; i < 100'000; ++i) {
    const double x = LogUniform(rng, -30, 70);
    ASSERT_EQ(ArcTan(-x), -ArcTan(x)) << x;
    const double y = Uniform(rng, 0.0, kLibraryMax);
    ASSERT_EQ(Sin(-y), -Sin(y)) << y;
    ASSERT_EQ(Cos(-y), Cos(y)) << y;
  }
}

// ------------------------------------------------- the two builds agree

// Sin, Cos and ArcTan over SoftReal return the same bits as over double.
namespace soft {

using astro::SoftReal;

SoftReal ToSoft(double x) { return SoftReal::FromBits(std::bit_cast<uint64_t>(x)); }

template <class FnD, class FnS>
void ExpectSameBits(const char* name, const std::vector<double>& args, FnD fd, FnS fs) {
  int shown = 0;
  uint64_t differing = 0;
  for (double x : args) {
    const uint64_t hard = std::bit_cast<uint64_t>(fd(x));
    const uint64_t sw = fs(ToSoft(x)).Bits();
    if (hard != sw) {
      ++differing;
      if (shown++ < 5)
        ADD_FAILURE() << name << "(" << std::hexfloat << x << "): double " << std::hex << hard
                      << ", SoftReal " << sw;
    }
  }
  EXPECT_EQ(differing, 0u) << name << " over " << args.size() << " arguments";
}

std::vector<double> SpecialArgs() {
  const double sub = std::numeric_limits<double>::denorm_min();
  return {0.0,  -0.0,  sub,    -sub,   0x1p-1022, 0x1p-30, 1.0,   -1.0,  kInf,
          -kInf, kNaN, -kNaN,  1e300,  -1e300,    1647099.0, 1647100.0, 0x1p66,
          std::numeric_limits<double>::max(), 0x1.921fb54442d18p0, 0x1.921fb54442d19p0};
}

std::vector<double> AngleArgs() {
  std::mt19937_64 rng(31);
  std::vector<double> v = SpecialArgs();
  const long double half_pi = 1.570796326794896619231321691639751442L;
  for (int k = -16700; k <= 16700; k += 7) {  // the finer reduction steps
    double x = static_cast<double>(k * half_pi);
    v.push_back(x);
    v.push_back(std::nextafter(x, kInf));
  }
  // Multiples of the first piece of pi/2, which the first step cancels
  // exactly, and the edge of what the unpacked steps take unchecked.
  for (int k = -2000; k <= 2000; ++k) v.push_back(k * 0x1.921fb544p0);
  for (double edge : {0x1p-100, -0x1p-100}) {
    v.push_back(edge);
    v.push_back(std::nextafter(edge, 0.0));
    v.push_back(std::nextafter(edge, 2 * edge));
  }
  while (v.size() < 150'000) v.push_back(Uniform(rng, -kLibraryMax, kLibraryMax));
  while (v.size() < 195'000) v.push_back(LogUniform(rng, -40, 20.6));
  while (v.size() < 200'000) v.push_back(LogUniform(rng, -110, -90));
  return v;
}

std::vector<double> RatioArgs() {
  std::mt19937_64 rng(32);
  std::vector<double> v = SpecialArgs();
  for (double b : {7.0 / 16, 11.0 / 16, 19.0 / 16, 39.0 / 16}) {
    v.push_back(b);
    v.push_back(std::nextafter(b, 0.0));
  }
  while (v.size() < 100'000) v.push_back(LogUniform(rng, -30, 70));
  while (v.size() < 150'000) v.push_back(Uniform(rng, -3.0, 3.0));
  while (v.size() < 200'000) {
    const double x = std::bit_cast<double>(rng());
    if (!std::isnan(x)) v.push_back(x);
  }
  return v;
}

TEST(TwoBuildsTest, SinCosSameBits) {
  const std::vector<double> angles = AngleArgs();
  ExpectSameBits("Sin", angles, [](double x) { return Sin(x); }, [](SoftReal x) { return Sin(x); });
  ExpectSameBits("Cos", angles, [](double x) { return Cos(x); }, [](SoftReal x) { return Cos(x); });
}

// SinCos shares one reduction between the two; it must still give the bits
// of Sin and Cos, in both types, NaNs included.
TEST(TwoBuildsTest, SinCosGivesTheBitsOfSinAndCos) {
  const std::vector<double> angles = AngleArgs();
  ExpectSameBits("SinCos.sin", angles, [](double x) { return Sin(x); },
                 [](SoftReal x) { return astro::SinCos(x).sin; });
  ExpectSameBits("SinCos.cos", angles, [](double x) { return Cos(x); },
                 [](SoftReal x) { return astro::SinCos(x).cos; });
  uint64_t differing = 0;
  for (double x : angles) {
    const astro::SinCosPair<double> p = astro::SinCos(x);
    differing += std::bit_cast<uint64_t>(p.sin) != std::bit_cast<uint64_t>(Sin(x));
    differing += std::bit_cast<uint64_t>(p.cos) != std::bit_cast<uint64_t>(Cos(x));
  }
  EXPECT_EQ(differing, 0u) << "SinCos over double";
}

TEST(TwoBuildsTest, ArcTanSqrtSameBits) {
  const std::vector<double> ratios = RatioArgs();
  ExpectSameBits("ArcTan", ratios, [](double x) { return ArcTan(x); },
                 [](SoftReal x) { return ArcTan(x); });
  ExpectSameBits("Sqrt", ratios, [](double x) { return astro::Sqrt(x); },
                 [](SoftReal x) { return astro::Sqrt(x); });
}

// The same functions over the unpacked form: wherever the result comes out
// normal it has double's bits, and it comes out normal for every normal
// argument with a normal result except at the edges (where the formulas fall
// back to SoftReal): below `smallest`, and near the ends of the range.
using astro::UnpackedSoftReal;

template <class FnD, class FnU>
void ExpectSameBitsUnpacked(const char* name, const std::vector<double>& args, FnD fd, FnU fu,
                            double smallest = 0.0) {
  int shown = 0;
  uint64_t differing = 0, fallbacks = 0;
  for (double x : args) {
    const double hard = fd(x);
    const UnpackedSoftReal u = fu(UnpackedSoftReal::FromReal(ToSoft(x)));
    const bool normalIn = std::isnormal(x) && std::fabs(x) < 0x1p1023;
    if (!u.IsNormal()) {
      fallbacks += normalIn && std::isnormal(hard) && std::fabs(x) <= 1647099.0 && std::fabs(x) >= smallest;
      continue;
    }
    if (std::bit_cast<uint64_t>(hard) != u.ToReal().Bits()) {
      ++differing;
      if (shown++ < 5)
        ADD_FAILURE() << name << "(" << std::hexfloat << x << "): double " << std::hex
                      << std::bit_cast<uint64_t>(hard) << ", unpacked " << u.ToReal().Bits();
    }
  }
  EXPECT_EQ(differing, 0u) << name << " over " << args.size() << " arguments";
  EXPECT_LT(fallbacks, args.size() / 1000) << name;
}

TEST(TwoBuildsTest, UnpackedFormSameBits) {
  const std::vector<double> angles = AngleArgs();
  // Below 2^-100 the steps would not stay in range unchecked: those fall back.
  ExpectSameBitsUnpacked("Sin", angles, [](double x) { return Sin(x); },
                         [](UnpackedSoftReal x) { return Sin(x); }, 0x1p-100);
  ExpectSameBitsUnpacked("Cos", angles, [](double x) { return Cos(x); },
                         [](UnpackedSoftReal x) { return Cos(x); }, 0x1p-100);
  ExpectSameBitsUnpacked("SinCos.sin", angles, [](double x) { return Sin(x); },
                         [](UnpackedSoftReal x) { return astro::SinCos(x).sin; }, 0x1p-100);
  ExpectSameBitsUnpacked("SinCos.cos", angles, [](double x) { return Cos(x); },
                         [](UnpackedSoftReal x) { return astro::SinCos(x).cos; }, 0x1p-100);
  const std::vector<double> ratios = RatioArgs();
  ExpectSameBitsUnpacked("ArcTan", ratios, [](double x) { return ArcTan(x); },
                         [](UnpackedSoftReal x) { return ArcTan(x); });
  ExpectSameBitsUnpacked("Sqrt", ratios, [](double x) { return astro::Sqrt(x); },
                         [](UnpackedSoftReal x) { return astro::Sqrt(x); });
}

}  // namespace soft

}  // namespace
