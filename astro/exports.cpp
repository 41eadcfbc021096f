// The eleven exports of the astronomy library. Compiled once per build; the
// entry points only move the caller's reals in and out as bit patterns, all
// arithmetic is in the core.
#include <bit>
#include <cstdint>

#include "astro/astro.h"
#include "astro/core.h"

// Gives the core's static methods unmangled C names that stay visible outside the library. Real
// arguments pass through In, the core writes a real result into a local Real, and Out turns that
// into the caller's double once the core returns. Integer and text outputs skip this: their
// pointers go straight to the core, which writes the caller's memory itself.
#define ASTRO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#ifdef ASTRO_SOFTWARE_REAL
using Real = astro::SoftReal;
// The bit cast does no floating-point operation, so a zero's sign and a NaN's payload reach the
// core unchanged.
inline Real In(double v) { return Real::FromBits(std::bit_cast<uint64_t>(v)); }
inline double Out(Real v) { return std::bit_cast<double>(v.Bits()); }
#else
using Real = double;
inline Real In(double v) { return v; }
inline double Out(Real v) { return v; }
#endif

using Core = astro::Core<Real>;

}  // namespace

ASTRO_EXPORT void EPHEMERISTIME(int32_t Year, double* DeltaT) {
  Real deltaT;
  Core::EphemerisTime(Year, &deltaT);
  *DeltaT = Out(deltaT);
}

// January and February count as months 13 and 14 of the year before: 1 January 2000 is computed
// from 1999 and gives 2451544.5, the half marking midnight.
ASTRO_EXPORT void GREGTOJUL(double Day, int32_t Month, int32_t Year, double* JulianDay) {
  Real julianDay;
  Core::GregToJul(In(Day), Month, Year, &julianDay);
  *JulianDay = Out(julianDay);
}

// Days below 2299161 skip the Gregorian century correction. 2451544.5 returns 1 January 2000 with
// fraction 0.
ASTRO_EXPORT void JULTOGREG(double JulianDay, int16_t* Day, int16_t* Month, int16_t* Year,
                            double* DayFraction) {
  Real fraction;
  Core::JulToGreg(In(JulianDay), Day, Month, Year, &fraction);
  *DayFraction = Out(fraction);
}

// The three phase arrays need ASTRO_PHASE_ENTRIES elements each. The requested month fills them
// from the front; the last element takes the first phase found in the following month, which
// PhaseCount leaves out. Elements and NextPhase values without a phase keep their old contents.
ASTRO_EXPORT void CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year,
                                     int16_t YearStartWeekday, double ZoneHours,
                                     uint8_t Clock24Hour, uint8_t ApproximatePhases,
                                     int32_t* PhaseDays, int32_t* PhaseKinds,
                                     int32_t* PhaseCount, int16_t* NextPhaseDay,
                                     int16_t* NextPhaseMonth, int16_t* NextPhaseYear,
                                     AstroText* PhaseTimes) {
  Core::CalcNextMoonPhases(Region, Month, Year, YearStartWeekday, In(ZoneHours),
                           Clock24Hour != 0, ApproximatePhases != 0, PhaseDays, PhaseKinds,
                           PhaseCount, NextPhaseDay, NextPhaseMonth, NextPhaseYear,
                           PhaseTimes);
}

ASTRO_EXPORT void CALCMOONSFRACTION(double JulianDay, double* Fraction) {
  Real fraction;
  Core::CalcMoonsFraction(In(JulianDay), &fraction);
  *Fraction = Out(fraction);
}

// Day, Month and Hour are read as standard time and overwritten: under summer time, 30 June 23h
// becomes 1 July 0h.
ASTRO_EXPORT void LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday,
                             int16_t* Day, int16_t* Month, int16_t* Hour) {
  Core::LocalTime(Year, Region, YearStartWeekday, Day, Month, Hour);
}

ASTRO_EXPORT void FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season,
                               int16_t YearStartWeekday, int16_t Region, int16_t* Day,
                               int16_t* Month, int16_t* EventYear, int16_t* Hour,
                               int16_t* Minute) {
  Core::FirstEquinox(In(ZoneHours), Year, Season, YearStartWeekday, Region, Day, Month,
                     EventYear, Hour, Minute);
}

ASTRO_EXPORT void FLMOON(int32_t Lunation, int32_t Phase, uint8_t Approximate,
                         int32_t* DayNumber, double* DayFraction) {
  Real fraction;
  Core::FlMoon(Lunation, Phase, Approximate != 0, DayNumber, &fraction);
  *DayFraction = Out(fraction);
}

ASTRO_EXPORT void SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day,
                                int16_t Month, int32_t Year, double Latitude,
                                double Longitude, double ZoneHours, int16_t* RiseHour,
                                int16_t* RiseMinute, int16_t* SetHour, int16_t* SetMinute,
                                char* DayLengthText, uint8_t* NoRiseOrSet,
                                uint8_t* SunAlwaysUp) {
  Core::SunriseSunset(YearStartWeekday, Region, Day, Month, Year, In(Latitude), In(Longitude),
                      In(ZoneHours), RiseHour, RiseMinute, SetHour, SetMinute, DayLengthText,
                      NoRiseOrSet, SunAlwaysUp);
}

// The first date is subtracted from the second, so 1 January to 1 February 2000 gives 31 and the
// reverse -31.
ASTRO_EXPORT void DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2,
                                 int32_t Month2, int32_t Year2, int32_t* Days) {
  Core::DateDifference(Day1, Month1, Year1, Day2, Month2, Year2, Days);
}

// The exit routine, which the loader calls before it unloads the library:
// it runs the library's exit handlers, of which it registers none, so the
// exit code has nothing to choose between.
ASTRO_EXPORT int16_t WEP(int16_t /*ExitCode*/) { return 1; }
