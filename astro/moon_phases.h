// The moon's phases: one phase of a lunation, the phases of a month, and the
// illuminated fraction at a moment.
#ifndef ORBICULA_ASTRO_MOON_PHASES_H
#define ORBICULA_ASTRO_MOON_PHASES_H

#include <cstdint>

#include "astro/astro.h"
#include "astro/real/real.h"

namespace astro {

template <class R>
struct MoonPhases {
  static void FlMoon(int32_t lunation, int32_t phase, bool approximate, int32_t* dayNumber,
                     R* dayFraction);
  static void CalcNextMoonPhases(int16_t region, int32_t month, int32_t year,
                                 int16_t yearStartWeekday, R zoneHours, bool clock24Hour,
                                 bool approximatePhases, int32_t* phaseDays,
                                 int32_t* phaseKinds, int32_t* phaseCount,
                                 int16_t* nextPhaseDay, int16_t* nextPhaseMonth,
                                 int16_t* nextPhaseYear, AstroText* phaseTimes);
  static void CalcMoonsFraction(R julianDay, R* fraction);
};

extern template struct MoonPhases<double>;
extern template struct MoonPhases<SoftReal>;

}  // namespace astro

#endif
