// The toolbar as a child window of a main-window-sized parent, on the
// offscreen platform, driven by synthetic mouse input: where it sits, what
// it shows, what a press, a move and a release do, and what it posts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/toolbar/toolbar.h"
#include "data/images.h"
#include "platform/resources.h"
#include "winsys/automation.h"
#include "winsys/window.h"
#include "winsys/window_impl.h"

namespace orbicula::toolbar {
namespace {

using orbicula::RegisterImages;
using orbicula::RegisterToolBarData;

namespace au = winsys::automation;
using winsys::Bitmap;
using winsys::Color;
using winsys::Point;
using winsys::Rect;
using winsys::Window;

// The color of the toolbar's surface, used both as an expected pixel and as the destination in the
// graying formula.
constexpr Color kFace = winsys::kLightGray;

// 20 x 20 pictures in place of the program's: a white field with a black
// 10 x 10 square at (5, 5), and a red pixel at (0, 0) to see where the
// picture lands.
void RegisterPlaceholderBitmaps() {
  // Uses the same names as the program's pictures, so it has to run after RegisterImages for these
  // to win, and before the toolbar is built.
  for (int n = 500; n <= 509; ++n) {
    Bitmap b(BitmapResourceName(n), 20, 20, winsys::kWhite);
    for (int y = 5; y < 15; ++y)
      for (int x = 5; x < 15; ++x) b.Set(x, y, winsys::kBlack);
    b.Set(0, 0, winsys::Rgb(255, 0, 0));
    winsys::RegisterBitmap(BitmapResourceName(n), b);
  }
}

// Lets a test tell a toolbar that was not repainted from one that was repainted with the same
// result, which the pixels alone cannot show.
class CountingToolbar : public OWLToolbar {
 public:
  using OWLToolbar::OWLToolbar;
  int paints = 0;

 protected:
  void Paint(winsys::Surface& s) override {
    ++paints;
    OWLToolbar::Paint(s);
  }
};

// The frame takes 2 pixels of the width and 21 of the height, so the default 287 x 261 leaves the
// 285 x 240 client area that the tests calculate with.
Window::Attributes MainAttributes(int width = 287) {
  Window::Attributes a;
  a.className = "Orbicula";
  a.caption = "Orbicula";
  a.x = 100;
  a.y = 100;
  a.width = width;
  a.height = 261;
  return a;
}

// Builds its toolbar in its constructor, as the main window does, and fits
// it on every size change.
class Parent : public Window {
 public:
  // The toolbar is given this as its parent and shows up in Children(), but the unique_ptr owns
  // it. It is the first member, so it is built before commands and remaining exist.
  explicit Parent(std::string resource = kMainToolbarResource, int width = 287)
      : Window(MainAttributes(width)), toolbar(std::make_unique<CountingToolbar>(this, resource)) {}
  std::unique_ptr<CountingToolbar> toolbar;
  std::vector<int> commands;
  // The toolbar writes here through the pointer sent in SizeChanged. Being a member, it stays
  // valid after that call.
  Rect remaining;

  void SizeChanged(winsys::SizeKind, winsys::Size client) override {
    // Starts from the full client area on each size change; every child then cuts its own share
    // off the same rectangle. The 1 in the message asks the toolbar to fit its length as well.
    remaining = Rect{0, 0, client.cx, client.cy};
    for (Window* child : Children())
      child->SendUserMessage(kToolbarLayoutMessage, 1, reinterpret_cast<intptr_t>(&remaining));
  }
  void Command(int id) override { commands.push_back(id); }
};

class ToolbarWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsys::ClearResources();
    RegisterImages();
    RegisterToolBarData();
    // A virtual call works here because SetUp runs after construction; in the fixture's
    // constructor the override of ProgramPicturesTest would not be reached yet.
    if (Placeholders()) RegisterPlaceholderBitmaps();
    parent = std::make_unique<Parent>();
    ASSERT_TRUE(parent->Create());
    // Lets the pending messages run, so that layout and first paint are over before a test reads
    // positions or takes a paint count.
    au::ProcessMessages();
    bar = parent->toolbar.get();
  }
  void TearDown() override {
    // The window goes while its resources still exist. From here on bar dangles, since the parent
    // owned the toolbar.
    parent.reset();
    au::ProcessMessages();
    winsys::ClearResources();
  }

