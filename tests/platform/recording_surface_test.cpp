/*
 * Tests the drawing surface that records calls instead of painting, along with the pattern lookup
 * of Brush. The surface holds a current selection of pen, brush, font, colours and position;
 * setters change it and return the old value, and each recorded call carries the state it was made
 * with. Tests therefore draw first and then read the record through Calls, CallsNamed, TextsDrawn
 * or Transcript. Text metrics come from built-in defaults unless a test supplies fixed values or
 * functions.
 */
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace orbicula::winsys {
namespace {

// Returning the previous object is what lets drawing code restore a selection without asking for
// it first. The second round of calls proves that the first round really took effect.
TEST(RecordingSurface, StartsWithTheDefaultSelectionAndHandsBackThePrevious) {
  RecordingSurface s;
  EXPECT_EQ(s.State().pen, Pen::Black());
  EXPECT_EQ(s.State().brush, Brush::White());
  EXPECT_EQ(s.State().bkMode, BkMode::Opaque);
  EXPECT_EQ(s.State().textColor, kBlack);
  EXPECT_EQ(s.State().bkColor, kWhite);

  Pen oldPen = s.SelectPen(Pen::Null());
  Brush oldBrush = s.SelectBrush(Brush::Gray());
  FontRequest oldFont = s.SelectFont(FontRequest{"Helv", 12, 400, 50, font::kProofQuality});
  EXPECT_EQ(oldPen, Pen::Black());
  EXPECT_EQ(oldBrush, Brush::White());
  EXPECT_EQ(oldFont, FontRequest{});

  // Putting the old objects back returns the ones selected in between.
  EXPECT_EQ(s.SelectPen(oldPen), Pen::Null());
  EXPECT_EQ(s.SelectBrush(oldBrush), Brush::Gray());
  EXPECT_EQ(s.SelectFont(oldFont).face, "Helv");
  EXPECT_EQ(s.SetBkMode(BkMode::Transparent), BkMode::Opaque);
  EXPECT_EQ(s.SetTextColor(Rgb(0, 0, 255)), kBlack);
  EXPECT_EQ(s.SetBkColor(kBlack), kWhite);
  EXPECT_EQ(s.SetBrushOrigin(Point{3, 4}), (Point{0, 0}));
  EXPECT_EQ(s.MoveTo(5, 6), (Point{0, 0}));
  // The first MoveTo returned the initial origin; this one must return the point set by it.
  EXPECT_EQ(s.MoveTo(7, 8), (Point{5, 6}));
}

TEST(RecordingSurface, EachDrawingCallKeepsTheSelectionItUsed) {
  RecordingSurface s;
  s.SelectFont(FontRequest{"Times", 20, 400, 50, 0});
  s.SetTextColor(Rgb(255, 0, 0));
  s.SetBkMode(BkMode::Transparent);
  s.TextOut(24, 50, "March");
  s.SetTextColor(kBlack);
  s.TextOut(198, 51, "1995");
  s.SelectPen(Pen::Null());
  s.SelectBrush(Brush::Gray());
  s.Ellipse(5, 5, 32, 33);

  // The records are read only after later setters have run. The first text must still be red
  // although the colour is black by now, so a record has to hold its own copy of the state and not
  // refer to the current one.
  auto texts = s.CallsNamed("TextOut");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].args, (std::vector<int>{24, 50}));
  EXPECT_EQ(texts[0].text, "March");
  EXPECT_EQ(texts[0].state.textColor, Rgb(255, 0, 0));
  EXPECT_EQ(texts[1].state.textColor, kBlack);
  // The font was selected once, before both texts, and stays in force until another is selected.
  EXPECT_EQ(texts[1].state.font.face, "Times");
  EXPECT_EQ(s.TextsDrawn(), (std::vector<std::string>{"March", "1995"}));

  auto ellipses = s.CallsNamed("Ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].state.pen, Pen::Null());
  EXPECT_EQ(ellipses[0].state.brush, Brush::Gray());
}

TEST(RecordingSurface, TranscriptReadsAsTheCallsWereMade) {
  RecordingSurface s;
  s.SetBkMode(BkMode::Transparent);
  s.SelectFont(FontRequest{"Helv", 12, 400, 50, 2});
  s.TextOut(13, 33, "Sun, 26 Mar, 1995");
  s.Rectangle(-1, 49, 270, 187);
  s.MoveTo(198, 69);
  s.LineTo(234, 69);
  s.FillRect(Rect{0, 0, 36, 36}, Brush::Black());
  Bitmap picture("BITMAP_4", 19, 19, kBlack);
  s.BitBlt(23, 1, 19, 19, picture, 0, 0, RasterOp::SrcCopy);

  // Setters get lines of their own, and a drawing call adds just the parts of the state that it
  // uses: the pen and brush for Rectangle, the pen alone for LineTo. LineTo also prints its
  // starting point, taken from the MoveTo before it, so the line can be read by itself.
  EXPECT_EQ(s.Transcript(),
            "SetBkMode(1)\n"
            "SelectFont(12, 400, 50, 2, \"Helv\")\n"
            "TextOut(13, 33, \"Sun, 26 Mar, 1995\") font=\"Helv\" 12 400 pf=50 q=2 text=#000000 bk=transparent\n"
            "Rectangle(-1, 49, 270, 187) pen=solid 1 #000000 brush=solid #ffffff\n"
            "MoveTo(198, 69)\n"
            "LineTo(198, 69, 234, 69) pen=solid 1 #000000\n"
            "FillRect(0, 0, 36, 36) brush=solid #000000\n"
            "BitBlt(23, 1, 19, 19, 0, 0, 0x00CC0020, \"BITMAP_4\")\n");
}

TEST(RecordingSurface, FillRectLeavesTheSelectedBrush) {
  RecordingSurface s;
  s.SelectBrush(Brush::LightGray());
  s.FillRect(Rect{0, 0, 10, 10}, Brush::Black());
  EXPECT_EQ(s.State().brush, Brush::LightGray());
  // The record shows the brush passed in, since that is what painted the area, while the surface's
  // own selection is still light gray.
  EXPECT_EQ(s.Calls().back().state.brush, Brush::Black());
}

TEST(RecordingSurface, LineToMovesThePositionToItsEnd) {
  RecordingSurface s;
  s.MoveTo(1, 2);
  s.LineTo(10, 2);
  s.LineTo(10, 20);
  auto lines = s.CallsNamed("LineTo");
  ASSERT_EQ(lines.size(), 2u);
  // Arguments are the start and then the end. The second line starts at 10, 2, where the first one
  // stopped.
  EXPECT_EQ(lines[1].args, (std::vector<int>{10, 2, 10, 20}));
  EXPECT_EQ(s.State().position, (Point{10, 20}));
}

// A negative height counts by its magnitude, so -12 gives 12, and a request left at its defaults
// gives 16. The default text width is the number of characters times the average width.
TEST(RecordingSurface, DefaultMetricsFollowTheRequestedCellHeight) {
  RecordingSurface s;
  s.SelectFont(FontRequest{"Times", 20});
  TextMetrics m = s.GetTextMetrics();
  EXPECT_EQ(m.height, 20);
  EXPECT_EQ(m.ascent + m.descent, 20);
  EXPECT_EQ(s.GetTextExtent("abcde"), (Size{5 * m.aveCharWidth, 20}));
  s.SelectFont(FontRequest{"Times", -12});
  EXPECT_EQ(s.GetTextMetrics().height, 12);
  s.SelectFont(FontRequest{});
  EXPECT_EQ(s.GetTextMetrics().height, 16);
}

TEST(RecordingSurface, ConfiguredMetricsAndWidthsAreWhatTheCodeSees) {
  RecordingSurface s;
  TextMetrics printer{50, 40, 10, 8, 2, 25, 60};
  s.SetTextMetrics(printer);
  EXPECT_EQ(s.GetTextMetrics(), printer);
  // Three characters at the configured average width of 25.
  EXPECT_EQ(s.GetTextExtent("abc").cx, 75);

  // Per font, and a width that is not a multiple of a character width (the
  // day panel centres by the low eight bits of a width).
  s.SetMetricsFunction([](const FontRequest& f) {
    // Starts from the defaults so that only the external leading depends on the face. Once set,
    // this function takes over from the fixed metrics given above.
    TextMetrics m = RecordingSurface::DefaultMetrics(f);
    m.externalLeading = f.face == "Helv" ? 1 : 0;
    return m;
  });
  // Four characters give 304, which is over 255: its low eight bits are 48, so code that keeps
  // only those is exercised with a width that really changes.
  s.SetWidthFunction([](const FontRequest&, std::string_view text) { return 300 + int(text.size()); });
  s.SelectFont(FontRequest{"Helv", 12});
  EXPECT_EQ(s.GetTextMetrics().externalLeading, 1);
  EXPECT_EQ(s.GetTextExtent("abcd").cx, 304);
  // Measuring text is recorded like a drawing call, with the text that was measured.
  EXPECT_EQ(s.CallsNamed("GetTextExtent").back().text, "abcd");
}

TEST(Brush, PatternRepeatsFromTheBitmapAndWrapsAtEight) {
  Bitmap checker("GrayingBitmap", 2, 2, kWhite);
  checker.Set(0, 0, kGray);
  checker.Set(1, 1, kGray);
  Brush b = Brush::PatternOf(checker);
  EXPECT_EQ(b.style, BrushStyle::Pattern);
  // Sixteen pixels each way cover two full periods of the eight-pixel pattern, so the seam between
  // them is checked as well.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(b.PatternAt(x, y), ((x + y) % 2 == 0) ? kGray : kWhite) << x << "," << y;
  // Negative pattern coordinates (pixels left of the brush origin) wrap too.
  EXPECT_EQ(b.PatternAt(-1, 0), kWhite);
  // Wrapping takes -1 to 7, which is column or row 1 of the 2 x 2 bitmap, and 1, 1 is gray. The
  // C++ remainder -1 % 8 is -1, so a plain % would not do.
  EXPECT_EQ(b.PatternAt(-1, -1), kGray);
}

}  // namespace
}  // namespace orbicula::winsys
