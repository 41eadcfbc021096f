// The toolbar without a window: the resource format, the shipped
// "ToolBarData_1", the layout, the drawing of a button and the press rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/toolbar/toolbar_core.h"
#include "app/toolbar/toolbar_data.h"
#include "data/images.h"
#include "platform/recording_surface.h"
#include "platform/resources.h"

namespace orbicula::toolbar {
namespace {

using orbicula::RegisterImages;
using orbicula::RegisterToolBarData;
using orbicula::ToolBarData1;

using winsys::DrawCall;
using winsys::Point;
using winsys::RecordingSurface;
using winsys::Rect;
using winsys::Size;

// Gives each test a core freshly loaded with the shipped toolbar. The ASSERT in SetUp keeps a test
// body from running on a core that failed to load.
class ToolbarCoreTest : public ::testing::Test {
 protected:
  // Resources are shared by the whole process, so leftovers of earlier tests go first. The toolbar
  // data must be registered before FindResource looks it up, since Load refuses a null pointer.
  void SetUp() override {
    winsys::ClearResources();
    RegisterImages();
    RegisterToolBarData();
    ASSERT_TRUE(core.Load(winsys::FindResource(kToolbarResourceType, kMainToolbarResource)));
  }
  void TearDown() override { winsys::ClearResources(); }

  // Counts the drawing done at once (outside a paint).
  SurfaceSource Recorder() {
    // The lambda hands out a new surface on each call and gives up ownership of it, so what is
    // drawn there is lost to the test; only the number of requests remains. It captures this and
    // must not outlive the fixture.
    return [this] {
      ++drawnAtOnce;
      return std::unique_ptr<winsys::Surface>(new RecordingSurface);
    };
  }

