/*
 * Runs the main window: today's panel, the month grid with its year and month bars, the clock tick
 * and the commands. The two bars hold the displayed month; SetViewFromBars copies them into the
 * shared ProgramState, and RecomputeSummerTime and DrawGrid then work from that copy, in this
 * order. Menu items, function keys and toolbar buttons end in Run, and two of its dialogs report
 * back through the effects classes. Timer watches for a new minute or date and redraws what
 * depends on it. Astronomical results are computed with the library that Clocked returns, set to
 * the current place's clock.
 */
#include "app/main_window.h"

#include <algorithm>
#include <filesystem>

#include "app/chime.h"
#include "app/commands.h"
#include "app/day_notifier.h"
#include "app/daylight_window.h"
#include "app/minimized_title.h"
#include "app/moon_window.h"
#include "app/status_window.h"
#include "app/welcome_about.h"
#include "base/astro_binding.h"
#include "base/settings.h"
#include "base/weekday.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/month_grid.h"
#include "calendar/moon_icon.h"
#include "calendar/moon_phases.h"
#include "calendar/ui/events_window.h"
#include "calendar/ui/onthisday_dialog.h"
#include "dialogs/ui/preferences_dialog.h"
#include "dialogs/ui/system_info_dialog.h"
#include "places/city_table.h"
#include "places/location.h"
#include "places/place_clock.h"
#include "places/ui/position_dialog.h"
#include "places/ui/world_zones_dialog.h"
#include "places/zone_file.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/resources.h"
#include "platform/winflags.h"
#include "winsys/application.h"
#include "winsys/ctl3d.h"
#include "winsys/help.h"
#include "winsys/image.h"
#include "winsys/message_box.h"
#include "winsys/notifications.h"
#include "winsys/session.h"

namespace orbicula {
namespace {

using winsys::ScrollCode;

constexpr const char* kClassIconName = "icon_1";

// An icon that is not found becomes an empty bitmap, the same value that elsewhere clears the
// class icon.
winsys::Bitmap ClassIcon() {
  const winsys::Bitmap* icon = winsys::LoadIcon(kClassIconName);
  return icon ? *icon : winsys::Bitmap{};
}

// Scroll changes the view only for these codes. ThumbTrack is among them, so the grid follows the
// thumb while it is being dragged.
bool IsStep(ScrollCode code) {
  return code == ScrollCode::LineUp || code == ScrollCode::LineDown || code == ScrollCode::PageUp ||
         code == ScrollCode::PageDown || code == ScrollCode::ThumbTrack;
}

winsys::AcceleratorTable FunctionKeys() {
  winsys::AcceleratorTable table{"accelerators_1", {}};
  // Entries come out in key order whatever the order of the table. Rows without a key hold 0,
  // which n never reaches, and F10 and F12 match no row. The entries carry menu ids, not toolbar
  // ids, because the same number can mean different actions in the two.
  for (int n = 1; n <= 12; ++n)
    for (const CommandEntry& e : kCommandTable)
      if (e.functionKey == n) table.entries.push_back({winsys::vk::F(n), e.menuId});
  return table;
}

// A file of the program's own (help, sound): the current directory first,
// then next to the program; the bare name when neither has it.
std::string ProgramFile(const std::string& directory, const std::string& name) {
  // With an error code passed in, is_regular_file does not throw; a path that cannot be examined
  // counts as not there.
  std::error_code ec;
  const std::string here = PathInDirectory(directory, name);
  if (std::filesystem::is_regular_file(here, ec)) return here;
  const std::string beside = winsys::ExecutableDirectory() + "/" + name;
  if (std::filesystem::is_regular_file(beside, ec)) return beside;
  return here;
}

}  // namespace

// What the steps after Ok in Preferences do to the main window and its side
// windows.
class MainWindowPreferences : public PreferencesEffects {
 public:
  explicit MainWindowPreferences(MainWindow& window) : w_(window) {}
  void RecomputeTodaySun() override { w_.ComputeTodaySun(w_.state_.run.Today); }
  // The window's state and the menu's check mark are set together, as ToggleAlwaysOnTop does, so
  // that the two agree.
  void ShowAlwaysOnTop(bool onTop) override {
    w_.SetTopMost(onTop);
    w_.optionsMenu_->Check(MenuIdOf(Action::AlwaysOnTop), onTop);
  }
  void ShowMoonInIcon(bool moon) override {
    if (!moon) {
      w_.SetClassIcon(ClassIcon());
      return;
    }
    // The empty class icon leaves the minimized window to paint its own, which Paint does with
    // DrawMoonIcon. While the window is open, ShowMoonOnTaskBar supplies the moon at the next
    // paint.
    w_.SetClassIcon(winsys::Bitmap{});
    w_.ComputeDayEventText(w_.state_.run.Today);
  }
  void RepaintMainWindow() override { w_.Invalidate(); }
  void RepaintEventsWindow() override {
    if (EventsWindow* events = w_.EventsListWindow()) events->Invalidate();
    // The chart follows the region's clock and the 12- or 24-hour choice.
    if (DaylightWindow* chart = w_.DaylightChartWindow()) chart->Invalidate();
  }
  // The phase list is computed again with the new clock and phase choices,
  // and the moon-phases window, when open, shows it.
  void RefreshMoonWindow() override { w_.RecomputeMoonWindow(); }

