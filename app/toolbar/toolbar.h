// The toolbar control: a light-gray child window of bitmap push-buttons and
// gaps read from a toolbar resource. A click completed on a button posts
// the button's command id to the parent window (its Command handler); the
// parent fits the toolbar to its client area with the layout message and
// grays buttons with EnableTool. The control knows nothing of the
// commands it posts.
//
//   toolbar = new OWLToolbar(this, "ToolBarData_1");   // in the parent's constructor
//   ...                                                // created with the parent
//   toolbar->EnableTool(202, false);
//   Rect r{0, 0, client.cx, client.cy};                // on every size change
//   child->SendUserMessage(kToolbarLayoutMessage, 1, reinterpret_cast<intptr_t>(&r));
#ifndef ORBICULA_APP_TOOLBAR_TOOLBAR_H
#define ORBICULA_APP_TOOLBAR_TOOLBAR_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/toolbar/toolbar_core.h"
#include "app/toolbar/toolbar_data.h"
#include "winsys/window.h"

namespace orbicula::toolbar {

// The first user message number plus 0x78. The first parameter, when
// non-zero, lets the toolbar stretch itself; the second points to the
// parent's client rectangle (a winsys::Rect), which the toolbar shrinks by
// the room it takes. Windows that are not toolbars ignore it.
inline constexpr unsigned kToolbarLayoutMessage = 0x0400 + 0x78;

inline constexpr char kToolbarClassName[] = "OWLToolbar";

class OWLToolbar : public winsys::Window {
 public:
  // A child of parent at (-1, -1), sized by its tools; the window is created
  // with the parent's. Status() is -4 when the resource (type "ToolBarData")
  // is missing or malformed: the toolbar then has no tools.
  OWLToolbar(winsys::Window* parent, const std::string& resourceName, Orientation orientation = Orientation::Horizontal);

  int Status() const { return core_.Status(); }

  // Grays (false) or restores (true) the first button posting the command;
  // an id that no button posts is ignored. A change repaints the button.
  void EnableTool(int command, bool enabled);

  Orientation GetOrientation() const { return core_.GetOrientation(); }
  // Lays the tools out again and resizes the window to them at (-1, -1).
  void SetOrientation(Orientation orientation);

  // The layout message as a call: fits the toolbar to the parent's client
  // rectangle (parent coordinates) and returns what is left of it.
  winsys::Rect LayOut(winsys::Rect parentClient, bool fit = true);

  const ToolbarCore& Core() const { return core_; }

  // What a screen reader and the tool tip call the buttons posting the
  // command (Windows-1252); the parent names them, since the control knows
  // nothing of its commands.
  void SetToolName(int command, std::string name);
  std::string ToolName(int command) const;

  // The buttons as push buttons named by their commands, in their order.
  std::vector<winsys::AccessibleItem> AccessibleContent() override;
  bool AccessibleToolBar() const override { return true; }
  void AccessibleAction(const winsys::AccessibleItem& item) override;

 protected:
  void Paint(winsys::Surface& surface) override;
  void LeftButtonDown(winsys::Point p) override;
  void MouseMove(winsys::Point p) override;
  void LeftButtonUp(winsys::Point p) override;
  void Destroying() override;
  intptr_t UserMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

 private:
  SurfaceSource Now();

  ToolbarCore core_;
  std::map<int, std::string> names_;
};

}  // namespace orbicula::toolbar

#endif
