/*
 * Adjusts X11 window properties directly through xcb, on the connection Qt already holds, and
 * watches the events Qt receives for windows the manager has withdrawn. Both property functions
 * and the factory get that connection first and do nothing without one. The property functions
 * send a change and flush it. The watch reacts to WM_STATE changes, queries the server for the
 * current state, and maps the window again if Qt still counts it as shown.
 */
#include "winsys/x11_hints.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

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

// Waits for the server's answer, so each call costs a round trip. The 0 lets the server create a
// name it does not know yet, so XCB_ATOM_NONE means the request failed.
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

// ICCCM's WM_STATE values.
constexpr uint32_t kWithdrawnState = 0;

class WithdrawalWatch : public QAbstractNativeEventFilter {
 public:
  explicit WithdrawalWatch(xcb_connection_t* c) : c_(c), wmState_(Atom(c, "WM_STATE")) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || wmState_ == XCB_ATOM_NONE) return false;
    auto* e = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client; masking it lets those match too.
    switch (e->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (p->atom == wmState_) Check(p->window);
        break;
      }
      case XCB_DESTROY_NOTIFY:
        // The server can give the id to a later window, which must start with a fresh count.
        remaps_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
        break;
    }
    return false;  // Qt sees every event as before
  }

 private:
  // A manager that withdraws every window it is given would otherwise be
  // answered for ever.
  static constexpr int kMaxRemaps = 16;

  // The Qt tests come first because they are local, while the two queries after them each wait for
  // the server.
  void Check(xcb_window_t id) {
    QWidget* w = QWidget::find(static_cast<WId>(id));
    // A window the program hid or minimized is where it should be.
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized()) return;
    if (!Withdrawn(id) || Viewable(id)) return;
    // Remaps 1 to 16 go through and the 17th is refused. The count lasts until the window is
    // destroyed.
    if (++remaps_[id] > kMaxRemaps) return;
    xcb_map_window(c_, id);
    xcb_flush(c_);
  }

  // As the property is now, not as the event said: the manager may have
  // taken the window in again since.
  bool Withdrawn(xcb_window_t id) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, id, wmState_, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr);
    if (!reply) return false;
    // A reply without a usable value, as when the property has been deleted, counts as withdrawn;
    // only a failed request does not.
    bool withdrawn = true;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
      withdrawn = *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == kWithdrawnState;
    std::free(reply);
    return withdrawn;
  }

  bool Viewable(xcb_window_t id) {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, id), nullptr);
    // A window mapped under an unmapped ancestor also counts here, since mapping it again would
    // change nothing.
    bool viewable = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return viewable;
  }

  xcb_connection_t* c_;
  xcb_atom_t wmState_;
  std::unordered_map<xcb_window_t, int> remaps_;
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> MakeWithdrawalWatch() {
  xcb_connection_t* c = Connection();
  if (!c) return nullptr;
  return std::make_unique<WithdrawalWatch>(c);
}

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
  // The functions field is read only when this flag is set.
  hints[0] |= kHintsFunctions;
  // "All functions" reads as all but the ones listed; spell them out instead.
  if (hints[1] & kFunctionAll) hints[1] = ~hints[1] & 0x3eu;
  hints[1] &= ~(kFunctionResize | kFunctionMaximize);
  // The same inversion for decorations: 1 (all) becomes 0x7e, and clearing 0x04 and 0x40 leaves
  // 0x3a.
  if (hints[2] & kDecorationAll) hints[2] = ~hints[2] & 0x7eu;
  hints[2] &= ~(kDecorationResizeHandles | kDecorationMaximize);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, hints);
  xcb_flush(c);
}

void SetOwnerWindow(QWidget* window, QWidget* owner) {
  // internalWinId does not create a native window, so both windows must already have one or
  // nothing is written.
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
