#include "winsys/x11_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace orbicula::winsys {

namespace {

// The fields of _MOTIF_WM_HINTS (five 32-bit values) and the bits used here.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kFunctionAll = 1u << 0;
constexpr uint32_t kFunctionResize = 1u << 1;
constexpr uint32_t kFunctionMaximize = 1u << 4;
constexpr uint32_t kDecorationAll = 1u << 0;
constexpr uint32_t kDecorationResizeHandles = 1u << 2;
constexpr uint32_t kDecorationMaximize = 1u << 6;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

void AdvertiseFixedSize(QWidget* window) {
  if (!window || !window->isWindow()) return;
  xcb_connection_t* c = Connection();
  if (!c) return;
  auto id = static_cast<xcb_window_t>(window->winId());
  xcb_atom_t hintsAtom = Atom(c, "_MOTIF_WM_HINTS");
  if (hintsAtom == XCB_ATOM_NONE) return;
  // Qt's hints as it wrote them, with resizing and maximizing taken out.
  uint32_t hints[5] = {0, 0, 0, 0, 0};
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, hintsAtom, hintsAtom, 0, 5), nullptr);
  if (reply) {
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= static_cast<int>(sizeof hints))
      std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
    std::free(reply);
  }
  hints[0] |= kHintsFunctions;
  // "All functions" reads as all but the ones listed; spell them out instead.
  if (hints[1] & kFunctionAll) hints[1] = ~hints[1] & 0x3eu;
  hints[1] &= ~(kFunctionResize | kFunctionMaximize);
  if (hints[2] & kDecorationAll) hints[2] = ~hints[2] & 0x7eu;
  hints[2] &= ~(kDecorationResizeHandles | kDecorationMaximize);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, hints);
  xcb_flush(c);
}

void SetOwnerWindow(QWidget* window, QWidget* owner) {
  if (!window || !owner || !window->isWindow() || !window->internalWinId()) return;
  QWidget* ownerWindow = owner->window();
  xcb_connection_t* c = Connection();
  if (!c || !ownerWindow->internalWinId()) return;
  auto id = static_cast<xcb_window_t>(window->internalWinId());
  auto ownerId = static_cast<xcb_window_t>(ownerWindow->internalWinId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(c);
}

}  // namespace orbicula::winsys
