/*
 * Builds and runs the Preferences dialog. RunPreferencesCommand registers the template, makes a
 * record from the settings and lends it to a PreferencesDialog, whose SetupWindow fills the
 * controls and whose Ok reads them back. The settings are touched only after Execute has returned
 * with Ok, so a cancelled dialog leaves them as they were. Start at login travels beside the
 * record as its own flag, because it is read from and written to the autostart entry.
 */
#include "dialogs/ui/preferences_dialog.h"

#include <iterator>
#include <string>
#include <utility>

#include "base/control_groups.h"
#include "places/place_clock.h"
#include "platform/autostart.h"
#include "platform/dialog_template.h"
#include "winsys/dialog.h"
#include "winsys/message_box.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;
namespace id = preferences_id;

// Opens a control group and gives its first control a tab stop. A radio button without the flag
// stays in the group of the one before it, so the clock and date pairs each need it on their first
// button to be chosen independently.
constexpr uint32_t kFirst = ctl::kGroup | ctl::kTabStop;

// The check boxes of the later settings lines, one row each under the three
// groups, the clock note under the first (today's law, which it explains),
// then the start at login, which is no settings line; the buttons move down
// below them.
constexpr const char* kLaterChoiceTexts[] = {
    "Use today's summer-time law (time-zone database)",
    "Notify me of the day's events",
};
// An entry added to one list alone stops the build here. Only the counts are compared, so the
// order of the two lists has to be kept in step by hand.
static_assert(std::size(kLaterChoiceTexts) == std::size(kLaterSettingLines));
// In dialog units, just below the group boxes, which end at 6 + 137 = 143.
constexpr int kLaterTop = 146;
constexpr int kLaterRow = 13;
constexpr int kNoteHeight = 20;  // two lines
// Three rows of 13 (two texts and the start at login) plus 20 + 1 for the note make 60. The
// dialog's height and the tops of both buttons grow by this, to 230 and 209.
constexpr int kLaterHeight =
    kLaterRow * (static_cast<int>(std::size(kLaterChoiceTexts)) + 1) + kNoteHeight + 1;

winsys::DialogTemplate PreferencesTemplate() {
  winsys::DialogTemplate t;
  t.name = kPreferencesTemplate;
  t.caption = "Preferences";
  t.cx = 259;
  t.cy = 170 + kLaterHeight;
  // Ids inside one set must stay consecutive, such as 810 to 817 or 917 to 925, because
  // SetupWindow and Ok address a set by its first and last id. Frames and captions carry -1, as
  // nothing looks them up.
  t.controls = {
      {-1, ControlKind::GroupBox, "Icon Display", 5, 6, 81, 137},
      {-1, ControlKind::BlackFrame, "", 8, 19, 75, 28},
      {id::k12HourClock, ControlKind::AutoRadioButton, "12 Hour Clock", 11, 21, 66, 12, kFirst},
      {id::k24HourClock, ControlKind::AutoRadioButton, "24 Hour Clock", 11, 33, 66, 12},
      {-1, ControlKind::BlackFrame, "", 8, 50, 75, 28},
      {id::kDayMonthYear, ControlKind::AutoRadioButton, "Day/Month/Year", 11, 52, 66, 12, kFirst},
      {id::kMonthDayYear, ControlKind::AutoRadioButton, "Month/Day/Year", 11, 64, 66, 12},
      {707, ControlKind::CheckBox, "Show seconds", 11, 81, 60, 12, kFirst},
      {708, ControlKind::CheckBox, "Hourly chime", 11, 96, 57, 12},
      {709, ControlKind::CheckBox, "Show moon phase", 11, 111, 72, 12},
      {710, ControlKind::CheckBox, "Always on top", 11, 126, 60, 12},
      {-1, ControlKind::GroupBox, "Window Display", 90, 6, 82, 137},
      {810, ControlKind::CheckBox, "Christian festivals", 96, 19, 72, 12, kFirst},
      {811, ControlKind::CheckBox, "National events", 96, 35, 71, 12},
      {812, ControlKind::CheckBox, "Worldwide events", 96, 51, 70, 12},
      {813, ControlKind::CheckBox, "Saints", 96, 66, 45, 12},
      {814, ControlKind::CheckBox, "Moon phases", 96, 81, 55, 12},
      {815, ControlKind::CheckBox, "Week numbers", 96, 96, 61, 12},
      {816, ControlKind::CheckBox, "Approx. phases", 96, 111, 70, 12},
      {817, ControlKind::CheckBox, "Show position", 96, 126, 70, 12},
      {-1, ControlKind::GroupBox, "Country", 176, 6, 79, 137},
      {917, ControlKind::AutoRadioButton, "England", 181, 19, 49, 12, kFirst},
      {918, ControlKind::AutoRadioButton, "Wales", 181, 32, 63, 12},
      {919, ControlKind::AutoRadioButton, "Scotland", 181, 46, 62, 12},
      {920, ControlKind::AutoRadioButton, "Northern Ireland", 181, 59, 66, 12},
      {921, ControlKind::AutoRadioButton, "Eire", 181, 72, 28, 12},
      {922, ControlKind::AutoRadioButton, "U.S.A", 181, 85, 65, 12},
      {923, ControlKind::AutoRadioButton, "Europe", 181, 99, 63, 12},
      {924, ControlKind::AutoRadioButton, "Canada", 181, 113, 63, 12},
      {925, ControlKind::AutoRadioButton, "World", 181, 127, 63, 12},
  };
  // The running top of the next row: the first choice is at 146, its note at 159, the second
  // choice at 180 and the start at login at 193, which ends at 205, clear of the buttons at 209.
  int y = kLaterTop;
  for (size_t i = 0; i < std::size(kLaterChoiceTexts); ++i) {
    // The id follows from the position in kLaterChoiceTexts, so reordering the texts also changes
    // which choice a box stands for.
    t.controls.push_back({id::kFirstLaterChoice + static_cast<int>(i), ControlKind::CheckBox,
                          kLaterChoiceTexts[i], 11, y, 240, 12, kFirst});
    y += kLaterRow;
    if (i == 0) {
      t.controls.push_back({id::kClockNote, ControlKind::Static, "", 23, y, 230, kNoteHeight});
      y += kNoteHeight + 1;
    }
  }
  t.controls.push_back(
      {id::kStartAtLogin, ControlKind::CheckBox, "Start at login (minimized)", 11, y, 240, 12, kFirst});
  t.controls.push_back({winsys::kIdCancel, ControlKind::DefPushButton, "&Cancel", 69,
                        149 + kLaterHeight, 35, 16, kFirst});
  t.controls.push_back(
      {winsys::kIdOk, ControlKind::PushButton, "O&k", 154, 149 + kLaterHeight, 35, 15, ctl::kTabStop});
  return t;
}

