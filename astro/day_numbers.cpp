// Julian day numbers and the parts of a day.
#include "astro/day_numbers.h"
#include "astro/core_detail.h"

namespace astro {

namespace detail {

// The julian day of a day (with its fraction) of a month, over the evaluation
// form E.
template <class E>
[[gnu::always_inline]] inline E JulianDay(E day, int32_t month, int32_t year) {
  int32_t y, m;
  if (month > 2) {
    y = year;
    m = month;
  } else {
    y = W32(int64_t{year} - 1);
    m = W32(int64_t{month} + 12);
  }
  const int32_t a = y / 100;
  const int32_t b = W32(2 - int64_t{a} + a / 4);
  const int32_t m1 = W32(int64_t{m} + 1);
  // Trunc(365.25 y) + Trunc(30.6001 (m + 1)), split so that the large integer
  // part stays exact.
  E jd = I<E>(W32(30 * int64_t{m1} + 365 * int64_t{y})) + day + E(1720994.0);
  const int32_t quarterYears = TruncToInt32(E(0.25) * I<E>(y));
  const int32_t monthFraction = TruncToInt32(E(0.6001) * I<E>(m1));
  jd = jd + I<E>(W32(int64_t{quarterYears} + monthFraction)) + E(0.5);
  jd = jd + I<E>(b);
  return jd;
}

}  // namespace detail

template <class R>
void DayNumbers<R>::GregToJul(R day, int32_t month, int32_t year, R* julianDay) {
  using namespace detail;
  if (!Leave(JulianDay(Enter<Evaluation<R>>(day), month, year), *julianDay)) [[unlikely]]
    *julianDay = Packed([&] { return JulianDay(day, month, year); });
}

template <class R>
void DayNumbers<R>::JulToGreg(R julianDay, int16_t* day, int16_t* month, int16_t* year,
                              R* dayFraction) {
  using namespace detail;
  const R j = julianDay + R(0.5);
  const int32_t z = TruncToInt32(j);
  const R f = j - I<R>(z);
  int32_t a = z;
  if (z >= 2299161) {
    const int32_t alpha = TruncToInt32((I<R>(z) - R(1867216.25)) / R(36524.25));
    a = W32(int64_t{z} + 1 + alpha - TruncToInt32(I<R>(alpha) * R(0.25)));
  }
  const int32_t b = W32(int64_t{a} + 1524);
  const int32_t c = TruncToInt32((I<R>(b) - R(122.1)) / R(365.25));
  const int32_t d = TruncToInt32(I<R>(c) * R(365.25));
  const int32_t e = TruncToInt32(I<R>(W32(int64_t{b} - d)) / R(30.6001));
  const R v = I<R>(W32(int64_t{b} - d - TruncToInt32(I<R>(e) * R(30.6001)))) + f;
  const int32_t wholeDay = TruncToInt32(v);
  const int32_t m = e < 14 ? W32(int64_t{e} - 1) : W32(int64_t{e} - 13);  // E < 13.5
  const int32_t y = m > 2 ? W32(int64_t{c} - 4716) : W32(int64_t{c} - 4715);  // Month > 2.5
  *day = W16(wholeDay);
  *month = W16(m);
  *year = W16(y);
  *dayFraction = v - I<R>(wholeDay);
}

namespace detail {

// Hour, minute and second of a day fraction plus a zone in hours, over the
// evaluation form E. Returns the last step's value: every other one feeds
// it, so it shows whether a value left the normal range.
template <class E>
[[gnu::always_inline]] inline E SplitDay(E zoneHours, E dayFraction, int16_t* hour, int16_t* minute,
                                         int16_t* second) {
  E f = dayFraction + zoneHours * E(0.041666666666666664);
  if (f > E(1.0)) f = f - E(1.0);
  if (f < E(0.0)) f = f + E(1.0);
  const E h = E(24.0) * f;
  const int32_t wholeHour = TruncToInt32(h);
  const E m = (h - I<E>(wholeHour)) * E(60.0);
  const int32_t wholeMinute = TruncToInt32(m);
  *hour = W16(wholeHour);
  *minute = W16(wholeMinute);
  const E s = (m - I<E>(wholeMinute)) * E(60.0);
  *second = W16(TruncToInt32(s));
  return s;
}

}  // namespace detail

template <class R>
void DayNumbers<R>::SplitDayFraction(R zoneHours, R dayFraction, int16_t* hour, int16_t* minute,
                                     int16_t* second) {
  using namespace detail;
  using E = Evaluation<R>;
  const E last = SplitDay(Enter<E>(zoneHours), Enter<E>(dayFraction), hour, minute, second);
  if constexpr (!std::is_same_v<E, R>) {
    if (!last.IsNormal() && !last.IsZero()) [[unlikely]]
      Packed([&] { return SplitDay(zoneHours, dayFraction, hour, minute, second); });
  }
}

template <class R>
void DayNumbers<R>::DateDifference(int32_t day1, int32_t month1, int32_t year1, int32_t day2,
                                   int32_t month2, int32_t year2, int32_t* days) {
  using namespace detail;
  using E = Evaluation<R>;
  if constexpr (!std::is_same_v<E, R>) {
    // Two day numbers of whole days: their difference is a whole number, and
    // a zero is an exact one.
    const E difference = JulianDay(I<E>(day2), month2, year2) - JulianDay(I<E>(day1), month1, year1);
    if (difference.IsNormal() || difference.IsZero()) [[likely]] {
      *days = TruncToInt32(difference);
      return;
    }
  }
  R j1, j2;
  GregToJul(I<R>(day1), month1, year1, &j1);
  GregToJul(I<R>(day2), month2, year2, &j2);
  *days = TruncToInt32(j2 - j1);
}

template struct DayNumbers<detail::BuildReal>;

}  // namespace astro
