/*
 * Describes two modal dialogs as templates in code, registers them by name and runs them. Each
 * show function registers the templates first, because the dialog it then creates refers to its
 * template only by name. The welcome text is fixed in its template and the dialog centres itself,
 * while the about box has an empty line that is filled through a transfer record.
 */
#include "app/welcome_about.h"

#include <string>

#include "platform/dialog_template.h"
#include "winsys/dialog.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;

constexpr uint32_t kModalStyle = winsys::dlg::kCaption | winsys::dlg::kModalFrame;

winsys::DialogTemplate WelcomeTemplate() {
  winsys::DialogTemplate t;
  t.name = kWelcomeTemplate;
  t.caption = "Configuration";
  t.cx = 263;
  t.cy = 218;
  t.style = kModalStyle;
  const uint32_t line = ctl::kNoWordWrap;
  t.controls = {
      {-1, ControlKind::BlackFrame, "", 61, 7, 140, 82},
      {-1, ControlKind::Icon, "icon_1", 123, 24, 18, 20},
      {-1, ControlKind::Static, "Welcome to Orbicula !", 89, 11, 88, 8, line},
      {-1, ControlKind::Static, "v2.15, 8th February, 1995", 74, 49, 118, 8, ctl::kCenter | line},
      {-1, ControlKind::Static, "Orbicula needs to be configured for your country.", 3, 98, 258, 8,
       ctl::kCenter | line},
      {-1, ControlKind::Static, "Simply select the city in which you live from Orbicula's database which will", 3,
       116, 258, 8, line},
      {-1, ControlKind::Static, "appear in the next dialog. If you cannot find your city in the database, either",
       3, 128, 258, 8, line},
      {-1, ControlKind::Static,
       "choose the city closest to you in your country or add your city to the database.", 3, 139, 258, 8, line},
      {-1, ControlKind::Static, "If you decide to add your city to the database you need to know the latitude,", 3,
       161, 258, 8, line},
      {-1, ControlKind::Static, "longitude and time zone you are situated in. This information can be found in", 3,
       172, 258, 8, line},
      {-1, ControlKind::Static, "encyclopedias such as the World Almanac or the Encyclopedia Britannica.", 3, 183,
       258, 8, line},
      {winsys::kIdOk, ControlKind::DefPushButton, "Ok", 113, 197, 37, 14, ctl::kGroup | ctl::kTabStop},
  };
  return t;
}

winsys::DialogTemplate AboutTemplate() {
  winsys::DialogTemplate t;
  t.name = kAboutTemplate;
  t.caption = "About";
  t.cx = 199;
  t.cy = 159;
  t.style = kModalStyle;
  // The control kAboutLineId is left empty here; ShowAbout supplies its text. It is the only
  // static with an id of its own, as the transfer record has to address it.
  t.controls = {
      {-1, ControlKind::BlackFrame, "", 7, 7, 186, 31},
      {-1, ControlKind::Icon, "icon_1", 12, 13, 18, 20},
      {-1, ControlKind::Icon, "icon_1", 170, 13, 18, 20},
      {kAboutLineId, ControlKind::Static, "", 47, 11, 109, 8, ctl::kCenter | ctl::kNoWordWrap},
      {winsys::kIdOk, ControlKind::PushButton, "Ok", 76, 138, 46, 14, ctl::kGroup | ctl::kTabStop},
  };
  return t;
}

class WelcomeDialog : public winsys::Dialog {
 public:
  explicit WelcomeDialog(winsys::Window* parent) : Dialog(kWelcomeTemplate, parent) {}

  // Centred on the screen by its outer rectangle, whatever the parent.
  void SetupWindow() override {
    const winsys::Rect r = WindowRect();
    const int screenWidth = winsys::GetSystemMetric(winsys::SystemMetric::ScreenWidth);
    const int screenHeight = winsys::GetSystemMetric(winsys::SystemMetric::ScreenHeight);
    // On a 1024 x 768 screen a 400 x 300 window goes to (512 - 200, 384 - 150) = (312, 234). A
    // window larger than the screen gets a negative corner and sticks out equally on both sides.
    MoveTo(screenWidth / 2 - r.Width() / 2, screenHeight / 2 - r.Height() / 2);
  }
};

}  // namespace

void RegisterWelcomeAboutTemplates() {
  // Each name is looked up separately, so repeated calls add nothing and a template already
  // registered under the name is kept.
  if (!winsys::FindDialogTemplate(kWelcomeTemplate)) winsys::RegisterDialogTemplate(WelcomeTemplate());
  if (!winsys::FindDialogTemplate(kAboutTemplate)) winsys::RegisterDialogTemplate(AboutTemplate());
}

void ShowWelcome(winsys::Window* parent) {
  RegisterWelcomeAboutTemplates();
  WelcomeDialog dialog(parent);
  dialog.Execute();
}

void ShowAbout(winsys::Window* parent) {
  RegisterWelcomeAboutTemplates();
  std::string line = kAboutLine;
  // The dialog is handed a pointer to this record, so the record is declared before the dialog and
  // outlives it.
  winsys::TransferRecord record;
  record.Text(kAboutLineId, line, 255);
  winsys::Dialog dialog(kAboutTemplate, parent);
  // Has to precede Execute, which returns only once the dialog has ended.
  dialog.SetTransfer(&record);
  dialog.Execute();
}

}  // namespace orbicula