  // What the parent's client area shows, the toolbar and its border in it.
  QImage Screen() {
    // Repaints wait in the message queue, so they have to run before the grab or the image would
    // show the old state.
    au::ProcessMessages();
    return winsys::WidgetOf(parent.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static Color At(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return winsys::Rgb(qRed(p), qGreen(p), qBlue(p));
  }
  // Looking at it: build/tests/toolbar_<name>.png, and the top 40 rows
  // four times as large in toolbar_<name>_x4.png.
  static void Save(const QImage& image, const std::string& name) {
    std::string base = std::string(ORBICULA_TEST_DIR) + "/toolbar_" + name;
    image.save(QString::fromStdString(base + ".png"));
    // Scaling without smoothing keeps each pixel a sharp 4 x 4 block; 40 rows become 160.
    image.copy(0, 0, image.width(), 40)
        .scaled(image.width() * 4, 160, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(base + "_x4.png"));
  }

  virtual bool Placeholders() const { return true; }

  std::unique_ptr<Parent> parent;
  // Not owned; valid from SetUp until the parent is reset.
  CountingToolbar* bar = nullptr;
};

// With the program's own button pictures.
class ProgramPicturesTest : public ToolbarWindowTest {
 protected:
  bool Placeholders() const override { return false; }
};

TEST_F(ToolbarWindowTest, IsCreatedWithItsParentAndSpansTheClientWidth) {
  ASSERT_TRUE(bar->Exists());
  EXPECT_EQ(bar->ClassName(), "OWLToolbar");
  EXPECT_EQ(bar->Status(), 0);
  ASSERT_EQ(parent->Children().size(), 1u);
  EXPECT_EQ(winsys::WidgetOf(bar)->parentWidget(), winsys::WidgetOf(parent.get()));
  // 285 pixels of client width plus the border one pixel past each side.
  EXPECT_EQ(bar->WindowRect(), (Rect{-1, -1, 286, 31}));
  // QRect takes a width and a height where Rect takes right and bottom edges: 286 - (-1) = 287 and
  // 31 - (-1) = 32. The border takes one pixel on each side, which leaves the 285 x 30 client
  // area.
  EXPECT_EQ(winsys::WidgetOf(bar)->geometry(), QRect(-1, -1, 287, 32));
  EXPECT_EQ(bar->ClientSize(), (winsys::Size{285, 30}));
  EXPECT_EQ(parent->remaining, (Rect{0, 31, 285, 240}));
  // The message again with the same rectangle: no change.
  Rect again{0, 0, 285, 240};
  // The message works on the caller's rectangle in place, and the result is there as soon as the
  // call returns, so a local variable will do.
  bar->SendUserMessage(kToolbarLayoutMessage, 1, reinterpret_cast<intptr_t>(&again));
  EXPECT_EQ(again, (Rect{0, 31, 285, 240}));
  EXPECT_EQ(bar->WindowRect(), (Rect{-1, -1, 286, 31}));
}

TEST_F(ToolbarWindowTest, AWiderParentStretchesTheToolbar) {
  parent->Move(100, 100, 400, 261);
  // 400 less the 2 pixels of frame. The toolbar then ends at 399, one past the client area, so its
  // right border is out of sight and x 397 is the last visible column.
  Rect client{0, 0, 398, 240};
  bar->SendUserMessage(kToolbarLayoutMessage, 1, reinterpret_cast<intptr_t>(&client));
  EXPECT_EQ(bar->WindowRect(), (Rect{-1, -1, 399, 31}));
  EXPECT_EQ(client, (Rect{0, 31, 398, 240}));
  QImage screen = Screen();
  EXPECT_EQ(At(screen, 397, 0), winsys::kWhite) << "the top line runs to the new edge";
  EXPECT_EQ(At(screen, 397, 15), kFace);
  EXPECT_EQ(At(screen, 397, 30), winsys::kBlack) << "the bottom border";
  // A zero first parameter leaves the size alone.
  Rect narrow{0, 0, 200, 240};
  // The rectangle still loses the toolbar's 31 rows, so the parent can lay out the rest even when
  // the toolbar keeps its length.
  bar->SendUserMessage(kToolbarLayoutMessage, 0, reinterpret_cast<intptr_t>(&narrow));
  EXPECT_EQ(bar->WindowRect(), (Rect{-1, -1, 399, 31}));
  EXPECT_EQ(narrow, (Rect{0, 31, 200, 240}));
}

TEST_F(ToolbarWindowTest, ShowsTheButtonsAtTheirPlaces) {
  QImage screen = Screen();
  Save(screen, "released");
  EXPECT_EQ(At(screen, 0, 0), winsys::kWhite) << "the top line";
  EXPECT_EQ(At(screen, 284, 0), winsys::kWhite);
  EXPECT_EQ(At(screen, 1, 1), kFace);
  EXPECT_EQ(At(screen, 100, 30), winsys::kBlack) << "the border's bottom line";
  EXPECT_EQ(At(screen, 100, 31), winsys::kWhite) << "the parent below it";
  for (int left : {2, 34, 58, 82, 114, 146, 178, 202, 226, 258}) {
    SCOPED_TRACE(left);
    // Black outline over left..left + 24, white top-left and gray
    // bottom-right edges inside it, the picture at (left + 2, 4).
    EXPECT_EQ(At(screen, left, 2), winsys::kBlack);
    EXPECT_EQ(At(screen, left + 24, 26), winsys::kBlack);
    EXPECT_EQ(At(screen, left + 1, 10), winsys::kWhite);
    EXPECT_EQ(At(screen, left + 10, 3), winsys::kWhite);
    EXPECT_EQ(At(screen, left + 23, 10), winsys::kGray);
    EXPECT_EQ(At(screen, left + 10, 25), winsys::kGray);
    // The picture covers left + 2 to left + 21, so this column is the bare face between it and the
    // gray edge at left + 23.
    EXPECT_EQ(At(screen, left + 22, 10), kFace);
    EXPECT_EQ(At(screen, left + 2, 4), winsys::Rgb(255, 0, 0));
    // The black square starts at (5, 5) of the picture, which itself starts at (left + 2, 4): left
    // + 7 and 9.
    EXPECT_EQ(At(screen, left + 7, 9), winsys::kBlack);
  }
  EXPECT_EQ(At(screen, 30, 10), kFace) << "a gap";
  EXPECT_EQ(At(screen, 283, 10), kFace) << "past the last button";
}

TEST_F(ToolbarWindowTest, AClickOnAButtonPostsItsCommandToTheParent) {
  // x 150 lies on button 300, which covers 146 to 170. All offsets below count from 146.
  au::MouseDown(*bar, au::Button::Left, Point{150, 10});
  EXPECT_TRUE(bar->HasCapture());
  QImage pressed = Screen();
  Save(pressed, "pressed");
  // Pressed: gray top-left edges only, the picture a pixel down and right.
  EXPECT_EQ(At(pressed, 147, 10), winsys::kGray);
  EXPECT_EQ(At(pressed, 160, 3), winsys::kGray);
  // This is left + 23, the gray right edge of a released button; a pressed one leaves it as face.
  EXPECT_EQ(At(pressed, 169, 10), kFace);
  EXPECT_EQ(At(pressed, 149, 5), winsys::Rgb(255, 0, 0));
  EXPECT_TRUE(parent->commands.empty()) << "nothing before the release";
  au::MouseUp(*bar, au::Button::Left, Point{150, 10});
  EXPECT_FALSE(bar->HasCapture());
  // The command is posted, not sent, so it reaches the parent only once the message loop runs.
  ASSERT_TRUE(au::RunUntil([&] { return !parent->commands.empty(); }));
  EXPECT_EQ(parent->commands, (std::vector<int>{300}));
  QImage released = Screen();
  EXPECT_EQ(At(released, 147, 10), winsys::kWhite);
  EXPECT_EQ(At(released, 148, 4), winsys::Rgb(255, 0, 0));
}

TEST_F(ToolbarWindowTest, EveryButtonPostsItsOwnCommand) {
  const std::vector<std::pair<int, int>> buttons = {{2, 198},   {34, 202},  {58, 203},  {82, 204},  {114, 205},
                                                    {146, 300}, {178, 301}, {202, 303}, {226, 206}, {258, 302}};
  std::vector<int> expected;
  for (auto [left, command] : buttons) {
    // Twelve pixels in from the left edge and y 14 is the middle of a 24-pixel button that starts
    // at y 2.
    au::Click(*bar, au::Button::Left, Point{left + 12, 14});
    expected.push_back(command);
  }
  ASSERT_TRUE(au::RunUntil([&] { return parent->commands.size() == expected.size(); }));
  // Comparing the whole list also checks that the commands arrive in the order of the clicks.
  EXPECT_EQ(parent->commands, expected);
}

TEST_F(ToolbarWindowTest, MovingOffTheButtonAndReleasingOutsidePostsNothing) {
  au::MouseDown(*bar, au::Button::Left, Point{40, 10});
  ASSERT_EQ(At(Screen(), 35, 10), winsys::kGray) << "pressed";
  // Dragged below the toolbar, into the parent: the capture keeps it.
  au::MouseMove(*bar, Point{40, 100});
  EXPECT_EQ(At(Screen(), 35, 10), winsys::kWhite) << "released while outside";
  au::MouseMove(*bar, Point{45, 20});
  EXPECT_EQ(At(Screen(), 35, 10), winsys::kGray) << "pressed again when back";
  au::MouseMove(*bar, Point{70, 10});
  au::MouseUp(*bar, au::Button::Left, Point{70, 10});
  EXPECT_FALSE(bar->HasCapture());
  // Nothing is expected, so there is no condition to wait for. The pause gives a wrongly posted
  // command time to arrive before the list is checked.
  au::Wait(50);
  EXPECT_TRUE(parent->commands.empty()) << "released over another button";
  EXPECT_EQ(At(Screen(), 35, 10), winsys::kWhite);
  EXPECT_EQ(At(Screen(), 59, 10), winsys::kWhite) << "the other button stays up";

  au::MouseDown(*bar, au::Button::Left, Point{40, 10});
  au::MouseUp(*bar, au::Button::Left, Point{-20, 200});
  au::Wait(50);
  EXPECT_TRUE(parent->commands.empty()) << "released outside the toolbar";
  EXPECT_FALSE(bar->HasCapture());
}

TEST_F(ToolbarWindowTest, PressesBesideTheButtonsDoNothing) {
  int paints = bar->paints;
  // Two gaps (26 to 34 and 106 to 114), the strip under the buttons, the space past the last
  // button and the top left corner.
  for (Point p : {Point{30, 10}, Point{110, 20}, Point{100, 28}, Point{284, 5}, Point{0, 0}}) {
    au::MouseDown(*bar, au::Button::Left, p);
    EXPECT_FALSE(bar->HasCapture()) << p.x << "," << p.y;
    au::MouseUp(*bar, au::Button::Left, p);
  }
  au::Wait(50);
  EXPECT_TRUE(parent->commands.empty());
  EXPECT_EQ(bar->paints, paints);
}

TEST_F(ToolbarWindowTest, ADisabledButtonIsGrayedAndStillPostsItsCommand) {
  int paints = bar->paints;
  bar->EnableTool(202, true);
  // A repaint would only be counted once its message has run, so the queue is emptied before the
  // counts are compared.
  au::ProcessMessages();
  EXPECT_EQ(bar->paints, paints) << "enabling an enabled button repaints nothing";

  bar->EnableTool(202, false);
  bar->EnableTool(203, false);
  QImage grayed = Screen();
  EXPECT_GT(bar->paints, paints);
  Save(grayed, "disabled");
  // The picture at (36, 4): its black square shows gray on every other
  // pixel and the face between; its white field shows as face.
  EXPECT_EQ(At(grayed, 41, 9), winsys::kGray);
  EXPECT_EQ(At(grayed, 42, 9), kFace);
  EXPECT_EQ(At(grayed, 42, 10), winsys::kGray);
  EXPECT_EQ(At(grayed, 38, 6), kFace);
  EXPECT_EQ(At(grayed, 35, 10), winsys::kWhite) << "the edges are drawn as usual";
  EXPECT_EQ(At(grayed, 89, 9), winsys::kBlack) << "its neighbour 204 is not grayed";

  au::MouseDown(*bar, au::Button::Left, Point{40, 10});
  EXPECT_EQ(At(Screen(), 35, 10), winsys::kWhite) << "never looks pressed";
  au::MouseUp(*bar, au::Button::Left, Point{40, 10});
  au::Click(*bar, au::Button::Left, Point{60, 10});
  ASSERT_TRUE(au::RunUntil([&] { return parent->commands.size() == 2; }));
  EXPECT_EQ(parent->commands, (std::vector<int>{202, 203}));
  // Emptied so that the last wait of this test ends on the new click and not on these two
  // commands.
  parent->commands.clear();
  EXPECT_FALSE(bar->HasCapture());

  bar->EnableTool(202, true);
  QImage back = Screen();
  EXPECT_EQ(At(back, 41, 9), winsys::kBlack);
  EXPECT_EQ(At(back, 42, 9), winsys::kBlack);
  au::Click(*bar, au::Button::Left, Point{40, 10});
  ASSERT_TRUE(au::RunUntil([&] { return !parent->commands.empty(); }));
  EXPECT_EQ(parent->commands, (std::vector<int>{202}));
}

TEST_F(ToolbarWindowTest, DestroyedDuringAPressItLetsTheMouseGo) {
  au::MouseDown(*bar, au::Button::Left, Point{10, 10});
  ASSERT_TRUE(bar->HasCapture());
  // Destroy ends the window, but the toolbar object stays with the parent, so its core can still
  // be asked about the press.
  bar->Destroy();
  EXPECT_FALSE(bar->HasCapture());
  EXPECT_FALSE(bar->Core().Pressing());
}

TEST_F(ProgramPicturesTest, ThePicturesAreCopiedAsTheyAreAndGrayedThroughThePattern) {
  bar->EnableTool(202, false);
  bar->EnableTool(203, false);
  QImage screen = Screen();
  Save(screen, "program");
  const winsys::Brush graying = winsys::Brush::PatternOf(*winsys::LoadBitmap("GrayingBitmap"));
  // Left edges with bitmap numbers, not commands. 501 and 502 belong to the commands 202 and 203
  // disabled above.
  const std::vector<std::pair<int, int>> buttons = {{2, 500},   {34, 501},  {58, 502},  {82, 503},  {114, 504},
                                                    {146, 505}, {178, 506}, {202, 508}, {226, 509}, {258, 507}};
  for (auto [left, number] : buttons) {
    const Bitmap* picture = winsys::LoadBitmap(BitmapResourceName(number));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, 20);
    ASSERT_EQ(picture->height, 20);
    bool grayed = number == 501 || number == 502;
    int mismatches = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        Color source = picture->At(x, y);
        int sx = left + 2 + x, sy = 4 + y;
        Color expected = source;
        if (grayed) {
          // The pattern is read at the position on screen, not within the picture, because the
          // brush origin is (0, 0) when a button is grayed. The toolbar sits at -1 with a 1-pixel
          // border, so its client coordinates equal the parent's and sx, sy serve for both.
          Color p = graying.PatternAt(sx, sy);
          expected = winsys::Rgb(kFace.r & (p.r | source.r), kFace.g & (p.g | source.g), kFace.b & (p.b | source.b));
        }
        // Counting gives one failure per picture instead of up to 400, one for each pixel.
        mismatches += At(screen, sx, sy) != expected;
      }
    }
    EXPECT_EQ(mismatches, 0) << number;
  }
  au::MouseDown(*bar, au::Button::Left, Point{160, 10});
  Save(Screen(), "program_pressed");
  // Ends the press so that the fixture is not torn down with the mouse captured.
  au::MouseUp(*bar, au::Button::Left, Point{160, 10});
}

