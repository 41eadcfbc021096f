/*
 * Gives typed calls into an astronomy library that is loaded at run time. Each wrapper asks Lookup
 * for its export, which loads a build first if none is loaded, then calls through the returned
 * pointer and reports whether the call could be made. Open is the one place that loads a file, and
 * Release the one that frees it. The handle, the loaded file's name, the chosen file's name and
 * the error text are the state they share.
 */
#include "base/astro_binding.h"

#include <cstring>
#include <utility>

#include "platform/library.h"
#include "platform/winflags.h"

namespace orbicula {
namespace {

// The header keeps the handle as a plain uintptr_t, so the two types must be equally wide for no
// bits to be lost between Open and Release.
static_assert(sizeof(winsys::LibraryHandle) == sizeof(uintptr_t));

// The buffer must hold ASTRO_TEXT_SIZE characters. Longer text is cut to leave room for the
// terminator; empty text writes the terminator alone.
void CopyText(const std::string& from, char* to) {
  const size_t n = from.size() < ASTRO_TEXT_SIZE - 1 ? from.size() : ASTRO_TEXT_SIZE - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

namespace astrolib {

// The flags matter only when Load() runs. A build already chosen is reopened by name without
// asking them again.
void SetFlagsSource(FlagsSource source) { winsys::SetWinFlagsSource(std::move(source)); }

uint32_t CpuWinFlags() { return winsys::CpuWinFlags(); }

void SetLibraryDirectory(std::string directory) {
  winsys::SetLibraryDirectory(std::move(directory));
}

std::string LibraryDirectory() { return winsys::LibraryDirectory(); }

}  // namespace astrolib

AstroBinding::~AstroBinding() { Release(); }

// Asking for the file already loaded keeps the handle. Any other request frees the old library
// first, so a failed load leaves nothing loaded.
bool AstroBinding::Open(const std::string& fileName) {
  if (handle_ != 0 && loadedFile_ == fileName) return true;
  Release();
  // Recorded before the attempt, so after a failure the next call tries this same file again.
  // Lookup passes chosenFile_ itself as fileName, so Release must not clear it.
  chosenFile_ = fileName;
  // By file name from the executable's directory only, never a search of the
  // system's library path, which could bring in another file of that name.
  const winsys::LibraryHandle handle = winsys::LoadLibrary(fileName);
  // Results 0 to 31 are error codes, and 32 is the first value taken as a handle. handle_ stays 0
  // on failure.
  if (handle < 32) {
    error_ = "cannot load " + winsys::LibraryDirectory() + "/" + fileName + ": " +
             winsys::LastLibraryError();
    return false;
  }
  handle_ = handle;
  loadedFile_ = fileName;
  error_.clear();
  return true;
}

// With no handle, an empty chosenFile_ means nothing was ever requested and the flags decide;
// otherwise the earlier choice is reopened. On null, error_ holds the reason.
void* AstroBinding::Lookup(const char* name) {
  if (handle_ == 0) {
    if (chosenFile_.empty()) {
      if (!Load()) return nullptr;
    } else if (!Open(chosenFile_)) {
      return nullptr;
    }
  }
  void* entry = winsys::GetProcAddress(handle_, name);
  if (entry == nullptr) error_ = loadedFile_ + " has no export " + name;
  return entry;
}

// Only bit 0x400 counts: flags of 0x413 pick ASTRO87.so, flags of 0x013 pick ASTROSW.so.
bool AstroBinding::Load() {
  return Open((winsys::GetWinFlags() & astrolib::kWinFlagCoprocessor) != 0
                  ? astrolib::kHardwareLibrary
                  : astrolib::kSoftwareLibrary);
}

bool AstroBinding::LoadFile(const std::string& fileName) { return Open(fileName); }

// Zeroing the handle makes a repeated call, or the destructor after it, free nothing twice.
// chosenFile_ survives for the next Lookup.
void AstroBinding::Release() {
  // The loader runs the library's exit routine before it unloads it.
  if (handle_ != 0) winsys::FreeLibrary(handle_);
  handle_ = 0;
  loadedFile_.clear();
}

// The wrappers below follow this pattern: the null check comes before any output is touched, and
// true means only that the export was called.
bool AstroBinding::EPHEMERISTIME(int32_t Year, double& DeltaT) {
  auto fn = Entry<EPHEMERISTIME_fn>("EPHEMERISTIME");
  if (fn == nullptr) return false;
  fn(Year, &DeltaT);
  return true;
}

bool AstroBinding::GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) {
  auto fn = Entry<GREGTOJUL_fn>("GREGTOJUL");
  if (fn == nullptr) return false;
  fn(Day, Month, Year, &JulianDay);
  return true;
}

bool AstroBinding::JULTOGREG(double JulianDay, int16_t& Day, int16_t& Month, int16_t& Year,
                             double& DayFraction) {
  auto fn = Entry<JULTOGREG_fn>("JULTOGREG");
  if (fn == nullptr) return false;
  fn(JulianDay, &Day, &Month, &Year, &DayFraction);
  return true;
}

bool AstroBinding::CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year,
                                      int16_t YearStartWeekday, double ZoneHours, bool Clock24Hour,
                                      bool ApproximatePhases, AstroPhaseInts& PhaseDays,
                                      AstroPhaseInts& PhaseKinds, int32_t& PhaseCount,
                                      int16_t& NextPhaseDay, int16_t& NextPhaseMonth,
                                      int16_t& NextPhaseYear, AstroPhaseTexts& PhaseTimes) {
  auto fn = Entry<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  if (fn == nullptr) return false;
  // The export takes its switches as integers, so each bool is passed as 1 or 0.
  fn(Region, Month, Year, YearStartWeekday, ZoneHours, Clock24Hour ? 1 : 0,
     ApproximatePhases ? 1 : 0, PhaseDays, PhaseKinds, &PhaseCount, &NextPhaseDay, &NextPhaseMonth,
     &NextPhaseYear, PhaseTimes);
  return true;
}

bool AstroBinding::CALCMOONSFRACTION(double JulianDay, double& Fraction) {
  auto fn = Entry<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  if (fn == nullptr) return false;
  fn(JulianDay, &Fraction);
  return true;
}

bool AstroBinding::LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday, int16_t& Day,
                              int16_t& Month, int16_t& Hour) {
  auto fn = Entry<LOCAL_TIME_fn>("LOCAL_TIME");
  if (fn == nullptr) return false;
  fn(Year, Region, YearStartWeekday, &Day, &Month, &Hour);
  return true;
}

