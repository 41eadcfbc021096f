// The astronomy library as the almanac's code sees it: one typed call per
// export, in the export table's order and widths. The program and
// orbicula-cli hand their binding of the loaded library (base/astro_binding.h)
// to whatever computes; tests hand in a library with fixed answers.
//
// Every call returns false, leaving every output untouched, when it cannot
// be made (the library cannot be loaded or lacks the export).
#ifndef ORBICULA_BASE_ASTRO_LIBRARY_H
#define ORBICULA_BASE_ASTRO_LIBRARY_H

#include <cstdint>
#include <string>

#include "astro/astro.h"

namespace orbicula {

class AstroLibrary {
 public:
  virtual ~AstroLibrary() = default;

  virtual bool EPHEMERISTIME(int32_t Year, double& DeltaT) = 0;
  virtual bool GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) = 0;
  virtual bool JULTOGREG(double JulianDay, int16_t& Day, int16_t& Month, int16_t& Year,
                         double& DayFraction) = 0;
  // Phase arrays hold entries 1..6 at indices 0..5.
  virtual bool CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year,
                                  int16_t YearStartWeekday, double ZoneHours, bool Clock24Hour,
                                  bool ApproximatePhases, AstroPhaseInts& PhaseDays,
                                  AstroPhaseInts& PhaseKinds, int32_t& PhaseCount,
                                  int16_t& NextPhaseDay, int16_t& NextPhaseMonth,
                                  int16_t& NextPhaseYear, AstroPhaseTexts& PhaseTimes) = 0;
  virtual bool CALCMOONSFRACTION(double JulianDay, double& Fraction) = 0;
  virtual bool LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday, int16_t& Day,
                          int16_t& Month, int16_t& Hour) = 0;
  virtual bool FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season,
                            int16_t YearStartWeekday, int16_t Region, int16_t& Day, int16_t& Month,
                            int16_t& EventYear, int16_t& Hour, int16_t& Minute) = 0;
  virtual bool FLMOON(int32_t Lunation, int32_t Phase, bool Approximate, int32_t& DayNumber,
                      double& DayFraction) = 0;
  // DayLengthText receives at most 255 characters; outputs the library
  // leaves alone on a path keep the caller's values.
  virtual bool SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day, int16_t Month,
                             int32_t Year, double Latitude, double Longitude, double ZoneHours,
                             int16_t& RiseHour, int16_t& RiseMinute, int16_t& SetHour,
                             int16_t& SetMinute, std::string& DayLengthText, bool& NoRiseOrSet,
                             bool& SunAlwaysUp) = 0;
  virtual bool DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2,
                              int32_t Month2, int32_t Year2, int32_t& Days) = 0;
};

}  // namespace orbicula

#endif
