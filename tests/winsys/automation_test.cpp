// The automation helpers, as the window tests of the program use them:
// without any toolkit header.
#include <gtest/gtest.h>

#include "winsys/application.h"
#include "winsys/automation.h"
#include "winsys/dialog.h"
#include "winsys/window.h"

namespace orbicula::winsys {
namespace {

namespace au = automation;

// Writes its handler calls to log as text, so a test can compare their kind and order, and for
// down, up and move the coordinates, in one step. The right button's release has no override, so a
// right click leaves a single entry.
class Grid : public Window {
 public:
  using Window::Window;
  std::vector<std::string> log;
  void LeftButtonDown(Point p) override { log.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y)); }
  void LeftButtonUp(Point p) override { log.push_back("up " + std::to_string(p.x) + "," + std::to_string(p.y)); }
  void MouseMove(Point p) override { log.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y)); }
  void LeftDoubleClick(Point) override { log.push_back("double"); }
  void RightButtonDown(Point) override { log.push_back("right"); }
  bool SystemCommand(int id) override {
    log.push_back("sys " + std::to_string(id));
    return true;
  }
};

Window::Attributes Main() {
  Window::Attributes a;
  a.className = "Orbicula";
  a.width = 287;
  a.height = 261;
  return a;
}

TEST(Automation, MouseAndKeysReachTheHandlersAsTheDesktopDeliversThem) {
  Grid w(Main());
  ASSERT_TRUE(w.Create());
  au::ProcessMessages();
  au::MouseDown(w, au::Button::Left, Point{40, 100});
  au::MouseMove(w, Point{41, 100});
  au::MouseMove(w, Point{300, 100});  // outside the client area: not this window's
  au::MouseUp(w, au::Button::Left, Point{41, 100});
  // The second press of a double click arrives as LeftDoubleClick in place of a second
  // LeftButtonDown: down, up, double, up.
  au::DoubleClick(w, au::Button::Left, Point{5, 5});
  au::Click(w, au::Button::Right, Point{5, 5});
  EXPECT_EQ(w.log, (std::vector<std::string>{"down 40,100", "move 41,100", "up 41,100", "down 5,5", "up 5,5",
                                              "double", "up 5,5", "right"}));
  w.log.clear();
  w.SystemMenu().Append(302, "P&references...\tF7");
  // The accelerator carries the id of the menu item, 302, so F7 ends in SystemCommand(302).
  Application::Instance()->SetAccelerators(AcceleratorTable{"accelerators_1", {{vk::F(7), 302}}}, &w);
  au::KeyPress(w, vk::F(7));
  EXPECT_TRUE(au::RunUntil([&] { return !w.log.empty(); }));
  EXPECT_EQ(w.log, (std::vector<std::string>{"sys 302"}));
  // The table belongs to the application and was set with a pointer to w, so it is taken out
  // before w goes out of scope.
  Application::Instance()->SetAccelerators({}, nullptr);
}

TEST(Automation, WhenModalActsInsideAModalRun) {
  DialogTemplate t{.name = "WORLD_ZONES",
                   .caption = "World Time Zones",
                   .cx = 347,
                   .cy = 224,
                   .controls = {{1, ControlKind::DefPushButton, "O&k", 152, 195, 43, 14}}};
  Dialog d(t, nullptr);
  bool seen = false;
  // Set up before Execute, which does not return until the dialog ends. Return presses the default
  // button, id 1, and so gives Execute its result; seen shows that the callback ran while d was
  // the active modal dialog.
  au::WhenModal([&] {
    seen = Dialog::ActiveModal() == &d;
    d.PressKey(vk::kReturn);
  });
  EXPECT_EQ(d.Execute(), kIdOk);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace orbicula::winsys