// Keeps references to the caller's record and flag, so both must outlive the dialog. They are
// written in Ok alone; leaving the dialog another way keeps the values it was opened with.
class PreferencesDialog : public winsys::Dialog {
 public:
  PreferencesDialog(winsys::Window* parent, PreferencesRecord& record, std::string clockNote,
                    bool& startAtLogin)
      : Dialog(kPreferencesTemplate, parent),
        record_(record),
        clock_note_(std::move(clockNote)),
        start_at_login_(startAtLogin) {}

  void SetupWindow() override {
    CheckGroupFromSet(*this, id::k12HourClock, id::k24HourClock, record_.ClockChoice);
    CheckGroupFromSet(*this, id::kDayMonthYear, id::kMonthDayYear, record_.DateChoice);
    CheckGroupFromSet(*this, id::kFirstIconOption, id::kLastIconOption, record_.IconOptions);
    CheckGroupFromSet(*this, id::kFirstWindowOption, id::kLastWindowOption, record_.WindowOptions);
    CheckGroupFromSet(*this, id::kFirstCountry, id::kLastCountry, record_.CountryChoice);
    CheckGroupFromSet(*this, id::kFirstLaterChoice, kLastLaterChoice, record_.LaterChoices);
    SetText(id::kClockNote, clock_note_);
    Check(id::kStartAtLogin, start_at_login_ ? 1 : 0);
  }

  // Everything is read from the controls before Dialog::Ok() runs, so the record is complete when
  // Execute returns to the caller.
  void Ok() override {
    record_.ClockChoice = SetFromGroup(*this, id::k12HourClock, id::k24HourClock);
    record_.DateChoice = SetFromGroup(*this, id::kDayMonthYear, id::kMonthDayYear);
    record_.IconOptions = SetFromGroup(*this, id::kFirstIconOption, id::kLastIconOption);
    record_.WindowOptions = SetFromGroup(*this, id::kFirstWindowOption, id::kLastWindowOption);
    record_.CountryChoice = SetFromGroup(*this, id::kFirstCountry, id::kLastCountry);
    record_.LaterChoices = SetFromGroup(*this, id::kFirstLaterChoice, kLastLaterChoice);
    start_at_login_ = IsChecked(id::kStartAtLogin) != 0;
    Dialog::Ok();
  }

 private:
  // Last id of the later choices, inclusive: two texts give kFirstLaterChoice + 1.
  static constexpr int kLastLaterChoice =
      id::kFirstLaterChoice + static_cast<int>(std::size(kLaterChoiceTexts)) - 1;
  PreferencesRecord& record_;
  std::string clock_note_;
  bool& start_at_login_;
};

// Which zone today's law would follow at the current place, or why none.
std::string ClockNoteOf(const ProgramState& state) {
  // Worked out once from the settings as they are before the dialog opens, so choosing another
  // country in the open dialog leaves the note unchanged.
  return ClockNote(state.settings, state.places.CurrentLocation, state.view.DisplayedYear);
}

}  // namespace

void RegisterPreferencesTemplate() {
  if (!winsys::FindDialogTemplate(kPreferencesTemplate)) winsys::RegisterDialogTemplate(PreferencesTemplate());
}

bool RunPreferencesCommand(winsys::Window* parent, ProgramState& state, PreferencesEffects& effects) {
  RegisterPreferencesTemplate();
  PreferencesRecord record = PreferencesRecordOf(state.settings);
  // The autostart entry is the choice: it is read afresh each time.
  const bool startedAtLogin = winsys::AutostartEnabled();
  // The dialog edits this copy; startedAtLogin keeps the earlier state for the comparison after
  // Ok.
  bool startAtLogin = startedAtLogin;
  PreferencesDialog dialog(parent, record, ClockNoteOf(state), startAtLogin);
  if (dialog.Execute() != winsys::kIdOk) return false;
  // The settings must hold the new choices before AfterPreferencesOk runs, since it is handed the
  // same state.
  ApplyPreferencesRecord(record, state.settings);
  AfterPreferencesOk(state, effects);
  std::string error;
  // The autostart entry is written only if the choice changed. A failure is reported but undoes
  // nothing: the settings are already applied and the command still returns true.
  if (startAtLogin != startedAtLogin && !winsys::SetAutostart(startAtLogin, error)) {
    winsys::MessageBeep(winsys::mb::kIconStop);
    winsys::MessageBox(parent, error, "Disk error", winsys::mb::kOk | winsys::mb::kIconStop);
  }
  return true;
}

}  // namespace orbicula