  ToolbarCore core;
  // Counts surfaces asked for, not drawing calls. It runs on across all Recorder() results of one
  // test, so a test that wants a fresh count sets it to 0.
  int drawnAtOnce = 0;
};

TEST(ToolbarData, TheShippedResourceHoldsTheMainWindowsFifteenEntries) {
  const std::vector<uint8_t> data = ToolBarData1();
  auto entries = ParseToolbarData(data);
  ASSERT_TRUE(entries);
  // A pair is a bitmap number and a command, in display order, which is why 507 comes last. With
  // bitmap 0 the second word is the size of a gap in pixels.
  const std::vector<ToolbarEntry> expected = {
      {500, 198}, {0, 8}, {501, 202}, {502, 203}, {503, 204}, {0, 8},   {504, 205}, {0, 8},
      {505, 300}, {0, 8}, {506, 301}, {508, 303}, {509, 206}, {0, 8},   {507, 302},
  };
  EXPECT_EQ(*entries, expected);
  // The parser accepts extra bytes after the last entry, so only this check shows that the shipped
  // data ends exactly there: 2 + 4 * 15 = 62 bytes.
  EXPECT_EQ(data.size(), 2u + 4u * 15u);
}

TEST(ToolbarData, ReadsLittleEndianWordsAndRejectsDataShorterThanItsCount) {
  // A parsed value of nullopt means the data was refused. An empty vector is a success: a count of
  // zero is valid.
  struct Case {
    std::vector<uint8_t> bytes;
    std::optional<std::vector<ToolbarEntry>> parsed;
  };
  // The count comes first, low byte first. In the last row the bytes 0, 1 make 256, which would
  // need 2 + 4 * 256 = 1026 bytes where only 6 are given, so the count must be checked against the
  // size before any entry is read.
  const std::vector<Case> cases = {
      {{}, std::nullopt},
      {{1}, std::nullopt},
      {{0, 0}, std::vector<ToolbarEntry>{}},
      {{1, 0, 0x34, 0x12, 0xFF, 0xFF}, std::vector<ToolbarEntry>{{0x1234, 0xFFFF}}},
      {{1, 0, 0x34, 0x12, 0xFF}, std::nullopt},                                      // last byte missing
      {{2, 0, 0xF4, 0x01, 198, 0}, std::nullopt},                                    // one entry of two
      {{1, 0, 0, 0, 8, 0, 0xAA, 0xBB}, std::vector<ToolbarEntry>{{0, 8}}},           // padding
      {{0, 1, 1, 0, 1, 0}, std::nullopt},                                            // 256 entries claimed
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(ParseToolbarData(cases[i].bytes), cases[i].parsed) << i;
}

TEST_F(ToolbarCoreTest, ButtonsSitAtTheirLeftEdgesInOneRow) {
  struct Button {
    int command, left, bitmap;
  };
  // Each left edge is the one before plus 24 for the button, plus 8 where a gap lies between. 198
  // covers 2 to 26 and a gap follows, so 202 starts at 34; 203 follows without a gap at 34 + 24 =
  // 58.
  const std::vector<Button> expected = {{198, 2, 500},   {202, 34, 501},  {203, 58, 502},  {204, 82, 503},
                                        {205, 114, 504}, {300, 146, 505}, {301, 178, 506}, {303, 202, 508},
                                        {206, 226, 509}, {302, 258, 507}};
  int buttons = 0;
  // The cast gives null for a gap, so of the 15 tools only the 10 buttons are counted.
  for (const auto& tool : core.Tools()) buttons += dynamic_cast<const ToolButton*>(tool.get()) != nullptr;
  EXPECT_EQ(buttons, 10);
  EXPECT_EQ(core.Tools().size(), 15u);
  for (const Button& e : expected) {
    const ToolButton* b = core.ButtonFor(e.command);
    ASSERT_NE(b, nullptr) << e.command;
    EXPECT_EQ(b->Bounds(), (Rect{e.left, 2, e.left + 24, 26})) << e.command;
    EXPECT_EQ(b->Picture().name, std::to_string(e.bitmap));
    EXPECT_TRUE(b->Enabled());
  }
  // The 13 is not the length of the row, whose last button ends at x 282. Only the 32 across the
  // row says how much room the buttons take.
  EXPECT_EQ(core.Extent(), (Size{13, 32}));
  EXPECT_EQ(core.Status(), 0);
}

TEST_F(ToolbarCoreTest, AColumnStacksTheToolsAndARowRestoresThem) {
  // A column swaps the roles of x and y: 202 moves from (34, 2) to (2, 34). Going back to a row
  // afterwards shows that the layout starts afresh and adds nothing to the old positions.
  core.SetOrientation(Orientation::Left);
  EXPECT_EQ(core.ButtonFor(198)->Bounds(), (Rect{2, 2, 26, 26}));
  EXPECT_EQ(core.ButtonFor(202)->Bounds(), (Rect{2, 34, 26, 58}));
  EXPECT_EQ(core.ButtonFor(302)->Bounds(), (Rect{2, 258, 26, 282}));
  EXPECT_EQ(core.Extent(), (Size{32, 13}));
  core.SetOrientation(Orientation::Horizontal);
  EXPECT_EQ(core.ButtonFor(302)->Bounds(), (Rect{258, 2, 282, 26}));
  EXPECT_EQ(core.Extent(), (Size{13, 32}));
}

TEST(ToolbarCoreLoad, AMissingOrMalformedResourceGivesStatusMinus4AndNoTools) {
  winsys::ClearResources();
  ToolbarCore missing;
  EXPECT_FALSE(missing.Load(nullptr));
  EXPECT_EQ(missing.Status(), kStatusNoResource);
  EXPECT_TRUE(missing.Tools().empty());
  // The count says 3 entries, which takes 14 bytes, but only one whole entry is there. That entry
  // must not survive as a tool: loading is all or nothing.
  const std::vector<uint8_t> truncated = {3, 0, 0xF4, 0x01, 198, 0};
  ToolbarCore bad;
  EXPECT_FALSE(bad.Load(&truncated));
  EXPECT_EQ(bad.Status(), -4);
  EXPECT_TRUE(bad.Tools().empty());
}

TEST(ToolbarCoreLoad, AMissingBitmapGivesABlankButtonOfTheUsualSize) {
  winsys::ClearResources();
  // One entry, bitmap 0x01F4 = 500 with command 198. No images are registered, so the 24 x 24 size
  // cannot come from the picture.
  const std::vector<uint8_t> one = {1, 0, 0xF4, 0x01, 198, 0};
  ToolbarCore core;
  ASSERT_TRUE(core.Load(&one));
  EXPECT_EQ(core.ButtonFor(198)->Bounds(), (Rect{2, 2, 26, 26}));
  RecordingSurface s;
  core.Paint(s, 13);
  EXPECT_TRUE(s.CallsNamed("BitBlt").empty());
}

// Turns the recorded calls into one line of text each, so that a whole drawing compares as a list,
// order included. Other calls, such as selecting a pen, are dropped; their effect still shows
// through the state stored with each call.
std::vector<std::string> Lines(const RecordingSurface& s) {
  std::vector<std::string> out;
  for (const DrawCall& c : s.Calls()) {
    if (c.op == "Rectangle" || c.op == "LineTo" || c.op == "BitBlt") {
      std::string line = c.op;
      for (int a : c.args) line += " " + std::to_string(a);
      if (c.op == "LineTo") line += " " + winsys::Describe(c.state.pen.color);
      if (c.op == "Rectangle") line += " " + winsys::Describe(c.state.pen) + " / " + winsys::Describe(c.state.brush);
      out.push_back(line);
    }
  }
  return out;
}

TEST_F(ToolbarCoreTest, TheToolbarPaintsAWhiteTopLineAndEveryButtonReleased) {
  RecordingSurface s;
  core.Paint(s, 287);
  auto lines = s.CallsNamed("LineTo");
  ASSERT_FALSE(lines.empty());
  // The line ends at x 288, one past the 287 given to Paint.
  EXPECT_EQ(lines[0].args, (std::vector<int>{0, 0, 288, 0}));
  EXPECT_EQ(lines[0].state.pen, winsys::Pen::White());
  // Gaps draw nothing, so there is one box per button. Ten blits also mean that every button found
  // its bitmap.
  EXPECT_EQ(s.CallsNamed("Rectangle").size(), 10u);
  EXPECT_EQ(s.CallsNamed("BitBlt").size(), 10u);
  // The selection is put back.
  EXPECT_EQ(s.State().pen, winsys::Pen::Black());
  EXPECT_EQ(s.State().brush, winsys::Brush::White());
}

TEST_F(ToolbarCoreTest, AButtonIsDrawnReleasedPressedAndDisabled) {
  const int src = static_cast<int>(winsys::RasterOp::SrcCopy);
  const int dpsoa = static_cast<int>(winsys::RasterOp::DPSoa);
  // The bounds of 202 are 34, 2, 58, 26, and the box goes one further right and down. Its last
  // column is therefore x 58, where button 203 begins, so neighbours without a gap share one black
  // line.
  const std::string box = "Rectangle 34 2 59 27 solid 1 #000000 / solid #c0c0c0";
  RecordingSurface released;
  core.ButtonFor(202)->Paint(released);
  EXPECT_EQ(Lines(released), (std::vector<std::string>{
                                 box,
                                 "LineTo 35 25 35 3 #ffffff",
                                 "LineTo 35 3 57 3 #ffffff",
                                 "LineTo 57 3 57 25 #808080",
                                 "LineTo 57 25 35 25 #808080",
                                 "BitBlt 36 4 20 20 0 0 " + std::to_string(src),
                             }));

  ASSERT_TRUE(core.ButtonDown(Point{40, 10}, Recorder()));
  ASSERT_EQ(drawnAtOnce, 1) << "the press shows at once";
  RecordingSurface pressed;
  core.ButtonFor(202)->Paint(pressed);
  // A pressed button has no right and bottom edges, so the gray top line runs on to 58 instead of
  // 57. The picture moves from (36, 4) to (37, 5).
  EXPECT_EQ(Lines(pressed), (std::vector<std::string>{
                                box,
                                "LineTo 35 25 35 3 #808080",
                                "LineTo 35 3 58 3 #808080",
                                "BitBlt 37 5 20 20 0 0 " + std::to_string(src),
                            }));
  // The press has to end before the disabled drawing is checked, which expects the picture back at
  // (36, 4).
  core.ButtonUp(Point{40, 10}, Recorder());

  core.EnableTool(202, false);
  RecordingSurface grayed;
  // An origin other than (0, 0) makes two things visible: that painting sets the origin to (0, 0)
  // for the pattern, and that it puts the caller's origin back.
  grayed.SetBrushOrigin(Point{3, 3});
  core.ButtonFor(202)->Paint(grayed);
  auto blits = grayed.CallsNamed("BitBlt");
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].args, (std::vector<int>{36, 4, 20, 20, 0, 0, dpsoa}));
  EXPECT_EQ(blits[0].state.brush, winsys::Brush::PatternOf(*winsys::LoadBitmap("GrayingBitmap")));
  EXPECT_EQ(blits[0].state.brushOrigin, (Point{0, 0}));
  EXPECT_EQ(grayed.State().brushOrigin, (Point{3, 3}));
}

TEST_F(ToolbarCoreTest, PressMoveReleaseRules) {
  // Inside and out again: pressed, released, pressed; a release inside posts.
  ASSERT_TRUE(core.ButtonDown(Point{2, 2}, Recorder()));
  const ToolButton& help = *core.ButtonFor(198);
  EXPECT_TRUE(help.Pressed());
  // Pressed is how the button looks; Capturing says that it owns the press. They part when the
  // pointer leaves the button during a press.
  EXPECT_TRUE(help.Capturing());
  core.MouseMove(Point{10, 10}, Recorder());
  EXPECT_EQ(drawnAtOnce, 1) << "already pressed: no repaint";
  // Bounds exclude their right and bottom edges: button 198 covers x 2 to 25, so 26 is outside and
  // (25, 25) is its last pixel.
  core.MouseMove(Point{26, 10}, Recorder());
  EXPECT_FALSE(help.Pressed()) << "x 26 is past the button";
  core.MouseMove(Point{25, 25}, Recorder());
  EXPECT_TRUE(help.Pressed());
  // One drawing each for the press, for leaving and for coming back. The move inside the button
  // added none.
  EXPECT_EQ(drawnAtOnce, 3);
  EXPECT_EQ(core.ButtonUp(Point{25, 25}, Recorder()), 198);
  EXPECT_FALSE(help.Pressed());
  EXPECT_FALSE(help.Capturing());
  EXPECT_FALSE(core.Pressing());

  // Off the button and released outside, even on another button: nothing.
  ASSERT_TRUE(core.ButtonDown(Point{60, 5}, Recorder()));
  // The press began on 203, which covers 58 to 82, and x 100 lies on 204. A press belongs to the
  // button where it began, so 204 neither goes down nor posts.
  core.MouseMove(Point{100, 5}, Recorder());
  EXPECT_EQ(core.ButtonUp(Point{100, 5}, Recorder()), std::nullopt);
  EXPECT_FALSE(core.ButtonFor(203)->Pressed());
  EXPECT_FALSE(core.ButtonFor(204)->Pressed());

  // A gap, the strip under the buttons, the outline's last column: no press.
  drawnAtOnce = 0;
  for (Point p : {Point{28, 10}, Point{100, 27}, Point{1, 1}, Point{283, 10}}) {
    EXPECT_FALSE(core.ButtonDown(p, Recorder())) << p.x << "," << p.y;
    // A release without a press before it gives nullopt, so a caller can pass on every release
    // without checking first.
    EXPECT_EQ(core.ButtonUp(p, Recorder()), std::nullopt);
  }
  EXPECT_EQ(drawnAtOnce, 0);
}

TEST_F(ToolbarCoreTest, ADisabledButtonNeverLooksPressedButStillPosts) {
  ASSERT_TRUE(core.EnableTool(203, false));
  ASSERT_TRUE(core.ButtonDown(Point{60, 10}, Recorder()));
  const ToolButton& events = *core.ButtonFor(203);
  EXPECT_FALSE(events.Pressed());
  // The disabled button still takes the press. This is what lets the release below return 203
  // although the button never went down.
  EXPECT_TRUE(events.Capturing());
  core.MouseMove(Point{61, 11}, Recorder());
  EXPECT_EQ(core.ButtonUp(Point{61, 11}, Recorder()), 203);
  EXPECT_FALSE(events.Pressed());
  EXPECT_FALSE(events.Capturing());
  // Enabled again, the same click posts.
  ASSERT_TRUE(core.EnableTool(203, true));
  core.ButtonDown(Point{60, 10}, Recorder());
  EXPECT_EQ(core.ButtonUp(Point{60, 10}, Recorder()), 203);
}

TEST_F(ToolbarCoreTest, EnablingReportsOnlyChangesOfTheFirstButtonWithTheCommand) {
  EXPECT_EQ(core.EnableTool(202, true), std::nullopt) << "already enabled";
  // The result is the area to repaint, and nullopt means that nothing changed. A caller can use it
  // directly to decide whether to redraw.
  EXPECT_EQ(core.EnableTool(202, false), (Rect{34, 2, 58, 26}));
  EXPECT_EQ(core.EnableTool(202, false), std::nullopt);
  EXPECT_FALSE(core.ButtonFor(202)->Enabled());
  // A gap keeps its size where a button keeps its command, so the search has to pass over gaps or
  // 8 would match one.
  EXPECT_EQ(core.EnableTool(8, false), std::nullopt) << "a gap's size is no command";
  EXPECT_EQ(core.EnableTool(999, false), std::nullopt);
  EXPECT_EQ(core.EnableTool(202, true), (Rect{34, 2, 58, 26}));
}

TEST_F(ToolbarCoreTest, CancellingAPressReleasesTheButton) {
  ASSERT_TRUE(core.ButtonDown(Point{150, 10}, Recorder()));
  // Takes no surface source, unlike ButtonUp, so cancelling draws nothing at once and returns no
  // command.
  core.CancelPress();
  EXPECT_FALSE(core.Pressing());
  EXPECT_FALSE(core.ButtonFor(300)->Pressed());
  EXPECT_FALSE(core.ButtonFor(300)->Capturing());
}

TEST(ToolbarPlacement, ARowSpansTheClientWidthPlusOnePixelEachSideAndPushesTheTopDown) {
  // window is where the toolbar is now and placed where it should go. uncovered is the strip to
  // repaint, and left is what remains of client for the rest of the window.
  struct Case {
    Orientation orientation;
    Rect window, client;
    bool fit;
    Rect placed;
    bool resized;
    std::optional<Rect> uncovered;
    Rect left;
  };
  // Where the toolbar grows, the strip starts 2 pixels before its old end and is 1 pixel wider on
  // both sides. In the first row the right edge goes from 12 to 286, giving 10 to 286 and, across,
  // -1 - 1 = -2 to 31 + 1 = 32. The right column keeps its width of 32, so it starts at 286 - 32 =
  // 254, and that is also where the client area then ends.
  const std::vector<Case> cases = {
      // The main window: 285 x 240 client area, toolbar 13 x 32 at (-1, -1).
      {Orientation::Horizontal, {-1, -1, 12, 31}, {0, 0, 285, 240}, true,
       {-1, -1, 286, 31}, true, Rect{10, -2, 286, 32}, {0, 31, 285, 240}},
      // Already fitted: the same width, nothing to do but the client top.
      {Orientation::Horizontal, {-1, -1, 286, 31}, {0, 0, 285, 240}, true,
       {-1, -1, 286, 31}, false, std::nullopt, {0, 31, 285, 240}},
      // Narrower parent: shrinks, nothing uncovered.
      {Orientation::Horizontal, {-1, -1, 286, 31}, {0, 0, 200, 240}, true,
       {-1, -1, 201, 31}, true, std::nullopt, {0, 31, 200, 240}},
      // No fitting asked: only the client rectangle changes.
      {Orientation::Horizontal, {-1, -1, 12, 31}, {0, 0, 285, 240}, false,
       {-1, -1, 12, 31}, false, std::nullopt, {0, 31, 285, 240}},
      // A client top already below the toolbar stays.
      {Orientation::Horizontal, {-1, -1, 286, 31}, {0, 40, 285, 240}, true,
       {-1, -1, 286, 31}, false, std::nullopt, {0, 40, 285, 240}},
      // Columns: full height, along the left or the right edge.
      {Orientation::Left, {-1, -1, 31, 12}, {0, 0, 285, 240}, true,
       {-1, -1, 31, 241}, true, Rect{-2, 10, 32, 241}, {31, 0, 285, 240}},
      {Orientation::Right, {-1, -1, 31, 12}, {0, 0, 285, 240}, true,
       {254, -1, 286, 241}, true, Rect{253, 10, 287, 241}, {0, 0, 254, 240}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    ToolbarPlacement p = PlaceToolbar(c.orientation, c.window, c.client, c.fit);
    EXPECT_EQ(p.window, c.placed) << i;
    EXPECT_EQ(p.resized, c.resized) << i;
    EXPECT_EQ(p.uncovered, c.uncovered) << i;
    EXPECT_EQ(p.client, c.left) << i;
  }
}

}  // namespace
}  // namespace orbicula::toolbar
