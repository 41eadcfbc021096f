/*
 * Shows the displayed year's events in a pop-up window and offers the same rows as accessible
 * items. Paint and Refresh both end in Draw, which rebuilds the list and the flags of the next
 * events from the shared program state. AccessibleContent only reads what the last Draw left, so
 * it has no rows of its own to offer before that. The creator hears of opening and closing through
 * two optional callbacks.
 */
#include "calendar/ui/events_window.h"

#include <utility>

#include "calendar/calendar_arithmetic.h"
#include "calendar/events_drawing.h"
#include "platform/clock.h"

namespace orbicula {

std::string EventsWindowTitle(Region region, int32_t year) {
  return EventsCaption(region) + std::to_string(year);
}

EventsWindow::EventsWindow(winsys::Window* owner, ProgramState& state, AstroLibrary& library,
                           std::string caption, winsys::Point position,
                           std::function<void()> opened, std::function<void()> closed)
    : Window(PopupAttributes(kEventsWindowClass, std::move(caption), position,
                             {kEventsWindowWidth, kEventsWindowHeight}, winsys::kWhite),
             owner),
      state_(state),
      library_(library),
      opened_(std::move(opened)),
      closed_(std::move(closed)) {}

void EventsWindow::SetupWindow() {
  if (opened_) opened_();
}

void EventsWindow::Draw(winsys::Surface& surface) {
  const ViewState& view = state_.view;
  const Region region = state_.settings.Region;
  list_ = BuildEventList(view.DisplayedYear, region, JanuaryFirstWeekday(view.DisplayedYear),
                         state_.places.CurrentLocation.ZoneHours, library_);
  // The clock's date, not the program's Today: that one moves only when the
  // main window has done the day's work, and the blue entries follow the
  // calendar at once.
  const winsys::SystemTime now = winsys::Now();
  next_ = NextEvents(list_, view.DisplayedYear, now.date);
  DrawEventList(list_, surface, next_);
  SetCaption(list_.Title);
  // Has to follow the new list_ and next_, since AccessibleContent builds its rows from them.
  AccessibleContentChanged();
}

std::vector<winsys::AccessibleItem> EventsWindow::AccessibleContent() {
  winsys::AccessibleItem list;
  list.role = winsys::AccessibleRole::List;
  list.name = list_.Title;
  list.rect = winsys::Rect{0, 0, ClientSize().cx, ClientSize().cy};
  for (int i = 0; i < list_.Count; ++i) {
    const EventEntry& e = list_.Entries[static_cast<size_t>(i)];
    winsys::AccessibleItem row;
    row.role = winsys::AccessibleRole::ListItem;
    row.name = winsys::CollapseBlanks(e.Label + " " + e.DateText);
    // The blue rows: the events still to come.
    row.selected = next_[static_cast<size_t>(i)];
    if (row.selected) row.description = "Next";
    // Rows are 13 high and start at 5: row 0 spans 5 to 18, row 27 spans 356 to 369.
    row.rect = winsys::Rect{0, 13 * i + 5, list.rect.right, 13 * i + 18};
    list.children.push_back(std::move(row));
  }
  return {list};
}

void EventsWindow::Paint(winsys::Surface& surface) { Draw(surface); }

void EventsWindow::Refresh() {
  // Callers may refresh at any time; without a window the call does nothing.
  if (!Exists()) return;
  auto surface = GetSurface();
  const winsys::Size client = ClientSize();
  // Clears the former drawing first, so that old rows do not show behind the new ones.
  surface->FillRect(winsys::Rect{0, 0, client.cx, client.cy}, winsys::Brush::White());
  Draw(*surface);
}

bool EventsWindow::CanClose() {
  // The callback is only told of the closing and cannot refuse it.
  if (closed_) closed_();
  return true;
}

}  // namespace orbicula
