// The moon's phases and its illuminated fraction.
#include "astro/moon_phases.h"

#include <type_traits>

#include "astro/calendar_rules.h"
#include "astro/core_detail.h"
#include "astro/day_numbers.h"
#include "astro/ephemeris_time.h"
#include "astro/local_time.h"

namespace astro {

namespace detail {

// One phase of one lunation over the evaluation form E: the base day number,
// and the offset from its noon as the result.
template <class E>
[[gnu::always_inline]] inline E FlMoonSum(int32_t lunation, int32_t phase, bool approximate,
                                          int32_t& number) {
  const E c = I<E>(lunation) + I<E>(phase) / E(4.0);
  const E t = c / E(1236.85);
  const E t2 = t * t;
  const E t3 = t2 * t;
  const E sunAnomaly = E(359.2242) + E(29.10535608) * c - E(0.0000333) * t2 - E(0.00000347) * t3;
  const E moonAnomaly = E(306.0253) + E(385.81691806) * c + E(0.0107306) * t2 + E(0.00001236) * t3;
  // The moon's argument of latitude only counts at full accuracy. Over
  // double the compiler keeps it out of the approximate path by itself; the
  // unpacked form's steps branch, which it does not move, so there it is
  // computed only where it is used.
  const auto latitudeArgument = [c, t2, t3] {
    return E(21.2964) + E(390.67050646) * c - E(0.0016528) * t2 - E(0.00000239) * t3;
  };
  const E latitudeArg = std::is_same_v<E, double> ? latitudeArgument() : E();
  number = W32(2415020 + 28 * int64_t{lunation} + 7 * int64_t{phase});

  E x = E(0.75933) + E(1.53058868) * c + (E(0.0001178) - E(0.000000155) * t) * t2 +
        E(0.00033) * SinDeg(E(166.56) + E(132.87) * t - E(0.009173) * t2);

  const E& M = sunAnomaly;
  const E& Mp = moonAnomaly;
  if (phase == 0 || phase == 2) {
    x = x + (E(0.1734) - E(0.000393) * t) * SinDeg(M) - E(0.4068) * SinDeg(Mp);
    if (!approximate) {
      const E F = std::is_same_v<E, double> ? latitudeArg : latitudeArgument();
      x = x + E(0.0021) * SinDeg(E(2.0) * M) + E(0.0161) * SinDeg(E(2.0) * Mp) -
          E(0.0004) * SinDeg(E(3.0) * Mp) + E(0.0104) * SinDeg(E(2.0) * F) -
          E(0.0051) * SinDeg(M + Mp) - E(0.0074) * SinDeg(M - Mp) +
          E(0.0004) * SinDeg(E(2.0) * F + M) - E(0.0004) * SinDeg(E(2.0) * F - M) -
          E(0.0006) * SinDeg(E(2.0) * F + Mp) + E(0.0010) * SinDeg(E(2.0) * F - Mp) +
          E(0.0005) * SinDeg(M + E(2.0) * Mp);
    }
  } else if (phase == 1 || phase == 3) {
    // The full quarter phases need the cosines of M and M' as well.
    SinCosPair<E> sinCosM, sinCosMp;
    if (approximate) {
      sinCosM.sin = SinDeg(M);
      sinCosMp.sin = SinDeg(Mp);
    } else {
      sinCosM = SinCosDeg(M);
      sinCosMp = SinCosDeg(Mp);
    }
    x = x + (E(0.1721) - E(0.0004) * t) * sinCosM.sin - E(0.6280) * sinCosMp.sin;
    if (!approximate) {
      const E F = std::is_same_v<E, double> ? latitudeArg : latitudeArgument();
      x = x + E(0.0021) * SinDeg(E(2.0) * M) + E(0.0089) * SinDeg(E(2.0) * Mp) -
          E(0.0004) * SinDeg(E(3.0) * Mp) + E(0.0079) * SinDeg(E(2.0) * F) -
          E(0.0119) * SinDeg(M + Mp) - E(0.0047) * SinDeg(M - Mp) +
          E(0.0003) * SinDeg(E(2.0) * F + M) - E(0.0004) * SinDeg(E(2.0) * F - M) -
          E(0.0006) * SinDeg(E(2.0) * F + Mp) + E(0.0021) * SinDeg(E(2.0) * F - Mp) +
          E(0.0003) * SinDeg(M + E(2.0) * Mp) + E(0.0004) * SinDeg(M - E(2.0) * Mp) -
          E(0.0003) * SinDeg(E(2.0) * M + Mp);
      if (phase == 1) {
        x = x + E(0.0028) - E(0.0004) * sinCosM.cos + E(0.0003) * sinCosMp.cos;
      } else {
        x = x - E(0.0028) + E(0.0004) * sinCosM.cos - E(0.0003) * sinCosMp.cos;
      }
    }
  }
  return x;
}

}  // namespace detail

template <class R>
void MoonPhases<R>::FlMoon(int32_t lunation, int32_t phase, bool approximate, int32_t* dayNumber,
                           R* dayFraction) {
  using namespace detail;
  int32_t number;
  R x;
  if (!Leave(FlMoonSum<Evaluation<R>>(lunation, phase, approximate, number), x)) [[unlikely]]
    x = Packed([&] { return FlMoonSum<R>(lunation, phase, approximate, number); });
  // Floor, so that the fraction counts forward from the day number's noon.
  const int32_t whole = x >= R(0.0) ? TruncToInt32(x) : TruncToInt32(x - R(1.0));
  *dayNumber = W32(int64_t{number} + whole);
  *dayFraction = x - I<R>(whole);
}

template <class R>
void MoonPhases<R>::CalcNextMoonPhases(int16_t region, int32_t month, int32_t year,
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
  int16_t d = 1, m = W16(s), y = W16(requestedYear);

  const R z = zoneHours / R(24.0);
  R delta = R(0.0);
  if (!approximatePhases) {
    R deltaT;
    Ephemeris<R>::EphemerisTime(y, &deltaT);
    delta = deltaT / R(3600.0);
  }

  // A new moon near the start of the year, moved to within 28 days of the
  // first day of the previous month.
  int32_t k = TruncToInt32(R(12.3685) * I<R>(W32(int64_t{y} - 1900)));
  int32_t p = 0;
  int32_t previousMonth = m - 1;
  if (previousMonth < 1) {
    previousMonth += 12;
    y = W16(y - 1);
  }
  R j0Real;
  DayNumbers<R>::GregToJul(R(1.0), previousMonth, y, &j0Real);
  const int32_t j0 = TruncToInt32(j0Real);
  int32_t n;
  R f;
  FlMoon(k, 0, approximatePhases, &n, &f);
  k = W32(int64_t{k} + (int64_t{j0} - n) / 28);

  // The last phase found lies `monthsBack` months before the requested one
  // (across the turn of the year too).
  const auto behind = [&](int32_t monthsBack) {
    const int32_t gap = s - m;
    return gap == monthsBack || (monthsBack > 0 && gap == monthsBack - 12);
  };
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
    for (const char* c = suffix; (*out = *c) != '\0'; ++c) ++out;
  };

