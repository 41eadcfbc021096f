// The events list drawn in the events window.
#ifndef ORBICULA_CALENDAR_EVENTS_DRAWING_H
#define ORBICULA_CALENDAR_EVENTS_DRAWING_H

#include <array>

#include "calendar/events_list.h"
#include "platform/surface.h"

namespace orbicula {

// The font of the events window: the panel font, "Helv", 12 pixels, normal
// weight, pitch-and-family 50, proof quality.
winsys::FontRequest EventsWindowFont();

// Draws the entries on the window's white client area: entry i (from 1) with
// the top of its text at y = 13 (i - 1) + 5, Label at its LabelX and DateText
// at DateX. The next events are blue, the rest black. The caller sets the
// caption to list.Title.
void DrawEventList(const EventList& list, winsys::Surface& surface,
                   const std::array<bool, kEventListSize>& nextEvents);

}  // namespace orbicula

#endif