 private:
  MainWindow& w_;
};

// What the steps after Ok in Position on Earth do to the main window and
// its side windows.
class MainWindowPlace : public PositionEffects {
 public:
  explicit MainWindowPlace(MainWindow& window) : w_(window) {}
  void RecomputeDayEvent() override { w_.ComputeDayEventText(w_.state_.run.Today); }
  void RefreshMoonWindow() override { w_.RecomputeMoonWindow(); }
  void RefreshEventsWindow() override { w_.RefreshEventsWindow(); }
  void RecomputeTodaySun() override { w_.ComputeTodaySun(w_.state_.run.Today); }
  void RepaintMainWindow() override {
    // An open window is painted again as a whole. Minimized, it gets a new title instead, and
    // TitleRefresh is needed for that: without it UpdateMinimizedTitle could wait for the next
    // full minute.
    if (!w_.IsIconic()) {
      w_.Invalidate();
      return;
    }
    w_.state_.run.TitleRefresh = true;
    w_.UpdateMinimizedTitle();
  }

 private:
  MainWindow& w_;
};

// Static, and given the state as an argument, because the base class needs the result before this
// window's members exist.
MainWindow::Attributes MainWindow::MakeAttributes(const ProgramState& state) {
  Attributes a;
  a.className = kMainWindowClass;
  a.caption = kMainWindowCaption;
  a.width = kMainWindowWidth;
  a.height = kMainWindowHeight;
  // 247, not the height: the window stands a little below the centre.
  a.x = (winsys::GetSystemMetric(winsys::SystemMetric::ScreenWidth) - kMainWindowWidth) / 2;
  a.y = (winsys::GetSystemMetric(winsys::SystemMetric::ScreenHeight) - 247) / 2;
  a.minimizeBox = true;
  a.systemMenu = true;
  a.doubleClicks = true;
  a.background = winsys::kWhite;
  // A start at login shows the window minimized from the first.
  a.visible = !state.run.StartMinimized;
  // With the moon in the icon the window paints its own icon.
  if (!state.settings.ShowMoonInIcon) a.icon = ClassIcon();
  return a;
}

// The clock given to clocked_ here, with zone 0, only fills the place until Clocked sets the one
// for the current place. The toolbar is created with this window as its parent, and mainX_ and
// mainY_ start from the position MakeAttributes worked out.
MainWindow::MainWindow(ProgramState& state, AstroBinding& library)
    : Window(MakeAttributes(state)),
      state_(state),
      library_(library),
      clocked_(library, clock::PlaceClock(state.settings.Region, 0)) {
  toolbar_ = std::make_unique<toolbar::OWLToolbar>(this, toolbar::kMainToolbarResource);
  screenWidth_ = winsys::GetSystemMetric(winsys::SystemMetric::ScreenWidth);
  screenHeight_ = winsys::GetSystemMetric(winsys::SystemMetric::ScreenHeight);
  mainX_ = attributes().x;
  mainY_ = attributes().y;
  // The desktop knows the program by its application name; a screen reader
  // says the name on its window.
  if (winsys::Application* app = winsys::Application::Instance()) app->SetReadableName(kMainWindowCaption);
  notifier_ = std::make_unique<DayNotifier>(state_);
}

// Clearing the flag first disarms the message posted by LoadPlace and the notification callback,
// which both check it before they touch the window. The side windows are then destroyed while the
// members of this object are still whole.
MainWindow::~MainWindow() {
  *alive_ = false;
  moonWindow_.reset();
  eventsWindow_.reset();
  daylightWindow_.reset();
  statusWindow_.reset();
}

// An action without a button has tool id 0, so this is meant for actions whose row in the command
// table names one.
void MainWindow::EnableToolButton(Action action, bool enabled) {
  if (toolbar_) toolbar_->EnableTool(ToolIdOf(action), enabled);
}

// Each button is enabled exactly while its side window is closed.
void MainWindow::EnableSideWindowButtons() {
  EnableToolButton(Action::MoonPhases, !state_.run.MoonWindowOpen);
  EnableToolButton(Action::Events, !state_.run.EventsWindowOpen);
}

// --- set-up ------------------------------------------------------------------

void MainWindow::SetupWindow() {
  // The layout was made for scroll bars of 16 pixels: the year bar reaches
  // down to the events band's border at y 221, the month bar out to the
  // client area's right edge. Narrower bars of the desktop's style are
  // widened to that, so that no white gap stands beside them; wider ones
  // keep their own size.
  constexpr int kEventsBandTop = 221;
  const int clientRight = kMainWindowWidth - winsys::kFrameWidth;
  // 221 - 205 is 16, so a desktop bar of 12 pixels is made 16 high, while one of 20 stays at 20.
  const int barHeight =
      std::max(winsys::GetSystemMetric(winsys::SystemMetric::HScrollHeight), kEventsBandTop - 205);
  const int barWidth = std::max(winsys::GetSystemMetric(winsys::SystemMetric::VScrollWidth), clientRight - 269);
  yearBar_ = AddScrollBar(kYearBarId, winsys::Rect{-1, 205, -1 + kMainWindowWidth, 205 + barHeight}, false);
  monthBar_ = AddScrollBar(kMonthBarId, winsys::Rect{269, 49, 269 + barWidth, 49 + 138}, true);

  SetTimer(kClockTimer, 1000);

  yearBar_->SetRange(kFirstYear, kLastYear);
  yearBar_->SetLineStep(1);
  yearBar_->SetPageStep(5);
  monthBar_->SetRange(1, 12);
  monthBar_->SetLineStep(1);
  monthBar_->SetPageStep(1);
  // The bars must stand at today before SetViewFromBars reads them, and RecomputeSummerTime in
  // turn needs the year and its first weekday from the view.
  yearBar_->SetPosition(state_.run.Today.Date.Year());
  monthBar_->SetPosition(state_.run.Today.Date.Month());
  SetViewFromBars();
  RecomputeSummerTime();

  if (winsys::Application* app = winsys::Application::Instance()) app->SetAccelerators(FunctionKeys(), this);
  // A click on one of the day's notifications brings the window forward.
  winsys::CurrentNotificationService().SetActivated([this, alive = std::weak_ptr<bool>(alive_)] {
    // The weak pointer yields nothing once the window's flag is gone, and the flag itself is false
    // from the start of the destructor; in both cases a late click does nothing.
    if (auto a = alive.lock(); a && *a) BringForward();
  });

  // The menu is built only once, since a second pass would append every item again. The check mark
  // needs optionsMenu_, so it follows BuildSystemMenu. The library is bound last: if that fails,
  // libraryFailed_ keeps the reason and the window is destroyed.
  if (!systemMenuBuilt_) {
    BuildSystemMenu();
    systemMenuBuilt_ = true;
    NameControls();
    optionsMenu_->Check(MenuIdOf(Action::AlwaysOnTop), state_.settings.AlwaysOnTop);
    SetTopMost(state_.settings.AlwaysOnTop);
    if (!BindLibrary()) {
      libraryFailed_ = true;
      Destroy();
    }
  }
}

// Command items take their ids from the command table, so that SystemCommand can find the action
// again. The key names after the tabs are only text; the keys themselves work through
// FunctionKeys, and a changed key has to be changed in both places.
void MainWindow::BuildSystemMenu() {
  winsys::Menu& menu = SystemMenu();
  optionsMenu_ = winsys::Menu::CreatePopup();
  winsys::Menu& options = *optionsMenu_;
  options.Append(MenuIdOf(Action::AlwaysOnTop), "Always on top");
  options.Append(MenuIdOf(Action::ArrangeWindows), "Arrange windows");
  options.AppendSeparator(menu_id::kOptionsSeparator);
  options.Append(MenuIdOf(Action::SaveReports), "&Save reports...\tF5");
  options.Append(MenuIdOf(Action::WorldTimeZones), "World time &zones...\tF6");
  options.Append(MenuIdOf(Action::Preferences), "P&references...\tF7");
  options.Append(MenuIdOf(Action::PositionOnEarth), "Position on &Earth...\tF8");
  options.Append(MenuIdOf(Action::SystemInfo), "System in&fo...\tF9");

  menu.AppendSeparator(menu_id::kSeparator1);
  menu.AppendPopup(optionsMenu_, "Options");
  menu.AppendSeparator(menu_id::kSeparator1);
  menu.Append(MenuIdOf(Action::RestartWindows), "&Restart Windows...");
  menu.AppendSeparator(menu_id::kSeparator2);
  menu.Append(MenuIdOf(Action::Help), "&Help...\tF1");
  menu.AppendSeparator(menu_id::kSeparator3);
  menu.Append(MenuIdOf(Action::MoonPhases), "&Moon phases...\tF2");
  menu.Append(MenuIdOf(Action::Events), "&Events...\tF3");
  menu.Append(MenuIdOf(Action::OnThisDay), "&On this day...\tF4");
  menu.Append(MenuIdOf(Action::DaylightChart), "&Daylight chart...\tF11");
  menu.Append(MenuIdOf(Action::WallCalendar), "&Wall calendar...");
  menu.AppendSeparator(menu_id::kSeparator4);
  menu.Append(MenuIdOf(Action::About), "&About...");
  menu.AppendSeparator(menu_id::kSeparator5);
  menu.Append(MenuIdOf(Action::ExitWindows), "E&xit Windows");
}

// The key holds the values the clock depends on: the zone-law setting, the region, the city and
// its zone hours. The clock is made again only when one of them differs or no key is kept yet. The
// result is the one shared clocked_, so a later call can change the clock behind a reference
// obtained earlier; ask again rather than keep it.
AstroLibrary& MainWindow::Clocked() {
  const Location& place = state_.places.CurrentLocation;
  const ClockKey key{state_.settings.UseZoneLaw, state_.settings.Region, place.CityId,
                     place.ZoneHours};
  if (!clockKey_ || !(*clockKey_ == key)) {
    clocked_.SetClock(PlaceClockOf(state_.settings, place));
    clockKey_ = key;
  }
  return clocked_;
}

bool MainWindow::BindLibrary() {
  if (library_.Load()) return true;
  // Loading has already failed here; the processor flag only decides which of the two file names
  // the message shows.
  const bool coprocessor = (winsys::GetWinFlags() & astrolib::kWinFlagCoprocessor) != 0;
  const std::string file = coprocessor ? astrolib::kHardwareLibrary : astrolib::kSoftwareLibrary;
  winsys::MessageBeep(winsys::mb::kIconStop);
  // The loader's reason names the file with its directory.
  winsys::MessageBox(nullptr,
                     "Orbicula cannot start: the astronomy library " + file +
                         " could not be loaded (" + winsys::LastLibraryError() + ").",
                     "Fatal Error", winsys::mb::kOk | winsys::mb::kIconStop);
  return false;
}

// --- state helpers -------------------------------------------------------------

void MainWindow::SetViewFromBars() {
  // The bars are the source and the view is a copy: code that wants another month moves the bars
  // and then calls this, because a month written straight into the view would be lost at the next
  // paint.
  ViewState& view = state_.view;
  view.DisplayedYear = yearBar_->Position();
  view.DisplayedMonth = monthBar_->Position();
  const MonthLayout layout = LayOutMonth(view.DisplayedMonth, view.DisplayedYear);
  view.YearStartWeekday = layout.YearStartWeekday;
  view.DisplayedMonthFirstWeekday = layout.FirstWeekday;
}

// Works from DisplayedYear and YearStartWeekday, so it has to follow SetViewFromBars whenever the
// year may have changed.
void MainWindow::RecomputeSummerTime() {
  ViewState& view = state_.view;
  const SummerTimeGroup group = CalendarSummerTimeGroupOf(state_.settings.Region);
  if (group == SummerTimeGroup::None) return;  // keeps the days it had
  view.SummerTime = SummerTimeDaysOf(group, view.DisplayedYear, view.YearStartWeekday);
}

void MainWindow::LoadPlace() {
  PlaceState& places = state_.places;
  const std::string zoneFile = PathInDirectory(state_.directory, kZoneFileName);
  if (LoadCurrentLocation(places, zoneFile) != LoadResult::ZoneFileMissing) return;
  // The message waits until the paint under way is done: a message box
  // runs its own loop, in which the window paints again.
  if (winsys::Application* app = winsys::Application::Instance()) {
    // The callback owns a share of the flag, so the flag can still be read when the window has
    // been destroyed before the message's turn comes.
    app->Post([this, alive = alive_] {
      if (!*alive) return;
      winsys::MessageBeep(winsys::mb::kIconStop);
      winsys::MessageBox(this, "File: ORBICULA.ZON missing! Please re-install Orbicula", "Fatal Error",
                         winsys::mb::kOk | winsys::mb::kIconStop);
    });
  }
  // The run goes on at London. The settings keep the user's place, so the
  // file is not rewritten to another place until the user picks one.
  PlaceState london;
  london.CurrentLocation.CityId = kLondonCityId;
  LoadCurrentLocation(london);
  // CityId is left out of the copy on purpose: the place keeps the user's city number while its
  // coordinates, zone and labels become London's.
  Location& here = places.CurrentLocation;
  const Location& there = london.CurrentLocation;
  here.Latitude = there.Latitude;
  here.Longitude = there.Longitude;
  here.ZoneHours = there.ZoneHours;
  here.ZoneText = there.ZoneText;
  here.LatitudeLabel = there.LatitudeLabel;
  here.LongitudeLabel = there.LongitudeLabel;
}

// The date is an argument because Timer asks for the new day before it moves run.Today. When the
// computation fails, todaySun_ keeps its former values.
void MainWindow::ComputeTodaySun(const TodayDate& date) {
  DaySun sun;
  if (ComputeDaySun(date.Date.Day(), date.Date.Month(), date.Date.Year(), state_.settings.Region,
                    state_.places.CurrentLocation, sun, Clocked()))
    todaySun_ = TodaySunOf(sun);
}

// Only fills dayEventText_; the new text appears when DrawTodayPanel next runs.
void MainWindow::ComputeDayEventText(const TodayDate& date) {
  dayEventText_ =
      ComputeDayEvent(date.Date.Day(), date.Date.Month(), date.Date.Year(), state_.settings,
                      state_.places.CurrentLocation.ZoneHours, Clocked());
}

// --- painting ------------------------------------------------------------------

void MainWindow::Paint(winsys::Surface& surface) {
  ProgramState& s = state_;
  EnableSideWindowButtons();
  // The place is loaded at the first paint, minimized or not, and before the drawing below, which
  // needs its zone and coordinates. The sun times follow at once because they are computed from
  // that place.
  if (!locationLoaded_) {
    LoadPlace();
    ComputeTodaySun(s.run.Today);
    locationLoaded_ = true;
  }
  if (IsIconic()) {
    // firstPaintDone_ is set only by a paint of the open window. A program started minimized
    // therefore takes its view from the bars at each paint until it is opened.
    if (!firstPaintDone_) {
      SetViewFromBars();
      RecomputeSummerTime();
    }
    if (s.settings.ShowMoonInIcon) DrawMoonIcon(surface);
    return;
  }
  winsys::Menu& menu = SystemMenu();
  // A side window's menu item becomes available again here once that window is closed, just as
  // EnableSideWindowButtons does for the toolbar.
  if (!s.run.EventsWindowOpen) menu.Enable(MenuIdOf(Action::Events));
  if (!s.run.MoonWindowOpen) menu.Enable(MenuIdOf(Action::MoonPhases));
  firstPaintDone_ = true;
  SetCaption(kMainWindowCaption);
  SetViewFromBars();
  ComputeDayEventText(s.run.Today);
  DrawTodayPanel(surface, TodayBands::All);
  DrawGrid(surface);
  // Comes after the panel and the grid so that they do not paint over the keyboard day.
  if (keyDayShown_) DrawKeyboardDay(surface);
  ShowMoonOnTaskBar();
  // If the date has moved on, this asks for another paint. It ends there, because run.Today is
  // then already the new date and the next call returns at once.
  NoticeDateChange(winsys::Now());
}

void MainWindow::ShowMoonOnTaskBar() {
  // The desktop shows a window's icon while it is open too; there it is the
  // same moon as the minimized window paints.
  if (!state_.settings.ShowMoonInIcon) return;
  winsys::Image picture(winsys::kIconSize, winsys::kIconSize, winsys::kBlack);
  {
    // The inner block ends the drawing surface before ToBitmap takes the finished picture.
    auto surface = picture.Draw();
    DrawMoonIcon(*surface);
  }
  SetClassIcon(picture.ToBitmap("moon"));
}

void MainWindow::NoticeDateChange(const winsys::SystemTime& now) {
  TodayDate date = TodayOf(now);
  if (date.Date == state_.run.Today.Date) return;
  // Today moves first here, unlike in Timer, so the recomputed moon window and the repaints that
  // follow already see the new date.
  state_.run.Today = date;
  ComputeTodaySun(date);
  ComputeDayEventText(date);
  RecomputeMoonWindow();
  Invalidate();
  if (MoonWindow* moon = MoonPhasesWindow()) moon->Invalidate();
  if (EventsWindow* events = EventsListWindow()) events->Invalidate();
}

void MainWindow::DrawGrid(winsys::Surface& surface) {
  ViewState& view = state_.view;
  const MonthLayout layout = LayOutMonth(view.DisplayedMonth, view.DisplayedYear);
  // This must precede the drawing: it prepares the view from which MonthGridPhases then takes the
  // phases to draw.
  PrepareMonthGrid(view, layout, state_.settings, state_.places.CurrentLocation.ZoneHours,
                   state_.run.MoonWindowOpen, Clocked());
  ::orbicula::DrawMonthGrid(surface, view.DisplayedMonth, view.DisplayedYear, layout, state_.run.Today,
                            state_.settings, MonthGridPhases(view));
  if (!state_.run.MoonWindowOpen) SystemMenu().Enable(MenuIdOf(Action::MoonPhases));
  AccessibleContentChanged();
}

// Computes neither the event text nor the sun times but draws what the members hold, so those must
// be up to date before the call. The bands limit the work: the minute tick draws just the date
// band, while a full paint draws them all.
void MainWindow::DrawTodayPanel(winsys::Surface& surface, TodayBands bands) {
  const winsys::SystemTime now = winsys::Now();
  ::orbicula::DrawTodayPanel(surface, bands, state_.run.Today, now.hour,
                             now.minute, dayEventText_, todaySun_, state_.places.CurrentLocation,
                             state_.settings);
  AccessibleContentChanged();
}

// Relies on pressed_ being a real day of the grid; LeftButtonDown has dealt with Nowhere and the
// date band before it calls this.
void MainWindow::DrawPressedDayPanel(winsys::Surface& surface) {
  PressedDayInfo info;
  const CivilDate& day = pressed_.Date();
  ComputePressedDayInfo(day.Day(), day.Month(), day.Year(), state_.run.Today, state_.settings,
                        state_.places.CurrentLocation, info, Clocked());
  ::orbicula::DrawPressedDayPanel(surface, day.Day(), day.Month(), day.Year(), true, true, info,
                                  state_.settings);
}

void MainWindow::DrawNextPhaseBand(winsys::Surface& surface) {
  const TodayDate& today = state_.run.Today;
  const Settings& settings = state_.settings;
  // A list of its own, for today's month: the grid's phases belong to the displayed month, which
  // may be a different one.
  MoonPhaseList phases;
  ComputeMonthPhases(today.Date.Month(), today.Date.Year(), settings.Region,
                     state_.places.CurrentLocation.ZoneHours, settings.Clock24Hour,
                     settings.ApproximatePhases, phases, Clocked());
  const winsys::SystemTime now = winsys::Now();
  ::orbicula::DrawNextPhaseBand(surface, phases, today, now.hour, now.minute, settings);
}

// The pen decides between drawing and erasing: black marks the pressed cell, and white over the
// same corner takes the frame away again.
void MainWindow::DrawPressedFrame(winsys::Surface& surface, const winsys::Pen& pen) {
  DrawPressedCellFrame(surface, PressedFrameCorner(pressedCell_), pen);
}

void MainWindow::DrawMoonIcon(winsys::Surface& surface) {
  const winsys::SystemTime now = winsys::Now();
  MoonPercentages moon;
  // Without percentages nothing is drawn, and the surface stays as the caller prepared it.
  if (!ComputeMoonPercentages(state_.run.Today, now.hour, now.minute,
                              state_.places.CurrentLocation.ZoneHours, moon, Clocked()))
    return;
  ::orbicula::DrawMoonIcon(surface, moon.Now, moon.DayBefore);
}

// --- mouse ---------------------------------------------------------------------

void MainWindow::LeftButtonDown(winsys::Point p) {
  if (mouseDown_) return;
  if (keyDayShown_) EndKeyboardDay();
  // Set even for a press that hits nothing, so that a release or leaving the area ends every press
  // in the same way. Until then further presses are ignored, and Timer leaves the panel alone.
  mouseDown_ = true;
  pressedCell_ = GridCellAt(p.x, p.y);
  pressed_ = PressedDayOfCell(pressedCell_, state_.view.DisplayedMonth, state_.view.DisplayedYear);
  if (pressed_.Where() == PressedDay::Place::Nowhere) return;
  auto surface = GetSurface();
  // The date band is no grid day: it shows the next moon phase and gets neither a frame nor the
  // day panel.
  if (pressed_.Where() == PressedDay::Place::DateBand) {
    DrawNextPhaseBand(*surface);
    return;
  }
  DrawPressedFrame(*surface, winsys::Pen::Black());
  DrawPressedDayPanel(*surface);
  AccessibleContentChanged();
}

void MainWindow::EndPress() {
  // Cleared before anything else, so when leaving the area has ended the press, the release that
  // follows finds nothing left to end.
  mouseDown_ = false;
  if (pressed_.Where() == PressedDay::Place::Nowhere) return;
  auto surface = GetSurface();
  if (pressed_.IsDay() && pressed_.Date() == state_.run.Today.Date) {
    DrawTodayPanel(*surface, TodayBands::All);  // the frame stays round today
    return;
  }
  // A grid day had replaced the panel and framed its cell, so the frame is wiped and all bands are
  // drawn. After a press on the date band only the events band has to be restored.
  const bool gridDay = pressed_.IsDay();
  if (gridDay) DrawPressedFrame(*surface, winsys::Pen::White());
  DrawTodayPanel(*surface, gridDay ? TodayBands::All : TodayBands::Events);
}

void MainWindow::LeftButtonUp(winsys::Point p) {
  (void)p;
  if (!mouseDown_) return;
  EndPress();
}

void MainWindow::MouseMove(winsys::Point p) {
  if (!mouseDown_) return;
  // Leaving the grid area ends the press as a release would.
  if (LeavesPressArea(p.x, p.y)) EndPress();
}

void MainWindow::RightButtonDown(winsys::Point p) {
  (void)p;
  ShowTodaysMonth();
}

// Returns to today's month; when it is already displayed, nothing is drawn. Otherwise bars, view,
// summer time and grid follow in this order, as each step reads what the one before it set, and
// the side windows come last because they show the new view.
void MainWindow::ShowTodaysMonth() {
  const TodayDate& today = state_.run.Today;
  if (state_.view.DisplayedMonth == today.Date.Month() &&
      state_.view.DisplayedYear == today.Date.Year())
    return;
  yearBar_->SetPosition(today.Date.Year());
  monthBar_->SetPosition(today.Date.Month());
  SetViewFromBars();
  RecomputeSummerTime();
  {
    auto surface = GetSurface();
    DrawGrid(*surface);
  }
  RefreshEventsWindow();
  RedrawMoonWindow();
}

void MainWindow::LeftDoubleClick(winsys::Point p) {
  (void)p;
  ArrangeWindows();
}

void MainWindow::RightDoubleClick(winsys::Point p) {
  (void)p;
  Run(Action::Preferences);
}

// --- scroll bars -----------------------------------------------------------------

void MainWindow::Scroll(int id, ScrollCode code, int position) {
  (void)position;
  ViewState& view = state_.view;
  bool yearChanged = true;
  if (id == kYearBarId) {
    // The view still holds the month from before this message. A line step at either end of the
    // range would change nothing, so it returns before any drawing.
    if (code == ScrollCode::LineDown && view.DisplayedYear == kLastYear) return;
    if (code == ScrollCode::LineUp && view.DisplayedYear == kFirstYear) return;
    if (!IsStep(code)) return;
  } else if (id == kMonthBarId) {
    if (code == ScrollCode::LineDown && view.DisplayedMonth == 12 && view.DisplayedYear == kLastYear) return;
    if (code == ScrollCode::LineUp && view.DisplayedMonth == 1 && view.DisplayedYear == kFirstYear) return;
    // A line step past the end of the year carries over: from December 2026 the bars go to January
    // 2027, and back again for a step up. The checks above have already excluded the last and
    // first year, so the year bar stays in range. Page steps and dragging do not carry over.
    if (code == ScrollCode::LineDown && view.DisplayedMonth == 12) {
      monthBar_->SetPosition(1);
      yearBar_->SetPosition(yearBar_->Position() + 1);
    } else if (code == ScrollCode::LineUp && view.DisplayedMonth == 1) {
      monthBar_->SetPosition(12);
      yearBar_->SetPosition(yearBar_->Position() - 1);
    } else if (!IsStep(code)) {
      return;
    } else {
      // A step within the same year leaves the events list as it is, so its refresh below is
      // skipped.
      yearChanged = false;
    }
  } else {
    return;
  }
  SetViewFromBars();
  RecomputeSummerTime();
  {
    auto surface = GetSurface();
    DrawGrid(*surface);
  }
  if (yearChanged) RefreshEventsWindow();
  RedrawMoonWindow();
  // The keyboard day goes along to the same day of the new month.
  if (keyDayShown_)
    ShowKeyboardDay(
        std::min(pressed_.Date().Day(), DaysInMonth(view.DisplayedMonth, view.DisplayedYear)));
}

// --- clock ---------------------------------------------------------------------

void MainWindow::UpdateMinimizedTitle() {
  const winsys::SystemTime now = winsys::Now();
  const std::string title = MinimizedTitle(now, state_.settings);
  // Without seconds in the title, a new one is needed only at second 0. TitleRefresh asks for one
  // at other times, for example just after minimizing or when a tick missed second 0, and is
  // cleared once served.
  if (state_.run.TitleRefresh || now.second == 0 || state_.settings.ShowSeconds) {
    SetCaption(title);
    state_.run.TitleRefresh = false;
  }
}

void MainWindow::Timer(int id) {
  if (id != kClockTimer) return;
  RunState& run = state_.run;
  if (!run.MoonWindowOpen) EnableToolButton(Action::MoonPhases, true);
  const winsys::SystemTime now = winsys::Now();
  const TodayDate date = TodayOf(now);
  bool dayChanged = date.Date != run.Today.Date;
  // Ticks can come late: after 10:04:59 the next may be 10:05:01, which never sees second 0.
  // Comparing with the hour and minute of the last tick still finds the new minute.
  bool minuteChanged = now.hour != lastHour_ || now.minute != lastMinute_ || now.second == 0;
  // Both changes are put off while the button is held, so that the pressed day's panel is not
  // overwritten.
  if (mouseDown_) dayChanged = minuteChanged = false;

  if (dayChanged) {
    // The sun and the festival are the new date's at once; every other step
    // of this tick (the date band drawn at the minute below among them)
    // still sees the old Today, which moves only at the end of the tick.
    ComputeTodaySun(date);
    ComputeDayEventText(date);
    RecomputeMoonWindow();
    Invalidate();
    if (IsIconic()) {
      // A new day has to reach the title even if this tick does not fall on second 0.
      run.TitleRefresh = true;
      UpdateMinimizedTitle();
    } else {
      if (MoonWindow* moon = MoonPhasesWindow()) moon->Invalidate();
      RefreshEventsWindow();
    }
  }
  if (minuteChanged) {
    if (!IsIconic()) {
      // The keyboard day's panel stays until it ends, as a held press's does.
      if (!keyDayShown_) {
        auto surface = GetSurface();
        DrawTodayPanel(*surface, TodayBands::Date);
      }
    } else {
      run.TitleRefresh = true;
      UpdateMinimizedTitle();
    }
    if (now.minute == 0 && now.second == 0) {
      if (state_.settings.HourlyChime) SoundChime(state_.directory);
      // The moon picture is renewed on the hour: minimized through a repaint, open through a new
      // class icon.
      if (IsIconic())
        Invalidate();
      else
        ShowMoonOnTaskBar();
    }
  }
  // Ticks between the minutes matter only to a title that shows seconds; otherwise the call leaves
  // the caption alone. Ticks with a new day or minute have already updated the title above.
  if (IsIconic() && !dayChanged && !minuteChanged) UpdateMinimizedTitle();
  // While a press holds the panel, the clock keeps what it saw last, so the
  // first tick after the release does the minute's and the day's work.
  notifier_->Tick(now, Clocked());
  if (mouseDown_) return;
  lastHour_ = now.hour;
  lastMinute_ = now.minute;
  run.Today = date;
}

// --- size, commands, closing -------------------------------------------------------

void MainWindow::SizeChanged(winsys::SizeKind kind, winsys::Size client) {
  RunState& run = state_.run;
  const bool minimized = kind == winsys::SizeKind::Minimized;
  // The children receive the address of this local rectangle as an integer, so they may use it
  // only while handling the message and must not keep it.
  winsys::Rect area{0, 0, client.cx, client.cy};
  for (winsys::Window* child : Children())
    child->SendUserMessage(toolbar::kToolbarLayoutMessage, 1, reinterpret_cast<intptr_t>(&area));
  if (minimized) {
    // Minimized, the window paints the moon itself.
    if (state_.settings.ShowMoonInIcon) SetClassIcon(winsys::Bitmap{});
    run.TitleRefresh = true;
    UpdateMinimizedTitle();
  } else {
    SetCaption(kMainWindowCaption);
    run.TitleRefresh = false;
    // ArrangeWindows uses other positions while minimized, so open side windows are placed afresh
    // around the main window when it comes back.
    if (run.EventsWindowOpen || run.MoonWindowOpen) ArrangeWindows();
  }
  // The first run goes before the startup dialog. A minimized window leaves OnThisDayShown false,
  // so the dialog comes when the window is first opened. The flag is set before Run because the
  // dialog's own loop can bring further size messages, which would open it a second time.
  if (run.FirstRun) {
    RunFirstRunSequence();
  } else if (state_.settings.ShowOnThisDayAtStartup && !run.OnThisDayShown && !minimized) {
    run.OnThisDayShown = true;
    Run(Action::OnThisDay);
  }
}

void MainWindow::RunFirstRunSequence() {
  // Cleared first: the dialogs below run their own loops, in which more size
  // messages may arrive.
  state_.run.FirstRun = false;
  ShowWelcome(this);
  Run(Action::PositionOnEarth);
  // Read after the position dialog has returned, so the test sees the place chosen there.
  if (state_.places.CurrentLocation.CityId == kUserPlaceCityId) Run(Action::Preferences);
}

// Centres the main window together with the side windows that are open. On a 1024 x 768 screen
// with both open, x is (1024 - 547) / 2 = 238 and y is (768 - 391) / 2 = 188.
void MainWindow::ArrangeWindows() {
  const int w = screenWidth_, h = screenHeight_;
  const RunState& run = state_.run;
  int x = (w - kMainWindowWidth) / 2;
  int y = (h - 247) / 2;
  const bool minimized = IsIconic();
  if (!minimized) {
    if (run.MoonWindowOpen) y = (h - 391) / 2;
    if (run.EventsWindowOpen) x = (w - 547) / 2;
  } else if (run.EventsWindowOpen && !run.MoonWindowOpen) {
    // The main window is not shown, so the space left for it is taken off again. At a width of
    // 1024 this gives 382 - 287 = 95, and a window 287 pixels to the right of that stands at 382,
    // where one 260 wide is centred.
    x = (w - 260) / 2 - 287;
    y = (h - 391) / 2;
  } else if (run.MoonWindowOpen && !run.EventsWindowOpen) {
    x = (w - 287) / 2;
    y = (h - 144) / 2 - 251;
  } else if (run.MoonWindowOpen && run.EventsWindowOpen) {
    x = (w - 547) / 2;
    y = (h - 391) / 2;
  }
  mainX_ = x;
  mainY_ = y;
  // Where the platform places every window itself (Wayland without
  // XWayland), the desktop keeps its placement.
  if (!winsys::CanPlaceWindows()) return;
  // A minimized main window is not moved; x and y then serve only as the point from which the side
  // windows are placed.
  if (!minimized) Move(x, y, kMainWindowWidth, kMainWindowHeight);
  MoveSideWindows(x, y, minimized);
}

void MainWindow::Command(int id) {
  // Toolbar numbers must be looked up here and menu numbers in SystemCommand: 198 is Help on the
  // toolbar but Restart Windows in the menu. An unknown id is ignored.
  if (const std::optional<Action> action = ActionOfToolId(id)) Run(*action);
}

bool MainWindow::SystemCommand(int id) {
  const std::optional<Action> action = ActionOfMenuId(id);
  // False tells the caller that the id has no row in the command table, as with a separator, and
  // was not handled.
  if (!action) return false;
  Run(*action);
  return true;
}

void MainWindow::Run(Action action) {
  // There is no default case, so a compiler that checks switches over enums can report an Action
  // added without a branch.
  switch (action) {
    case Action::Help: OpenHelp(); break;
    case Action::MoonPhases: OpenMoonWindow(); break;
    case Action::Events: OpenEventsWindow(); break;
    case Action::OnThisDay: ShowOnThisDay(this, state_); break;
    case Action::SaveReports: RunReports(); break;
    case Action::PositionOnEarth: {
      // The effects object lives only for this block, so the dialog must be finished with it when
      // the call returns. The braces are needed because a later case label may not jump past its
      // construction.
      MainWindowPlace effects(*this);
      RunPositionDialog(this, state_, effects);
      break;
    }
    case Action::ArrangeWindows: ArrangeWindows(); break;
    case Action::WorldTimeZones: RunWorldZonesCommand(this); break;
    case Action::SystemInfo: RunSystemInfoCommand(this); break;
    case Action::Preferences: {
      MainWindowPreferences effects(*this);
      RunPreferencesCommand(this, state_, effects);
      break;
    }
    case Action::RestartWindows: RestartWindows(); break;
    case Action::ExitWindows: ExitWindows(); break;
    case Action::About: ShowAbout(this); break;
    case Action::AlwaysOnTop: ToggleAlwaysOnTop(); break;
    case Action::DaylightChart: OpenDaylightWindow(); break;
    case Action::WallCalendar: PrintWallCalendar(); break;
  }
}

// Four things change together: the setting, the window, the menu's check mark and the saved file.
// The choice is written at once and does not wait for the program to end.
void MainWindow::ToggleAlwaysOnTop() {
  Settings& settings = state_.settings;
  settings.AlwaysOnTop = !settings.AlwaysOnTop;
  SetTopMost(settings.AlwaysOnTop);
  optionsMenu_->Check(MenuIdOf(Action::AlwaysOnTop), settings.AlwaysOnTop);
  SaveSettings(state_.directory, settings, state_.places);
}

void MainWindow::OpenHelp() { winsys::WinHelp(this, ProgramFile(state_.directory, kHelpFileName), winsys::help::kIndex); }

void MainWindow::RestartWindows() {
  winsys::MessageBeep(winsys::mb::kIconQuestion);
  // Any answer but Yes leaves everything as it was, with the library still loaded.
  if (winsys::MessageBox(this, "Are you sure? ", "Restart Windows",
                         winsys::mb::kYesNo | winsys::mb::kIconQuestion) != winsys::kIdYes)
    return;
  library_.Release();
  // A refused request leaves the program running; the library loads again
  // on its next call.
  winsys::ExitWindows(winsys::ew::kRestartWindows);
}

void MainWindow::ExitWindows() { winsys::ExitWindows(winsys::ew::kExit); }

bool MainWindow::CanClose() {
  library_.Release();
  // With the setting off, ShowMoonOnTaskBar and the minimized paint no longer draw the moon. A
  // paint that still arrives therefore neither replaces the plain icon set next nor asks the
  // released library for the moon icon's percentages.
  state_.settings.ShowMoonInIcon = false;  // in memory only
  SetClassIcon(ClassIcon());
  SetCaption(kMainWindowCaption);
  return true;
}

void MainWindow::SystemColorsChanged() {
  // The dialog look takes on the new colours, which tells every window once
  // more; that second news is not passed on.
  if (passingColours_ || !winsys::Ctl3dRegistered()) return;
  passingColours_ = true;
  winsys::Ctl3dColorChange();
  passingColours_ = false;
}

// Ends the one-second timer started in SetupWindow, so that it does not go on ticking for a window
// being destroyed.
void MainWindow::Destroying() { KillTimer(kClockTimer); }

}  // namespace orbicula
