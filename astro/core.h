// The library's arithmetic, written once over Real and split by topic. Each
// topic's source is compiled once per build: over double for ASTRO87 and
// over SoftReal for ASTROSW. exports.cpp wraps it in the C interface of
// astro.h.
#ifndef ORBICULA_ASTRO_CORE_H
#define ORBICULA_ASTRO_CORE_H

#include "astro/day_numbers.h"
#include "astro/ephemeris_time.h"
#include "astro/local_time.h"
#include "astro/moon_phases.h"
#include "astro/seasons.h"
#include "astro/sunrise_sunset.h"

namespace astro {

// Every topic of one build under one name.
template <class R>
struct Core : DayNumbers<R>, Ephemeris<R>, SummerTime<R>, MoonPhases<R>, Seasons<R>, Sunrise<R> {};

}  // namespace astro

#endif
