/*
 * Builds the dialog with today's history texts, runs it modally and stores its one setting.
 * ShowOnThisDay registers the template, gathers the date and the eight texts, and ties them and
 * the check box to control ids in a transfer record. The record works on local variables, so the
 * settings are touched only after the dialog ends with the O&k button.
 */
#include "calendar/ui/onthisday_dialog.h"

#include <array>
#include <string>

#include "base/settings.h"
#include "calendar/onthisday.h"
#include "data/history_texts.h"
#include "platform/dialog_template.h"
#include "winsys/dialog.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;

constexpr size_t kDateTextSize = 20;
// One more than kHistoryTextLimit, so a text cut to 110 characters stays below the size given to
// the record.
constexpr size_t kHistoryTextSize = 111;
constexpr size_t kHistoryTextLimit = 110;  // the longest text the table holds

winsys::DialogTemplate HistoryTemplate() {
  winsys::DialogTemplate t;
  t.name = kOnThisDayTemplate;
  t.caption = "On This Day";
  // Five units right of the group boxes and below the check box.
  t.cx = 329;
  // The group boxes end at 5 + 319 = 324 and the check box at 150 + 12 = 162; five more units each
  // make 329 and 167.
  t.cy = 167;
  t.style = winsys::dlg::kCaption | winsys::dlg::kModalFrame;
  using namespace onthisday_id;
  // One line each: a text too long for its control is cut at the edge
  // rather than losing its last words to a second line that has no room.
  t.controls = {
      {kDate, ControlKind::Static, "", 130, 11, 69, 8, ctl::kCenter | ctl::kNoWordWrap},
      {-1, ControlKind::BlackFrame, "", 126, 8, 77, 14},
      {winsys::kIdOk, ControlKind::DefPushButton, "O&k", 282, 8, 42, 14, ctl::kGroup | ctl::kTabStop},
      {-1, ControlKind::GroupBox, "On this day:", 5, 27, 319, 55},
      {kFirstText + 0, ControlKind::Static, "", 8, 47, 313, 8, ctl::kNoWordWrap},
      {kFirstText + 1, ControlKind::Static, "", 8, 55, 313, 8, ctl::kNoWordWrap},
      {kFirstText + 2, ControlKind::Static, "", 8, 63, 313, 8, ctl::kNoWordWrap},
      {kFirstText + 3, ControlKind::Static, "", 8, 71, 313, 8, ctl::kNoWordWrap},
      {-1, ControlKind::GroupBox, "Born this day:", 5, 87, 319, 57},
      {kFirstText + 4, ControlKind::Static, "", 8, 109, 312, 8, ctl::kNoWordWrap},
      {kFirstText + 5, ControlKind::Static, "", 8, 117, 312, 8, ctl::kNoWordWrap},
      {kFirstText + 6, ControlKind::Static, "", 8, 125, 312, 8, ctl::kNoWordWrap},
      {kFirstText + 7, ControlKind::Static, "", 8, 133, 312, 8, ctl::kNoWordWrap},
      {kAtStartup, ControlKind::CheckBox, "Display On This Day at Startup", 5, 150, 111, 12,
       ctl::kGroup | ctl::kTabStop},
      {kCorner, ControlKind::Static, "", 298, 153, 26, 8, ctl::kRight},
  };
  return t;
}

}  // namespace

void RegisterOnThisDayTemplate() {
  // The lookup by name makes repeated calls harmless, so ShowOnThisDay can call this each time it
  // runs.
  if (!winsys::FindDialogTemplate(kOnThisDayTemplate)) winsys::RegisterDialogTemplate(HistoryTemplate());
}

void ShowOnThisDay(winsys::Window* parent, ProgramState& state) {
  RegisterOnThisDayTemplate();
  const TodayDate& today = state.run.Today;
  Settings& settings = state.settings;

  std::string date = OnThisDayDateText(today.Date.Day(), today.Date.Month());
  std::array<std::string, kOnThisDayTexts> texts;
  // A first number of 0 means the date has no block; the texts then stay empty and the dialog
  // opens all the same.
  if (const int first =
          OnThisDayFirstText(today.Date.Day(), today.Date.Month(), today.Date.Year())) {
    // Texts 0 to 3 go to controls 801 to 804 and texts 4 to 7 to 805 to 808. A null from the table
    // leaves its line empty.
    for (int i = 0; i < kOnThisDayTexts; ++i)
      if (const char* text = HistoryText(first + i)) texts[i] = std::string(text).substr(0, kHistoryTextLimit);
  }
  // The check box is transferred as a 16-bit number, so the setting is converted here and turned
  // back into a bool after the dialog.
  uint16_t atStartup = settings.ShowOnThisDayAtStartup ? 1 : 0;

  // The dialog's result comes back through this record into atStartup, so the locals and the
  // record must live until Execute has returned.
  winsys::TransferRecord record;
  record.Text(onthisday_id::kDate, date, kDateTextSize);
  for (int i = 0; i < kOnThisDayTexts; ++i) record.Text(onthisday_id::kFirstText + i, texts[i], kHistoryTextSize);
  record.State(onthisday_id::kAtStartup, atStartup);

  winsys::Dialog dialog(kOnThisDayTemplate, parent);
  dialog.SetTransfer(&record);
  // Any other result leaves before the settings are changed, so a changed check box is then
  // forgotten.
  if (dialog.Execute() != winsys::kIdOk) return;

  // The old value is kept for the comparison below, which spares the settings file a rewrite when
  // nothing changed.
  const bool before = settings.ShowOnThisDayAtStartup;
  settings.ShowOnThisDayAtStartup = atStartup != 0;
  // Only the check box changed: the zone lines stay as the file has them.
  if (settings.ShowOnThisDayAtStartup != before)
    SaveSettings(state.directory, settings, state.places, ZoneLines::AsInFile);
}

}  // namespace orbicula
