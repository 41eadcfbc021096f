/*
 * Drives windows through Create, Qt input events, posted commands and timers, then checks what
 * came of it in three places: the text log a LogWindow keeps of its handlers, the pixels of its
 * client or icon image, and the Qt widget that WidgetOf gives. Posted work arrives only when the
 * message loop turns, so the tests call Pump or WaitUntil between an action and the check of its
 * effect. The Application instance is shared by the whole program, so a test that hands it a
 * pointer to a local window must see that pointer cleared before it ends.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "tests/winsys/test_support.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

using testing::LogWindow;
using testing::Pump;
using testing::WaitUntil;

// The size is that of the outer window. The frame takes one column at either side and 21 rows in
// height, so 287 x 261 leaves the client area of 285 x 240 that the tests expect.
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

// The order matters to a window's own code: setup runs before the first size, and the size is
// known before the first paint.
TEST(Window, SetupThenFirstSizeThenFirstPaintWithTheOldClientArea) {
  LogWindow w(MainAttributes());
  w.painter = [](Surface& s) {
    // The bands of the main window run flush with the client edges.
    s.SelectBrush(Brush::Solid(Rgb(255, 255, 128)));
    // The outline falls on columns -1 and 285 (right - 1), while the client has columns 0 to 284.
    // Only the fill shows at both edges, and the top outline is visible on row 30.
    s.Rectangle(-1, 30, 286, 50);
  };
  ASSERT_TRUE(w.Create());
  ASSERT_TRUE(WaitUntil([&] { return w.paints > 0; }));
  // Stops the test here if the log is short, since the next lines index its first three entries.
  ASSERT_GE(w.log.size(), 3u);
  EXPECT_EQ(w.log[0], "setup");
  EXPECT_EQ(w.log[1], "size restored 285x240");
  EXPECT_EQ(w.log[2], "paint");
  EXPECT_EQ(w.ClientSize(), (Size{285, 240}));
  // Right and bottom are exclusive: 176 + 287 = 463 and 116 + 261 = 377.
  EXPECT_EQ(w.WindowRect(), (Rect{176, 116, 463, 377}));
  const Image& client = w.ClientImage();
  EXPECT_EQ(client.Width(), 285);
  EXPECT_EQ(client.Height(), 240);
  EXPECT_EQ(client.PixelAt(0, 35), Rgb(255, 255, 128)) << "left border at x -1 lies outside";
  EXPECT_EQ(client.PixelAt(284, 35), Rgb(255, 255, 128)) << "right border at 285 lies outside";
  EXPECT_EQ(client.PixelAt(284, 30), kBlack) << "top border";
  EXPECT_EQ(client.PixelAt(10, 29), kWhite) << "the class background";
  EXPECT_EQ(WidgetOf(&w)->windowTitle(), "Orbicula");
  EXPECT_EQ(Window::Find("TestMain"), &w);
  EXPECT_EQ(Window::Find("NoSuchClass"), nullptr);
}

TEST(Window, InvalidateRepaintsOnceAndDrawingOutsidePaintShowsInTheImage) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  // The first paint must be over before the invalidations start, or they could merge with it and
  // the count of 2 below would not hold.
  ASSERT_TRUE(WaitUntil([&] { return w.paints == 1; }));
  w.Invalidate();
  w.Invalidate();
  w.Invalidate();
  Pump();
  EXPECT_EQ(w.paints, 2) << "invalidations before the paint merge into one";
  {
    // The block ends the surface's life before the image is read.
    auto s = w.GetSurface();
    s->FillRect(Rect{0, 0, 5, 5}, Brush::Black());
  }
  EXPECT_EQ(w.ClientImage().PixelAt(4, 4), kBlack);
  EXPECT_EQ(w.paints, 2) << "drawing outside paint does not repaint";
  w.Invalidate();
  // Paints within the call: the count reaches 3 with no Pump in between.
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 3);
  // The black square drawn outside paint covered this pixel, and no painter is set to draw it
  // again, so white shows that the repaint cleared the old content.
  EXPECT_EQ(w.ClientImage().PixelAt(4, 4), kWhite) << "a repaint starts from the background";
}

TEST(Window, TimersTickPerIdUntilKilled) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  ASSERT_TRUE(w.SetTimer(1, 15));
  ASSERT_TRUE(w.SetTimer(2, 15));
  ASSERT_TRUE(WaitUntil([&] { return w.Count("timer 1") >= 3 && w.Count("timer 2") >= 3; }));
  EXPECT_TRUE(w.KillTimer(1));
  // An id that was not set reports failure, and the two real timers are left as they were.
  EXPECT_FALSE(w.KillTimer(7));
  // Absence is measured in ticks of a timer that still runs, not in time,
  // so a loaded machine cannot make the check pass unseen.
  const int before = w.Count("timer 1");
  // Timer 2 has the same 15 interval as the killed timer 1, so three more ticks of it give timer 1
  // ample chance to show up if it were still alive.
  const int running = w.Count("timer 2");
  ASSERT_TRUE(WaitUntil([&] { return w.Count("timer 2") >= running + 3; }));
  EXPECT_EQ(w.Count("timer 1"), before);

  // Destroying w stops both of its timers, so a second window has to supply the ticks that measure
  // the wait.
  LogWindow clock(MainAttributes());
  ASSERT_TRUE(clock.Create());
  ASSERT_TRUE(clock.SetTimer(1, 15));
  w.Destroy();
  // The log belongs to the C++ object, which outlives the destroyed window, so it can still be
  // counted.
  const int after = w.Count("timer 2");
  ASSERT_TRUE(WaitUntil([&] { return clock.Count("timer 1") >= 3; }));
  EXPECT_EQ(w.Count("timer 2"), after) << "a destroyed window's timers stop";
}

// Minimized, the window paints a 36 x 36 picture that becomes its icon, and
// its caption is what the task bar shows.
TEST(Window, MinimizePaintsTheIconPictureAndKeepsTheCaption) {
  LogWindow w(MainAttributes());
  w.painter = [&w](Surface& s) {
    // Restored, the painter draws nothing and the client area keeps its plain background. The
    // picture is drawn only for the icon.
    if (!w.IsIconic()) return;
    s.FillRect(Rect{0, 0, 36, 36}, Brush::Black());
    s.Ellipse(3, 3, 34, 34);
  };
  w.SizeChanged(SizeKind::Restored, {});  // nothing happens before Create
  ASSERT_TRUE(w.Create());
  ASSERT_TRUE(WaitUntil([&] { return w.paints == 1; }));
  // Drops the entries of the first showing, so that front() below is the first thing minimizing
  // caused.
  w.log.clear();
  w.Minimize();
  EXPECT_TRUE(w.IsIconic());
  w.SetCaption("  Tue, 21 Feb  10:15 am");
  ASSERT_TRUE(WaitUntil([&] { return w.Logged("paint-icon"); }));
  // The size notice for minimizing still carries the client size of the restored window, not that
  // of the icon.
  EXPECT_EQ(w.log.front(), "size min 285x240");
  Image icon = w.CurrentIcon();
  ASSERT_EQ(icon.Width(), kIconSize);
  ASSERT_EQ(icon.Height(), kIconSize);
  EXPECT_EQ(icon.PixelAt(0, 0), kBlack);
  EXPECT_EQ(icon.PixelAt(18, 18), kWhite);
  EXPECT_EQ(icon.PixelAt(3, 18), kBlack);
  EXPECT_FALSE(WidgetOf(&w)->windowIcon().isNull());
  EXPECT_EQ(WidgetOf(&w)->windowTitle(), "  Tue, 21 Feb  10:15 am");

  // A class icon shows instead of the painted picture.
  Bitmap classIcon("icon_1", 32, 32, Rgb(0, 0, 255));
  w.SetClassIcon(classIcon);
  EXPECT_EQ(w.CurrentIcon().PixelAt(5, 5), Rgb(0, 0, 255));
  // An empty bitmap takes the class icon away again. The painted picture must have been kept
  // meanwhile, as its white disc returns without a new paint being awaited.
  w.SetClassIcon(Bitmap{});
  EXPECT_EQ(w.CurrentIcon().PixelAt(18, 18), kWhite);

  w.log.clear();
  w.Restore();
  EXPECT_FALSE(w.IsIconic());
  ASSERT_TRUE(WaitUntil([&] { return w.Logged("paint"); }));
  EXPECT_EQ(w.log.front(), "size restored 285x240");
}

// Polls until the active pop-up is a QMenu and returns null when the waiting limit runs out, which
// is why callers assert on the result before using it.
QMenu* OpenPopup() {
  QMenu* menu = nullptr;
  WaitUntil([&] {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr;
  }, 2000);
  return menu;
}

// Searches depth first, trying an action's own text before its submenu. The text must match
// exactly, with the ampersand and the tabbed key name, and null means no such item.
QAction* ActionWithText(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
    if (a->menu())
      if (QAction* inner = ActionWithText(a->menu(), text)) return inner;
  }
  return nullptr;
}

TEST(Window, SystemMenuCarriesTheProgramsItemsAndOpensWithAltSpace) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Pump();
  auto options = Menu::CreatePopup();
  options->Append(298, "Always on top");
  options->Append(299, "Arrange windows");
  options->AppendSeparator(297);
  options->Append(300, "&Save reports...\tF5");
  Menu& sys = w.SystemMenu();
  sys.AppendSeparator(197);
  sys.AppendPopup(options, "Options");
  sys.AppendSeparator(199);
  sys.Append(202, "&Moon phases...\tF2");
  sys.Append(203, "&Events...\tF3");
  // Item 298 sits in the Options pop-up, so Check, called on the system menu, has to look into
  // submenus. An id found nowhere, such as 12345, gives false.
  EXPECT_TRUE(sys.Check(298, true));
  EXPECT_TRUE(sys.Gray(203));
  EXPECT_FALSE(sys.Check(12345, true));
  EXPECT_TRUE(sys.IsChecked(298));
  EXPECT_FALSE(sys.IsEnabled(203));

  QTest::keyClick(WidgetOf(&w), Qt::Key_Space, Qt::AltModifier);
  QMenu* menu = OpenPopup();
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
  // The four entries up to Close are the standard ones. The program's own follow in the order they
  // were appended, and the items inside Options do not appear at this level.
  EXPECT_EQ(texts, (QStringList{"&Restore", "Mi&nimize", "-", "&Close\tAlt+F4", "-", "Options", "-",
                                "&Moon phases...\tF2", "&Events...\tF3"}));
  EXPECT_FALSE(ActionWithText(menu, "&Restore")->isEnabled()) << "restore only while minimized";
  EXPECT_FALSE(ActionWithText(menu, "&Events...\tF3")->isEnabled());
  QAction* onTop = ActionWithText(menu, "Always on top");
  ASSERT_NE(onTop, nullptr);
  EXPECT_TRUE(onTop->isChecked());
  ActionWithText(menu, "&Moon phases...\tF2")->trigger();
  menu->close();
  ASSERT_TRUE(WaitUntil([&] { return w.Logged("syscommand 202"); }));

  // The context-menu key opens it too; a program item inside the pop-up.
  QTest::keyClick(WidgetOf(&w), Qt::Key_Menu);
  menu = OpenPopup();
  ASSERT_NE(menu, nullptr);
  // The item lies in the Options submenu, yet its id reaches the window as a system command just
  // like one from the top level.
  ActionWithText(menu, "&Save reports...\tF5")->trigger();
  menu->close();
  ASSERT_TRUE(WaitUntil([&] { return w.Logged("syscommand 300"); }));
}

TEST(Window, StandardSystemCommandsMinimizeRestoreAndClose) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Pump();
  w.PostSystemCommand(sc::kMinimize);
  ASSERT_TRUE(WaitUntil([&] { return w.IsIconic(); }));
  w.PostSystemCommand(sc::kRestore);
  ASSERT_TRUE(WaitUntil([&] { return !w.IsIconic(); }));

  // The program can take a standard command over.
  w.onSystemCommand = [](int id) { return id == sc::kMinimize; };
  // The handler returns true for this id, which marks it as dealt with, so the standard minimizing
  // must not follow. It returns false for kClose, so closing below still takes the standard path.
  w.PostSystemCommand(sc::kMinimize);
  Pump();
  EXPECT_FALSE(w.IsIconic());

  w.allowClose = false;
  w.PostSystemCommand(sc::kClose);
  Pump();
  EXPECT_TRUE(w.Exists()) << "can-close refused";
  w.allowClose = true;
  w.PostSystemCommand(sc::kClose);
  ASSERT_TRUE(WaitUntil([&] { return !w.Exists(); }));
  // Both close requests asked the window: the first was refused, the second accepted.
  EXPECT_EQ(w.Count("canclose"), 2);
  EXPECT_TRUE(w.Logged("destroying"));
}

TEST(Window, FunctionKeysArriveAsSystemCommandsThroughTheAcceleratorTable) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Pump();
  Menu& sys = w.SystemMenu();
  sys.Append(200, "&Help...\tF1");
  sys.Append(203, "&Events...\tF3");
  sys.Append(300, "&Save reports...\tF5");
  // F9 maps to 9999, an id the system menu does not hold, to tell the two routes apart: ids in the
  // menu arrive as system commands, others as plain commands. F6 has no entry at all.
  AcceleratorTable table{"accelerators_1", {{vk::F(1), 200}, {vk::F(3), 203}, {vk::F(5), 300}, {vk::F(9), 9999}}};
  Application::Instance()->SetAccelerators(table, &w);

  QTest::keyClick(WidgetOf(&w), Qt::Key_F5);
  QTest::keyClick(WidgetOf(&w), Qt::Key_F1);
  Pump();
  EXPECT_TRUE(w.Logged("syscommand 300"));
  EXPECT_TRUE(w.Logged("syscommand 200"));

  // A grayed item's key does nothing; an id outside the menu is a command.
  sys.Gray(203);
  QTest::keyClick(WidgetOf(&w), Qt::Key_F3);
  QTest::keyClick(WidgetOf(&w), Qt::Key_F9);
  QTest::keyClick(WidgetOf(&w), Qt::Key_F6);
  Pump();
  EXPECT_FALSE(w.Logged("syscommand 203"));
  EXPECT_TRUE(w.Logged("command 9999"));
  // Counts by the start of the entry, so this covers 300 and 200 together and shows that F3, F6
  // and F9 added no further system command.
  EXPECT_EQ(w.Count("syscommand"), 2);
  // The table was registered with a pointer to w, a local that is gone after this test, so the
  // shared Application must let go of it.
  Application::Instance()->SetAccelerators({}, nullptr);
}

TEST(Window, MouseHandlersGetClientCoordinatesInsideTheClientAreaOnly) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Pump();
  QWidget* widget = WidgetOf(&w);
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(40, 100));
  QTest::mouseMove(widget, QPoint(41, 101));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(41, 101));
  // Through the window, as the desktop delivers it: press, release,
  // double-click, release.
  QTest::mouseDClick(widget->windowHandle(), Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseDClick(widget->windowHandle(), Qt::RightButton, {}, QPoint(7, 8));
  Pump();
  QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(9, 9));
  // Without capture, a release outside the window is not this window's.
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(50, 50));
  // Column 400 is beyond the 285 columns of the client area, so the expected list ends with the
  // press at (50,50) and has no release after it.
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(400, 50));
  std::vector<std::string> buttons;
  // Keeps only the left button's entries, which start with "l", so that moves and right-button
  // entries cannot disturb the order compared below.
  for (const auto& e : w.log)
    if (e.rfind("move", 0) != 0 && e.rfind("l", 0) == 0) buttons.push_back(e);
  EXPECT_EQ(buttons, (std::vector<std::string>{"ldown (40,100)", "lup (41,101)", "ldown (5,6)", "lup (5,6)",
                                               "ldbl (5,6)", "lup (5,6)", "ldown (50,50)"}));
  EXPECT_TRUE(w.Logged("move (41,101)"));
  EXPECT_TRUE(w.Logged("rdbl (7,8)"));
  EXPECT_TRUE(w.Logged("rdown (9,9)"));
  EXPECT_TRUE(w.Logged("rup (9,9)"));

  // With capture the window sees it wherever it happens.
  w.SetCapture();
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(400, 50));
  w.ReleaseCapture();
  EXPECT_TRUE(w.Logged("lup (400,50)"));
}

TEST(Window, WithoutTheDoubleClickStyleASecondPressIsAPress) {
  Window::Attributes a = MainAttributes();
  a.doubleClicks = false;
  LogWindow w(a);
  ASSERT_TRUE(w.Create());
  Pump();
  QTest::mouseDClick(WidgetOf(&w)->windowHandle(), Qt::LeftButton, {}, QPoint(5, 6));
  Pump();
  // The double-click's second press comes in as another ldown, which makes two, in place of the
  // ldbl that the default style gives.
  EXPECT_EQ(w.Count("ldown"), 2);
  EXPECT_EQ(w.Count("ldbl"), 0);
}

TEST(Window, MoveTopMostAndPostedCommands) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  Pump();
  w.Move(46, 116, 287, 261);
  EXPECT_EQ(w.WindowRect(), (Rect{46, 116, 333, 377}));
  w.SetTopMost(true);
  EXPECT_TRUE(w.IsTopMost());
  EXPECT_TRUE(WidgetOf(&w)->windowFlags() & Qt::WindowStaysOnTopHint);
  // Qt hides a widget when its window flags change, so the window has to be shown again for the
  // new stacking to take effect without it vanishing.
  EXPECT_TRUE(w.IsVisible());
  EXPECT_EQ(w.WindowRect().left, 46) << "the stacking changes, not the position";
  w.SetTopMost(false);
  EXPECT_FALSE(WidgetOf(&w)->windowFlags() & Qt::WindowStaysOnTopHint);
  w.PostCommand(205);
  Pump();
  EXPECT_TRUE(w.Logged("command 205"));
}

TEST(Window, ScrollBarsNotifyAfterMovingTheirThumb) {
  LogWindow w(MainAttributes());
  ScrollBar* year = w.AddScrollBar(100, Rect{-1, 205, 286, 205 + GetSystemMetric(SystemMetric::HScrollHeight)}, false);
  ASSERT_TRUE(w.Create());
  year->SetRange(1753, 2153);
  year->SetPageStep(5);
  year->SetPosition(2150);
  auto* bar = static_cast<ScrollBarImpl*>(w.GetScrollBar(100))->bar();
  // A page of 5 from 2150 would reach 2155, so the bar stops at 2153. The log entry holds the
  // bar's id, the scroll code and the new position, and it is there at once, without a Pump.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(w.log.back(), "scroll 100 3 2153") << "page right, clamped by the bar";
  // The thumb is already at 2153 and cannot move, so the notice has to come from the action and
  // not from a change of value.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w.log.back(), "scroll 100 1 2153") << "line right at the end still notifies";
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(w.log.back(), "scroll 100 0 2152");
  EXPECT_EQ(year->Position(), 2152);
  // With the slider held down, setting its position counts as dragging, which gives code 5.
  // Letting it go then gives the closing code 8 at the same position.
  bar->setSliderDown(true);
  bar->setSliderPosition(1800);
  EXPECT_EQ(w.log.back(), "scroll 100 5 1800") << "thumb tracking";
  bar->setSliderDown(false);
  EXPECT_EQ(w.log.back(), "scroll 100 8 1800") << "end of scroll after the release";
  EXPECT_EQ(year->Minimum(), 1753);
  EXPECT_EQ(year->Maximum(), 2153);
}

TEST(Window, ChildWindowsLiveInTheParentsClientAreaAndPostCommandsToIt) {
  LogWindow main(MainAttributes());
  ASSERT_TRUE(main.Create());
  Window::Attributes a;
  a.className = "OWLToolbar";
  a.kind = Window::Attributes::Kind::Child;
  a.x = -1;
  a.y = -1;
  a.width = 287;
  a.height = 34;
  a.border = true;
  a.background = kLightGray;
  LogWindow bar(a, &main);
  ASSERT_TRUE(bar.Create());
  Pump();
  // A child with a border has no caption, so it loses one pixel on all four sides: 287 - 2 and 34
  // - 2.
  EXPECT_EQ(bar.ClientSize(), (Size{285, 32}));
  ASSERT_EQ(main.Children().size(), 1u);
  EXPECT_EQ(main.Children()[0], &bar);
  EXPECT_EQ(WidgetOf(&bar)->parentWidget(), WidgetOf(&main));
  // The widget keeps the outer rectangle in the parent's client coordinates. At (-1, -1) the
  // child's left and top borders fall outside the parent's client area.
  EXPECT_EQ(WidgetOf(&bar)->geometry(), QRect(-1, -1, 287, 34));
  // A click inside the border reaches the child in its client coordinates.
  QTest::mouseClick(WidgetOf(&bar), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(bar.Logged("ldown (2,2)"));
  bar.Owner()->PostCommand(198);
  Pump();
  EXPECT_TRUE(main.Logged("command 198"));
  main.Destroy();
  EXPECT_FALSE(bar.Exists()) << "children go with their parent";
  EXPECT_TRUE(bar.Logged("destroying"));
}

TEST(Window, ChildWindowsBuiltBeforeTheParentAreCreatedWithItBeforeItsSetup) {
  // One list shared by both windows, since their separate logs could not show which setup ran
  // first. It is declared before the windows and so outlives them.
  std::vector<std::string> order;
  struct Recording : LogWindow {
    Recording(Attributes a, Window* owner, std::vector<std::string>& order, std::string name)
        : LogWindow(std::move(a), owner), order(order), name(std::move(name)) {}
    // Replaces the base class's setup, so these windows record their name here instead.
    void SetupWindow() override { order.push_back(name); }
    std::vector<std::string>& order;
    std::string name;
  };
  Recording main(MainAttributes(), nullptr, order, "main");
  Window::Attributes a;
  a.kind = Window::Attributes::Kind::Child;
  a.width = 50;
  a.height = 20;
  Recording child(a, &main, order, "child");
  EXPECT_FALSE(child.Exists());
  // Create is called on the parent alone. It brings the waiting child into being and finishes the
  // child's setup before running its own, so a parent's setup can rely on its children.
  ASSERT_TRUE(main.Create());
  EXPECT_TRUE(child.Exists());
  EXPECT_EQ(order, (std::vector<std::string>{"child", "main"}));
  EXPECT_EQ(WidgetOf(&child)->parentWidget(), WidgetOf(&main));
  main.Destroy();
}

TEST(Window, PopupsAreOwnedTopLevelWindowsThatGoWithTheirOwner) {
  LogWindow main(MainAttributes());
  ASSERT_TRUE(main.Create());
  Window::Attributes a;
  a.className = "NewEvWindow";
  a.kind = Window::Attributes::Kind::Popup;
  a.caption = "Events (England): 1995";
  a.minimizeBox = false;
  a.x = 337;
  a.y = 44;
  a.width = 260;
  a.height = 395;
  LogWindow events(a, &main);
  ASSERT_TRUE(events.Create());
  Pump();
  EXPECT_TRUE(WidgetOf(&events)->isWindow());
  // The same frame as the main window's, although the minimize box is left out: 260 - 2 = 258 and
  // 395 - 21 = 374.
  EXPECT_EQ(events.ClientSize(), (Size{258, 374}));
  EXPECT_EQ(events.WindowRect(), (Rect{337, 44, 597, 439}));
  EXPECT_TRUE(main.Children().empty()) << "pop-ups are not child windows";
  EXPECT_EQ(Window::Find("NewEvWindow"), &events);
  main.Destroy();
  EXPECT_FALSE(events.Exists());
  EXPECT_TRUE(events.Logged("destroying"));
}

TEST(Window, DestroyingTheMainWindowEndsTheMessageLoop) {
  LogWindow w(MainAttributes());
  ASSERT_TRUE(w.Create());
  // Makes the loop's end depend on this window. Run below returns only because the main window is
  // destroyed.
  Application::Instance()->SetMainWindow(&w);
  // Posted ahead of Run, so the command waits in the queue and closes the window from inside the
  // loop.
  w.PostSystemCommand(sc::kClose);
  int code = Application::Instance()->Run();
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(w.Exists());
  // The application drops its pointer when the window is destroyed, so nothing is left pointing at
  // the local w.
  EXPECT_EQ(Application::Instance()->MainWindow(), nullptr);
}

}  // namespace
}  // namespace orbicula::winsys