  // In range a month needs at most ten phases; the bound only keeps
  // meaningless arguments from looping for long.
  constexpr int32_t kMaxPhases = 64;
  int32_t i = 0;
  while ((behind(0) || behind(1) || behind(2)) && i < kMaxPhases) {
    FlMoon(k, p, approximatePhases, &n, &f);
    ++i;
    R h = (f + z) * R(24.0) - delta;  // hours after noon of day n, local standard time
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
    DayNumbers<R>::JulToGreg(I<R>(n), &d, &m, &y, &unusedFraction);
    int16_t hour = W16(TruncToInt32(h));
    const R seconds = (h - I<R>(hour)) * R(3600.0);
    SummerTime<R>::LocalTime(y, region, yearStartWeekday, &d, &m, &hour);
    const int32_t minute = TruncToInt32(seconds / R(60.0));
    if (m == s) {
      ++count;
      writeEntry(count, hour, minute);
    } else {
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
      if (d < 11) p = 3;
      else if (d < 20) p = 2;
    } else {
      ++p;
    }
  }
  *phaseCount = count;
}

namespace detail {

// The illuminated fraction of the moon at a moment, over the evaluation form E.
template <class E> [[gnu::always_inline]] inline E MoonsFraction(E julianDay) {
  const E t = (julianDay - E(2415020.0)) / E(36525.0);
  const E t2 = t * t;
  const E t3 = t2 * t;
  const E m = E(358.47583) + E(35999.04975) * t - E(0.000150) * t2 - E(0.0000033) * t3;
  const E mp = E(296.104608) + E(477198.8491) * t + E(0.009192) * t2 + E(0.0000144) * t3;
  const E d = E(350.737486) + E(445267.1142) * t - E(0.001436) * t2 + E(0.0000019) * t3;
  const E i = E(180.0) - d - E(6.289) * SinDeg(mp) + E(2.100) * SinDeg(m) -
              E(1.274) * SinDeg(E(2.0) * d - mp) - E(0.658) * SinDeg(E(2.0) * d) -
              E(0.214) * SinDeg(E(2.0) * mp) - E(0.112) * SinDeg(d);
  return (E(1.0) + CosDeg(i)) / E(2.0);
}

}  // namespace detail

template <class R>
void MoonPhases<R>::CalcMoonsFraction(R julianDay, R* fraction) {
  using namespace detail;
  if (!Leave(MoonsFraction(Enter<Evaluation<R>>(julianDay)), *fraction)) [[unlikely]]
    *fraction = Packed([&] { return MoonsFraction(julianDay); });
}

template struct MoonPhases<detail::BuildReal>;

}  // namespace astro
