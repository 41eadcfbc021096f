// The program on the desktop: the platform it asks for, and a window at a
// desktop scale of 200%.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include "tests/winsys/test_support.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

// Before main() creates the application object.
const bool kTwiceTheScale = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

using testing::LogWindow;
using testing::WaitUntil;

TEST(Platform, WaylandGoesThroughXWaylandUnlessTheUserChoseAPlatform) {
  struct Case {
    const char* qpa;
    const char* wayland;
    const char* display;
    std::string want;
  } cases[] = {
      {nullptr, "wayland-0", ":0", "xcb;wayland"},
      {"", "wayland-0", ":0", "xcb;wayland"},   // set but empty counts as unset
      {"wayland", "wayland-0", ":0", ""},       // the user's choice stands
      {"offscreen", "wayland-0", ":0", ""},
      {nullptr, "wayland-0", nullptr, ""},      // no XWayland: Qt's own choice
      {nullptr, "wayland-0", "", ""},
      {nullptr, nullptr, ":0", ""},             // an X desktop
      {nullptr, "", ":0", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePlatform(c.qpa, c.wayland, c.display), c.want)
        << (c.qpa ? c.qpa : "-") << " " << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-");
  }
}

TEST(Platform, WindowsArePlacedByTheProgramOffWayland) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_TRUE(CanPlaceWindows());
}

// The window's client area painted at the screen's scale, in device pixels
// (the widget paints itself as it does for the screen).
QImage Grab(Window& w) {
  QPixmap shot = WidgetOf(&w)->grab();
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

Color At(const QImage& image, int x, int y) {
  QRgb p = image.pixel(x, y);
  return Rgb(qRed(p), qGreen(p), qBlue(p));
}

// Every pixel of the client image is a 2 x 2 block of one colour on the
// screen; returns the first pixel that is not.
std::string FirstBlurredPixel(const Image& client, const QImage& shot, int offset = 0) {
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x) {
      Color want = client.PixelAt(x, y);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if (At(shot, 2 * (x + offset) + dx, 2 * (y + offset) + dy) != want)
            return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  return "";
}

TEST(Scaling, AtTwiceTheDesktopScaleEachPixelIsACrispTwoByTwoBlock) {
  ASSERT_TRUE(kTwiceTheScale);
  ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
  Window::Attributes a;
  a.className = "ScaledMain";
  a.caption = "Orbicula";
  a.width = 287;
  a.height = 261;
  LogWindow w(a);
  w.painter = [](Surface& s) {
    // One-pixel detail where any smoothing would show: a checkerboard, a
    // diagonal line and text.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if ((x + y) % 2) s.FillRect(Rect{10 + x, 10 + y, 11 + x, 11 + y}, Brush::Black());
    s.MoveTo(40, 10);
    s.LineTo(120, 37);
    s.SelectFont(FontRequest{"Helv", 16, font::kBold});
    s.SetTextColor(Rgb(0, 0, 128));
    s.TextOut(20, 60, "Sun, 26 Mar, 1995");
    s.SelectBrush(Brush::Solid(Rgb(255, 255, 128)));
    s.Rectangle(-1, 100, 286, 120);
  };
  ASSERT_TRUE(w.Create());
  QWidget* widget = WidgetOf(&w);
  ASSERT_TRUE(WaitUntil([&] { return w.paints > 0 && widget->windowHandle() && widget->windowHandle()->isExposed(); }));
  testing::Pump();
  EXPECT_EQ(widget->size(), QSize(285, 240)) << "logical size unchanged";
  QImage shot = Grab(w);
  ASSERT_EQ(shot.size(), QSize(570, 480));
  EXPECT_EQ(At(shot, 2 * 11, 2 * 10), kBlack) << "the checkerboard reached the screen";
  EXPECT_EQ(FirstBlurredPixel(w.ClientImage(), shot), "");
}

TEST(Scaling, AChildWindowsBorderStaysOneWholePixel) {
  Window::Attributes a;
  a.className = "ScaledOwner";
  a.width = 202;
  a.height = 121;
  LogWindow owner(a);
  Window::Attributes c;
  c.className = "ScaledChild";
  c.kind = Window::Attributes::Kind::Child;
  c.border = true;
  c.x = 10;
  c.y = 10;
  c.width = 50;
  c.height = 30;
  LogWindow child(c, &owner);
  child.painter = [](Surface& s) { s.FillRect(Rect{0, 0, 1, 1}, Brush::Black()); };
  ASSERT_TRUE(owner.Create());
  ASSERT_TRUE(child.Create());
  QWidget* top = WidgetOf(&owner);
  ASSERT_TRUE(WaitUntil([&] { return child.paints > 0 && top->windowHandle() && top->windowHandle()->isExposed(); }));
  testing::Pump();
  QImage shot = Grab(child);
  ASSERT_EQ(shot.size(), QSize(100, 60));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(At(shot, 50, i), kBlack) << "top border, device row " << i;
    EXPECT_EQ(At(shot, 50, 59 - i), kBlack) << "bottom border";
    EXPECT_EQ(At(shot, i, 30), kBlack) << "left border";
    EXPECT_EQ(At(shot, 99 - i, 30), kBlack) << "right border";
  }
  EXPECT_EQ(At(shot, 50, 2), kWhite) << "inside the border";
  EXPECT_EQ(FirstBlurredPixel(child.ClientImage(), shot, 1), "");
}

TEST(Scaling, TheWindowIconHasPixelDoubledSizesForScaledDesktops) {
  Window::Attributes a;
  a.className = "IconOwner";
  a.icon = Bitmap("icon", 32, 32, kWhite);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x + y) % 2) a.icon.Set(x, y, kBlack);
  LogWindow w(a);
  ASSERT_TRUE(w.Create());
  QIcon icon = WidgetOf(&w)->windowIcon();
  EXPECT_TRUE(icon.availableSizes().contains(QSize(64, 64)));
  EXPECT_TRUE(icon.availableSizes().contains(QSize(128, 128)));
  QImage doubled = icon.pixmap(QSize(64, 64), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(doubled.size(), QSize(64, 64));
  Image original(a.icon);
  EXPECT_EQ(FirstBlurredPixel(original, doubled), "");
}

}  // namespace
}  // namespace orbicula::winsys
