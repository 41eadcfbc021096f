// Sunrise, sunset and the length of the day at a place.
#ifndef ORBICULA_ASTRO_SUNRISE_SUNSET_H
#define ORBICULA_ASTRO_SUNRISE_SUNSET_H

#include <cstdint>

#include "astro/real/real.h"

namespace astro {

// Computes the clock times of sunrise and sunset and a day-length text in one stateless call,
// carrying out the arithmetic in R.
template <class R>
struct Sunrise {
  // On a day without rise and set only the two flags are written; times and dayLengthText keep the
  // caller's values.
  static void SunriseSunset(int16_t yearStartWeekday, int16_t region, int16_t day,
                            int16_t month, int32_t year, R latitude, R longitude,
                            R zoneHours, int16_t* riseHour, int16_t* riseMinute,
                            int16_t* setHour, int16_t* setMinute, char* dayLengthText,
                            uint8_t* noRiseOrSet, uint8_t* sunAlwaysUp);
};

extern template struct Sunrise<double>;
extern template struct Sunrise<SoftReal>;

}  // namespace astro

#endif
