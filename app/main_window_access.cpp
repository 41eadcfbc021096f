// The main window without a mouse and without sight: its keys beside the
// function keys, and what a screen reader reads of its picture.
#include <algorithm>

#include "app/commands.h"
#include "app/main_window.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "calendar/grid_reading.h"
#include "calendar/month_grid.h"
#include "calendar/moon_phases.h"
#include "platform/clock.h"
#include "winsys/keys.h"

namespace orbicula {

using winsys::AccessibleItem;
using winsys::AccessibleRole;
using winsys::Rect;

namespace {

AccessibleItem Text(std::string text, std::string description, Rect rect) {
  AccessibleItem item;
  item.role = AccessibleRole::StaticText;
  item.name = std::move(text);
  item.description = std::move(description);
  item.rect = rect;
  return item;
}

Rect CellRect(GridCell cell) {
  const int left = 11 + 32 * (cell.Column - 1);
  const int top = 89 + 16 * (cell.Row - 1);
  return Rect{left, top, left + 32, top + 16};
}

}  // namespace

void MainWindow::NameControls() {
  if (yearBar_) yearBar_->SetAccessibleName("Year");
  if (monthBar_) monthBar_->SetAccessibleName("Month");
  if (!toolbar_) return;
  // Each button is named by the system-menu item of the same action.
  for (const CommandEntry& entry : kCommandTable)
    if (entry.toolId != 0)
      if (const winsys::Menu::Item* item = SystemMenu().Find(entry.menuId))
        toolbar_->SetToolName(entry.toolId, winsys::PlainCommandName(item->text));
}

// --- keys ------------------------------------------------------------------------

bool MainWindow::KeyDown(int key, bool shift, bool control, bool alt) {
  (void)shift;
  // A press in progress keeps the window as it is; Alt is the desktop's.
  if (alt || mouseDown_ || IsIconic()) return false;
  switch (key) {
    case winsys::vk::kPrior:
      control ? StepYear(-1) : StepMonth(-1);
      return true;
    case winsys::vk::kNext:
      control ? StepYear(1) : StepMonth(1);
      return true;
    case winsys::vk::kHome:
      if (keyDayShown_) EndKeyboardDay();
      ShowTodaysMonth();
      return true;
    case winsys::vk::kEscape:
      if (!keyDayShown_) return false;
      EndKeyboardDay();
      return true;
    case winsys::vk::kLeft: MoveKeyboardDay(-1); return true;
    case winsys::vk::kRight: MoveKeyboardDay(1); return true;
    case winsys::vk::kUp: MoveKeyboardDay(-7); return true;
    case winsys::vk::kDown: MoveKeyboardDay(7); return true;
    case winsys::vk::kReturn:
      // As the double-click on the window does.
      ArrangeWindows();
      return true;
    default: return false;
  }
}

void MainWindow::StepMonth(int delta) {
  // As a click on the month bar's arrow: the bar moves, then the handler
  // turns the year at either end.
  monthBar_->SetPosition(monthBar_->Position() + delta);
  Scroll(kMonthBarId, delta > 0 ? winsys::ScrollCode::LineDown : winsys::ScrollCode::LineUp, monthBar_->Position());
}

void MainWindow::StepYear(int delta) {
  yearBar_->SetPosition(yearBar_->Position() + delta);
  Scroll(kYearBarId, delta > 0 ? winsys::ScrollCode::LineDown : winsys::ScrollCode::LineUp, yearBar_->Position());
}

void MainWindow::ShowKeyboardDay(int32_t day) {
  const ViewState& view = state_.view;
  const MonthLayout layout = LayOutMonth(view.DisplayedMonth, view.DisplayedYear);
  auto surface = GetSurface();
  // The last keyboard day's frame goes as a released press's does, and the
  // grid is drawn again over it (today's box included).
  if (keyDayShown_) {
    DrawPressedFrame(*surface, winsys::Pen::White());
    DrawGrid(*surface);
  }
  keyDayShown_ = true;
  pressedCell_ = CellOfDay(day, layout);
  pressed_ =
      PressedDay::OnDay(CivilDate{Year{view.DisplayedYear}, Month{view.DisplayedMonth}, Day{day}});
  DrawKeyboardDay(*surface);
}

void MainWindow::DrawKeyboardDay(winsys::Surface& surface) {
  DrawPressedFrame(surface, winsys::Pen::Black());
  DrawPressedDayPanel(surface);
  AccessibleContentChanged();
}

void MainWindow::MoveKeyboardDay(int32_t days) {
  const ViewState& view = state_.view;
  const TodayDate& today = state_.run.Today;
  if (!keyDayShown_) {
    // The first arrow shows today in today's month, else the 1st.
    const bool todaysMonth =
        view.DisplayedMonth == today.Date.Month() && view.DisplayedYear == today.Date.Year();
    ShowKeyboardDay(todaysMonth ? today.Date.Day() : 1);
    return;
  }
  int32_t day = pressed_.Date().Day(), month = pressed_.Date().Month(),
          year = pressed_.Date().Year();
  if (!StepDays(day, month, year, days)) return;
  if (month != view.DisplayedMonth || year != view.DisplayedYear) {
    // Into the neighbouring month: the month changes as with Page Up or
    // Page Down, and the keyboard day lands on its day there.
    pressed_ = PressedDay::OnDay(CivilDate{Year{year}, Month{month}, Day{day}});
    StepMonth(days > 0 ? 1 : -1);
    return;
  }
  ShowKeyboardDay(day);
}

void MainWindow::EndKeyboardDay() {
  if (!keyDayShown_) return;
  keyDayShown_ = false;
  auto surface = GetSurface();
  DrawPressedFrame(*surface, winsys::Pen::White());
  DrawGrid(*surface);
  DrawTodayPanel(*surface, TodayBands::All);
}

// --- what a screen reader reads ------------------------------------------------------

std::vector<AccessibleItem> MainWindow::AccessibleContent() {
  std::vector<AccessibleItem> items;
  if (IsIconic()) return items;
  const Settings& settings = state_.settings;
  const Location& place = state_.places.CurrentLocation;
  const ViewState& view = state_.view;
  const TodayDate& today = state_.run.Today;
  const winsys::SystemTime now = winsys::Now();
  const bool pressedDay = (keyDayShown_ || mouseDown_) && pressed_.IsDay();
  const bool phaseBand = mouseDown_ && pressed_.Where() == PressedDay::Place::DateBand;

  // The three bands read what they show: today, or the pressed day.
  std::string dateLine = TodayDateLine(today, now.hour, now.minute, settings);
  std::string sunLine = TodaySunLine(todaySun_, place, settings);
  std::string eventsLine = TodayEventsText(today, dayEventText_, settings);
  if (pressedDay) {
    PressedDayInfo info;
    const CivilDate& day = pressed_.Date();
    ComputePressedDayInfo(day.Day(), day.Month(), day.Year(), today, settings, place, info,
                          Clocked());
    dateLine = PressedDayDateLine(day.Day(), day.Month(), day.Year(), info.DayDifference, settings);
    sunLine = PressedDaySunLine(info.Sun, settings);
    eventsLine =
        PressedDayEventsText(day.Day(), day.Month(), day.Year(), info.DayEventText, settings);
  }
  MoonPhaseList todaysPhases;
  ComputeMonthPhases(today.Date.Month(), today.Date.Year(), settings.Region, place.ZoneHours,
                     settings.Clock24Hour, settings.ApproximatePhases, todaysPhases, Clocked());
  const std::string nextPhase = NextPhaseText(todaysPhases, today, now.hour, now.minute, settings);

  items.push_back(Text(winsys::CollapseBlanks(dateLine), pressedDay ? "Chosen day" : "Today", Rect{0, 30, 285, 50}));

  // The grid: seven weekday columns, six rows of days, the week numbers as
  // the rows' headers.
  AccessibleItem grid;
  grid.role = AccessibleRole::Table;
  std::string monthName;
  MonthName(view.DisplayedMonth, monthName);
  grid.name = monthName + " " + std::to_string(view.DisplayedYear);
  grid.description = "Month";
  grid.columns = 7;
  grid.rect = Rect{0, 49, 269, 187};
  for (int c = 0; c < 7; ++c) {
    AccessibleItem header;
    header.role = AccessibleRole::ColumnHeader;
    header.name = WeekdayFullName(c);
    header.column = c;
    header.rect = Rect{11 + 32 * c, 70, 43 + 32 * c, 89};
    grid.children.push_back(std::move(header));
  }
  const MonthLayout layout = LayOutMonth(view.DisplayedMonth, view.DisplayedYear);
  if (settings.ShowWeekNumbers) {
    for (int r = 0; r < 6; ++r) {
      AccessibleItem header;
      header.role = AccessibleRole::RowHeader;
      header.name = SpokenWeekNumber(layout.WeekNumbers[static_cast<size_t>(r)]);
      header.row = r;
      header.rect = Rect{235, 89 + 16 * r, 269, 105 + 16 * r};
      grid.children.push_back(std::move(header));
    }
  }
  // Each of the three months on the grid with its phases.
  MoonPhaseList phases[3];
  for (int k = 0; k < 3; ++k) {
    int32_t month = view.DisplayedMonth + k - 1, year = view.DisplayedYear;
    if (month < 1) month = 12, --year;
    if (month > 12) month = 1, ++year;
    if (year >= kFirstYear && year <= kLastYear)
      ComputeMonthPhases(month, year, settings.Region, place.ZoneHours, settings.Clock24Hour,
                         settings.ApproximatePhases, phases[k], Clocked());
  }
  for (int32_t row = 1; row <= 6; ++row) {
    for (int32_t column = 1; column <= 7; ++column) {
      const GridCell cell{column, row};
      // Every cell of the six rows shows a day.
      const CivilDate day = PressedDayOfCell(cell, view.DisplayedMonth, view.DisplayedYear).Date();
      const int which =
          day.Month() == view.DisplayedMonth
              ? 1
              : (day.Year() * 12 + day.Month() < view.DisplayedYear * 12 + view.DisplayedMonth ? 0
                                                                                               : 2);
      const bool isToday = day == today.Date;
      std::string event;
      if (day.Year() >= kFirstYear && day.Year() <= kLastYear)
        event = PressedDayEventsText(day.Day(), day.Month(), day.Year(),
                                     ComputeDayEvent(day.Day(), day.Month(), day.Year(), settings,
                                                     place.ZoneHours, Clocked()),
                                     settings);
      AccessibleItem item;
      item.role = AccessibleRole::Cell;
      item.name = SpokenGridDay(day.Day(), day.Month(), day.Year(), isToday, event,
                                SpokenPhaseOn(phases[which], day.Day()));
      if (which != 1) item.description = "Another month";
      item.row = row - 1;
      item.column = column - 1;
      item.rect = CellRect(cell);
      const bool chosen = pressedDay && pressedCell_ == cell;
      item.selected = chosen;
      item.focused = chosen && keyDayShown_;
      grid.children.push_back(std::move(item));
    }
  }
  items.push_back(std::move(grid));

  items.push_back(Text(winsys::CollapseBlanks(sunLine), "Sunrise and sunset", Rect{0, 186, 285, 206}));
  items.push_back(Text(winsys::CollapseBlanks(eventsLine), "Events", Rect{0, 221, 285, 240}));
  AccessibleItem next = Text(winsys::CollapseBlanks(nextPhase), "Next moon phase", Rect{0, 221, 285, 240});
  // Drawn only while the date band is held; read at any time.
  next.selected = phaseBand;
  items.push_back(std::move(next));
  return items;
}

}  // namespace orbicula
