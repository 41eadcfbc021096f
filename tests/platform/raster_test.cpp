#include "platform/raster.h"

#include <gtest/gtest.h>

#include <string>

namespace orbicula::winsys::raster {
namespace {

// The figure in a w x h box from (0, 0): 'o' outline, '#' inside, '.' free.
std::string Picture(const Figure& f, int w, int h) {
  std::string grid(static_cast<size_t>(h) * (w + 1), '.');
  for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * (w + 1) + w] = '\n';
  auto put = [&](const std::vector<Span>& spans, char c) {
    for (const Span& s : spans)
      for (int x = s.x0; x < s.x1; ++x)
        if (x >= 0 && x < w && s.y >= 0 && s.y < h) grid[static_cast<size_t>(s.y) * (w + 1) + x] = c;
  };
  put(f.inside, '#');
  put(f.outline, 'o');
  return grid;
}

TEST(Raster, RectangleExcludesItsRightAndBottomEdge) {
  EXPECT_EQ(Picture(RectangleFigure(1, 1, 6, 5, 1), 8, 6),
            "........\n"
            ".ooooo..\n"
            ".o###o..\n"
            ".o###o..\n"
            ".ooooo..\n"
            "........\n");
  // The null pen: no outline, and one pixel less to the right and below.
  EXPECT_EQ(Picture(RectangleFigure(1, 1, 6, 5, 0), 8, 6),
            "........\n"
            ".####...\n"
            ".####...\n"
            ".####...\n"
            "........\n"
            "........\n");
  // A wide pen stays inside the box.
  EXPECT_EQ(Picture(RectangleFigure(0, 0, 7, 6, 2), 8, 6),
            "ooooooo.\n"
            "ooooooo.\n"
            "oo###oo.\n"
            "oo###oo.\n"
            "ooooooo.\n"
            "ooooooo.\n");
  // Swapped corners draw the same rectangle; an empty box draws nothing.
  EXPECT_EQ(Picture(RectangleFigure(6, 5, 1, 1, 1), 8, 6), Picture(RectangleFigure(1, 1, 6, 5, 1), 8, 6));
  EXPECT_TRUE(RectangleFigure(3, 3, 3, 9, 1).outline.empty());
}

TEST(Raster, EllipseTouchesEveryEdgeOfItsBoxAndIsSymmetric) {
  EXPECT_EQ(Picture(EllipseFigure(0, 0, 9, 9, 1), 10, 9),
            "..ooooo...\n"
            ".o#####o..\n"
            "o#######o.\n"
            "o#######o.\n"
            "o#######o.\n"
            "o#######o.\n"
            "o#######o.\n"
            ".o#####o..\n"
            "..ooooo...\n");
  // The moon's disc: 31 pixels from x 3 to 33, centre column 18.
  Figure disc = EllipseFigure(3, 3, 34, 34, 1);
  int minX = 99, maxX = -99, minY = 99, maxY = -99;
  for (const Span& s : disc.outline) {
    minX = std::min(minX, s.x0);
    maxX = std::max(maxX, s.x1 - 1);
    minY = std::min(minY, s.y);
    maxY = std::max(maxY, s.y);
  }
  EXPECT_EQ(minX, 3);
  EXPECT_EQ(maxX, 33);
  EXPECT_EQ(minY, 3);
  EXPECT_EQ(maxY, 33);
  for (const Span& s : disc.outline) {
    if (s.y == 3) {
      EXPECT_EQ(s.x0 + s.x1 - 1, 36) << "top row centred on column 18";
    }
  }
}

TEST(Raster, PieRunsCounterclockwiseFromTheFirstRadialPoint) {
  // From the top to the bottom counterclockwise: the left half, with the
  // radial line down the centre column as outline.
  EXPECT_EQ(Picture(PieFigure(0, 0, 9, 9, 4, 0, 4, 9, 1), 10, 9),
            "..ooo.....\n"
            ".o##o.....\n"
            "o###o.....\n"
            "o###o.....\n"
            "o###o.....\n"
            "o###o.....\n"
            "o###o.....\n"
            ".o##o.....\n"
            "..ooo.....\n");
  // The other way round: the right half.
  EXPECT_EQ(Picture(PieFigure(0, 0, 9, 9, 4, 9, 4, 0, 1), 10, 9),
            "....ooo...\n"
            "....o##o..\n"
            "....o###o.\n"
            "....o###o.\n"
            "....o###o.\n"
            "....o###o.\n"
            "....o###o.\n"
            "....o##o..\n"
            "....ooo...\n");
  // A quarter: from the right (3 o'clock) up to the top (12 o'clock).
  EXPECT_EQ(Picture(PieFigure(0, 0, 9, 9, 9, 4, 4, 0, 1), 10, 9),
            "....ooo...\n"
            "....o##o..\n"
            "....o###o.\n"
            "....o###o.\n"
            "....ooooo.\n"
            "..........\n"
            "..........\n"
            "..........\n"
            "..........\n");
  // Both radial points in one direction: the whole ellipse.
  Figure whole = PieFigure(0, 0, 9, 9, 4, 0, 4, 0, 1);
  Figure ellipse = EllipseFigure(0, 0, 9, 9, 1);
  int pieCount = 0, ellipseCount = 0;
  for (auto& s : whole.outline) pieCount += s.x1 - s.x0;
  for (auto& s : whole.inside) pieCount += s.x1 - s.x0;
  for (auto& s : ellipse.outline) ellipseCount += s.x1 - s.x0;
  for (auto& s : ellipse.inside) ellipseCount += s.x1 - s.x0;
  EXPECT_EQ(pieCount, ellipseCount);
}

TEST(Raster, LinesStopBeforeTheirEndPoint) {
  struct Case {
    int x0, y0, x1, y1;
    size_t pixels;
    Span first, last;
  } cases[] = {
      {198, 69, 234, 69, 36, {69, 198, 199}, {69, 233, 234}},  // left to right
      {10, 5, 10, 1, 4, {5, 10, 11}, {2, 10, 11}},             // upwards
      {0, 0, 3, 3, 3, {0, 0, 1}, {2, 2, 3}},                   // diagonal
      {4, 4, 4, 4, 0, {}, {}},                                 // zero length
  };
  for (const Case& c : cases) {
    std::vector<Span> spans = LineSpans(c.x0, c.y0, c.x1, c.y1, 1);
    ASSERT_EQ(spans.size(), c.pixels) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    if (c.pixels == 0) continue;
    EXPECT_EQ(spans.front(), c.first);
    EXPECT_EQ(spans.back(), c.last);
  }
  EXPECT_TRUE(LineSpans(0, 0, 5, 0, 0).empty()) << "the null pen draws nothing";
}

TEST(Raster, DpsoaKeepsTheDestinationWherePatternOrSourceIsWhite) {
  Color face = kLightGray;
  EXPECT_EQ(Combine(RasterOp::DPSoa, face, kWhite, kBlack), face);
  EXPECT_EQ(Combine(RasterOp::DPSoa, face, kGray, kWhite), face);
  EXPECT_EQ(Combine(RasterOp::DPSoa, face, kGray, kBlack), Rgb(128, 128, 128));
  EXPECT_EQ(Combine(RasterOp::DPSoa, Rgb(0xC0, 0xC0, 0xC0), Rgb(0x80, 0, 0), Rgb(0, 0x40, 0)), Rgb(0x80, 0x40, 0));
  EXPECT_EQ(Combine(RasterOp::SrcCopy, face, kGray, Rgb(1, 2, 3)), Rgb(1, 2, 3));
}

}  // namespace
}  // namespace orbicula::winsys::raster
