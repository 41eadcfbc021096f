// Sunrise, sunset and the length of the day.
#include "astro/sunrise_sunset.h"
#include "astro/calendar_rules.h"
#include "astro/core_detail.h"
#include "astro/day_numbers.h"
#include "astro/ephemeris_time.h"
#include "astro/local_time.h"

// Every Leave() below writes a result and must run whatever the others
// return, so their checks are joined with a plain '&' on purpose.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wbitwise-instead-of-logical"
#endif

namespace astro {

namespace detail {

// Per-day quantities of the sunrise computation.
template <class R> struct SolarDay {
  R t, t2, t3, obliquity, meanLongitude, node, anomaly;
  R rightAscension, declination;
  R sinNode, sinAnomaly;  // the nutation needs them again
};

template <class R> SolarDay<R> ComputeSolarDay(R julianDay) {
  SolarDay<R> s;
  s.t = (julianDay - R(2415020.0)) / R(36525.0);
  s.t2 = s.t * s.t;
  s.t3 = s.t2 * s.t;
  const R& t = s.t;
  const R& t2 = s.t2;
  const R& t3 = s.t3;
  s.obliquity = R(23.452294) - R(0.0130125) * t - R(0.00000164) * t2 + R(0.000000503) * t3;
  s.meanLongitude = R(279.6967) + R(36000.76892) * t + R(0.0003025) * t2;
  s.node = R(259.1833) - R(1934.142) * t + R(0.002078) * t2;
  s.anomaly = R(358.4758) + R(35999.0498) * t - R(0.00015) * t2 - R(0.0000033) * t3;

  // Solar position.
  const R& M = s.anomaly;
  s.sinAnomaly = SinDeg(M);
  const R centre = (R(1.919460) - R(0.004789) * t - R(0.000014) * t2) * s.sinAnomaly +
                   (R(0.020094) - R(0.000100) * t) * SinDeg(R(2.0) * M) +
                   R(0.000293) * SinDeg(R(3.0) * M);
  R trueLongitude = s.meanLongitude + centre;
  trueLongitude = trueLongitude - R(360.0) * TruncReal(trueLongitude / R(360.0));
  const SinCosPair<R> node = SinCosDeg(s.node);
  s.sinNode = node.sin;
  const R lambda = trueLongitude - R(0.00569) - R(0.00479) * node.sin;
  const R obliquity = s.obliquity + R(0.00256) * node.cos;
  const SinCosPair<R> eps = SinCosDeg(obliquity);
  const SinCosPair<R> lam = SinCosDeg(lambda);
  R alpha = ArcTanDeg(eps.cos * lam.sin / lam.cos);
  s.declination = ArcSinDeg(eps.sin * lam.sin);
  // Bring the right ascension into the quadrant of the longitude.
  while (Abs(alpha - lambda) > R(90.0)) {
    if (lambda < R(0.0)) alpha = alpha - R(180.0);
    else alpha = alpha + R(180.0);
  }
  s.rightAscension = alpha;
  return s;
}

// Nutation in longitude, arcseconds.
template <class R> R Nutation(const SolarDay<R>& s) {
  const R& t = s.t;
  const R& t2 = s.t2;
  const R& L = s.meanLongitude;
  const R& node = s.node;
  const R& M = s.anomaly;
  const R moonLongitude = R(270.4342) + R(481267.8831) * t - R(0.001133) * t2;
  const R moonAnomaly = R(296.1046) + R(477198.8491) * t + R(0.009192) * t2;
  const R& Lp = moonLongitude;
  const R& Mp = moonAnomaly;
  const R two(2.0);
  return -((R(17.2327) + R(0.01737) * t) * s.sinNode) -
         (R(1.2729) + R(0.00013) * t) * SinDeg(two * L) + R(0.2088) * SinDeg(two * node) -
         R(0.2037) * SinDeg(two * Lp) + (R(0.1261) - R(0.00031) * t) * s.sinAnomaly +
         R(0.0675) * SinDeg(Mp) - (R(0.0497) - R(0.00012) * t) * SinDeg(two * L + M) -
         R(0.0342) * SinDeg(two * Lp - node) - R(0.0261) * SinDeg(two * Lp + Mp) +
         R(0.0214) * SinDeg(two * L - M) - R(0.0149) * SinDeg(two * L - two * Lp + Mp) +
         R(0.0124) * SinDeg(two * L - node) + R(0.0114) * SinDeg(two * Lp - Mp);
}

// Apparent sidereal time at Greenwich at 0h of the day, degrees.
template <class R> R SiderealTime(const SolarDay<R>& s, R nutation) {
  const R v = R(0.276919398) + R(100.0021359) * s.t + R(0.000001075) * s.t2;
  const R theta0 = R(24.0) * (v - TruncReal(v));
  return R(15.0) * (theta0 + (nutation * CosDeg(s.obliquity) / R(15.0)) * R(0.000277777)) -
         R(0.122);
}

// Hours, minutes and seconds (rounded) from sunrise to sunset, over the
// evaluation form E. Returns the last step's value, which every other one
// feeds.
template <class E>
[[gnu::always_inline]] inline E DayLength(int32_t riseHour, int32_t riseMinute, int32_t riseSecond,
                                          int32_t setHour, int32_t setMinute, int32_t setSecond,
                                          int32_t& hours, int32_t& minutes, int32_t& seconds) {
  const E r = I<E>(riseMinute) / E(60.0) + I<E>(riseSecond) / E(3600.0) + I<E>(riseHour);
  const E s = I<E>(setMinute) / E(60.0) + I<E>(setSecond) / E(3600.0) + I<E>(setHour);
  const E length = s - r;
  hours = TruncToInt32(length);
  const E minutesReal = (length - I<E>(hours)) * E(60.0);
  minutes = TruncToInt32(minutesReal);
  const E secondsReal = (minutesReal - I<E>(minutes)) * E(60.0);
  seconds = RoundToInt32(secondsReal);
  return secondsReal;
}

// Every value of a solar day out of the evaluation form E; true if all are
// normal.
template <class R, class E> bool Leave(const SolarDay<E>& e, SolarDay<R>& r) {
  return Leave(e.t, r.t) & Leave(e.t2, r.t2) & Leave(e.t3, r.t3) & Leave(e.obliquity, r.obliquity) &
         Leave(e.meanLongitude, r.meanLongitude) & Leave(e.node, r.node) & Leave(e.anomaly, r.anomaly) &
         Leave(e.rightAscension, r.rightAscension) & Leave(e.declination, r.declination) &
         Leave(e.sinNode, r.sinNode) & Leave(e.sinAnomaly, r.sinAnomaly);
}

// The days before, of and after julian day j and the sidereal time of the
// middle one, computed over the evaluation form E; true if every value came
// out normal.
template <class R, class E>
bool SolarDays(E j, SolarDay<R>& day1, SolarDay<R>& day2, SolarDay<R>& day3, R& sidereal) {
  const SolarDay<E> e1 = ComputeSolarDay(j - E(1.0));
  const SolarDay<E> e2 = ComputeSolarDay(j);
  const SolarDay<E> e3 = ComputeSolarDay(j + E(1.0));
  const E theta = SiderealTime(e2, Nutation(e2));
  return Leave(e1, day1) & Leave(e2, day2) & Leave(e3, day3) & Leave(theta, sidereal);
}

// Meeus' three-point interpolation.
template <class R> R Interpolate(R y1, R y2, R y3, R tau) {
  const R a = y2 - y1;
  const R b = y3 - y2;
  const R c = b - a;
  return y2 + (tau / R(2.0)) * (a + b + tau * c);
}

// The day fractions of sunrise and sunset (before the zone and summer time)
// and what the day has of them, over the evaluation form E.
template <class R> struct RiseSetMoments {
  R m1, m2;
  bool noRiseOrSet;  // no rise or set that day, or a correction too large
  bool sunAlwaysUp;
  bool polar;        // no rise and set at all: m1 and m2 mean nothing
};

// All values of a result out of the evaluation form E; true if they are
// normal. Every decision on the way feeds m1 and m2, so a value that left the
// normal range shows in them.
template <class R, class E> bool Leave(const RiseSetMoments<E>& e, RiseSetMoments<R>& r) {
  r.noRiseOrSet = e.noRiseOrSet;
  r.sunAlwaysUp = e.sunAlwaysUp;
  r.polar = e.polar;
  return e.polar || (Leave(e.m1, r.m1) & Leave(e.m2, r.m2));
}

template <class E, class R>
[[gnu::always_inline]] inline RiseSetMoments<E> ComputeRiseSetMoments(
    const SolarDay<R>& day1, const SolarDay<R>& day2, const SolarDay<R>& day3, R siderealReal,
    R latitude, R longitudeReal, int32_t year) {
  const E phi = Enter<E>(latitude);
  const E longitude = Enter<E>(longitudeReal);
  const E sidereal = Enter<E>(siderealReal);
  const E delta2 = Enter<E>(day2.declination);
  const SinCosPair<E> phiSC = SinCosDeg(phi);
  const E sinPhi = phiSC.sin;
  const E cosPhi = phiSC.cos;
  const SinCosPair<E> decl = SinCosDeg(delta2);
  const E n = SinDeg(E(-0.8333)) - sinPhi * decl.sin;
  const E cosH0 = n / (cosPhi * decl.cos);
  RiseSetMoments<E> out;
  out.noRiseOrSet = false;
  out.sunAlwaysUp = n < E(0.0);
  out.polar = false;
  if (Abs(cosH0) > E(1.0)) {
    out.noRiseOrSet = true;
    out.polar = true;
    return out;
  }
  const E h0 = ArcCosDeg(cosH0);

  const auto bring = [](E m) {
    if (m < E(0.0)) m = m + E(1.0);
    else if (m > E(1.0)) m = m - E(1.0);
    return m;
  };
  const E alpha2Day = Enter<E>(day2.rightAscension);
  const E m0 = (alpha2Day + longitude - sidereal) / E(360.0);
  E m1 = m0 - h0 / E(360.0);
  E m2 = m0 + h0 / E(360.0);
  m1 = bring(m1);
  m2 = bring(m2);

  // One correction step with interpolated positions.
  E theta1 = sidereal + E(360.985647) * m1;
  E theta2 = sidereal + E(360.985647) * m2;
  if (theta1 > E(360.0)) theta1 = theta1 - E(360.0);
  if (theta2 > E(360.0)) theta2 = theta2 - E(360.0);
  R deltaTReal;
  Ephemeris<R>::EphemerisTime(year, &deltaTReal);
  const E deltaT = Enter<E>(deltaTReal);
  const E tau1 = m1 + deltaT / E(86400.0);
  const E tau2 = m2 + deltaT / E(86400.0);
  E alpha1 = Enter<E>(day1.rightAscension), alpha2 = Enter<E>(day2.rightAscension),
    alpha3 = Enter<E>(day3.rightAscension);
  const E delta1 = Enter<E>(day1.declination), delta3 = Enter<E>(day3.declination);
  if (Abs(alpha2 - alpha1) > E(10.0)) {
    alpha2 = alpha2 + E(360.0);
    alpha3 = alpha3 + E(360.0);
  } else if (Abs(alpha3 - alpha2) > E(10.0)) {
    alpha3 = alpha3 + E(360.0);
  }
  const auto correction = [&](E tau, E theta) {
    const E alpha = Interpolate(alpha1, alpha2, alpha3, tau);
    const E delta = Interpolate(delta1, delta2, delta3, tau);
    const E hourAngle = theta - longitude - alpha;
    const SinCosPair<E> d = SinCosDeg(delta);
    const SinCosPair<E> hour = SinCosDeg(hourAngle);
    const E altitude = ArcSinDeg(sinPhi * d.sin + cosPhi * d.cos * hour.cos);
    return (altitude + E(0.8333)) / (E(360.0) * d.cos * cosPhi * hour.sin);
  };
  const E dm1 = correction(tau1, theta1);
  const E dm2 = correction(tau2, theta2);
  if (m1 > m2) m2 = m2 + E(1.0);
  m1 = m1 + dm1;
  m2 = m2 + dm2;
  const auto large = [](E dm) {
    const E a = Abs(dm);
    return E(0.042) < a && a < E(0.95);
  };
  if (large(dm1) || large(dm2)) out.noRiseOrSet = true;
  out.m1 = m1;
  out.m2 = m2;
  return out;
}

}  // namespace detail

template <class R>
void Sunrise<R>::SunriseSunset(int16_t yearStartWeekday, int16_t region, int16_t day,
                               int16_t month, int32_t year, R latitude, R longitude,
                               R zoneHours, int16_t* riseHour, int16_t* riseMinute,
                               int16_t* setHour, int16_t* setMinute, char* dayLengthText,
                               uint8_t* noRiseOrSet, uint8_t* sunAlwaysUp) {
  using namespace detail;
  R j;
  DayNumbers<R>::GregToJul(I<R>(day), month, year, &j);
  SolarDay<R> day1, day2, day3;
  R sidereal;
  if constexpr (std::is_same_v<Evaluation<R>, R>) {
    day1 = ComputeSolarDay(j - R(1.0));
    day2 = ComputeSolarDay(j);
    day3 = ComputeSolarDay(j + R(1.0));
    sidereal = SiderealTime(day2, Nutation(day2));
  } else if (!SolarDays(Enter<Evaluation<R>>(j), day1, day2, day3, sidereal)) [[unlikely]] {
    SolarDays(j, day1, day2, day3, sidereal);
  }

  RiseSetMoments<R> moments;
  if (!Leave(ComputeRiseSetMoments<Evaluation<R>>(day1, day2, day3, sidereal, latitude, longitude,
                                                  year),
             moments)) [[unlikely]]
    moments = Packed([&] {
      return ComputeRiseSetMoments<R>(day1, day2, day3, sidereal, latitude, longitude, year);
    });
  *noRiseOrSet = moments.noRiseOrSet ? 1 : 0;
  *sunAlwaysUp = moments.sunAlwaysUp ? 1 : 0;
  if (moments.polar) return;
  const R m1 = moments.m1, m2 = moments.m2;

  int16_t riseSecond, setSecond;
  DayNumbers<R>::SplitDayFraction(zoneHours, m1, riseHour, riseMinute, &riseSecond);
  DayNumbers<R>::SplitDayFraction(zoneHours, m2, setHour, setMinute, &setSecond);
  *riseHour = W16(*riseHour % 24);
  *setHour = W16(*setHour % 24);
  int16_t d = day, mo = month;
  SummerTime<R>::LocalTime(year, region, yearStartWeekday, &d, &mo, riseHour);
  SummerTime<R>::LocalTime(year, region, yearStartWeekday, &d, &mo, setHour);

  int32_t hours, minutes, seconds;
  using E = Evaluation<R>;
  const E last = DayLength<E>(*riseHour, *riseMinute, riseSecond, *setHour, *setMinute, setSecond,
                              hours, minutes, seconds);
  if constexpr (!std::is_same_v<E, R>) {
    if (!last.IsNormal() && !last.IsZero()) [[unlikely]]
      Packed([&] {
        return DayLength<R>(*riseHour, *riseMinute, riseSecond, *setHour, *setMinute, setSecond,
                            hours, minutes, seconds);
      });
  }
  // The rounded value lies within a rounding error of a whole second; these
  // carries repair one that fell just below a whole minute or hour.
  if (seconds == 60) {
    seconds = 0;
    ++minutes;
    if (minutes == 60) {
      minutes = 0;
      ++hours;
    }
  }
  if (hours < 0 || minutes < 0 || seconds < 0 || (hours == 0 && minutes == 0 && seconds == 0)) {
    *noRiseOrSet = 1;
    return;
  }
  char* out = dayLengthText;
  *out++ = '(';
  out = orbicula::DecimalText(hours, out);
  *out++ = 'h';
  *out++ = ' ';
  out = orbicula::DecimalText(minutes, out);
  *out++ = 'm';
  *out++ = ' ';
  out = orbicula::DecimalText(seconds, out);
  *out++ = 's';
  *out++ = ')';
  *out = '\0';
}

template struct Sunrise<detail::BuildReal>;

}  // namespace astro
