/*
 * Asks which country's events go with a user-defined place. The choice travels as a number: the
 * caller's value checks one of nine radio buttons, Ok writes the checked one back through a
 * reference, and only then is it turned into a Region in the settings.
 */
#include "places/ui/user_country_dialog.h"

#include "base/control_groups.h"
#include "platform/dialog_template.h"
#include "winsys/dialog.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;

winsys::DialogTemplate UserCountryTemplate() {
  winsys::DialogTemplate t;
  t.name = kUserCountryTemplate;
  t.caption = "Preferences";
  t.cx = 161;
  t.cy = 223;
  t.controls = {
      {-1, ControlKind::Static, "You have entered a user-defined location.", 10, 6, 139, 8, ctl::kNoWordWrap},
      {-1, ControlKind::Static, "Please choose which country's events you ", 10, 17, 140, 8, ctl::kNoWordWrap},
      {-1, ControlKind::Static, "wish to view for your user-defined location.", 10, 29, 140, 8, ctl::kNoWordWrap},
      {-1, ControlKind::GroupBox, "Country", 41, 42, 79, 137},
  };
  const char* names[9] = {"England", "Wales", "Scotland", "Northern Ireland", "Eire",
                          "U.S.A",   "Europe", "Canada",  "World"};
  const int y[9] = {55, 68, 82, 95, 108, 121, 135, 149, 163};
  const int width[9] = {49, 63, 62, 66, 28, 65, 63, 63, 63};
  // The index r ties the three tables to the control id: r = 3 gives "Northern Ireland" at y 95,
  // width 66, id kFirstUserCountryId + 3. Reordering the names would change which choice number
  // each one stands for. Only the first button opens a group, so all nine exclude one another; the
  // Ok button starts the next group.
  for (int r = 0; r < 9; ++r)
    t.controls.push_back({kFirstUserCountryId + r, ControlKind::AutoRadioButton, names[r], 46, y[r], width[r], 12,
                          r == 0 ? ctl::kGroup | ctl::kTabStop : 0u});
  t.controls.push_back({winsys::kIdOk, ControlKind::PushButton, "O&k", 63, 188, 35, 15, ctl::kGroup | ctl::kTabStop});
  t.controls.push_back(
      {-1, ControlKind::Static, "N.B. Select World for no daylight saving time.", 3, 209, 156, 8, ctl::kCenter});
  return t;
}

class UserCountryDialog : public winsys::Dialog {
 public:
  UserCountryDialog(winsys::Window* parent, uint16_t& choice) : Dialog(kUserCountryTemplate, parent), choice_(choice) {}
  void SetupWindow() override { CheckGroupFromSet(*this, kFirstUserCountryId, kLastUserCountryId, choice_); }
  void Ok() override {
    // Read before the base class ends the dialog. Any other way out leaves choice_ as it was.
    choice_ = SetFromGroup(*this, kFirstUserCountryId, kLastUserCountryId);
    Dialog::Ok();
  }

 private:
  uint16_t& choice_;
};

}  // namespace

void RegisterUserCountryTemplate() {
  if (!winsys::FindDialogTemplate(kUserCountryTemplate)) winsys::RegisterDialogTemplate(UserCountryTemplate());
}

int RunUserCountryDialog(winsys::Window* parent, uint16_t countryChoice, Settings& settings) {
  RegisterUserCountryTemplate();
  // The dialog writes into this function's own copy of countryChoice, so the caller's value never
  // changes; the outcome reaches the caller through `settings` and the result.
  UserCountryDialog dialog(parent, countryChoice);
  const int result = dialog.Execute();
  if (result == winsys::kIdOk) settings.Region = RegionOfCountryChoice(countryChoice);
  return result;
}

}  // namespace orbicula
