// The events window, class "NewEvWindow": a pop-up beside the main window
// that lists the displayed year's 28 events of the chosen region, the next
// events in blue. The list is built anew on every draw, so a change of year,
// region, place or day shows at the next Refresh or paint.
#ifndef ORBICULA_CALENDAR_UI_EVENTS_WINDOW_H
#define ORBICULA_CALENDAR_UI_EVENTS_WINDOW_H

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/astro_library.h"
#include "base/program_state.h"
#include "calendar/events_list.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kEventsWindowClass = "NewEvWindow";
inline constexpr int kEventsWindowWidth = 260;
inline constexpr int kEventsWindowHeight = 395;

// The caption the window opens with: the region's label and the year,
// "Events (England): 1995".
std::string EventsWindowTitle(Region region, int32_t year);

class EventsWindow : public winsys::Window {
 public:
  // A pop-up of `owner` at `position` (outer coordinates), reading the
  // displayed year, the region, the place and the library through `state`
  // and `library`, which outlive it. `opened` runs at the end of its
  // set-up, `closed` when the user closes it, after the window agreed.
  EventsWindow(winsys::Window* owner, ProgramState& state, AstroLibrary& library,
               std::string caption, winsys::Point position, std::function<void()> opened,
               std::function<void()> closed);

  // Builds the list again and draws it now.
  void Refresh();
  // The list of the last draw.
  const EventList& List() const { return list_; }

  void SetupWindow() override;
  void Paint(winsys::Surface& surface) override;
  bool CanClose() override;
  // The list of the last draw, one item per row; the next events selected.
  std::vector<winsys::AccessibleItem> AccessibleContent() override;

 private:
  void Draw(winsys::Surface& surface);

  ProgramState& state_;
  AstroLibrary& library_;
  std::function<void()> opened_;
  std::function<void()> closed_;
  EventList list_;
  std::array<bool, kEventListSize> next_{};
};

}  // namespace orbicula

#endif
