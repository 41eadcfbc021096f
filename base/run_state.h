// What the running program shares between its windows and dialogs beyond
// the settings: today's date as the clock last showed it, which side windows
// are open and the start-up steps still due. None of it is stored; it starts
// afresh with each run.
#ifndef ORBICULA_BASE_RUN_STATE_H
#define ORBICULA_BASE_RUN_STATE_H

#include <cstdint>

#include "base/weekday.h"
#include "platform/civil_date.h"
#include "platform/clock.h"

namespace orbicula {

// The date the clock last showed, and the weekday the clock gave with it:
// the date band writes the clock's weekday, so it is kept beside the date
// rather than worked out again. DayOfWeek counts 0 = Monday .. 6 = Sunday
// like every weekday inside the program.
struct TodayDate {
  CivilDate Date;
  int32_t DayOfWeek = 0;
};

// Today as a clock reading gives it; the clock counts weekdays from Sunday.
inline TodayDate TodayOf(const winsys::SystemTime& now) {
  return TodayDate{now.date, WeekdayFromSundayBased(now.dayOfWeek)};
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
