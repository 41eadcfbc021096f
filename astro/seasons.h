// The beginnings of the seasons: equinoxes and solstices as local dates and times.
#ifndef ORBICULA_ASTRO_SEASONS_H
#define ORBICULA_ASTRO_SEASONS_H

#include <cstdint>

#include "astro/real/real.h"

namespace astro {

template <class R>
struct Seasons {
  static void FirstEquinox(R zoneHours, int32_t year, int32_t season,
                           int16_t yearStartWeekday, int16_t region, int16_t* day,
                           int16_t* month, int16_t* eventYear, int16_t* hour,
                           int16_t* minute);
};

extern template struct Seasons<double>;
extern template struct Seasons<SoftReal>;

}  // namespace astro

#endif
