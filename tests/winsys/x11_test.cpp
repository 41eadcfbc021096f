// The program's windows as an X window manager sees them: the properties
// and the mapping of the real native windows on an X server, under a window
// manager (tests/support/x_session.sh --wm runs this binary).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/winsys/test_support.h"
#include "winsys/dialog.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

using testing::LogWindow;
using testing::Pump;
using testing::WaitUntil;

xcb_connection_t* X() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = X();
  auto* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// A property of 32-bit values as the server holds it now.
std::vector<uint32_t> Property(WId window, xcb_atom_t property) {
  xcb_connection_t* c = X();
  auto* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr);
  std::vector<uint32_t> values;
  if (reply && reply->format == 32) {
    auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

bool Viewable(WId window) {
  xcb_connection_t* c = X();
  auto* reply =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window)), nullptr);
  bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

xcb_window_t Parent(WId window) {
  auto* reply = xcb_query_tree_reply(X(), xcb_query_tree(X(), static_cast<xcb_window_t>(window)), nullptr);
  xcb_window_t parent = reply ? reply->parent : xcb_window_t{XCB_WINDOW_NONE};
  std::free(reply);
  return parent;
}

// Lets the server and the window manager catch up: a round trip, then the
// events that came of it.
void Settle(int milliseconds = 300) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    std::free(xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr));
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

Window::Attributes MainAttributes() {
  Window::Attributes a;
  a.className = "TestMain";
  a.caption = "Orbicula";
  a.x = 176;
  a.y = 116;
  a.width = 287;
  a.height = 261;
  return a;
}

class UnderAWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X()) GTEST_SKIP() << "needs an X display (tests/support/x_session.sh)";
  }
};

TEST_F(UnderAWindowManager, AFixedSizeWindowOffersNoResizingAndNoMaximizing) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Settle();
  std::vector<uint32_t> hints = Property(WidgetOf(&w)->winId(), Atom("_MOTIF_WM_HINTS"));
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_TRUE(hints[0] & 1u) << "the functions field is used";
  // move 0x04, minimize 0x08, close 0x20; not resize 0x02 nor maximize 0x10.
  EXPECT_EQ(hints[1], 0x2cu);
  EXPECT_FALSE(hints[2] & (1u << 2)) << "no resize handles";
  EXPECT_FALSE(hints[2] & (1u << 6)) << "no maximize button";
  // So after a change of stacking too, which makes Qt write its own again.
  w.SetTopMost(true);
  Settle();
  EXPECT_EQ(Property(WidgetOf(&w)->winId(), Atom("_MOTIF_WM_HINTS")).at(1), 0x2cu);
}

TEST_F(UnderAWindowManager, AlwaysOnTopChangesTheStackingOfTheSameWindow) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Settle();
  const WId id = WidgetOf(&w)->winId();
  // Managed first: the window manager has set WM_STATE, so that it hears
  // the stacking requests.
  ASSERT_TRUE(WaitUntil([&] { return Viewable(id) && !Property(id, Atom("WM_STATE")).empty(); }, 30000));
  const xcb_atom_t above = Atom("_NET_WM_STATE_ABOVE");
  auto isAbove = [&] {
    for (uint32_t atom : Property(id, Atom("_NET_WM_STATE")))
      if (atom == above) return true;
    return false;
  };
  for (bool onTop : {true, false, true}) {
    w.SetTopMost(onTop);
    EXPECT_TRUE(WaitUntil([&] { return isAbove() == onTop; }, 30000)) << "on top: " << onTop;
    EXPECT_EQ(WidgetOf(&w)->winId(), id) << "the window was made anew";
    EXPECT_TRUE(Viewable(id));
  }
}

TEST_F(UnderAWindowManager, PopupsAreTransientForTheirOwnerAfterEveryShow) {
  LogWindow main(MainAttributes());
  ASSERT_TRUE(main.Create());
  Window::Attributes a;
  a.className = "NewEvWindow";
  a.kind = Window::Attributes::Kind::Popup;
  a.caption = "Events (England): 1995";
  a.minimizeBox = false;
  a.x = 467;
  a.y = 44;
  a.width = 260;
  a.height = 395;
  LogWindow events(a, &main);
  ASSERT_TRUE(events.Create());
  const uint32_t owner = static_cast<uint32_t>(WidgetOf(&main)->winId());
  const WId id = WidgetOf(&events)->winId();
  Settle();
  EXPECT_EQ(Property(id, XCB_ATOM_WM_TRANSIENT_FOR), std::vector<uint32_t>{owner});
  events.Hide();
  Settle();
  events.Show();
  Settle();
  EXPECT_EQ(Property(id, XCB_ATOM_WM_TRANSIENT_FOR), std::vector<uint32_t>{owner});
  EXPECT_TRUE(Property(WidgetOf(&main)->winId(), XCB_ATOM_WM_TRANSIENT_FOR).empty())
      << "the main window is nobody's";
}