TEST(ToolbarWindow, AMissingResourceGivesStatusMinus4AndAnEmptyStrip) {
  winsys::ClearResources();
  // No resource is registered under this name. The parent is still created: a toolbar without data
  // is no reason for the window to fail.
  Parent parent("ToolBarData_9");
  ASSERT_TRUE(parent.Create());
  au::ProcessMessages();
  EXPECT_EQ(parent.toolbar->Status(), kStatusNoResource);
  EXPECT_TRUE(parent.toolbar->Core().Tools().empty());
  au::Click(*parent.toolbar, au::Button::Left, Point{3, 3});
  au::Wait(20);
  EXPECT_TRUE(parent.commands.empty());
}

TEST(ToolbarWindow, AColumnAlongTheLeftEdge) {
  winsys::ClearResources();
  RegisterImages();
  RegisterToolBarData();
  Parent parent;
  // Set before Create, so that the first size change already lays the toolbar out as a column.
  parent.toolbar->SetOrientation(Orientation::Left);
  ASSERT_TRUE(parent.Create());
  au::ProcessMessages();
  EXPECT_EQ(parent.toolbar->WindowRect(), (Rect{-1, -1, 31, 241}));
  EXPECT_EQ(parent.remaining, (Rect{31, 0, 285, 240}));
  // In a column 202 covers (2, 34) to (26, 58), so this point hits it. In a row the same point
  // would lie below the buttons.
  au::Click(*parent.toolbar, au::Button::Left, Point{10, 40});
  ASSERT_TRUE(au::RunUntil([&] { return !parent.commands.empty(); }));
  EXPECT_EQ(parent.commands, (std::vector<int>{202}));
  winsys::ClearResources();
}

}  // namespace
}  // namespace orbicula::toolbar
