// The library's internal helper that turns a day fraction into a clock time,
// in both Real types.
#include <gtest/gtest.h>

#include "astro/core.h"

namespace {

template <class R>
class SplitDayFraction : public ::testing::Test {};
using Reals = ::testing::Types<double, astro::SoftReal>;
TYPED_TEST_SUITE(SplitDayFraction, Reals);

template <class R> R Real(int numerator, int denominator) {
  return astro::FromInt32<R>(numerator) / astro::FromInt32<R>(denominator);
}

TYPED_TEST(SplitDayFraction, BringsTheFractionBackOnceAndTruncates) {
  using R = TypeParam;
  struct Case { int zone; int fractionTimes8; int hour, minute, second; };
  const Case cases[] = {
      {0, 12, 12, 0, 0},   // 1.5: brought back once from above 1
      {12, 6, 6, 0, 0},    // 0.75 + half a day
      {0, -2, 18, 0, 0},   // -0.25: brought forward once
      {-6, 3, 3, 0, 0},    // 0.375 - a quarter day
      {0, 20, 36, 0, 0},   // 2.5: only one adjustment, so 36 hours
  };
  for (const Case& c : cases) {
    int16_t h = -1, m = -1, s = -1;
    astro::Core<R>::SplitDayFraction(astro::FromInt32<R>(c.zone), Real<R>(c.fractionTimes8, 8),
                                     &h, &m, &s);
    EXPECT_EQ(h, c.hour) << c.zone << " " << c.fractionTimes8 << "/8";
    EXPECT_EQ(m, c.minute);
    EXPECT_EQ(s, c.second);
  }
  // A hair below a whole minute gives the lower minute and 59 seconds.
  int16_t h, m, s;
  astro::Core<R>::SplitDayFraction(R(0.0), R(0.5) - R(1e-9), &h, &m, &s);
  EXPECT_EQ(h, 11);
  EXPECT_EQ(m, 59);
  EXPECT_EQ(s, 59);
}

}  // namespace
