// What the running program shares between its windows and dialogs beyond
// the settings: today's date as the clock last showed it, which side windows
// are open and the start-up steps still due. None of it is stored; it starts
// afresh with each run.
#ifndef ORBICULA_BASE_RUN_STATE_H
#define ORBICULA_BASE_RUN_STATE_H

#include <cstdint>

namespace orbicula {

// The date the clock last showed. DayOfWeek counts 0 = Monday .. 6 = Sunday
// like every weekday inside the program; whoever reads the clock converts
// (base/weekday.h).
struct TodayDate {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t DayOfWeek = 0;
};

// The same day, whatever either weekday says.
inline bool SameDate(const TodayDate& a, const TodayDate& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

struct RunState {
  TodayDate Today;
  bool FirstRun = false;        // orbicula.ini was made by this start
  bool OnThisDayShown = false;  // the start-up On This Day came already
  bool EventsWindowOpen = false;
  bool MoonWindowOpen = false;
  // The minimized caption is due at the next clock tick, not only at a
  // full minute.
  bool TitleRefresh = false;
  // The desktop asked for a minimized start (a start at login).
  bool StartMinimized = false;
  // The report options: not stored, they keep the last choice until exit.
  bool IndentReports = true;
  bool ReportsToDisk = true;
};

}  // namespace orbicula

#endif
