// The beginnings of the seasons (equinoxes and solstices).
#include "astro/seasons.h"
#include "astro/core_detail.h"
#include "astro/day_numbers.h"
#include "astro/ephemeris_time.h"
#include "astro/local_time.h"

namespace astro {

namespace detail {

// Season formulae: JDE = A + a + (365 + b) Y + C y^2 + D y^3, y = Y / 1000.
template <class R> struct SeasonTerms { int32_t A; R b, a, C, D; };

}  // namespace detail

template <class R>
void Seasons<R>::FirstEquinox(R zoneHours, int32_t year, int32_t season, int16_t yearStartWeekday,
                              int16_t region, int16_t* day, int16_t* month, int16_t* eventYear,
                              int16_t* hour, int16_t* minute) {
  using namespace detail;
  // Any other season has no terms: a meaningless date, but a defined one.
  SeasonTerms<R> terms{0, R(0.0), R(0.0), R(0.0), R(0.0)};
  switch (static_cast<int16_t>(season)) {
    case 0: terms = {1721139, R(0.2421376), R(0.2855), R(0.067919), R(-0.0027879)}; break;
    case 1: terms = {1721233, R(0.2417284), R(0.2486), R(-0.053018), R(0.009332)}; break;
    case 2: terms = {1721325, R(0.2425055), R(0.6978), R(-0.126689), R(0.0019401)}; break;
    case 3: terms = {1721414, R(0.2428898), R(0.3920), R(-0.010965), R(-0.0084885)}; break;
    default: break;
  }
  const R yearReal = I<R>(year);
  const R y = yearReal / R(1000.0);
  const R y2 = y * y;
  const R y3 = y2 * y;
  R j = I<R>(W32(365 * int64_t{year})) + I<R>(terms.A);
  const R x = terms.b * yearReal + terms.a + terms.C * y2 + terms.D * y3;
  // Whole and fractional parts of x go in separately to keep the day exact.
  j = j + (x - TruncReal(x));
  j = j + TruncReal(x);
  R deltaT;
  Ephemeris<R>::EphemerisTime(year, &deltaT);
  j = j - (deltaT / R(60.0)) * R(0.00069);
  j = j + zoneHours / R(24.0);
  R f;
  DayNumbers<R>::JulToGreg(j, day, month, eventYear, &f);
  int16_t second;
  DayNumbers<R>::SplitDayFraction(R(0.0), f, hour, minute, &second);
  SummerTime<R>::LocalTime(year, region, yearStartWeekday, day, month, hour);
}

template struct Seasons<detail::BuildReal>;

}  // namespace astro
