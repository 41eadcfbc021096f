// The main window (window class "Orbicula"): the month grid with its year and month
// scroll bars, the day panel, the clock, the system menu and the function
// keys, and the dispatch of every command to what carries it out.
#ifndef ORBICULA_APP_MAIN_WINDOW_H
#define ORBICULA_APP_MAIN_WINDOW_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/toolbar/toolbar.h"
#include "base/astro_binding.h"
#include "base/program_state.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_panel.h"
#include "calendar/month_grid.h"
#include "clock/clocked_library.h"
#include "platform/clock.h"
#include "winsys/menu.h"
#include "winsys/window.h"

namespace orbicula {

class DayNotifier;
class EventsWindow;
class MoonWindow;
class DaylightWindow;
class StatusWindow;

inline constexpr const char* kMainWindowClass = "Orbicula";
inline constexpr const char* kMainWindowCaption = "Orbicula";
inline constexpr int kMainWindowWidth = 287;
inline constexpr int kMainWindowHeight = 261;
inline constexpr int kYearBarId = 100;
inline constexpr int kMonthBarId = 101;
inline constexpr int kClockTimer = 1;
inline constexpr const char* kHelpFileName = "ob_help.HLP";

class MainWindow : public winsys::Window {
 public:
  // The window keeps `state` and `library` by reference for its whole life;
  // its set-up loads the library, its closing releases it.
  MainWindow(ProgramState& state, AstroBinding& library);
  ~MainWindow() override;

  ProgramState& State() { return state_; }
  // The program's binding of the astronomy library, handed on to everything
  // that computes with it.
  // Its answers are on the current place's clock (the almanac's rule or
  // today's law, as the settings choose).
  AstroLibrary& Library() { return Clocked(); }
  // Set when the set-up could not bind the astronomy library; the window
  // has then destroyed itself and the program ends with an error.
  bool LibraryFailed() const { return libraryFailed_; }
  // The system-menu pop-up "Options".
  const std::shared_ptr<winsys::Menu>& OptionsMenu() const { return optionsMenu_; }
  const std::string& DayEventText() const { return dayEventText_; }
  const TodaySun& Sun() const { return todaySun_; }
  // The day of the press in progress or the last one.
  const PressedDay& Pressed() const { return pressed_; }
  // While the left button holds a press, the clock leaves the panel alone.
  bool ButtonHeld() const { return mouseDown_; }
  // The first paint loads the place and computes today's sun.
  bool PlaceLoaded() const { return locationLoaded_; }
  bool FirstPaintDone() const { return firstPaintDone_; }
  winsys::Point MainWindowPosition() const { return {mainX_, mainY_}; }

  toolbar::OWLToolbar* Toolbar() const { return toolbar_.get(); }
  // Grays or restores the toolbar button of an action.
  void EnableToolButton(Action action, bool enabled);
  // Carries out an action, whichever way it was asked for.
  void Run(Action action);

  // The window-arranging rule, run for the command, the left double-click
  // and the size handler.
  void ArrangeWindows();
  // The minimized caption, when it is due (see UpdateMinimizedTitle's rule).
  void UpdateMinimizedTitle();

  // The side windows while they are open, else null.
  MoonWindow* MoonPhasesWindow() const;
  EventsWindow* EventsListWindow() const;
  DaylightWindow* DaylightChartWindow() const;
  // After a change of what they show (month, year, region, place, zone,
  // clock or phase settings): the moon-phases window's phases computed
  // again and drawn, the events list built again and drawn. Nothing when
  // the window is closed.
  void RecomputeMoonWindow();
  void RefreshEventsWindow();
  // The report status window once the first run to disk created it.
  StatusWindow* ReportStatusWindow() const { return statusWindow_.get(); }

  // --- handlers ---
  void SetupWindow() override;
  void Paint(winsys::Surface& surface) override;
  void Timer(int id) override;
  void SizeChanged(winsys::SizeKind kind, winsys::Size client) override;
  void LeftButtonDown(winsys::Point p) override;
  void LeftButtonUp(winsys::Point p) override;
  void MouseMove(winsys::Point p) override;
  void RightButtonDown(winsys::Point p) override;
  void LeftDoubleClick(winsys::Point p) override;
  void RightDoubleClick(winsys::Point p) override;
  void Command(int id) override;
  bool SystemCommand(int id) override;
  void Scroll(int id, winsys::ScrollCode code, int position) override;
  void SystemColorsChanged() override;
  bool CanClose() override;
  void Destroying() override;
  // The keys beside the function keys (app/main_window_access.cpp): Page Up
  // and Page Down a month, with Ctrl a year, Home today's month, the arrows
  // a keyboard day, Escape ending it, Enter arranging the windows.
  bool KeyDown(int virtualKey, bool shift, bool control, bool alt) override;
  // The window as a screen reader reads it: the bands' texts and the month
  // grid as a table of days (app/main_window_access.cpp).
  std::vector<winsys::AccessibleItem> AccessibleContent() override;

