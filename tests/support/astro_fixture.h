// The astronomy library in tests: the real build from the build's bin/, or
// a library whose answers a test chooses.
#ifndef ORBICULA_TESTS_SUPPORT_ASTRO_FIXTURE_H
#define ORBICULA_TESTS_SUPPORT_ASTRO_FIXTURE_H

#include <gtest/gtest.h>

#include "base/astro_binding.h"
#include "base/astro_library.h"

namespace orbicula::testing {

// The test program's binding, its library directory the build's bin/.
AstroBinding& RealLibrary();

// A suite with ASTRO87.so loaded for all its tests and released after them.
class LibraryTest : public ::testing::Test {
 protected:
  // Called by the test framework once before the first test of a suite. A derived suite with a
  // function of this name hides this one and must call it itself, or the library is not loaded.
  static void SetUpTestSuite();
  // Releases the library but keeps the binding, so the next suite can load into the same object.
  static void TearDownTestSuite();
  // The same binding as `RealLibrary()`, so helpers outside the fixture, such as lambdas, work
  // with the library loaded here.
  static AstroBinding& Library() { return RealLibrary(); }
};

// A library none of whose calls can be made; tests override the calls they
// answer.
class FakeAstroLibrary : public AstroLibrary {
 public:
  // False means that the call could not be made. The output arguments are left untouched, here and
  // in the calls below, so code under test must look at the result before it reads them.
  bool EPHEMERISTIME(int32_t, double&) override { return false; }
  bool GREGTOJUL(double, int32_t, int32_t, double&) override { return false; }
  bool JULTOGREG(double, int16_t&, int16_t&, int16_t&, double&) override { return false; }
  bool CALCNEXTMOONPHASES(int16_t, int32_t, int32_t, int16_t, double, bool, bool,
                          AstroPhaseInts&, AstroPhaseInts&, int32_t&, int16_t&, int16_t&,
                          int16_t&, AstroPhaseTexts&) override {
    return false;
  }
  bool CALCMOONSFRACTION(double, double&) override { return false; }
  bool LOCAL_TIME(int32_t, int16_t, int16_t, int16_t&, int16_t&, int16_t&) override {
    return false;
  }
  // An override that answers must fill in every output and return true, as `FakeSeasons` does for
  // this call.
  bool FIRSTEQUINOX(double, int32_t, int32_t, int16_t, int16_t, int16_t&, int16_t&, int16_t&,
                    int16_t&, int16_t&) override {
    return false;
  }
  bool FLMOON(int32_t, int32_t, bool, int32_t&, double&) override { return false; }
  bool SUNRISESUNSET(int16_t, int16_t, int16_t, int16_t, int32_t, double, double, double,
                     int16_t&, int16_t&, int16_t&, int16_t&, std::string&, bool&,
                     bool&) override {
    return false;
  }
  bool DATEDIFFERENCE(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t&) override {
    return false;
  }
};

// Passes every call on to another library; tests override the calls whose
// answers they change or watch.
class ForwardingAstroLibrary : public AstroLibrary {
 public:
  // Keeps a reference and takes no ownership: `inner` must outlive this object. It can be any
  // `AstroLibrary`, a fake or another forwarder included.
  explicit ForwardingAstroLibrary(AstroLibrary& inner) : inner_(inner) {}

  // The outputs are passed on by reference, so the inner library writes straight into the caller's
  // variables. An override can call this version first and then change what it wrote.
  bool EPHEMERISTIME(int32_t Year, double& DeltaT) override {
    return inner_.EPHEMERISTIME(Year, DeltaT);
  }
  bool GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) override {
    return inner_.GREGTOJUL(Day, Month, Year, JulianDay);
  }
  bool JULTOGREG(double JulianDay, int16_t& Day, int16_t& Month, int16_t& Year,
                 double& DayFraction) override {
    return inner_.JULTOGREG(JulianDay, Day, Month, Year, DayFraction);
  }
  // Many neighbours share a type or convert silently, such as the two bools, so a changed order
  // would still compile and only give wrong answers.
  bool CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year, int16_t YearStartWeekday,
                          double ZoneHours, bool Clock24Hour, bool ApproximatePhases,
                          AstroPhaseInts& PhaseDays, AstroPhaseInts& PhaseKinds,
                          int32_t& PhaseCount, int16_t& NextPhaseDay, int16_t& NextPhaseMonth,
                          int16_t& NextPhaseYear, AstroPhaseTexts& PhaseTimes) override {
    return inner_.CALCNEXTMOONPHASES(Region, Month, Year, YearStartWeekday, ZoneHours,
                                     Clock24Hour, ApproximatePhases, PhaseDays, PhaseKinds,
                                     PhaseCount, NextPhaseDay, NextPhaseMonth, NextPhaseYear,
                                     PhaseTimes);
  }
  bool CALCMOONSFRACTION(double JulianDay, double& Fraction) override {
    return inner_.CALCMOONSFRACTION(JulianDay, Fraction);
  }
  // Region comes before YearStartWeekday here, but after it in FIRSTEQUINOX and SUNRISESUNSET.
  // Both are int16_t, so the compiler does not notice a swap.
  bool LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday, int16_t& Day,
                  int16_t& Month, int16_t& Hour) override {
    return inner_.LOCAL_TIME(Year, Region, YearStartWeekday, Day, Month, Hour);
  }
  // Season counts from 0: `FakeSeasons` uses it as the index into its four starts, with March
  // first.
  bool FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season, int16_t YearStartWeekday,
                    int16_t Region, int16_t& Day, int16_t& Month, int16_t& EventYear,
                    int16_t& Hour, int16_t& Minute) override {
    return inner_.FIRSTEQUINOX(ZoneHours, Year, Season, YearStartWeekday, Region, Day, Month,
                               EventYear, Hour, Minute);
  }
  bool FLMOON(int32_t Lunation, int32_t Phase, bool Approximate, int32_t& DayNumber,
              double& DayFraction) override {
    return inner_.FLMOON(Lunation, Phase, Approximate, DayNumber, DayFraction);
  }
  // Longitude is positive to the west, against the usual sign on maps: the sunrise tests pass
  // 73.98 together with zone -5. The two bools tell whether the times mean anything, so an
  // override that changes the times should keep them in step.
  bool SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day, int16_t Month,
                     int32_t Year, double Latitude, double Longitude, double ZoneHours,
                     int16_t& RiseHour, int16_t& RiseMinute, int16_t& SetHour,
                     int16_t& SetMinute, std::string& DayLengthText, bool& NoRiseOrSet,
                     bool& SunAlwaysUp) override {
    return inner_.SUNRISESUNSET(YearStartWeekday, Region, Day, Month, Year, Latitude, Longitude,
                                ZoneHours, RiseHour, RiseMinute, SetHour, SetMinute,
                                DayLengthText, NoRiseOrSet, SunAlwaysUp);
  }
  // Both dates go in as day, month, year, six arguments of one type, so the order must be kept by
  // hand.
  bool DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2, int32_t Month2,
                      int32_t Year2, int32_t& Days) override {
    return inner_.DATEDIFFERENCE(Day1, Month1, Year1, Day2, Month2, Year2, Days);
  }

 private:
  // Not owned. As a reference it cannot be pointed at another library later.
  AstroLibrary& inner_;
};

}  // namespace orbicula::testing

#endif
