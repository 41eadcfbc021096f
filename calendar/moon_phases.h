// The principal moon phases of one month from the library, and the row
// texts of the moon-phases window.
#ifndef ORBICULA_CALENDAR_MOON_PHASES_H
#define ORBICULA_CALENDAR_MOON_PHASES_H

#include <cstdint>
#include <string>

#include "base/astro_library.h"
#include "base/moon_phase_list.h"
#include "base/region.h"

namespace orbicula {

// CALCNEXTMOONPHASES of `library` for month.year, in the local time of a
// place of `zoneHours` under the summer-time rules of `region`. False, with
// `list` untouched, when the library cannot be reached.
bool ComputeMonthPhases(int32_t month, int32_t year, Region region, double zoneHours,
                        bool clock24Hour, bool approximatePhases, MoonPhaseList& list,
                        AstroLibrary& library);

// The 24-hour clock time of a phase time text as the library writes it:
// "18:13", or "09:02 pm" on the 12-hour clock, where 12 o'clock is 12 in the
// afternoon and 0 in the morning.
struct PhaseClock {
  int32_t Hour = 0;
  int32_t Minute = 0;
};
PhaseClock PhaseTimeOf(const std::string& text, bool clock24Hour);

// "Moon Phases: 1995 (+01.0)".
std::string MoonWindowCaption(int32_t year, const std::string& zoneText);

// One row of the moon-phases window: the label with the weekday, drawn at
// LabelX (plus the 24-hour shift), and the date with the time.
struct MoonPhaseRow {
  std::string Label;     // "Full Moon:  Sat  "
  int32_t LabelX = 0;    // 57, 52, 63 or 51 by kind
  std::string DateTime;  // "15  Apr  at  12:08 pm"
};

// The row of a phase of `kind` on day.month, where `monthFirstWeekday` is the
// weekday (0 = Monday) of the 1st of that month.
MoonPhaseRow MoonPhaseRowOf(int32_t kind, int32_t day, int32_t month, int32_t monthFirstWeekday,
                            const std::string& time);

}  // namespace orbicula

#endif
