/*
 * Lays out the Position on Earth dialog, connects its controls to PositionDialogCore and runs the
 * whole command. Events go from the window to the core, and the core answers through
 * DialogControls, changing the program state while the dialog is still open. The command therefore
 * takes a snapshot first and puts it back unless the dialog ends with Ok and an added place
 * reaches the zone file. Only then do the steps after Ok run, once the region is settled.
 */
#include "places/ui/position_dialog.h"

#include <system_error>

#include "base/control_groups.h"
#include "base/settings.h"
#include "places/ui/user_country_dialog.h"
#include "places/zone_file.h"
#include "platform/dialog_template.h"
#include "winsys/dialog.h"
#include "winsys/message_box.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;
namespace id = position_id;

// Each control the keyboard reaches starts a group of its own, so the arrow
// keys move only between N and S, and between W and E.
constexpr uint32_t kFirst = ctl::kGroup | ctl::kTabStop;
// The edit fields start disabled, which matches Browsing, the mode the core starts in.
constexpr uint32_t kField = ctl::kCenter | ctl::kDisabled | kFirst;

winsys::DialogTemplate PositionTemplate() {
  winsys::DialogTemplate t;
  t.name = kPositionTemplate;
  t.caption = "Your Position on Earth";
  t.cx = 204;
  t.cy = 161;
  const int limit = kPositionFieldLimit;
  // Labels and group boxes share the id -1, so they cannot be addressed one by one; whatever the
  // core changes needs an id of its own. The name field (from y 101, 12 high) and the recent list
  // (from y 102) overlap, so only one of them should be visible at a time. S and E leave out
  // kFirst to stay in the groups that N and W start.
  t.controls = {
      {id::kDiagnostic, ControlKind::Static, "", 20, 1, 172, 8, ctl::kCenter},
      {-1, ControlKind::Static, "City", 37, 13, 13, 8},
      {id::kPlaceList, ControlKind::ComboBox, "", 55, 11, 114, 99, ctl::kSorted | ctl::kVScroll | kFirst},
      {-1, ControlKind::GroupBox, "Latitude", 8, 30, 90, 44},
      {-1, ControlKind::Static, "Degrees:", 10, 43, 30, 8},
      {id::kLatitudeDegrees, ControlKind::Edit, "", 44, 41, 24, 12, kField, limit},
      {-1, ControlKind::Static, "Minutes:", 11, 59, 30, 8},
      {id::kLatitudeMinutes, ControlKind::Edit, "", 44, 58, 24, 12, kField, limit},
      {id::kNorthSouthFrame, ControlKind::BlackFrame, "", 72, 40, 22, 31},
      {id::kNorth, ControlKind::AutoRadioButton, "N", 75, 43, 18, 10, ctl::kDisabled | kFirst},
      {id::kSouth, ControlKind::AutoRadioButton, "S", 75, 59, 18, 10, ctl::kDisabled},
      {-1, ControlKind::GroupBox, "Longitude", 103, 30, 92, 44},
      {-1, ControlKind::Static, "Degrees:", 105, 44, 30, 8},
      {id::kLongitudeDegrees, ControlKind::Edit, "", 140, 41, 24, 12, kField, limit},
      {-1, ControlKind::Static, "Minutes:", 105, 60, 30, 8},
      {id::kLongitudeMinutes, ControlKind::Edit, "", 140, 58, 24, 12, kField, limit},
      {id::kWestEastFrame, ControlKind::BlackFrame, "", 168, 40, 23, 31},
      {id::kWest, ControlKind::AutoRadioButton, "W", 171, 43, 18, 10, ctl::kDisabled | kFirst},
      {id::kEast, ControlKind::AutoRadioButton, "E", 171, 59, 18, 10, ctl::kDisabled},
      {-1, ControlKind::Static, "Time Zone:", 71, 81, 39, 8},
      {id::kZone, ControlKind::Edit, kZoneTextDefault, 112, 80, 24, 12, kField, limit},
      {id::kEdit, ControlKind::PushButton, "&Edit", 8, 91, 29, 14, kFirst},
      {id::kDelete, ControlKind::PushButton, "&Delete", 8, 110, 29, 14, kFirst},
      {id::kName, ControlKind::Edit, "", 51, 101, 102, 12, ctl::kDisabled | kFirst, limit},
      {id::kRecentList, ControlKind::ComboBox, "", 45, 102, 114, 57, kFirst},
      {id::kNew, ControlKind::PushButton, "&New", 167, 91, 29, 14, kFirst},
      {id::kAdd, ControlKind::PushButton, "&Add", 167, 110, 29, 14, kFirst},
      {id::kHint, ControlKind::Static, "", 52, 115, 101, 12, ctl::kCenter},
      {winsys::kIdCancel, ControlKind::PushButton, "Cancel", 51, 129, 39, 16, kFirst},
      {winsys::kIdOk, ControlKind::DefPushButton, "Ok", 114, 129, 39, 16, kFirst},
      {-1, ControlKind::Static, "Select your closest city from the listbox or add a new city.", 3, 150, 199, 8,
       ctl::kCenter},
  };
  return t;
}

