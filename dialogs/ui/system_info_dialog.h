// The System Info dialog: a snapshot of this machine and its system in nine
// groups, with one Ok button.
#ifndef ORBICULA_DIALOGS_UI_SYSTEM_INFO_DIALOG_H
#define ORBICULA_DIALOGS_UI_SYSTEM_INFO_DIALOG_H

#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kSystemInfoTemplate = "SYSTEM_INFO";

// Registers the template "SYSTEM_INFO" (again: no effect).
void RegisterSystemInfoTemplate();

// The command: the figures collected now (winsys::GetSystemFigures), then
// the dialog modally over `parent`.
void RunSystemInfoCommand(winsys::Window* parent);

}  // namespace orbicula

#endif