  // The day chosen with the arrow keys, shown with the pressed-day frame
  // and panel while it lasts.
  bool KeyboardDayShown() const { return keyDayShown_; }
  const PressedDay& KeyboardDay() const { return pressed_; }

 private:
  friend class MainWindowPreferences;
  friend class MainWindowPlace;
  static Attributes MakeAttributes(const ProgramState& state);
  void BuildSystemMenu();
  void EnableSideWindowButtons();
  bool BindLibrary();
  // The library on the current place's clock, brought up to date when the
  // choice, the region or the place changed.
  AstroLibrary& Clocked();
  void LoadPlace();
  // Today's sunrise and sunset, and the festival line, for `date`.
  void ComputeTodaySun(const TodayDate& date);
  void ComputeDayEventText(const TodayDate& date);
  void SetViewFromBars();
  void RecomputeSummerTime();
  void RunFirstRunSequence();
  void ToggleAlwaysOnTop();
  void OpenHelp();
  void RestartWindows();
  void ExitWindows();
  void NoticeDateChange(const winsys::SystemTime& now);
  // The side windows (app/side_windows.cpp).
  void OpenMoonWindow();
  void OpenEventsWindow();
  void OpenDaylightWindow();
  void PrintWallCalendar();
  void SideWindowClosed(bool moon);
  void RedrawMoonWindow();
  void MoveSideWindows(int x, int y, bool minimized);
  // The reports command (app/status_window.cpp).
  void RunReports();

  // Drawing, each into the paint surface or a surface taken for the window.
  void DrawGrid(winsys::Surface& surface);
  void DrawTodayPanel(winsys::Surface& surface, TodayBands bands);
  void DrawPressedDayPanel(winsys::Surface& surface);
  void DrawNextPhaseBand(winsys::Surface& surface);
  void DrawPressedFrame(winsys::Surface& surface, const winsys::Pen& pen);
  void DrawMoonIcon(winsys::Surface& surface);
  void ShowMoonOnTaskBar();
  void EndPress();
  // Back to today's month (the right button, Home).
  void ShowTodaysMonth();
  // The month and year steps of the bars' arrows, from the keyboard.
  void StepMonth(int delta);
  void StepYear(int delta);
  // The keyboard day: shown on a day of the displayed month, moved by days
  // (into the next or previous month at the edges), ended.
  void ShowKeyboardDay(int32_t day);
  void MoveKeyboardDay(int32_t days);
  void EndKeyboardDay();
  void DrawKeyboardDay(winsys::Surface& surface);
  // The names a screen reader and the tool tips give the bars and buttons.
  void NameControls();

  ProgramState& state_;
  AstroBinding& library_;
  struct ClockKey {
    bool UseZoneLaw;
    orbicula::Region Region;
    int32_t CityId;
    double ZoneHours;
    friend bool operator==(const ClockKey&, const ClockKey&) = default;
  };
  clock::ClockedLibrary clocked_;
  std::optional<ClockKey> clockKey_;
  std::unique_ptr<toolbar::OWLToolbar> toolbar_;
  std::shared_ptr<winsys::Menu> optionsMenu_;
  // A closed side window's object stays until the window opens again.
  std::unique_ptr<MoonWindow> moonWindow_;
  std::unique_ptr<EventsWindow> eventsWindow_;
  std::unique_ptr<DaylightWindow> daylightWindow_;
  std::unique_ptr<StatusWindow> statusWindow_;
  std::unique_ptr<DayNotifier> notifier_;
  winsys::ScrollBar* yearBar_ = nullptr;
  winsys::ScrollBar* monthBar_ = nullptr;
  bool libraryFailed_ = false;
  bool systemMenuBuilt_ = false;
  bool locationLoaded_ = false;
  bool firstPaintDone_ = false;
  bool mouseDown_ = false;
  std::string dayEventText_;
  TodaySun todaySun_;
  int lastHour_ = 0;
  int lastMinute_ = 0;
  PressedDay pressed_;
  GridCell pressedCell_;
  bool keyDayShown_ = false;
  bool passingColours_ = false;
  // False once the window object is gone, for work posted to the loop.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int screenWidth_ = 0;   // read once, at creation
  int screenHeight_ = 0;
  int mainX_ = 0;         // where ArrangeWindows last put the window
  int mainY_ = 0;
};

}  // namespace orbicula

#endif
