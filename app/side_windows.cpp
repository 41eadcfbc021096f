// The main window's side windows: opening them, what their closing undoes,
// keeping them in step with the displayed month and moving them with the
// main window.
#include <algorithm>

#include "app/commands.h"
#include "app/daylight_window.h"
#include "app/main_window.h"
#include "app/moon_window.h"
#include "calendar/moon_phases.h"
#include "calendar/ui/events_window.h"

namespace orbicula {

// Null unless the open flag is set and the window really exists. The flag is cleared first when
// the window closes, so callers stop using it while it is still going away.
MoonWindow* MainWindow::MoonPhasesWindow() const {
  return state_.run.MoonWindowOpen && moonWindow_ && moonWindow_->Exists() ? moonWindow_.get() : nullptr;
}

EventsWindow* MainWindow::EventsListWindow() const {
  return state_.run.EventsWindowOpen && eventsWindow_ && eventsWindow_->Exists() ? eventsWindow_.get()
                                                                               : nullptr;
}

// No open flag exists for this window; the object and its Exists() alone decide.
DaylightWindow* MainWindow::DaylightChartWindow() const {
  return daylightWindow_ && daylightWindow_->Exists() ? daylightWindow_.get() : nullptr;
}

// Left of the main window, its top level with the main window's.
static winsys::Point DaylightWindowPosition(int mainX, int mainY) {
  // The left edge stops at 0, so a main window near the left of the screen is partly covered
  // rather than the chart being placed off it.
  return {std::max(0, mainX - kDaylightWindowWidth - kDaylightWindowGap), mainY};
}

void MainWindow::OpenDaylightWindow() {
  if (DaylightChartWindow()) return;
  // Grayed while the chart is open; the closing callback enables it again, and so does the failure
  // path below, where no window was made that could close.
  SystemMenu().Gray(MenuIdOf(Action::DaylightChart));
  daylightWindow_.reset();
  daylightWindow_ = std::make_unique<DaylightWindow>(
      this, state_, [this]() -> AstroLibrary& { return Clocked(); }, DaylightWindowPosition(mainX_, mainY_),
      [this] { SystemMenu().Enable(MenuIdOf(Action::DaylightChart)); });
  if (!daylightWindow_->Create()) SystemMenu().Enable(MenuIdOf(Action::DaylightChart));
}

void MainWindow::OpenMoonWindow() {
  RunState& run = state_.run;
  if (run.MoonWindowOpen) return;
  EnableToolButton(Action::MoonPhases, false);
  winsys::Menu& menu = SystemMenu();
  menu.Gray(MenuIdOf(Action::MoonPhases));
  // Minimized, only one side window can be opened.
  if (IsIconic()) menu.Gray(MenuIdOf(Action::Events));
  // Set before Create, because the set-up runs ArrangeWindows through the opened callback and
  // MoonPhasesWindow answers null without the flag.
  run.MoonWindowOpen = true;
  // Destroys the object of an earlier opening first. The assignment alone would build the new
  // window while the old one was still alive.
  moonWindow_.reset();
  moonWindow_ = std::make_unique<MoonWindow>(
      this, state_, Clocked(), winsys::Point{mainX_, mainY_ + kMoonWindowBelowMain},
      [this] { ArrangeWindows(); }, [this] { SideWindowClosed(true); });
  // A failed creation is undone like a closing: the flag is cleared and the menu entries come
  // back.
  if (!moonWindow_->Create()) SideWindowClosed(true);
}

void MainWindow::OpenEventsWindow() {
  RunState& run = state_.run;
  if (run.EventsWindowOpen) return;
  EnableToolButton(Action::Events, false);
  winsys::Menu& menu = SystemMenu();
  menu.Gray(MenuIdOf(Action::Events));
  if (IsIconic()) menu.Gray(MenuIdOf(Action::MoonPhases));
  // The list sits 72 pixels above the main window's top unless the moon window is open or the main
  // window is minimized. With mainY_ at 200 the top is 128, or 200 when level.
  const bool level = run.MoonWindowOpen || IsIconic();
  run.EventsWindowOpen = true;
  eventsWindow_.reset();
  eventsWindow_ = std::make_unique<EventsWindow>(
      this, state_, Clocked(), EventsWindowTitle(state_.settings.Region, state_.view.DisplayedYear),
      winsys::Point{mainX_ + 291, level ? mainY_ : mainY_ - 72}, [this] { ArrangeWindows(); },
      [this] { SideWindowClosed(false); });
  if (!eventsWindow_->Create()) SideWindowClosed(false);
}

// Undoes the opening of one window. The other window's menu entry is enabled only if that window
// is not open, which also lifts the graying made while minimized: with the moon window opened from
// the minimized state, both entries are gray, and closing it enables both. The flag must change
// before ArrangeWindows, since the lookups and the list's level depend on it.
void MainWindow::SideWindowClosed(bool moon) {
  RunState& run = state_.run;
  winsys::Menu& menu = SystemMenu();
  if (moon) {
    run.MoonWindowOpen = false;
    menu.Enable(MenuIdOf(Action::MoonPhases));
    if (!run.EventsWindowOpen) menu.Enable(MenuIdOf(Action::Events));
  } else {
    run.EventsWindowOpen = false;
    menu.Enable(MenuIdOf(Action::Events));
    if (!run.MoonWindowOpen) menu.Enable(MenuIdOf(Action::MoonPhases));
  }
  ArrangeWindows();
}

void MainWindow::RedrawMoonWindow() {
  if (MoonWindow* w = MoonPhasesWindow()) w->Redraw(state_.view.DisplayedMonthFirstWeekday);
}

// Refreshes the chart even when the moon window is closed, so that step stands before the early
// return.
void MainWindow::RecomputeMoonWindow() {
  // The place, the clock choice or today changed: the chart shows them too.
  if (DaylightWindow* chart = DaylightChartWindow()) chart->Refresh();
  MoonWindow* w = MoonPhasesWindow();
  if (!w) return;
  ViewState& view = state_.view;
  const Settings& settings = state_.settings;
  // Computed here and marked ready by the result, so that the Redraw below does not compute the
  // list a second time.
  view.MonthPhasesReady =
      ComputeMonthPhases(view.DisplayedMonth, view.DisplayedYear, settings.Region,
                         state_.places.CurrentLocation.ZoneHours, settings.Clock24Hour,
                         settings.ApproximatePhases, view.MonthPhases, Clocked());
  w->Redraw(view.DisplayedMonthFirstWeekday);
}

void MainWindow::RefreshEventsWindow() {
  // Both windows show the displayed year.
  if (DaylightWindow* chart = DaylightChartWindow()) chart->Refresh();
  if (EventsWindow* w = EventsListWindow()) w->Refresh();
}

// Takes the position and the minimized state from the caller instead of reading the members. The
// offsets repeat those of the opening methods (kMoonWindowBelowMain, 291 and 72); if they differ,
// a window jumps at the first move after it opens.
void MainWindow::MoveSideWindows(int x, int y, bool minimized) {
  if (DaylightWindow* w = DaylightChartWindow()) {
    const winsys::Point at = DaylightWindowPosition(x, y);
    w->Move(at.x, at.y, kDaylightWindowWidth, kDaylightWindowHeight);
  }
  if (MoonWindow* w = MoonPhasesWindow())
    w->Move(x, y + kMoonWindowBelowMain, kMoonWindowWidth, kMoonWindowHeight);
  if (EventsWindow* w = EventsListWindow()) {
    const bool level = state_.run.MoonWindowOpen || minimized;
    w->Move(x + 291, level ? y : y - 72, kEventsWindowWidth, kEventsWindowHeight);
  }
}

}  // namespace orbicula
