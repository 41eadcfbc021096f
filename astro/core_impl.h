// Definitions of Core<R>. Included only by core.cpp.
//
// Every step is written in the order the formulas give it, with no
// reassociation, so that the double and SoftReal builds, both correctly
// rounded, produce the same bits. Integer parts are truncations toward zero.
// Sums of integer parts are formed as integers before they become reals.
// 32-bit and 16-bit integer results wrap (modular conversion), so
// out-of-range arguments give meaningless numbers rather than undefined
// behaviour.
#ifndef ORBICULA_ASTRO_CORE_IMPL_H
#define ORBICULA_ASTRO_CORE_IMPL_H

#include "astro/calendar_rules.h"
#include "astro/core.h"
#include "astro/real/realmath.h"

namespace astro {

namespace detail {

// 32-bit results of integer arithmetic, wrapping instead of overflowing.
constexpr int32_t W32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
// Keeps the low 16 bits, so 32767 passes unchanged and 32768 becomes -32768. The exported dates
// and times narrow through this.
constexpr int16_t W16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Short name for the integer-to-Real step. The formulas form their sums in W32 first and convert
// once, so the large day counts enter the real arithmetic exactly.
template <class R> inline R I(int32_t v) { return FromInt32<R>(v); }

// Angles are in degrees and become radians through this factor, with exactly
// these digits; ArcTan results come back through the second one.
template <class R> inline R SinDeg(R a) { return Sin(a * R(0.0174532925)); }
template <class R> inline R CosDeg(R a) { return Cos(a * R(0.0174532925)); }
// Both of one angle from one reduction: the bits of SinDeg and CosDeg.
template <class R> inline SinCosPair<R> SinCosDeg(R a) { return SinCos(a * R(0.0174532925)); }
template <class R> inline R ArcTanDeg(R x) { return ArcTan(x) * R(57.2957795785523); }
// Uses arcsin x = arctan(x / sqrt(1 - x^2)), so |x| must stay below 1, where the divisor is above
// zero. For x = 0.5 the quotient is 0.5774 and the result 30 degrees.
template <class R> inline R ArcSinDeg(R x) { return ArcTanDeg(x / Sqrt(R(1.0) - x * x)); }
template <class R> inline R ArcCosDeg(R x) {
  // The arctangent alone covers -90..90, while an arccosine runs over 0..180, so a negative result
  // moves up by 180. For x = -0.5 the quotient is -1.732, the arctangent -60 and the result 120.
  R a = ArcTanDeg(Sqrt(R(1.0) - x * x) / x);
  if (a < R(0.0)) a = a + R(180.0);
  return a;
}

// Nearest integer; only used where the value is within a rounding error of one.
template <class R> inline int32_t RoundToInt32(R x) {
  // Truncation goes toward zero, so the half is added away from zero on both sides: 2.9999 gives 3
  // and -2.9999 gives -3.
  return x < R(0.0) ? TruncToInt32(x - R(0.5)) : TruncToInt32(x + R(0.5));
}

// Delta-T from 1753 to 2000 in hundredths of a second. A hundredth divided by
// 100 rounds to the same double as the decimal literal, so this one table
// serves both builds exactly.
constexpr int16_t kDeltaTHundredths[] = {
    // 1753..1759
    1400, 1400, 1400, 1400, 1400, 1500, 1500,
    // 1760
    1500, 1500, 1500, 1500, 1500, 1600, 1600, 1600, 1600, 1600,
    // 1770
    1600, 1600, 1600, 1600, 1600, 1700, 1700, 1700, 1700, 1700,
    // 1780
    1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700,
    // 1790
    1700, 1700, 1600, 1600, 1600, 1600, 1500, 1500, 1400, 1400,
    // 1800
    1370, 1340, 1310, 1290, 1270, 1260, 1250, 1250, 1250, 1250,
    // 1810
    1250, 1250, 1250, 1250, 1250, 1250, 1250, 1240, 1230, 1220,
    // 1820
    1200, 1170, 1140, 1110, 1060, 1020, 960, 910, 860, 800,
    // 1830
    750, 700, 660, 630, 600, 580, 570, 560, 560, 560,
    // 1840
    570, 580, 590, 610, 620, 630, 650, 660, 680, 690,
    // 1850
    710, 720, 730, 740, 750, 760, 770, 770, 780, 780,
    // 1860
    788, 782, 754, 697, 640, 602, 541, 410, 292, 182,
    // 1870
    161, 10, -102, -128, -269, -324, -364, -454, -471, -511,
    // 1880
    -540, -542, -520, -546, -546, -579, -563, -564, -580, -566,
    // 1890
    -587, -601, -619, -664, -644, -647, -609, -576, -466, -374,
    // 1900
    -272, -154, -2, 124, 264, 386, 537, 614, 775, 913,
    // 1910
    1046, 1153, 1336, 1465, 1601, 1720, 1824, 1906, 2025, 2095,
    // 1920
    2116, 2225, 2241, 2303, 2349, 2362, 2386, 2449, 2434, 2408,
    // 1930
    2402, 2400, 2387, 2395, 2386, 2393, 2373, 2392, 2396, 2402,
    // 1940
    2433, 2483, 2530, 2570, 2624, 2677, 2728, 2778, 2825, 2871,
    // 1950
    2915, 2957, 2997, 3036, 3072, 3107, 3135, 3168, 3218, 3268,
    // 1960
    3315, 3359, 3400, 3447, 3503, 3573, 3654, 3743, 3829, 3920,
    // 1970
    4018, 4117, 4223, 4337, 4449, 4548, 4646, 4752, 4853, 4959,
    // 1980
    5054, 5138, 5217, 5296, 5379, 5434, 5487, 5532, 5582, 5630,
    // 1990
    5686, 5757, 5831, 5912, 6000, 6100, 6200, 6300, 6400, 6500,
    // 2000
    6600,
};
constexpr int32_t kDeltaTFirstYear = 1753;
constexpr int32_t kDeltaTLastYear = 2000;
// Ties the table to its year range: 2000 - 1753 + 1 = 248 entries. A year added to the table
// without moving the constants stops the build instead of shifting every lookup.
static_assert(sizeof(kDeltaTHundredths) / sizeof(kDeltaTHundredths[0]) ==
              kDeltaTLastYear - kDeltaTFirstYear + 1);

// Season formulae: JDE = A + a + (365 + b) Y + C y^2 + D y^3, y = Y / 1000.
template <class R> struct SeasonTerms { int32_t A; R b, a, C, D; };

}  // namespace detail

// Gives delta-T in seconds, from the table up to 2000 and from a quadratic after it. The callers
// turn it into hours, minutes or days themselves.
template <class R>
void Core<R>::EphemerisTime(int32_t year, R* deltaT) {
  using namespace detail;
  if (year > kDeltaTLastYear) {
    // t is in centuries from 1900. For 2010 it is 1.1, and 60 * (0.41 + 1.3258 + 0.6040) gives
    // about 140.4 seconds.
    const R t = I<R>(W32(int64_t{year} - 1900)) / R(100.0);
    *deltaT = R(60.0) * (R(0.41) + R(1.2053) * t + R(0.4992) * (t * t));
    return;
  }
  // Before the table the first table value stands: finite and of the size of
  // its neighbours (the moon report asks for the year before 1753).
  const int32_t index = year < kDeltaTFirstYear ? 0 : year - kDeltaTFirstYear;
  *deltaT = I<R>(kDeltaTHundredths[index]) / R(100.0);
}

// Turns a calendar date into a Julian day number; `day` may carry a fraction. A whole day stands
// for its midnight and gives a number ending in .5, since Julian days begin at noon.
template <class R>
void Core<R>::GregToJul(R day, int32_t month, int32_t year, R* julianDay) {
  using namespace detail;
  int32_t y, m;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. January 2000 becomes y = 1999, m = 13.
  if (month > 2) {
    y = year;
    m = month;
  } else {
    y = W32(int64_t{year} - 1);
    m = W32(int64_t{month} + 12);
  }
  // b is the Gregorian century correction: a = 19 gives 2 - 19 + 4 = -13. It is applied to every
  // date here, while JulToGreg applies its counterpart only from day 2299161 on.
  const int32_t a = y / 100;
  const int32_t b = W32(2 - int64_t{a} + a / 4);
  const int32_t m1 = W32(int64_t{m} + 1);
  // Trunc(365.25 y) + Trunc(30.6001 (m + 1)), split so that the large integer
  // part stays exact.
  R jd = I<R>(W32(30 * int64_t{m1} + 365 * int64_t{y})) + day + R(1720994.0);
  // For 1 January 2000, y = 1999 and m1 = 14. The whole part is 730055 + 1 + 1720994 = 2451050,
  // the two truncated parts add 499 + 8, and with 0.5 and b = -13 the result is 2451544.5.
  const int32_t quarterYears = TruncToInt32(R(0.25) * I<R>(y));
  const int32_t monthFraction = TruncToInt32(R(0.6001) * I<R>(m1));
  jd = jd + I<R>(W32(int64_t{quarterYears} + monthFraction)) + R(0.5);
  jd = jd + I<R>(b);
  *julianDay = jd;
}

// The inverse of GregToJul. It returns the date and, separately, the fraction of the day since
// midnight, which SplitDayFraction can turn into a clock time.
template <class R>
void Core<R>::JulToGreg(R julianDay, int16_t* day, int16_t* month, int16_t* year,
                        R* dayFraction) {
  using namespace detail;
  // The added half day moves the change of the integer part from noon to midnight, so z identifies
  // the calendar day and f the time within it.
  const R j = julianDay + R(0.5);
  const int32_t z = TruncToInt32(j);
  const R f = j - I<R>(z);
  int32_t a = z;
  // Day 2299161 is 15 October 1582, the first day of the Gregorian calendar. Earlier days skip the
  // century correction and come out as Julian calendar dates.
  if (z >= 2299161) {
    const int32_t alpha = TruncToInt32((I<R>(z) - R(1867216.25)) / R(36524.25));
    a = W32(int64_t{z} + 1 + alpha - TruncToInt32(I<R>(alpha) * R(0.25)));
  }
  // Noon of 1 January 2000 is 2451545.0: z = 2451545 and f = 0.5, alpha = 15 and a = 2451558. Then
  // b = 2453082, c = 6715, d = 2452653 and e = 14, which leaves v = 1.5, month 1 and year 6715 -
  // 4715 = 2000.
  const int32_t b = W32(int64_t{a} + 1524);
  const int32_t c = TruncToInt32((I<R>(b) - R(122.1)) / R(365.25));
  const int32_t d = TruncToInt32(I<R>(c) * R(365.25));
  const int32_t e = TruncToInt32(I<R>(W32(int64_t{b} - d)) / R(30.6001));
  // The day is subtracted out in integers and only then joined with f, so the fraction is not
  // rounded against a seven-digit day number.
  const R v = I<R>(W32(int64_t{b} - d - TruncToInt32(I<R>(e) * R(30.6001)))) + f;
  const int32_t wholeDay = TruncToInt32(v);
  const int32_t m = e < 14 ? W32(int64_t{e} - 1) : W32(int64_t{e} - 13);  // E < 13.5
  const int32_t y = m > 2 ? W32(int64_t{c} - 4716) : W32(int64_t{c} - 4715);  // Month > 2.5
  *day = W16(wholeDay);
  *month = W16(m);
  *year = W16(y);
  *dayFraction = v - I<R>(wholeDay);
}

// Shifts a day fraction by the zone and cuts it into hour, minute and second by truncation, not
// rounding. With zone 0, 0.8125 gives 19.5 hours, that is 19:30:00.
template <class R>
void Core<R>::SplitDayFraction(R zoneHours, R dayFraction, int16_t* hour, int16_t* minute,
                               int16_t* second) {
  using namespace detail;
  R f = dayFraction + zoneHours * R(0.041666666666666664);
  // At most one day is taken off or added, and the crossing is not reported. A caller that needs
  // the right date must add the zone to the Julian day first, as FirstEquinox does.
  if (f > R(1.0)) f = f - R(1.0);
  if (f < R(0.0)) f = f + R(1.0);
  const R h = R(24.0) * f;
  const int32_t wholeHour = TruncToInt32(h);
  const R m = (h - I<R>(wholeHour)) * R(60.0);
  const int32_t wholeMinute = TruncToInt32(m);
  *hour = W16(wholeHour);
  *minute = W16(wholeMinute);
  *second = W16(TruncToInt32((m - I<R>(wholeMinute)) * R(60.0)));
}

// Both dates are taken at midnight, so both day numbers end in .5 and their difference is whole.
// It is negative when the second date is earlier; 28 February to 1 March 2000 gives 2.
template <class R>
void Core<R>::DateDifference(int32_t day1, int32_t month1, int32_t year1, int32_t day2,
                             int32_t month2, int32_t year2, int32_t* days) {
  using namespace detail;
  R j1, j2;
  GregToJul(I<R>(day1), month1, year1, &j1);
  GregToJul(I<R>(day2), month2, year2, &j2);
  *days = TruncToInt32(j2 - j1);
}

// Converts standard time to the region's clock time in place, moving the date along when the added
// hour passes midnight. `yearStartWeekday` is the weekday of 1 January, 0 for Monday, and fixes
// the change days.
template <class R>
void Core<R>::LocalTime(int32_t year, int16_t region, int16_t yearStartWeekday, int16_t* day,
                        int16_t* month, int16_t* hour) {
  using namespace detail;
  using orbicula::SummerTimeGroup;
  const int32_t y = static_cast<int16_t>(year);  // only the low 16 bits count
  const int32_t d = *day, m = *month, h = *hour;
  const SummerTimeGroup group = orbicula::SummerTimeGroupOf(region);
  int32_t newHour = h;
  if (group != SummerTimeGroup::None) {
    const orbicula::SummerTimeDays s = orbicula::SummerTimeDaysOf(group, y, yearStartWeekday);
    // The British change happens at 1:00 standard time and is undone at
    // 0:00 of the end day's standard time; the other two change at 2:00.
    const bool beginHour = group == SummerTimeGroup::British ? h >= 1 : h >= 2;
    const bool endHour = group == SummerTimeGroup::British ? h == 0 : h < 2;
    // On the change days the hour decides; between them the date alone is enough. In 2000, which
    // began on a Saturday (5), the British days are 26 March and 22 October: on 26 March hour 0
    // stays 0 and hour 1 becomes 2.
    const bool inForce = (s.BeginMonth < m && m < s.EndMonth) ||
                         (m == s.BeginMonth && d > s.BeginDay) ||
                         (m == s.EndMonth && d < s.EndDay) ||
                         (m == s.BeginMonth && d == s.BeginDay && beginHour) ||
                         (m == s.EndMonth && d == s.EndDay && endHour);
    if (inForce) newHour = h + 1;
  }
  int32_t newDay = d, newMonth = m;
  // Only hour 23 in summer time gets here. Every rule lies within March to October, so the carry
  // can cross a month end, as from 30 June 23h to 1 July 0h, but no year end.
  if (newHour > 23) {
    newHour = 0;
    newDay = d + 1;
    if (newDay > orbicula::DaysInMonth(m, y)) {
      newDay = 1;
      newMonth = m + 1;
    }
  }
  *day = W16(newDay);
  *month = W16(newMonth);
  *hour = W16(newHour);
}

// Computes the time of one moon phase: a mean time linear in the lunation count, a slow correction
// in t, then sine terms for that kind of phase. The result is in ephemeris time, as a day number
// and a fraction counted from noon.
template <class R>
void Core<R>::FlMoon(int32_t lunation, int32_t phase, bool approximate, int32_t* dayNumber,
                     R* dayFraction) {
  using namespace detail;
  // c counts lunations with the phase as quarters, and t is the same span in centuries, at 1236.85
  // lunations each. Lunation 1236 with phase 2 gives c = 1236.5.
  const R c = I<R>(lunation) + I<R>(phase) / R(4.0);
  const R t = c / R(1236.85);
  const R t2 = t * t;
  const R t3 = t2 * t;
  const R sunAnomaly = R(359.2242) + R(29.10535608) * c - R(0.0000333) * t2 - R(0.00000347) * t3;
  const R moonAnomaly = R(306.0253) + R(385.81691806) * c + R(0.0107306) * t2 + R(0.00001236) * t3;
  const R latitudeArg = R(21.2964) + R(390.67050646) * c - R(0.0016528) * t2 - R(0.00000239) * t3;
  // The mean lunation of 29.53058868 days is split: 28 days per lunation and 7 per phase are added
  // as integers, and x takes only the remaining 1.53058868 * c. This keeps more digits for the
  // time of day.
  int32_t number = W32(2415020 + 28 * int64_t{lunation} + 7 * int64_t{phase});

  R x = R(0.75933) + R(1.53058868) * c + (R(0.0001178) - R(0.000000155) * t) * t2 +
        R(0.00033) * SinDeg(R(166.56) + R(132.87) * t - R(0.009173) * t2);

  const R& M = sunAnomaly;
  const R& Mp = moonAnomaly;
  const R& F = latitudeArg;
  // New and full moon share one set of coefficients and the two quarters another. A phase outside
  // 0..3 matches neither branch and keeps the mean time.
  if (phase == 0 || phase == 2) {
    x = x + (R(0.1734) - R(0.000393) * t) * SinDeg(M) - R(0.4068) * SinDeg(Mp);
    if (!approximate) {
      x = x + R(0.0021) * SinDeg(R(2.0) * M) + R(0.0161) * SinDeg(R(2.0) * Mp) -
          R(0.0004) * SinDeg(R(3.0) * Mp) + R(0.0104) * SinDeg(R(2.0) * F) -
          R(0.0051) * SinDeg(M + Mp) - R(0.0074) * SinDeg(M - Mp) +
          R(0.0004) * SinDeg(R(2.0) * F + M) - R(0.0004) * SinDeg(R(2.0) * F - M) -
          R(0.0006) * SinDeg(R(2.0) * F + Mp) + R(0.0010) * SinDeg(R(2.0) * F - Mp) +
          R(0.0005) * SinDeg(M + R(2.0) * Mp);
    }
  } else if (phase == 1 || phase == 3) {
    // The full quarter phases need the cosines of M and M' as well.
    SinCosPair<R> sinCosM, sinCosMp;
    // The approximate form sets only the sines. The cosines are read solely in the full form
    // below, so a new use of them outside it needs this branch changed too.
    if (approximate) {
      sinCosM.sin = SinDeg(M);
      sinCosMp.sin = SinDeg(Mp);
    } else {
      sinCosM = SinCosDeg(M);
      sinCosMp = SinCosDeg(Mp);
    }
    x = x + (R(0.1721) - R(0.0004) * t) * sinCosM.sin - R(0.6280) * sinCosMp.sin;
    if (!approximate) {
      x = x + R(0.0021) * SinDeg(R(2.0) * M) + R(0.0089) * SinDeg(R(2.0) * Mp) -
          R(0.0004) * SinDeg(R(3.0) * Mp) + R(0.0079) * SinDeg(R(2.0) * F) -
          R(0.0119) * SinDeg(M + Mp) - R(0.0047) * SinDeg(M - Mp) +
          R(0.0003) * SinDeg(R(2.0) * F + M) - R(0.0004) * SinDeg(R(2.0) * F - M) -
          R(0.0006) * SinDeg(R(2.0) * F + Mp) + R(0.0021) * SinDeg(R(2.0) * F - Mp) +
          R(0.0003) * SinDeg(M + R(2.0) * Mp) + R(0.0004) * SinDeg(M - R(2.0) * Mp) -
          R(0.0003) * SinDeg(R(2.0) * M + Mp);
      // The last correction has the same size for both quarters but the opposite sign: it delays
      // the first quarter and advances the last.
      if (phase == 1) {
        x = x + R(0.0028) - R(0.0004) * sinCosM.cos + R(0.0003) * sinCosMp.cos;
      } else {
        x = x - R(0.0028) + R(0.0004) * sinCosM.cos - R(0.0003) * sinCosMp.cos;
      }
    }
  }
  // Floor, so that the fraction counts forward from the day number's noon.
  const int32_t whole = x >= R(0.0) ? TruncToInt32(x) : TruncToInt32(x - R(1.0));
  *dayNumber = W32(int64_t{number} + whole);
  *dayFraction = x - I<R>(whole);
}

// Walks phase by phase from the previous month through the requested one to the first phase after
// it, using FlMoon for the instant, JulToGreg for the date and LocalTime for the clock. Phases of
// the month fill the entries from 1 on; the one after goes into the last entry and the nextPhase
// outputs, which stay untouched if none is found.
template <class R>
void Core<R>::CalcNextMoonPhases(int16_t region, int32_t month, int32_t year,
                                 int16_t yearStartWeekday, R zoneHours, bool clock24Hour,
                                 bool approximatePhases, int32_t* phaseDays,
                                 int32_t* phaseKinds, int32_t* phaseCount,
                                 int16_t* nextPhaseDay, int16_t* nextPhaseMonth,
                                 int16_t* nextPhaseYear, AstroText* phaseTimes) {
  using namespace detail;
  const int32_t s = static_cast<int16_t>(month);  // only the low 16 bits count
  const int32_t requestedYear = static_cast<int16_t>(year);
  int32_t count = 0;
  bool nextFound = false;
  // Starting m at the requested month makes behind(0) true, so the loop below runs at least once
  // before it has a real date to judge by.
  int16_t d = 1, m = W16(s), y = W16(requestedYear);

  const R z = zoneHours / R(24.0);
  R delta = R(0.0);
  if (!approximatePhases) {
    R deltaT;
    // Delta-T in hours, taken off later to get from ephemeris to universal time. The approximate
    // form leaves it at 0.
    EphemerisTime(y, &deltaT);
    delta = deltaT / R(3600.0);
  }

  // A new moon near the start of the year, moved to within 28 days of the
  // first day of the previous month.
  int32_t k = TruncToInt32(R(12.3685) * I<R>(W32(int64_t{y} - 1900)));
  int32_t p = 0;
  // January steps back to December, and the year has to step back with it before GregToJul is
  // called.
  int32_t previousMonth = m - 1;
  if (previousMonth < 1) {
    previousMonth += 12;
    y = W16(y - 1);
  }
  R j0Real;
  GregToJul(R(1.0), previousMonth, y, &j0Real);
  const int32_t j0 = TruncToInt32(j0Real);
  int32_t n;
  R f;
  FlMoon(k, 0, approximatePhases, &n, &f);
  // For May 2000 the first guess is lunation 1236, day 2451520, and 1 April is day 2451635. The
  // gap of 115 days gives 115 / 28 = 4, so the search starts at lunation 1240, the new moon of 4
  // April.
  k = W32(int64_t{k} + (int64_t{j0} - n) / 28);

  // The last phase found lies `monthsBack` months before the requested one
  // (across the turn of the year too).
  const auto behind = [&](int32_t monthsBack) {
    // A requested January with a phase found in December has gap 1 - 12 = -11, which equals 1 - 12
    // and so counts as one month back.
    const int32_t gap = s - m;
    return gap == monthsBack || (monthsBack > 0 && gap == monthsBack - 12);
  };
  // Reads d and p as they stand at the call, so it must run after LocalTime has settled the date
  // and before p moves on to the next phase. `hour` is a copy, and its 12-hour form does not reach
  // the caller.
  const auto writeEntry = [&](int32_t entry, int32_t hour, int32_t minute) {
    // Entries are numbered 1..6; nothing is ever written outside them.
    if (entry < 1 || entry > ASTRO_PHASE_ENTRIES) return;
    phaseDays[entry - 1] = d;
    phaseKinds[entry - 1] = p;
    char suffix[4];
    orbicula::To12HourClock(clock24Hour, hour, suffix);
    char* out = orbicula::TwoDigits(hour, phaseTimes[entry - 1]);
    *out++ = ':';
    out = orbicula::TwoDigits(minute, out);
    // Copies the suffix with its terminating NUL, giving texts such as "07:05 pm", or "19:05" when
    // the suffix is empty.
    for (const char* c = suffix; (*out = *c) != '\0'; ++c) ++out;
  };

  // In range a month needs at most ten phases; the bound only keeps
  // meaningless arguments from looping for long.
  constexpr int32_t kMaxPhases = 64;
  int32_t i = 0;
  // The loop ends at the first phase dated after the requested month, because none of the three
  // tests holds any more.
  while ((behind(0) || behind(1) || behind(2)) && i < kMaxPhases) {
    FlMoon(k, p, approximatePhases, &n, &f);
    ++i;
    R h = (f + z) * R(24.0) - delta;  // hours after noon of day n, local standard time
    // FlMoon counts from noon, the clock from midnight. Up to 12 hours after noon is still day n,
    // so 5 becomes 17:00; beyond that it is the next day, so 15 becomes 3:00. A negative value is
    // first recounted from the noon before.
    if (h < R(0.0)) {
      n = W32(int64_t{n} - 1);
      h = h + R(24.0);
    }
    if (h > R(12.0)) {
      n = W32(int64_t{n} + 1);
      h = h - R(12.0);
    } else {
      h = h + R(12.0);
    }
    R unusedFraction;
    // A whole n means noon of that day, so the date is read half a day away from either midnight
    // and rounding cannot tip it over.
    JulToGreg(I<R>(n), &d, &m, &y, &unusedFraction);
    int16_t hour = W16(TruncToInt32(h));
    // Must be taken before LocalTime changes `hour`; with a summer hour already added, the
    // difference would be off by 3600 seconds.
    const R seconds = (h - I<R>(hour)) * R(3600.0);
    LocalTime(y, region, yearStartWeekday, &d, &m, &hour);
    const int32_t minute = TruncToInt32(seconds / R(60.0));
    // Tested after LocalTime, because the summer hour can move a phase late on the last day into
    // the next month.
    if (m == s) {
      ++count;
      writeEntry(count, hour, minute);
    } else {
      // The remainder is 0 only for November, where it has to read as 12; December gives 13 % 12 =
      // 1.
      int32_t following = (s + 1) % 12;
      if (following == 0) following = 12;
      if (m == following && !nextFound) {
        *nextPhaseDay = d;
        *nextPhaseMonth = m;
        *nextPhaseYear = y;
        nextFound = true;
        writeEntry(ASTRO_PHASE_ENTRIES, hour, minute);
      }
    }
    if (p == 3) {
      p = 0;
      k = W32(int64_t{k} + 1);
    } else if (i == 1 && behind(2)) {
      k = W32(int64_t{k} + 1);  // a whole lunation early: skip it, same phase
    } else if (i == 1 && behind(1)) {
      // From a new moon early in the previous month the search jumps ahead. One on 4 April goes
      // straight to the last quarter about 22 days later, near 26 April, and the next step is the
      // new moon of early May.
      if (d < 11) p = 3;
      else if (d < 20) p = 2;
    } else {
      ++p;
    }
  }
  *phaseCount = count;
}

// Gives the lit part of the moon's disc, 0..1, from the sun's and moon's mean anomalies and the
// moon's mean elongation d.
template <class R>
void Core<R>::CalcMoonsFraction(R julianDay, R* fraction) {
  using namespace detail;
  const R t = (julianDay - R(2415020.0)) / R(36525.0);
  const R t2 = t * t;
  const R t3 = t2 * t;
  const R m = R(358.47583) + R(35999.04975) * t - R(0.000150) * t2 - R(0.0000033) * t3;
  const R mp = R(296.104608) + R(477198.8491) * t + R(0.009192) * t2 + R(0.0000144) * t3;
  const R d = R(350.737486) + R(445267.1142) * t - R(0.001436) * t2 + R(0.0000019) * t3;
  // i is the phase angle at the moon. Near full moon d is about 180 and i about 0, so the fraction
  // is (1 + 1) / 2 = 1; near new moon i is about 180 and the fraction 0.
  const R i = R(180.0) - d - R(6.289) * SinDeg(mp) + R(2.100) * SinDeg(m) -
              R(1.274) * SinDeg(R(2.0) * d - mp) - R(0.658) * SinDeg(R(2.0) * d) -
              R(0.214) * SinDeg(R(2.0) * mp) - R(0.112) * SinDeg(d);
  *fraction = (R(1.0) + CosDeg(i)) / R(2.0);
}

// Finds the local date and time at which a season begins. Seasons 0 to 3 are the March equinox,
// June solstice, September equinox and December solstice.
template <class R>
void Core<R>::FirstEquinox(R zoneHours, int32_t year, int32_t season, int16_t yearStartWeekday,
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
  // The 365-day part is summed in integers. For season 0 of 2000 it is 730000 + 1721139 = 2451139,
  // and x adds about 484.81, which gives day 2451623.81, on 20 March.
  R j = I<R>(W32(365 * int64_t{year})) + I<R>(terms.A);
  const R x = terms.b * yearReal + terms.a + terms.C * y2 + terms.D * y3;
  // Whole and fractional parts of x go in separately to keep the day exact.
  j = j + (x - TruncReal(x));
  j = j + TruncReal(x);
  R deltaT;
  EphemerisTime(year, &deltaT);
  // Delta-T goes from seconds to minutes and then to days, 0.00069 being about 1/1440. The
  // subtraction turns ephemeris time into universal time.
  j = j - (deltaT / R(60.0)) * R(0.00069);
  // The zone goes into the day number before the split, so a shift past midnight also moves the
  // date. SplitDayFraction below therefore gets a zone of 0.
  j = j + zoneHours / R(24.0);
  R f;
  JulToGreg(j, day, month, eventYear, &f);
  int16_t second;
  SplitDayFraction(R(0.0), f, hour, minute, &second);
  LocalTime(year, region, yearStartWeekday, day, month, hour);
}

namespace detail {

// Per-day quantities of the sunrise computation.
template <class R> struct SolarDay {
  R t, t2, t3, obliquity, meanLongitude, node, anomaly;
  R rightAscension, declination;
  R sinNode, sinAnomaly;  // the nutation needs them again
};

// Computes the sun's position for one Julian day: mean elements, then the true longitude, then
// right ascension and declination. SunriseSunset calls it for three successive days.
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
  // Takes off whole turns but keeps the sign, so the longitude lies between -360 and 360. The
  // quadrant loop below handles both signs.
  trueLongitude = trueLongitude - R(360.0) * TruncReal(trueLongitude / R(360.0));
  const SinCosPair<R> node = SinCosDeg(s.node);
  s.sinNode = node.sin;
  const R lambda = trueLongitude - R(0.00569) - R(0.00479) * node.sin;
  // The corrected obliquity serves only the conversion here; s.obliquity keeps the mean value,
  // which SiderealTime uses.
  const R obliquity = s.obliquity + R(0.00256) * node.cos;
  const SinCosPair<R> eps = SinCosDeg(obliquity);
  const SinCosPair<R> lam = SinCosDeg(lambda);
  // The arctangent of a quotient loses the quadrant. For a longitude of 200 it gives about 18.5,
  // more than 90 away, so the loop adds 180 and reaches 198.5.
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
  // v counts turns, and only its fraction matters; times 24 it becomes hours. The nutation term
  // goes from arcseconds to seconds of time (/ 15), then to hours, before the factor 15 makes
  // everything degrees.
  const R v = R(0.276919398) + R(100.0021359) * s.t + R(0.000001075) * s.t2;
  const R theta0 = R(24.0) * (v - TruncReal(v));
  return R(15.0) * (theta0 + (nutation * CosDeg(s.obliquity) / R(15.0)) * R(0.000277777)) -
         R(0.122);
}

// Meeus' three-point interpolation.
template <class R> R Interpolate(R y1, R y2, R y3, R tau) {
  // tau is the distance from the middle value in days: -1, 0 and 1 give back y1, y2 and y3. For
  // 10, 12, 16 and tau 0.5, a = 2, b = 4 and c = 2, so the result is 12 + 0.25 * 7 = 13.75.
  const R a = y2 - y1;
  const R b = y3 - y2;
  const R c = b - a;
  return y2 + (tau / R(2.0)) * (a + b + tau * c);
}

}  // namespace detail

