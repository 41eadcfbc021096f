// The Position on Earth dialog: the current place chosen from the sorted
// city list or the recent places, and the user's own place added, edited or
// deleted.
#ifndef ORBICULA_PLACES_UI_POSITION_DIALOG_H
#define ORBICULA_PLACES_UI_POSITION_DIALOG_H

#include "base/program_state.h"
#include "places/position_core.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kPositionTemplate = "EARTH_POSITION";
inline constexpr const char* kZoneFileWriteCaption = "Disk error";

// Registers the template "EARTH_POSITION" (again: no effect).
void RegisterPositionTemplate();

// The command: the dialog modally over `parent`. Choosing a place changes
// the current place at once; Cancel (Escape, the close box) puts back the
// place and region in effect when it opened and repaints the main window.
// After Add the user-country dialog chooses the new place's region and the
// zone file is written; when it cannot be written a "Disk error" box says so
// and everything is put back as for Cancel. After Ok, Add and Delete come
// the steps after Ok. True when those ran.
bool RunPositionDialog(winsys::Window* parent, ProgramState& state, PositionEffects& effects);

}  // namespace orbicula

#endif
