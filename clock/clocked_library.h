// The astronomy library as a place's clock shows it. Under the almanac's
// rule every call passes straight through; under today's law the library
// is asked for standard time (no region's summer time) and the clock times
// of its answers are put on the zone's clock here, so whatever computes
// from the library follows the law without knowing of it.
#ifndef ORBICULA_CLOCK_CLOCKED_LIBRARY_H
#define ORBICULA_CLOCK_CLOCKED_LIBRARY_H

#include "base/astro_library.h"
#include "clock/place_clock.h"

namespace orbicula::clock {

class ClockedLibrary : public AstroLibrary {
 public:
  ClockedLibrary(AstroLibrary& inner, PlaceClock clock)
      : inner_(inner), clock_(std::move(clock)) {}

  void SetClock(PlaceClock clock) { clock_ = std::move(clock); }
  const PlaceClock& Clock() const { return clock_; }
  AstroLibrary& Inner() { return inner_; }

  bool EPHEMERISTIME(int32_t Year, double& DeltaT) override;
  bool GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) override;
  bool JULTOGREG(double JulianDay, int16_t& Day, int16_t& Month, int16_t& Year,
                 double& DayFraction) override;
  bool CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year, int16_t YearStartWeekday,
                          double ZoneHours, bool Clock24Hour, bool ApproximatePhases,
                          AstroPhaseInts& PhaseDays, AstroPhaseInts& PhaseKinds,
                          int32_t& PhaseCount, int16_t& NextPhaseDay, int16_t& NextPhaseMonth,
                          int16_t& NextPhaseYear, AstroPhaseTexts& PhaseTimes) override;
  bool CALCMOONSFRACTION(double JulianDay, double& Fraction) override;
  bool LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday, int16_t& Day,
                  int16_t& Month, int16_t& Hour) override;
  bool FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season, int16_t YearStartWeekday,
                    int16_t Region, int16_t& Day, int16_t& Month, int16_t& EventYear,
                    int16_t& Hour, int16_t& Minute) override;
  bool FLMOON(int32_t Lunation, int32_t Phase, bool Approximate, int32_t& DayNumber,
              double& DayFraction) override;
  bool SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day, int16_t Month,
                     int32_t Year, double Latitude, double Longitude, double ZoneHours,
                     int16_t& RiseHour, int16_t& RiseMinute, int16_t& SetHour,
                     int16_t& SetMinute, std::string& DayLengthText, bool& NoRiseOrSet,
                     bool& SunAlwaysUp) override;
  bool DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2, int32_t Month2,
                      int32_t Year2, int32_t& Days) override;

 private:
  AstroLibrary& inner_;
  PlaceClock clock_;
};

// The zone whose law `library` shows its times by: none for any other
// library or under the almanac's rule.
const ZoneLaw* ZoneLawOf(const AstroLibrary& library);

// "18:13" or "09:02 pm", as the library writes phase times; and back to
// minutes after midnight.
std::string PhaseTimeText(int32_t hour, int32_t minute, bool clock24Hour);
int32_t PhaseTimeMinutes(const char* text);

}  // namespace orbicula::clock

#endif
