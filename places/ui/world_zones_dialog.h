// The World Time Zones dialog: the reference table of places/world_zones.h.
#ifndef ORBICULA_PLACES_UI_WORLD_ZONES_DIALOG_H
#define ORBICULA_PLACES_UI_WORLD_ZONES_DIALOG_H

#include "platform/dialog_template.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kWorldZonesTemplate = "WORLD_ZONES";

// The template: the table's cells, the Ok button and the line beneath.
winsys::DialogTemplate WorldZonesTemplate();
// Registers it (again: no effect).
void RegisterWorldZonesTemplate();

// The dialog modally over `parent`; Ok, Enter and Escape end it. Changes
// nothing.
void RunWorldZonesCommand(winsys::Window* parent);

}  // namespace orbicula

#endif
