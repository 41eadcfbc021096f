#include "base/astro_binding.h"

#include <cstring>
#include <utility>

#include "winsys/library.h"
#include "winsys/winflags.h"

namespace orbicula::astrolib {
namespace {

struct Binding {
  winsys::LibraryHandle handle = 0;  // 0: not loaded
  std::string loadedFile;            // the file of the current handle
  std::string chosenFile;            // the build chosen by the last load, loaded again on demand
  std::string error;
};

Binding& State() {
  static Binding binding;
  return binding;
}

bool Open(const std::string& fileName) {
  Binding& b = State();
  if (b.handle != 0 && b.loadedFile == fileName) return true;
  Release();
  b.chosenFile = fileName;
  // By file name from the executable's directory only, never a search of the
  // system's library path, which could bring in another file of that name.
  const winsys::LibraryHandle handle = winsys::LoadLibrary(fileName);
  if (handle < 32) {
    b.error = "cannot load " + winsys::LibraryDirectory() + "/" + fileName + ": " +
              winsys::LastLibraryError();
    return false;
  }
  b.handle = handle;
  b.loadedFile = fileName;
  b.error.clear();
  return true;
}

// Looks an export up by name for the call about to be made, loading the
// chosen build again first when it was released.
template <class Fn>
Fn Lookup(const char* name) {
  Binding& b = State();
  if (b.handle == 0) {
    if (b.chosenFile.empty()) {
      if (!Load()) return nullptr;
    } else if (!Open(b.chosenFile)) {
      return nullptr;
    }
  }
  void* entry = winsys::GetProcAddress(b.handle, name);
  if (entry == nullptr) {
    b.error = b.loadedFile + " has no export " + name;
    return nullptr;
  }
  return reinterpret_cast<Fn>(entry);
}

void CopyText(const std::string& from, char* to) {
  const size_t n = from.size() < ASTRO_TEXT_SIZE - 1 ? from.size() : ASTRO_TEXT_SIZE - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

void SetFlagsSource(FlagsSource source) { winsys::SetWinFlagsSource(std::move(source)); }

uint32_t CpuWinFlags() { return winsys::CpuWinFlags(); }

void SetLibraryDirectory(std::string directory) {
  winsys::SetLibraryDirectory(std::move(directory));
}

std::string LibraryDirectory() { return winsys::LibraryDirectory(); }

bool Load() {
  return Open((winsys::GetWinFlags() & kWinFlagCoprocessor) != 0 ? kHardwareLibrary
                                                                  : kSoftwareLibrary);
}

bool LoadFile(const std::string& fileName) { return Open(fileName); }

void Release() {
  Binding& b = State();
  // The loader runs the library's exit routine before it unloads it.
  if (b.handle != 0) winsys::FreeLibrary(b.handle);
  b.handle = 0;
  b.loadedFile.clear();
}

bool IsLoaded() { return State().handle != 0; }
std::string LoadedFile() { return State().loadedFile; }
std::string LoadError() { return State().error; }

bool EPHEMERISTIME(int32_t Year, double& DeltaT) {
  auto fn = Lookup<EPHEMERISTIME_fn>("EPHEMERISTIME");
  if (fn == nullptr) return false;
  fn(Year, &DeltaT);
  return true;
}

bool GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) {
  auto fn = Lookup<GREGTOJUL_fn>("GREGTOJUL");
  if (fn == nullptr) return false;
  fn(Day, Month, Year, &JulianDay);
  return true;
}

bool JULTOGREG(double JulianDay, int16_t& Day, int16_t& Month, int16_t& Year,
               double& DayFraction) {
  auto fn = Lookup<JULTOGREG_fn>("JULTOGREG");
  if (fn == nullptr) return false;
  fn(JulianDay, &Day, &Month, &Year, &DayFraction);
  return true;
}

bool CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year, int16_t YearStartWeekday,
                        double ZoneHours, bool Clock24Hour, bool ApproximatePhases,
                        AstroPhaseInts& PhaseDays, AstroPhaseInts& PhaseKinds,
                        int32_t& PhaseCount, int16_t& NextPhaseDay, int16_t& NextPhaseMonth,
                        int16_t& NextPhaseYear, AstroPhaseTexts& PhaseTimes) {
  auto fn = Lookup<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  if (fn == nullptr) return false;
  fn(Region, Month, Year, YearStartWeekday, ZoneHours, Clock24Hour ? 1 : 0,
     ApproximatePhases ? 1 : 0, PhaseDays, PhaseKinds, &PhaseCount, &NextPhaseDay,
     &NextPhaseMonth, &NextPhaseYear, PhaseTimes);
  return true;
}

bool CALCMOONSFRACTION(double JulianDay, double& Fraction) {
  auto fn = Lookup<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  if (fn == nullptr) return false;
  fn(JulianDay, &Fraction);
  return true;
}

bool LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday, int16_t& Day,
                int16_t& Month, int16_t& Hour) {
  auto fn = Lookup<LOCAL_TIME_fn>("LOCAL_TIME");
  if (fn == nullptr) return false;
  fn(Year, Region, YearStartWeekday, &Day, &Month, &Hour);
  return true;
}

bool FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season, int16_t YearStartWeekday,
                  int16_t Region, int16_t& Day, int16_t& Month, int16_t& EventYear,
                  int16_t& Hour, int16_t& Minute) {
  auto fn = Lookup<FIRSTEQUINOX_fn>("FIRSTEQUINOX");
  if (fn == nullptr) return false;
  fn(ZoneHours, Year, Season, YearStartWeekday, Region, &Day, &Month, &EventYear, &Hour,
     &Minute);
  return true;
}

bool FLMOON(int32_t Lunation, int32_t Phase, bool Approximate, int32_t& DayNumber,
            double& DayFraction) {
  auto fn = Lookup<FLMOON_fn>("FLMOON");
  if (fn == nullptr) return false;
  fn(Lunation, Phase, Approximate ? 1 : 0, &DayNumber, &DayFraction);
  return true;
}

bool SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day, int16_t Month,
                   int32_t Year, double Latitude, double Longitude, double ZoneHours,
                   int16_t& RiseHour, int16_t& RiseMinute, int16_t& SetHour,
                   int16_t& SetMinute, std::string& DayLengthText, bool& NoRiseOrSet,
                   bool& SunAlwaysUp) {
  auto fn = Lookup<SUNRISESUNSET_fn>("SUNRISESUNSET");
  if (fn == nullptr) return false;
  // Outputs the library leaves alone on a path keep the caller's values.
  AstroText text;
  CopyText(DayLengthText, text);
  uint8_t noRiseOrSet = NoRiseOrSet ? 1 : 0;
  uint8_t sunAlwaysUp = SunAlwaysUp ? 1 : 0;
  fn(YearStartWeekday, Region, Day, Month, Year, Latitude, Longitude, ZoneHours, &RiseHour,
     &RiseMinute, &SetHour, &SetMinute, text, &noRiseOrSet, &sunAlwaysUp);
  text[ASTRO_TEXT_SIZE - 1] = '\0';
  DayLengthText = text;
  NoRiseOrSet = noRiseOrSet != 0;
  SunAlwaysUp = sunAlwaysUp != 0;
  return true;
}

bool DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2, int32_t Month2,
                    int32_t Year2, int32_t& Days) {
  auto fn = Lookup<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  if (fn == nullptr) return false;
  fn(Day1, Month1, Year1, Day2, Month2, Year2, &Days);
  return true;
}

}  // namespace orbicula::astrolib