bool AstroBinding::FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season,
                                int16_t YearStartWeekday, int16_t Region, int16_t& Day,
                                int16_t& Month, int16_t& EventYear, int16_t& Hour,
                                int16_t& Minute) {
  auto fn = Entry<FIRSTEQUINOX_fn>("FIRSTEQUINOX");
  if (fn == nullptr) return false;
  fn(ZoneHours, Year, Season, YearStartWeekday, Region, &Day, &Month, &EventYear, &Hour, &Minute);
  return true;
}

bool AstroBinding::FLMOON(int32_t Lunation, int32_t Phase, bool Approximate, int32_t& DayNumber,
                          double& DayFraction) {
  auto fn = Entry<FLMOON_fn>("FLMOON");
  if (fn == nullptr) return false;
  fn(Lunation, Phase, Approximate ? 1 : 0, &DayNumber, &DayFraction);
  return true;
}

bool AstroBinding::SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day,
                                 int16_t Month, int32_t Year, double Latitude, double Longitude,
                                 double ZoneHours, int16_t& RiseHour, int16_t& RiseMinute,
                                 int16_t& SetHour, int16_t& SetMinute, std::string& DayLengthText,
                                 bool& NoRiseOrSet, bool& SunAlwaysUp) {
  auto fn = Entry<SUNRISESUNSET_fn>("SUNRISESUNSET");
  if (fn == nullptr) return false;
  // Outputs the library leaves alone on a path keep the caller's values.
  AstroText text;
  // The text and both flags go through local copies, seeded from the caller because the export may
  // not write them.
  CopyText(DayLengthText, text);
  uint8_t noRiseOrSet = NoRiseOrSet ? 1 : 0;
  uint8_t sunAlwaysUp = SunAlwaysUp ? 1 : 0;
  fn(YearStartWeekday, Region, Day, Month, Year, Latitude, Longitude, ZoneHours, &RiseHour,
     &RiseMinute, &SetHour, &SetMinute, text, &noRiseOrSet, &sunAlwaysUp);
  // Guarantees an end within the buffer, since the assignment below reads up to the first
  // terminator.
  text[ASTRO_TEXT_SIZE - 1] = '\0';
  DayLengthText = text;
  // Any nonzero byte counts as true, 255 as well as 1.
  NoRiseOrSet = noRiseOrSet != 0;
  SunAlwaysUp = sunAlwaysUp != 0;
  return true;
}

bool AstroBinding::DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2,
                                  int32_t Month2, int32_t Year2, int32_t& Days) {
  auto fn = Entry<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  if (fn == nullptr) return false;
  fn(Day1, Month1, Year1, Day2, Month2, Year2, &Days);
  return true;
}

}  // namespace orbicula
