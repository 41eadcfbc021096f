// Delta-T: ephemeris time minus universal time, in seconds, for a year.
#ifndef ORBICULA_ASTRO_EPHEMERIS_TIME_H
#define ORBICULA_ASTRO_EPHEMERIS_TIME_H

#include <cstdint>

#include "astro/real/real.h"

namespace astro {

template <class R>
struct Ephemeris {
  static void EphemerisTime(int32_t year, R* deltaT);
};

extern template struct Ephemeris<double>;
extern template struct Ephemeris<SoftReal>;

}  // namespace astro

#endif
