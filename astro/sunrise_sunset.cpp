// Sunrise, sunset and the length of the day.
#include "astro/sunrise_sunset.h"
#include "astro/calendar_rules.h"
#include "astro/core_detail.h"
#include "astro/day_numbers.h"
#include "astro/ephemeris_time.h"
#include "astro/local_time.h"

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

// Meeus' three-point interpolation.
template <class R> R Interpolate(R y1, R y2, R y3, R tau) {
  const R a = y2 - y1;
  const R b = y3 - y2;
  const R c = b - a;
  return y2 + (tau / R(2.0)) * (a + b + tau * c);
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
  const SolarDay<R> day1 = ComputeSolarDay(j - R(1.0));
  const SolarDay<R> day2 = ComputeSolarDay(j);
  const SolarDay<R> day3 = ComputeSolarDay(j + R(1.0));
  const R sidereal = SiderealTime(day2, Nutation(day2));

  const R& phi = latitude;
  const SinCosPair<R> phiSC = SinCosDeg(phi);
  const R sinPhi = phiSC.sin;
  const R cosPhi = phiSC.cos;
  const SinCosPair<R> decl = SinCosDeg(day2.declination);
  const R n = SinDeg(R(-0.8333)) - sinPhi * decl.sin;
  const R cosH0 = n / (cosPhi * decl.cos);
  *noRiseOrSet = 0;
  *sunAlwaysUp = n < R(0.0) ? 1 : 0;
  if (Abs(cosH0) > R(1.0)) {
    *noRiseOrSet = 1;
    return;
  }
  const R h0 = ArcCosDeg(cosH0);

  const auto bring = [](R m) {
    if (m < R(0.0)) m = m + R(1.0);
    else if (m > R(1.0)) m = m - R(1.0);
    return m;
  };
  const R m0 = (day2.rightAscension + longitude - sidereal) / R(360.0);
  R m1 = m0 - h0 / R(360.0);
  R m2 = m0 + h0 / R(360.0);
  m1 = bring(m1);
  m2 = bring(m2);

  // One correction step with interpolated positions.
  R theta1 = sidereal + R(360.985647) * m1;
  R theta2 = sidereal + R(360.985647) * m2;
  if (theta1 > R(360.0)) theta1 = theta1 - R(360.0);
  if (theta2 > R(360.0)) theta2 = theta2 - R(360.0);
  R deltaT;
  Ephemeris<R>::EphemerisTime(year, &deltaT);
  const R tau1 = m1 + deltaT / R(86400.0);
  const R tau2 = m2 + deltaT / R(86400.0);
  R alpha1 = day1.rightAscension, alpha2 = day2.rightAscension, alpha3 = day3.rightAscension;
  if (Abs(alpha2 - alpha1) > R(10.0)) {
    alpha2 = alpha2 + R(360.0);
    alpha3 = alpha3 + R(360.0);
  } else if (Abs(alpha3 - alpha2) > R(10.0)) {
    alpha3 = alpha3 + R(360.0);
  }
  const auto correction = [&](R tau, R theta) {
    const R alpha = Interpolate(alpha1, alpha2, alpha3, tau);
    const R delta = Interpolate(day1.declination, day2.declination, day3.declination, tau);
    const R hourAngle = theta - longitude - alpha;
    const SinCosPair<R> d = SinCosDeg(delta);
    const SinCosPair<R> hour = SinCosDeg(hourAngle);
    const R altitude = ArcSinDeg(sinPhi * d.sin + cosPhi * d.cos * hour.cos);
    return (altitude + R(0.8333)) / (R(360.0) * d.cos * cosPhi * hour.sin);
  };
  const R dm1 = correction(tau1, theta1);
  const R dm2 = correction(tau2, theta2);
  if (m1 > m2) m2 = m2 + R(1.0);
  m1 = m1 + dm1;
  m2 = m2 + dm2;
  const auto large = [](R dm) {
    const R a = Abs(dm);
    return R(0.042) < a && a < R(0.95);
  };
  if (large(dm1) || large(dm2)) *noRiseOrSet = 1;

  int16_t riseSecond, setSecond;
  DayNumbers<R>::SplitDayFraction(zoneHours, m1, riseHour, riseMinute, &riseSecond);
  DayNumbers<R>::SplitDayFraction(zoneHours, m2, setHour, setMinute, &setSecond);
  *riseHour = W16(*riseHour % 24);
  *setHour = W16(*setHour % 24);
  int16_t d = day, mo = month;
  SummerTime<R>::LocalTime(year, region, yearStartWeekday, &d, &mo, riseHour);
  SummerTime<R>::LocalTime(year, region, yearStartWeekday, &d, &mo, setHour);

  const R r = I<R>(*riseMinute) / R(60.0) + I<R>(riseSecond) / R(3600.0) + I<R>(*riseHour);
  const R s = I<R>(*setMinute) / R(60.0) + I<R>(setSecond) / R(3600.0) + I<R>(*setHour);
  const R length = s - r;
  int32_t hours = TruncToInt32(length);
  const R minutesReal = (length - I<R>(hours)) * R(60.0);
  int32_t minutes = TruncToInt32(minutesReal);
  int32_t seconds = RoundToInt32((minutesReal - I<R>(minutes)) * R(60.0));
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