// The core's view of the dialog's controls.
class DialogControls : public PositionControls {
 public:
  explicit DialogControls(winsys::Dialog& dialog) : d_(dialog) {}
  void SetText(int id, const std::string& text) override { d_.SetText(id, text); }
  // Reads up to the same limit the template gives the edit fields, so a text typed to its full
  // length is not cut.
  std::string GetText(int id) const override { return d_.GetText(id, kPositionFieldLimit); }
  bool TextFitsCharacterSet(int id) const override { return d_.TextFitsCp1252(id); }
  void Enable(int id, bool enabled) override { d_.Enable(id, enabled); }
  void ShowControl(int id, bool shown) override { d_.ShowControl(id, shown); }
  void Check(int id, uint16_t state) override { d_.Check(id, state); }
  uint16_t IsChecked(int id) const override { return d_.IsChecked(id); }
  void SetFocus(int id) override { d_.SetFocus(id); }
  void InsertString(int id, int index, const std::string& text) override { d_.InsertString(id, index, text); }
  void DeleteString(int id, int index) override { d_.DeleteString(id, index); }
  void SetSelection(int id, int index) override { d_.SetSelection(id, index); }
  int GetSelection(int id) const override { return d_.GetSelection(id); }
  std::string GetString(int id, int index) const override { return d_.GetString(id, index); }
  void InputError(const std::string& message) override {
    winsys::MessageBeep(winsys::mb::kIconStop);
    winsys::MessageBox(d_.Parent(), message, kInputErrorCaption, winsys::mb::kOk | winsys::mb::kIconStop);
  }
  void ZoneFileMissing() override {
    winsys::MessageBox(d_.Parent(), kZoneFileMissingMessage, kZoneFileMissingCaption,
                       winsys::mb::kOk | winsys::mb::kIconStop);
  }
  void EndDialog(int result) override { d_.EndDialog(result); }

 private:
  winsys::Dialog& d_;
};

class PositionDialog : public winsys::Dialog {
 public:
  // The core keeps a reference to controls_, so controls_ has to be built first and destroyed
  // last. The order of the two members below ensures this, not the order in this list.
  PositionDialog(winsys::Window* parent, ProgramState& state, const std::string& zoneFile)
      : Dialog(kPositionTemplate, parent), controls_(*this), core_(state, controls_, zoneFile) {}

  PositionDialogCore& Core() { return core_; }

  void SetupWindow() override { core_.SetUp(); }

  // Lists react only to a changed selection and buttons only to a click; other notifications are
  // dropped. Typing in an edit field thus triggers nothing here, and the core fetches the text
  // when it needs it. Ok and Cancel have their own overrides.
  void Command(int controlId, winsys::Notification notification) override {
    using winsys::Notification;
    switch (controlId) {
      case id::kPlaceList:
        if (notification == Notification::SelChange) core_.PlaceChosen();
        break;
      case id::kRecentList:
        if (notification == Notification::SelChange) core_.RecentChosen();
        break;
      case id::kNew:
        if (notification == Notification::Clicked) core_.New();
        break;
      case id::kEdit:
        if (notification == Notification::Clicked) core_.Edit();
        break;
      case id::kAdd:
        if (notification == Notification::Clicked) core_.Add();
        break;
      case id::kDelete:
        if (notification == Notification::Clicked) core_.Delete();
        break;
      default: break;
    }
  }

  void Ok() override {
    // Told before the base class ends the dialog, so the core's mode already reads Closed during
    // whatever Dialog::Ok does.
    core_.Closed();
    Dialog::Ok();
  }
  void Cancel() override {
    core_.Closed();
    Dialog::Cancel();
  }

 private:
  DialogControls controls_;
  PositionDialogCore core_;
};

}  // namespace

void RegisterPositionTemplate() {
  if (!winsys::FindDialogTemplate(kPositionTemplate)) winsys::RegisterDialogTemplate(PositionTemplate());
}

bool RunPositionDialog(winsys::Window* parent, ProgramState& state, PositionEffects& effects) {
  RegisterPositionTemplate();
  // Must be taken before the dialog opens, since choosing a place there writes to `state` at once.
  // The same snapshot serves Cancel and a failed write.
  const PositionKeep kept = KeepForCancel(state);
  const std::string zoneFile = PathInDirectory(state.directory, kZoneFileName);
  std::optional<AddedPlace> added;
  int result;
  {
    // The block ends the dialog's life before the country dialog or a message box appears. Added()
    // returns a reference into the core, so its value is copied out while the core still exists.
    PositionDialog dialog(parent, state, zoneFile);
    result = dialog.Execute();
    added = dialog.Core().Added();
  }
  // Every result but Ok counts as Cancel, even when Add had succeeded; `added` is then simply
  // dropped and the zone file is not written here.
  if (result != winsys::kIdOk) {
    RestoreKept(state, kept);
    // The window may have shown the places chosen meanwhile.
    effects.RepaintMainWindow();
    return false;
  }
  if (added) {
    // The result can be ignored: unless that dialog ends with Ok, it leaves settings.Region alone,
    // and the next line then records the region already in effect.
    RunUserCountryDialog(parent, CountryChoiceOf(state.settings.Region), state.settings);
    // Has to come before the write, so that the file carries the region just chosen.
    added->record.Region = state.settings.Region;
    std::error_code error;
    if (!WriteZoneFile(added->record, zoneFile, &error)) {
      // Without its file the new place could not be loaded again: nothing of
      // it is kept.
      RestoreKept(state, kept);
      winsys::MessageBeep(winsys::mb::kIconStop);
      winsys::MessageBox(parent, std::string("File: ") + kZoneFileName + " could not be written (" +
                                     error.message() + "). The place was not added.",
                         kZoneFileWriteCaption, winsys::mb::kOk | winsys::mb::kIconStop);
      effects.RepaintMainWindow();
      return false;
    }
  }
  // Runs for a place merely chosen as well as for an added one. It comes last because the day's
  // events depend on the region and the settings are saved here, so the region must be final by
  // now.
  AfterPositionOk(state, effects);
  return true;
}

}  // namespace orbicula
