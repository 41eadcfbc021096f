// The binding of the astronomy library. One build of the library,
// ASTRO87.so (hardware floating point) or ASTROSW.so (software arithmetic),
// is loaded by file name from the executable's directory; every call looks
// its export up by name just before it is made, so nothing holds an entry
// address across calls, and after a release the next call loads the same
// build again on demand.
//
// Qt-free. The programs own one binding each and hand it, as the
// AstroLibrary it implements, to the calendar, places and report code.
#ifndef ORBICULA_BASE_ASTRO_BINDING_H
#define ORBICULA_BASE_ASTRO_BINDING_H

#include <cstdint>
#include <functional>
#include <string>

#include "base/astro_library.h"

namespace orbicula {

namespace astrolib {

// The coprocessor bit of the window system's flags.
constexpr uint32_t kWinFlagCoprocessor = 0x400;

constexpr const char* kHardwareLibrary = "ASTRO87.so";
constexpr const char* kSoftwareLibrary = "ASTROSW.so";

// The window system's flags (GetWinFlags) choose the build; they come from
// the CPU unless a test replaces the source (an empty source puts it back).
using FlagsSource = std::function<uint32_t()>;
void SetFlagsSource(FlagsSource source);
uint32_t CpuWinFlags();

// The directory the window system's loader takes library files from. Empty
// (the default) means the directory of the running executable.
void SetLibraryDirectory(std::string directory);
std::string LibraryDirectory();

}  // namespace astrolib

class AstroBinding final : public AstroLibrary {
 public:
  AstroBinding() = default;
  // Releases the library when it is loaded.
  ~AstroBinding() override;
  AstroBinding(const AstroBinding&) = delete;
  AstroBinding& operator=(const AstroBinding&) = delete;

  // Loads ASTRO87.so when the flags report a coprocessor, else ASTROSW.so.
  // Returns false when the file cannot be loaded; LoadError() then says why.
  // A call made before any load loads this way.
  bool Load();
  // Loads the named build ("ASTRO87.so" or "ASTROSW.so"), releasing any other.
  bool LoadFile(const std::string& fileName);
  // Releases the library (its exit routine runs); the next call loads the
  // same file again.
  void Release();
  bool IsLoaded() const { return handle_ != 0; }
  const std::string& LoadedFile() const { return loadedFile_; }
  const std::string& LoadError() const { return error_; }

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
                    int16_t Region, int16_t& Day, int16_t& Month, int16_t& EventYear, int16_t& Hour,
                    int16_t& Minute) override;
  bool FLMOON(int32_t Lunation, int32_t Phase, bool Approximate, int32_t& DayNumber,
              double& DayFraction) override;
  bool SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day, int16_t Month,
                     int32_t Year, double Latitude, double Longitude, double ZoneHours,
                     int16_t& RiseHour, int16_t& RiseMinute, int16_t& SetHour, int16_t& SetMinute,
                     std::string& DayLengthText, bool& NoRiseOrSet, bool& SunAlwaysUp) override;
  bool DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2, int32_t Month2,
                      int32_t Year2, int32_t& Days) override;

 private:
  bool Open(const std::string& fileName);
  // The export for the call about to be made, loading the chosen build again
  // first when it was released; null when the call cannot be made.
  void* Lookup(const char* name);
  template <class Fn>
  Fn Entry(const char* name) {
    return reinterpret_cast<Fn>(Lookup(name));
  }

  uintptr_t handle_ = 0;    // 0: not loaded
  std::string loadedFile_;  // the file of the current handle
  std::string chosenFile_;  // the build chosen by the last load, loaded again on demand
  std::string error_;
};

}  // namespace orbicula

#endif
