// The reports command: the "REPORTS" dialog, then the four reports written
// into the current directory under the status window, or printed as the
// four pages of one job.
#ifndef ORBICULA_REPORTS_UI_REPORTS_DIALOG_H
#define ORBICULA_REPORTS_UI_REPORTS_DIALOG_H

#include <functional>

#include "base/astro_library.h"
#include "base/program_state.h"
#include "reports/report_run.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kReportsTemplate = "REPORTS";

// Registers the template "REPORTS" (again: no effect).
void RegisterReportsTemplate();

// Where the free-space check asks; tests replace it. Empty: the file system.
void SetReportsFreeSpaceSource(FreeSpaceSource source);

// The command. `statusWindow` gives the status window, creating it on the
// first call; null when it cannot be created. A reports command given
// while one runs (through the messages the run handles) does nothing.
void RunReportsCommand(winsys::Window* parent, ProgramState& state, AstroLibrary& library,
                       const std::function<ReportRunStatus*()>& statusWindow);

// True while a reports command runs.
bool ReportsCommandRunning();

}  // namespace orbicula

#endif
