// The On This Day dialog: today's date, four events and four births of this
// day of the year, and the choice of showing it at start-up.
#ifndef ORBICULA_CALENDAR_UI_ONTHISDAY_DIALOG_H
#define ORBICULA_CALENDAR_UI_ONTHISDAY_DIALOG_H

#include "base/program_state.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kOnThisDayTemplate = "HISTORY";

namespace onthisday_id {
inline constexpr int kFirstText = 801;  // 801-804 events, 805-808 births
inline constexpr int kAtStartup = 809;  // "Display On This Day at Startup"
inline constexpr int kDate = 810;
inline constexpr int kCorner = 811;     // right-aligned, empty
}  // namespace onthisday_id

// Registers the template "HISTORY" (again: no effect).
void RegisterOnThisDayTemplate();

// Runs the dialog modally over `parent` for state.run.Today. O&k takes the
// check box into ShowOnThisDayAtStartup; when that changed, orbicula.ini is
// rewritten with its first five lines as the file has them. Escape takes
// nothing.
void ShowOnThisDay(winsys::Window* parent, ProgramState& state);

}  // namespace orbicula

#endif
