// Standard time to local time: one hour on while a region keeps summer time.
#ifndef ORBICULA_ASTRO_LOCAL_TIME_H
#define ORBICULA_ASTRO_LOCAL_TIME_H

#include <cstdint>

#include "astro/real/real.h"

namespace astro {

template <class R>
struct SummerTime {
  static void LocalTime(int32_t year, int16_t region, int16_t yearStartWeekday, int16_t* day,
                        int16_t* month, int16_t* hour);
};

extern template struct SummerTime<double>;
extern template struct SummerTime<SoftReal>;

}  // namespace astro

#endif