// Estimates sunrise and sunset from the sun's position on the day, corrects each once with
// interpolated positions, then converts to clock time and derives the day length. The early
// returns leave outputs unwritten, so a caller must check noRiseOrSet before using the times or
// the text.
template <class R>
void Core<R>::SunriseSunset(int16_t yearStartWeekday, int16_t region, int16_t day,
                            int16_t month, int32_t year, R latitude, R longitude,
                            R zoneHours, int16_t* riseHour, int16_t* riseMinute,
                            int16_t* setHour, int16_t* setMinute, char* dayLengthText,
                            uint8_t* noRiseOrSet, uint8_t* sunAlwaysUp) {
  using namespace detail;
  R j;
  GregToJul(I<R>(day), month, year, &j);
  const SolarDay<R> day1 = ComputeSolarDay(j - R(1.0));
  const SolarDay<R> day2 = ComputeSolarDay(j);
  const SolarDay<R> day3 = ComputeSolarDay(j + R(1.0));
  const R sidereal = SiderealTime(day2, Nutation(day2));

  const R& phi = latitude;
  const SinCosPair<R> phiSC = SinCosDeg(phi);
  const R sinPhi = phiSC.sin;
  const R cosPhi = phiSC.cos;
  const SinCosPair<R> decl = SinCosDeg(day2.declination);
  // Rise and set are taken at an altitude of -0.8333 degrees, which allows for refraction and the
  // radius of the sun's disc.
  const R n = SinDeg(R(-0.8333)) - sinPhi * decl.sin;
  const R cosH0 = n / (cosPhi * decl.cos);
  *noRiseOrSet = 0;
  *sunAlwaysUp = n < R(0.0) ? 1 : 0;
  // No hour angle reaches that altitude on this day. A negative n then means the sun stays above
  // it all day, a positive one that it stays below.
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
  // m0 is the sun's transit as a fraction of the day, with longitude counted positive to the west.
  // h0 / 360 is half the day's arc, so rise lies before the transit and set after it.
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
  EphemerisTime(year, &deltaT);
  const R tau1 = m1 + deltaT / R(86400.0);
  const R tau2 = m2 + deltaT / R(86400.0);
  R alpha1 = day1.rightAscension, alpha2 = day2.rightAscension, alpha3 = day3.rightAscension;
  // Right ascension falls from 360 to 0 once a year, and interpolating across that would give
  // nonsense. The values 359.6, 0.5, 1.4 become 359.6, 360.5, 361.4; if the drop comes a day
  // later, only the third value is raised.
  if (Abs(alpha2 - alpha1) > R(10.0)) {
    alpha2 = alpha2 + R(360.0);
    alpha3 = alpha3 + R(360.0);
  } else if (Abs(alpha3 - alpha2) > R(10.0)) {
    alpha3 = alpha3 + R(360.0);
  }
  // Returns the change to m, in days: the altitude error at the estimated moment divided by the
  // rate at which the altitude changes there.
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
  // A correction of more than about an hour (0.042 day) sets the flag, except one close to a whole
  // day. The computation still goes on, so the times are written in this case.
  if (large(dm1) || large(dm2)) *noRiseOrSet = 1;

  int16_t riseSecond, setSecond;
  // m2 can exceed 1, and the split takes off only one day: 1.75 with zone 12 gives 2.25 - 1 =
  // 1.25, or hour 30, which the modulo below turns into 6.
  SplitDayFraction(zoneHours, m1, riseHour, riseMinute, &riseSecond);
  SplitDayFraction(zoneHours, m2, setHour, setMinute, &setSecond);
  *riseHour = W16(*riseHour % 24);
  *setHour = W16(*setHour % 24);
  int16_t d = day, mo = month;
  LocalTime(year, region, yearStartWeekday, &d, &mo, riseHour);
  LocalTime(year, region, yearStartWeekday, &d, &mo, setHour);

  // The length is built from the truncated clock times, so it equals the difference of the two
  // times given out, to the second.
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
    // A length of 12 hours may arrive as 11.9999999: 11 hours, 59 minutes and 60 rounded seconds,
    // which the two carries turn into 12h 0m 0s.
    seconds = 0;
    ++minutes;
    if (minutes == 60) {
      minutes = 0;
      ++hours;
    }
  }
  // A set time at or before the rise time on the clock has no usable length; the flag is raised
  // and dayLengthText is left as it was.
  if (hours < 0 || minutes < 0 || seconds < 0 || (hours == 0 && minutes == 0 && seconds == 0)) {
    *noRiseOrSet = 1;
    return;
  }
  // The numbers are not padded, as in "(9h 5m 30s)". The longest text for a length under a day,
  // "(23h 59m 59s)", takes 14 bytes with its NUL.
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

}  // namespace astro

#endif
