/*
 * Connects the toolbar's logic in ToolbarCore to a real window. Mouse input goes to the core,
 * which tracks the press and returns a command when a click is completed; this class handles
 * capture, repainting and posting the command to the owner. The parent places the bar through the
 * layout message, and accessibility clients get the same buttons and the same posted commands.
 */
#include "app/toolbar/toolbar.h"

#include "app/toolbar/toolbar_data.h"
#include "platform/resources.h"

namespace orbicula::toolbar {

using winsys::Point;
using winsys::Rect;
using winsys::Window;

namespace {

Window::Attributes ToolbarAttributes() {
  Window::Attributes a;
  a.className = kToolbarClassName;
  a.kind = Window::Attributes::Kind::Child;
  a.x = -1;
  a.y = -1;
  // A placeholder size: the constructor resizes the window once the tools are loaded and their
  // extent is known.
  a.width = 5;
  a.height = 5;
  a.border = true;
  a.visible = true;
  a.doubleClicks = false;
  a.systemMenu = false;
  a.minimizeBox = false;
  a.background = winsys::kLightGray;
  return a;
}

}  // namespace

OWLToolbar::OWLToolbar(Window* parent, const std::string& resourceName, Orientation orientation)
    : Window(ToolbarAttributes(), parent), core_(orientation) {
  core_.Load(winsys::FindResource(kToolbarResourceType, resourceName));
  Move(-1, -1, core_.Extent().cx, core_.Extent().cy);
}

void OWLToolbar::EnableTool(int command, bool enabled) {
  // The whole toolbar repaints; only the button's look differs.
  if (core_.EnableTool(command, enabled) && Exists()) {
    Invalidate();
    AccessibleContentChanged();
  }
}

void OWLToolbar::SetToolName(int command, std::string name) {
  names_[command] = std::move(name);
  AccessibleContentChanged();
}

std::string OWLToolbar::ToolName(int command) const {
  auto found = names_.find(command);
  return found == names_.end() ? std::string() : found->second;
}

std::vector<winsys::AccessibleItem> OWLToolbar::AccessibleContent() {
  std::vector<winsys::AccessibleItem> items;
  for (const auto& tool : core_.Tools()) {
    // Gaps are in the same list but are not ToolButtons, so the cast leaves them out.
    const auto* button = dynamic_cast<const ToolButton*>(tool.get());
    if (!button) continue;
    winsys::AccessibleItem item;
    item.role = winsys::AccessibleRole::PushButton;
    item.name = ToolName(button->Command());
    item.toolTip = item.name;
    item.rect = button->Bounds();
    item.enabled = button->Enabled();
    item.command = button->Command();
    items.push_back(std::move(item));
  }
  return items;
}

// Does nothing for command 0, a disabled button or a toolbar without an owner.
void OWLToolbar::AccessibleAction(const winsys::AccessibleItem& item) {
  // As a completed click: the command goes to the parent.
  if (item.command && item.enabled && Owner()) Owner()->PostCommand(item.command);
}

void OWLToolbar::SetOrientation(Orientation orientation) {
  core_.SetOrientation(orientation);
  Move(-1, -1, core_.Extent().cx, core_.Extent().cy);
}

Rect OWLToolbar::LayOut(Rect parentClient, bool fit) {
  Rect now = WindowRect();
  ToolbarPlacement placement = PlaceToolbar(core_.GetOrientation(), now, parentClient, fit);
  // The window moves only when the placement changed it, but the remaining client area is returned
  // in both cases.
  if (placement.resized) {
    const Rect& w = placement.window;
    Move(w.left, w.top, w.Width(), w.Height());
  }
  return placement.client;
}

SurfaceSource OWLToolbar::Now() {
  // Hands the core a way to get a surface rather than a surface itself, so one is fetched only if
  // the core asks for it.
  return [this] { return GetSurface(); };
}

void OWLToolbar::Paint(winsys::Surface& surface) { core_.Paint(surface, WindowRect().Width()); }

void OWLToolbar::LeftButtonDown(Point p) {
  // Captures the mouse only when a press begins, so that moves and the release outside the toolbar
  // still arrive here.
  if (core_.ButtonDown(p, Now())) SetCapture();
}

void OWLToolbar::MouseMove(Point p) { core_.MouseMove(p, Now()); }

void OWLToolbar::LeftButtonUp(Point p) {
  // A release without a press begun here is ignored, and no capture is released that was not
  // taken.
  if (!core_.Pressing()) return;
  std::optional<int> command = core_.ButtonUp(p, Now());
  ReleaseCapture();
  if (command && Owner()) Owner()->PostCommand(*command);
}

void OWLToolbar::Destroying() {
  // A window destroyed in mid-press must give the mouse back, since no release will reach it.
  if (!core_.Pressing()) return;
  core_.CancelPress();
  ReleaseCapture();
}

intptr_t OWLToolbar::UserMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
  // Another message, or a layout message without a rectangle, goes to the base class. Otherwise
  // lParam is the address of the caller's Rect, overwritten in place, so it must stay valid during
  // the call.
  if (message != kToolbarLayoutMessage || lParam == 0) return Window::UserMessage(message, wParam, lParam);
  auto* client = reinterpret_cast<Rect*>(lParam);
  *client = LayOut(*client, wParam != 0);
  return 0;
}

}  // namespace orbicula::toolbar
