#include "app/status_window.h"

#include <memory>

#include "app/main_window.h"
#include "platform/dialog_template.h"
#include "reports/ui/reports_dialog.h"
#include "winsys/application.h"

namespace orbicula {
namespace {

winsys::DialogTemplate StatusTemplate() {
  using winsys::ControlKind;
  namespace ctl = winsys::ctl;
  winsys::DialogTemplate t;
  t.name = kStatusTemplate;
  t.caption = "Status";
  t.cx = 209;
  t.cy = 85;
  t.style = winsys::dlg::kCaption | winsys::dlg::kSystemMenu;
  // The lines start empty and are filled by their ids; they stand 17 units apart.
  t.controls = {
      {kStatusLine1, ControlKind::Static, "", 15, 7, 183, 13, ctl::kNoWordWrap},
      {kStatusLine2, ControlKind::Static, "", 15, 24, 183, 13, ctl::kNoWordWrap},
      {kStatusLine3, ControlKind::Static, "", 15, 41, 183, 13, ctl::kNoWordWrap},
      {winsys::kIdCancel, ControlKind::PushButton, "&Cancel", 141, 61, 58, 16, ctl::kGroup | ctl::kTabStop},
  };
  return t;
}

}  // namespace

void RegisterStatusTemplate() {
  if (!winsys::FindDialogTemplate(kStatusTemplate)) winsys::RegisterDialogTemplate(StatusTemplate());
}

StatusWindow::StatusWindow(winsys::Window* parent) : Dialog(kStatusTemplate, parent) {
  // Runs after the base constructor, which receives just the name; the template is thus registered
  // before RunReports calls CreateModeless.
  RegisterStatusTemplate();
}

void StatusWindow::StartStatus(const std::string& line1) {
  SetText(kStatusLine1, line1);
  Show();
  SetFocus(winsys::kIdCancel);
  // Clears a Cancel left from an earlier run, since the same dialog is used again.
  running_ = true;
}

void StatusWindow::SetStatusLine2(const std::string& text) {
  PumpMessages();
  SetText(kStatusLine2, text);
}

void StatusWindow::SetStatusLine3(const std::string& text) {
  PumpMessages();
  SetText(kStatusLine3, text);
}

void StatusWindow::PumpMessages() {
  if (winsys::Application* app = winsys::Application::Instance()) app->PumpMessages();
}

// --- the main window's reports command -------------------------------------------

void MainWindow::RunReports() {
  RunReportsCommand(this, state_, Clocked(), [this]() -> ReportRunStatus* {
    if (!statusWindow_) {
      auto window = std::make_unique<StatusWindow>(this);
      // On failure the member stays empty, so the next request tries again, and the caller gets
      // null.
      if (!window->CreateModeless()) return nullptr;
      // Kept hidden until StartStatus shows it with its first line.
      window->Hide();
      statusWindow_ = std::move(window);
    }
    return statusWindow_.get();
  });
}

}  // namespace orbicula
