// Everything the running program knows, in one record with one owner (the
// program's start-up creates it and the main window holds it); windows,
// dialogs and drawing code receive it, or the part of it they need, by
// reference.
#ifndef ORBICULA_BASE_PROGRAM_STATE_H
#define ORBICULA_BASE_PROGRAM_STATE_H

#include <cstdint>
#include <string>

#include "astro/calendar_rules.h"
#include "base/moon_phase_list.h"
#include "base/place_state.h"
#include "base/run_state.h"
#include "base/settings.h"

namespace orbicula {

// The month the main window shows and what is derived from it.
struct ViewState {
  int32_t DisplayedYear = 0;
  int32_t DisplayedMonth = 0;
  int32_t YearStartWeekday = 0;            // 0 = Monday, of 1 January of DisplayedYear
  int32_t DisplayedMonthFirstWeekday = 0;  // of the 1st of DisplayedMonth
  // The region's summer-time change days for DisplayedYear; the World region
  // has none and keeps whatever was there.
  SummerTimeDays SummerTime;
  // The displayed month's phases, when the grid computed them.
  MoonPhaseList MonthPhases;
  bool MonthPhasesReady = false;
};

struct ProgramState {
  Settings settings;
  PlaceState places;
  ViewState view;
  RunState run;
  // Where orbicula.ini and ORBICULA.ZON are: "" is the current directory.
  std::string directory;
};

}  // namespace orbicula

#endif
