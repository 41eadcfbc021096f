// The library's arithmetic, written once over Real. core.cpp instantiates it
// with double for ASTRO87 and with SoftReal for ASTROSW; exports.cpp wraps it
// in the C interface of astro.h.
#ifndef ORBICULA_ASTRO_CORE_H
#define ORBICULA_ASTRO_CORE_H

#include <cstdint>

#include "astro/astro.h"
#include "astro/real/real.h"

namespace astro {

template <class R>
struct Core {
  static void EphemerisTime(int32_t year, R* deltaT);
  static void GregToJul(R day, int32_t month, int32_t year, R* julianDay);
  static void JulToGreg(R julianDay, int16_t* day, int16_t* month, int16_t* year,
                        R* dayFraction);
  static void CalcNextMoonPhases(int16_t region, int32_t month, int32_t year,
                                 int16_t yearStartWeekday, R zoneHours, bool clock24Hour,
                                 bool approximatePhases, int32_t* phaseDays,
                                 int32_t* phaseKinds, int32_t* phaseCount,
                                 int16_t* nextPhaseDay, int16_t* nextPhaseMonth,
                                 int16_t* nextPhaseYear, AstroText* phaseTimes);
  static void CalcMoonsFraction(R julianDay, R* fraction);
  static void LocalTime(int32_t year, int16_t region, int16_t yearStartWeekday, int16_t* day,
                        int16_t* month, int16_t* hour);
  static void FirstEquinox(R zoneHours, int32_t year, int32_t season,
                           int16_t yearStartWeekday, int16_t region, int16_t* day,
                           int16_t* month, int16_t* eventYear, int16_t* hour,
                           int16_t* minute);
  static void FlMoon(int32_t lunation, int32_t phase, bool approximate, int32_t* dayNumber,
                     R* dayFraction);
  static void SunriseSunset(int16_t yearStartWeekday, int16_t region, int16_t day,
                            int16_t month, int32_t year, R latitude, R longitude,
                            R zoneHours, int16_t* riseHour, int16_t* riseMinute,
                            int16_t* setHour, int16_t* setMinute, char* dayLengthText,
                            uint8_t* noRiseOrSet, uint8_t* sunAlwaysUp);
  static void DateDifference(int32_t day1, int32_t month1, int32_t year1, int32_t day2,
                             int32_t month2, int32_t year2, int32_t* days);

  // Not exported: a day fraction (plus a zone in hours) as hour, minute and
  // second, each truncated; the fraction is brought into 0..1 at most once.
  static void SplitDayFraction(R zoneHours, R dayFraction, int16_t* hour, int16_t* minute,
                               int16_t* second);
};

extern template struct Core<double>;
extern template struct Core<SoftReal>;

}  // namespace astro

#endif
