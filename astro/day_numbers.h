// Julian day numbers: from and to calendar dates, and the parts of a day.
#ifndef ORBICULA_ASTRO_DAY_NUMBERS_H
#define ORBICULA_ASTRO_DAY_NUMBERS_H

#include <cstdint>

#include "astro/real/real.h"

namespace astro {

template <class R>
struct DayNumbers {
  static void GregToJul(R day, int32_t month, int32_t year, R* julianDay);
  static void JulToGreg(R julianDay, int16_t* day, int16_t* month, int16_t* year,
                        R* dayFraction);
  static void DateDifference(int32_t day1, int32_t month1, int32_t year1, int32_t day2,
                             int32_t month2, int32_t year2, int32_t* days);

  // Not exported: a day fraction (plus a zone in hours) as hour, minute and
  // second, each truncated; the fraction is brought into 0..1 at most once.
  static void SplitDayFraction(R zoneHours, R dayFraction, int16_t* hour, int16_t* minute,
                               int16_t* second);
};

extern template struct DayNumbers<double>;
extern template struct DayNumbers<SoftReal>;

}  // namespace astro

#endif
