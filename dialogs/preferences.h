// Preferences without the dialog: the record of its five button groups and
// the check boxes of the later choices,
// filled from the settings and read back into them, and the steps that
// bring the program up to date after Ok.
#ifndef ORBICULA_DIALOGS_PREFERENCES_H
#define ORBICULA_DIALOGS_PREFERENCES_H

#include <cstdint>

#include "base/program_state.h"
#include "base/settings.h"

namespace orbicula {

namespace preferences_id {
inline constexpr int k12HourClock = 703;
inline constexpr int k24HourClock = 704;
inline constexpr int kDayMonthYear = 705;
inline constexpr int kMonthDayYear = 706;
inline constexpr int kFirstIconOption = 707;    // 707-710
inline constexpr int kLastIconOption = 710;
inline constexpr int kFirstWindowOption = 810;  // 810-817
inline constexpr int kLastWindowOption = 817;
inline constexpr int kFirstCountry = 917;       // 917-925, England to World
inline constexpr int kLastCountry = 925;
// One check box per later settings line, in kLaterSettingLines order.
inline constexpr int kFirstLaterChoice = 1001;
// The line under them that says which clock the current place follows.
inline constexpr int kClockNote = 1000;
// Start at login: the autostart entry, no settings line.
inline constexpr int kStartAtLogin = 1020;
}  // namespace preferences_id

// One bit set per group; bit i stands for the group's first id + i.
struct PreferencesRecord {
  uint16_t ClockChoice = 0;
  uint16_t DateChoice = 0;
  uint16_t IconOptions = 0;
  uint16_t WindowOptions = 0;
  uint16_t CountryChoice = 0;
  uint16_t LaterChoices = 0;  // bit i: kLaterSettingLines[i]
  friend bool operator==(const PreferencesRecord&, const PreferencesRecord&) = default;
};

PreferencesRecord PreferencesRecordOf(const Settings& settings);
// The settings the groups stand for. A clock group with anything but "12
// Hour Clock" alone means the 24-hour clock; a date group with anything but
// "Day/Month/Year" alone means month first; the region is the lowest of
// England to Canada that is set, else World.
void ApplyPreferencesRecord(const PreferencesRecord& record, Settings& settings);

// What the steps after Ok act on: the windows of the program.
class PreferencesEffects {
 public:
  virtual ~PreferencesEffects() = default;
  // Today's sunrise and sunset again, for the date the clock last read.
  virtual void RecomputeTodaySun() = 0;
  // Top-most or not, and the check mark of "Always on top".
  virtual void ShowAlwaysOnTop(bool onTop) = 0;
  // The moon painted while minimized (the class icon taken away and today's
  // event computed again), or the class icon back.
  virtual void ShowMoonInIcon(bool moon) = 0;
  virtual void RepaintMainWindow() = 0;
  virtual void RepaintEventsWindow() = 0;
  // Repainted, its phases computed again for the displayed month.
  virtual void RefreshMoonWindow() = 0;
};

// After Ok: the settings saved, the minimized title due at the next tick,
// then every window brought up to date. A failed save leaves the old file;
// the program goes on with the new values.
void AfterPreferencesOk(ProgramState& state, PreferencesEffects& effects);

}  // namespace orbicula

#endif
