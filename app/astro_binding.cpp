/*
 * Loads one of two builds of the astronomy library at run time and calls its exports through typed
 * wrappers. All state sits in one static Binding, which the wrappers reach through Lookup: it
 * opens the library when none is loaded, finds the export by name and hands back a function
 * pointer for that one call. Load picks the build from the processor flags, LoadFile takes a file
 * by name, and after Release the next wrapper call opens the chosen build again. A wrapper returns
 * false when the library or the export cannot be had. Nothing locks the shared state, so it relies
 * on calls coming from one thread at a time.
 */
#include "astro_binding.h"

#include <dlfcn.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <unistd.h>

#include <cstring>
#include <utility>

namespace orbicula::astrolib {
namespace {

// handle and loadedFile are set and cleared together. chosenFile outlives them: Release leaves it
// alone, so Lookup knows what to open again.
struct Binding {
  void* handle = nullptr;
  std::string loadedFile;   // the file of the current handle
  std::string chosenFile;   // the build chosen by the last load, loaded again on demand
  // Text of the last failure. Only a fresh, successful dlopen clears it, so it can still be set
  // while a library is loaded, for instance after a missing export.
  std::string error;
  std::string directory;
  FlagsSource flags;
};

// A function-local static is built on first use, so the state also exists for callers that run
// during static initialisation.
Binding& State() {
  static Binding binding;
  return binding;
}

std::string ExecutableDirectory() {
  char path[4096];
  // readlink writes no terminating zero, so one byte of the buffer is kept back for it.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return ".";
  // For a program in the root, such as "/prog", cutting at the slash would leave an empty string.
  if (slash == path) return "/";
  *slash = '\0';
  return path;
}

bool Open(const std::string& fileName) {
  Binding& b = State();
  if (b.handle != nullptr && b.loadedFile == fileName) return true;
  // The old build goes before the new one is tried, so a failed dlopen leaves nothing loaded.
  Release();
  // Stored before the attempt, so after a failure the next lookup tries this same file. Lookup
  // passes chosenFile itself as fileName; Release must therefore not clear it, or the name would
  // be empty here.
  b.chosenFile = fileName;
  // By file name from one directory only: never a search of the system's
  // library path, which could bring in another file of the same name.
  const std::string path = LibraryDirectory() + "/" + fileName;
  // Drops an older message, so the text read below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved function fail here instead of in the middle of a later call.
  // RTLD_LOCAL keeps the library's symbols from serving libraries loaded afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    b.error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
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
  if (b.handle == nullptr) {
    // With no build chosen yet, Load picks one by the flags. Otherwise the earlier choice stands
    // and the flags are not asked again.
    if (b.chosenFile.empty()) {
      if (!Load()) return nullptr;
    } else if (!Open(b.chosenFile)) {
      return nullptr;
    }
  }
  // Looked up on every call and never stored, because a pointer from dlsym is dead after dlclose.
  void* entry = dlsym(b.handle, name);
  if (entry == nullptr) {
    b.error = std::string(b.loadedFile) + " has no export " + name;
    return nullptr;
  }
  // The cast checks nothing: Fn must match the export's real signature.
  return reinterpret_cast<Fn>(entry);
}

void CopyText(const std::string& from, char* to) {
  // Longer text is cut to ASTRO_TEXT_SIZE - 1 bytes, which leaves room for the zero; empty text
  // gives just the zero.
  const size_t n = from.size() < ASTRO_TEXT_SIZE - 1 ? from.size() : ASTRO_TEXT_SIZE - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

// Asked only inside Load, so a new source does not change a build that is already chosen.
void SetFlagsSource(FlagsSource source) { State().flags = std::move(source); }

uint32_t CpuWinFlags() {
#if defined(__x86_64__) || defined(__i386__)
  // CPUID leaf 1, EDX bit 0: a floating-point unit is on the chip.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Zero means the processor does not offer leaf 1; without the flag, Load takes the software
  // build.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return 0;
  return (edx & 1u) != 0 ? kWinFlagCoprocessor : 0u;
#else
  return kWinFlagCoprocessor;
#endif
}

// Used at the next dlopen. Asking for the file that is already loaded returns early in Open, so a
// new directory takes effect only after Release or a change of file.
void SetLibraryDirectory(std::string directory) { State().directory = std::move(directory); }

std::string LibraryDirectory() {
  const Binding& b = State();
  return b.directory.empty() ? ExecutableDirectory() : b.directory;
}

bool Load() {
  const Binding& b = State();
  const uint32_t flags = b.flags ? b.flags() : CpuWinFlags();
  return Open((flags & kWinFlagCoprocessor) != 0 ? kHardwareLibrary : kSoftwareLibrary);
}

bool LoadFile(const std::string& fileName) { return Open(fileName); }

// May be called repeatedly: with no handle there is nothing to close.
void Release() {
  Binding& b = State();
  if (b.handle != nullptr) dlclose(b.handle);
  b.handle = nullptr;
  b.loadedFile.clear();
}

bool IsLoaded() { return State().handle != nullptr; }
std::string LoadedFile() { return State().loadedFile; }
std::string LoadError() { return State().error; }

// On false the library was not called and DeltaT keeps its value; the other wrappers treat their
// outputs the same way.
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
  // The flags travel as bytes, and any nonzero byte coming back counts as true.
  uint8_t noRiseOrSet = NoRiseOrSet ? 1 : 0;
  uint8_t sunAlwaysUp = SunAlwaysUp ? 1 : 0;
  fn(YearStartWeekday, Region, Day, Month, Year, Latitude, Longitude, ZoneHours, &RiseHour,
     &RiseMinute, &SetHour, &SetMinute, text, &noRiseOrSet, &sunAlwaysUp);
  // Ends the text inside the buffer whatever the library wrote, so the conversion below cannot run
  // past it.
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