// A window shown while the program is busy and only pumps its messages now
// and then (the report status window during a slow run): the window manager
// maps it, even when it was shown and hidden before it ever got onto the
// screen.
TEST_F(UnderAWindowManager, AModelessDialogShownAgainWhileTheProgramIsBusyGetsOnTheScreen) {
  LogWindow main(MainAttributes());
  ASSERT_TRUE(main.Create());
  Settle();
  DialogTemplate t;
  t.name = "BUSY";
  t.caption = "Status";
  t.cx = 209;
  t.cy = 85;
  t.style = dlg::kCaption | dlg::kSystemMenu;
  t.controls = {{101, ControlKind::Static, "Writing reports", 15, 7, 183, 13, 0}};
  // As after the reports dialog: a modal dialog has just closed.
  {
    DialogTemplate ask = t;
    ask.name = "ASK";
    Dialog dialog(ask, &main);
    QTimer::singleShot(400, [&] { dialog.EndDialog(kIdOk); });
    dialog.Execute();
  }
  Dialog status(t, &main);
  ASSERT_TRUE(status.CreateModeless());
  status.Hide();
  status.Show();
  QWidget* widget = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "BUSY") widget = top;
  ASSERT_NE(widget, nullptr);
  // The loop ends once the window has stayed on the screen for a second:
  // the manager may map it and then act on the hide's late withdrawal
  // notice, and the window is back only once the program has answered
  // that. The limit only bounds a failure; a window manager on a loaded
  // machine can take seconds to map a window.
  QElapsedTimer clock;
  clock.start();
  QElapsedTimer shown;
  bool stayed = false;
  while (clock.elapsed() < 20000 && !stayed) {
    Application::Instance()->PumpMessages();
    if (!Viewable(widget->winId()))
      shown.invalidate();
    else if (!shown.isValid())
      shown.start();
    stayed = shown.isValid() && shown.elapsed() >= 1000;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(stayed) << "the window never stayed on the screen";
}

// The withdrawal notice that a hide sends the window manager can reach it
// after the next show's map was already answered (the manager mapped the
// window for the show before): the manager then withdraws a window that is
// shown. Sending that notice for a shown, managed window makes the same case
// without relying on how the manager is scheduled.
TEST_F(UnderAWindowManager, AShownWindowThatTheWindowManagerWithdrawsIsMappedAgain) {
  LogWindow main(MainAttributes());
  ASSERT_TRUE(main.Create());
  DialogTemplate t;
  t.name = "WITHDRAWN";
  t.caption = "Status";
  t.cx = 209;
  t.cy = 85;
  t.style = dlg::kCaption | dlg::kSystemMenu;
  Dialog status(t, &main);
  ASSERT_TRUE(status.CreateModeless());
  QWidget* widget = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "WITHDRAWN") widget = top;
  ASSERT_NE(widget, nullptr);
  const WId id = widget->winId();
  const xcb_atom_t wmState = Atom("WM_STATE");
  ASSERT_TRUE(WaitUntil([&] { return Viewable(id) && !Property(id, wmState).empty(); }, 30000));
  const xcb_window_t frame = Parent(id);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
  ASSERT_NE(frame, root) << "the manager frames its windows";
  xcb_unmap_notify_event_t notice{};
  notice.response_type = XCB_UNMAP_NOTIFY;
  notice.event = root;
  notice.window = static_cast<xcb_window_t>(id);
  xcb_send_event(X(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&notice));
  xcb_flush(X());
  // The manager lets go of it and takes it in again, in a frame of its own.
  const bool back = WaitUntil(
      [&] {
        const xcb_window_t parent = Parent(id);
        return parent != frame && parent != root && Viewable(id) && !Property(id, wmState).empty();
      },
      30000);
  EXPECT_TRUE(back) << "the window stayed off the screen";
  EXPECT_TRUE(widget->isVisible());
}

}  // namespace
}  // namespace orbicula::winsys
