// The Preferences dialog: clock, date and minimized-window display, what the
// calendar and side windows show, and the region.
#ifndef ORBICULA_DIALOGS_UI_PREFERENCES_DIALOG_H
#define ORBICULA_DIALOGS_UI_PREFERENCES_DIALOG_H

#include "base/program_state.h"
#include "dialogs/preferences.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kPreferencesTemplate = "PREFERENCES";

// Registers the template "PREFERENCES" (again: no effect).
void RegisterPreferencesTemplate();

// The command: the dialog modally over `parent`, filled from the settings.
// Cancel (the default button, so also Enter) and Escape change nothing; Ok
// takes the five groups into the settings and runs the steps after Ok.
// True after Ok.
bool RunPreferencesCommand(winsys::Window* parent, ProgramState& state, PreferencesEffects& effects);

}  // namespace orbicula

#endif
