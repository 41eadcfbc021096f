/*
 * Paints a list in its stored order, taking the x positions from each entry and the colour from
 * the flag at the same index.
 */
#include "calendar/events_drawing.h"

#include "calendar/month_grid.h"

namespace orbicula {

winsys::FontRequest EventsWindowFont() { return PanelFont(); }

void DrawEventList(const EventList& list, winsys::Surface& surface,
                   const std::array<bool, kEventListSize>& nextEvents) {
  winsys::SurfaceStateSaver saver(surface);
  saver.SelectFont(EventsWindowFont());
  // The loop sets the text colour on every row, so it is kept here before the first change.
  saver.Keep(winsys::SurfaceAttribute::TextColor);
  for (int i = 0; i < list.Count; ++i) {
    const EventEntry& e = list.Entries[i];
    surface.SetTextColor(nextEvents[i] ? winsys::Rgb(0, 0, 255) : winsys::kBlack);
    const int y = 13 * i + 5;
    surface.TextOut(e.LabelX, y, e.Label);
    surface.TextOut(e.DateX, y, e.DateText);
  }
}

}  // namespace orbicula
