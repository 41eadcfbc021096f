// The zone module's entry points (orbicula-zones.so, next to the programs):
// Abseil's reading of the compiled zone files, which the clock loads the
// first time a zone's law is asked for, so that a start on the almanac's
// rules maps none of Abseil's libraries. Plain C types cross the boundary.
#ifndef ORBICULA_CLOCK_ZONES_MODULE_H
#define ORBICULA_CLOCK_ZONES_MODULE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace orbicula::clock::zones_module {

inline constexpr const char* kLibrary = "orbicula-zones.so";

// One change of the clock: the clock's reading when it comes and the offsets
// east of UTC, in seconds, before and after it.
struct Change {
  int32_t Year, Month, Day, Hour, Minute;
  int32_t OffsetBefore, OffsetAfter;
};

// A zone of that name, or null when the database does not hold it; freed
// with FreeFn.
using LoadFn = void* (*)(const char* name);
using FreeFn = void (*)(void* zone);
// The offset in force at an instant, and whether it is a summer time.
using OffsetAtFn = int32_t (*)(const void* zone, int64_t unixSeconds, bool* summer);
// The offset in force at a clock time of the zone, in seconds; the earlier
// one when the clock reading is repeated or skipped.
using OffsetAtClockFn = int32_t (*)(const void* zone, int32_t year, int32_t month, int32_t day,
                                    int32_t hour, int32_t minute);
// The changes whose clock time before them falls in `year`: all of them are
// counted, the first `capacity` written to `out`.
using ChangesInFn = size_t (*)(const void* zone, int32_t year, Change* out, size_t capacity);

inline constexpr const char* kLoad = "orbicula_zones_load";
inline constexpr const char* kFree = "orbicula_zones_free";
inline constexpr const char* kOffsetAt = "orbicula_zones_offset_at";
inline constexpr const char* kOffsetAtClock = "orbicula_zones_offset_at_clock";
inline constexpr const char* kChangesIn = "orbicula_zones_changes_in";

// Where the zones that are loaded from now on come from: the module's path,
// or empty for the one next to the program. Tests name a missing one to see
// the program without it; laws loaded before keep the module they came from.
void UseLibrary(std::string path);

}  // namespace orbicula::clock::zones_module

#endif
