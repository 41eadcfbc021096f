// The Qt surface against the GDI rules, pixel by pixel, on small images.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>


#include "winsys/image.h"
#include "winsys/qt_fonts.h"

namespace orbicula::winsys {
namespace {

TEST(SurfacePixels, RectangleLeavesItsRightColumnAndBottomRowOut) {
  Image image(20, 20, kGray);
  {
    auto s = image.Draw();
    s->Rectangle(2, 3, 10, 8);  // black pen, white brush
  }
  EXPECT_EQ(image.PixelAt(2, 3), kBlack);
  EXPECT_EQ(image.PixelAt(9, 3), kBlack) << "last column of the outline is right - 1";
  EXPECT_EQ(image.PixelAt(9, 7), kBlack) << "last row of the outline is bottom - 1";
  EXPECT_EQ(image.PixelAt(10, 5), kGray) << "the right edge is outside";
  EXPECT_EQ(image.PixelAt(5, 8), kGray) << "the bottom edge is outside";
  EXPECT_EQ(image.PixelAt(3, 4), kWhite);
  EXPECT_EQ(image.PixelAt(8, 6), kWhite);

  // With the null pen only the fill, one pixel short at the right and bottom.
  Image filled(20, 20, kGray);
  {
    auto s = filled.Draw();
    s->SelectPen(Pen::Null());
    s->SelectBrush(Brush::Black());
    s->Rectangle(2, 3, 10, 8);
  }
  EXPECT_EQ(filled.PixelAt(8, 6), kBlack);
  EXPECT_EQ(filled.PixelAt(9, 6), kGray);
  EXPECT_EQ(filled.PixelAt(8, 7), kGray);

  // FillRect: left..right-1, top..bottom-1, and the selection stays.
  Image fill(20, 20, kWhite);
  {
    auto s = fill.Draw();
    s->FillRect(Rect{0, 0, 4, 3}, Brush::Black());
    EXPECT_EQ(s->State().brush, Brush::White());
  }
  EXPECT_EQ(fill.PixelAt(3, 2), kBlack);
  EXPECT_EQ(fill.PixelAt(4, 2), kWhite);
  EXPECT_EQ(fill.PixelAt(3, 3), kWhite);
}

// The moon icon's disc and half disc: a gray pie from (18, 3) to (18, 34) in
// the box (3, 3)-(34, 34) over a white disc shades the left half.
TEST(SurfacePixels, PieShadesTheHalfDiscCounterclockwiseBetweenItsRadialPoints) {
  for (bool waxing : {true, false}) {
    Image image(36, 36, kWhite);
    {
      auto s = image.Draw();
      s->FillRect(Rect{0, 0, 36, 36}, Brush::Black());
      s->Ellipse(3, 3, 34, 34);
      s->SelectBrush(Brush::Gray());
      if (waxing)
        s->Pie(3, 3, 34, 34, 18, 3, 18, 34);
      else
        s->Pie(3, 3, 34, 34, 18, 34, 18, 3);
    }
    SCOPED_TRACE(waxing ? "waxing" : "waning");
    Color lit = waxing ? kWhite : kGray;
    Color dark = waxing ? kGray : kWhite;
    for (int y = 6; y <= 30; ++y) {
      EXPECT_EQ(image.PixelAt(18, y), kBlack) << "the radial line down column 18, row " << y;
      EXPECT_EQ(image.PixelAt(12, y), dark) << "left of the centre, row " << y;
      EXPECT_EQ(image.PixelAt(24, y), lit) << "right of the centre, row " << y;
    }
    EXPECT_EQ(image.PixelAt(3, 18), kBlack) << "outline of the disc at the left";
    EXPECT_EQ(image.PixelAt(33, 18), kBlack) << "outline of the disc at the right";
    EXPECT_EQ(image.PixelAt(4, 18), dark);
    EXPECT_EQ(image.PixelAt(32, 18), lit);
    EXPECT_EQ(image.PixelAt(1, 1), kBlack) << "outside the disc";
    // The two halves mirror each other about column 18.
    for (int y = 3; y < 34; ++y)
      for (int d = 1; d <= 15; ++d) {
        Color l = image.PixelAt(18 - d, y), r = image.PixelAt(18 + d, y);
        bool leftShaded = l == kGray, rightShaded = r == kGray;
        bool leftLit = l == kWhite, rightLit = r == kWhite;
        EXPECT_EQ(leftShaded || leftLit, rightShaded || rightLit) << d << "," << y;
      }
  }
}

// The disabled toolbar button: DPSoa with the checkerboard graying brush
// leaves the light-gray face on every other pixel.
TEST(SurfacePixels, DpsoaWithTheCheckerboardGraysEveryOtherPixel) {
  Bitmap checker("GrayingBitmap", 8, 8, kWhite);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) % 2 == 0) checker.Set(x, y, kGray);
  Bitmap glyph("glyph", 6, 6, kBlack);  // an all-black picture
  glyph.Set(5, 5, kWhite);

  for (Point origin : {Point{0, 0}, Point{1, 0}}) {
    Image image(12, 12, kLightGray);
    {
      auto s = image.Draw();
      s->SetBrushOrigin(origin);
      s->SelectBrush(Brush::PatternOf(checker));
      s->BitBlt(3, 2, 6, 6, glyph, 0, 0, RasterOp::DPSoa);
    }
    SCOPED_TRACE(origin.x);
    for (int y = 2; y < 8; ++y)
      for (int x = 3; x < 9; ++x) {
        bool patternGray = ((x - origin.x) + (y - origin.y)) % 2 == 0;
        bool sourceWhite = x == 8 && y == 7;
        Color expected = patternGray && !sourceWhite ? kGray : kLightGray;
        EXPECT_EQ(image.PixelAt(x, y), expected) << x << "," << y;
      }
    EXPECT_EQ(image.PixelAt(2, 2), kLightGray) << "outside the block";
    EXPECT_EQ(image.PixelAt(9, 7), kLightGray) << "outside the block";
  }

  // Source copy puts the picture down unchanged, clipped at the image edge.
  Image copy(4, 4, kWhite);
  {
    auto s = copy.Draw();
    s->BitBlt(2, 2, 6, 6, glyph, 0, 0, RasterOp::SrcCopy);
  }
  EXPECT_EQ(copy.PixelAt(1, 1), kWhite);
  EXPECT_EQ(copy.PixelAt(2, 2), kBlack);
  EXPECT_EQ(copy.PixelAt(3, 3), kBlack);
}

TEST(SurfacePixels, PatternBrushFollowsTheBrushOrigin) {
  Bitmap stripes("stripes", 8, 8, kWhite);
  for (int y = 0; y < 8; ++y) stripes.Set(0, y, kBlack);  // column 0 black
  for (int ox : {0, 3}) {
    Image image(16, 4, kGray);
    {
      auto s = image.Draw();
      s->SetBrushOrigin(Point{ox, 0});
      s->FillRect(Rect{0, 0, 16, 4}, Brush::PatternOf(stripes));
    }
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(image.PixelAt(x, 1), ((x - ox) % 8 + 8) % 8 == 0 ? kBlack : kWhite) << ox << ":" << x;
  }
}

TEST(SurfacePixels, LinesLeaveTheirEndPointAndTheNullPenDrawsNothing) {
  Image image(20, 20, kWhite);
  {
    auto s = image.Draw();
    s->MoveTo(2, 5);
    s->LineTo(12, 5);
    s->LineTo(12, 15);
    s->SelectPen(Pen::Null());
    s->MoveTo(0, 18);
    s->LineTo(19, 18);
    EXPECT_EQ(s->State().position, (Point{19, 18}));
  }
  EXPECT_EQ(image.PixelAt(2, 5), kBlack);
  EXPECT_EQ(image.PixelAt(11, 5), kBlack);
  EXPECT_EQ(image.PixelAt(12, 5), kBlack) << "drawn by the second line's start";
  EXPECT_EQ(image.PixelAt(12, 14), kBlack);
  EXPECT_EQ(image.PixelAt(12, 15), kWhite) << "the last end point stays";
  EXPECT_EQ(image.PixelAt(5, 18), kWhite);
}

// Ink rows of a text drawn in a colour on white.
std::pair<int, int> InkRows(const Image& image, Color ink) {
  int first = -1, last = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.PixelAt(x, y) == ink) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

// A requested height is the text cell: TextOut puts the cell's top-left at
// the point, and an opaque background covers exactly the cell.
TEST(SurfacePixels, FontHeightIsTheTextCell) {
  struct Case {
    const char* face;
    int height;
    uint8_t pitchAndFamily;
    uint8_t quality;
  } cases[] = {
      {"Times", 20, 50, font::kDefaultQuality},  // GridFont
      {"Times", 12, 49, font::kProofQuality},    // MarkFont
      {"Helv", 12, 50, font::kProofQuality},     // PanelFont
      {"MS Sans Serif", 16, 0, font::kDefaultQuality},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    Image image(200, 60, kWhite);
    TextMetrics m;
    Size extent;
    {
      auto s = image.Draw();
      s->SelectFont(FontRequest{c.face, c.height, 400, c.pitchAndFamily, c.quality});
      m = s->GetTextMetrics();
      extent = s->GetTextExtent("Mgy 12");
      s->SetBkMode(BkMode::Opaque);
      s->SetBkColor(Rgb(255, 255, 128));
      s->TextOut(10, 20, "Mgy 12");
    }
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.ascent + m.descent, c.height);
    EXPECT_GT(m.maxCharWidth, m.aveCharWidth);
    EXPECT_EQ(extent.cy, c.height);
    // The yellow background: rows 20 .. 20 + height - 1, columns from 10.
    EXPECT_NE(image.PixelAt(10, 20), kWhite);
    EXPECT_NE(image.PixelAt(10, 20 + c.height - 1), kWhite);
    EXPECT_EQ(image.PixelAt(10, 20 + c.height), kWhite);
    EXPECT_EQ(image.PixelAt(10, 19), kWhite);
    EXPECT_EQ(image.PixelAt(10 + extent.cx, 20), kWhite);
    // The ink lies inside the cell and fills most of it ("M" reaches the
    // cap height, "gy" the descent).
    Image plain(200, 60, kWhite);
    {
      auto s = plain.Draw();
      s->SelectFont(FontRequest{c.face, c.height, 400, c.pitchAndFamily, font::kNonAntialiasedQuality});
      s->SetBkMode(BkMode::Transparent);
      s->TextOut(10, 20, "Mgy 12");
    }
    auto [first, last] = InkRows(plain, kBlack);
    EXPECT_GE(first, 20);
    EXPECT_LE(last, 20 + c.height - 1);
    EXPECT_GE(last - first + 1, c.height * 3 / 4);
  }
}

TEST(SurfacePixels, TransparentTextLeavesTheBackgroundAndUsesTheTextColour) {
  Image image(120, 40, kGray);
  {
    auto s = image.Draw();
    s->SelectFont(FontRequest{"Helv", 12, 400, 50, font::kNonAntialiasedQuality});
    s->SetBkMode(BkMode::Transparent);
    s->SetTextColor(Rgb(0, 0, 255));
    s->TextOut(2, 2, "Week: 12");
  }
  int blue = 0, other = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      Color c = image.PixelAt(x, y);
      if (c == Rgb(0, 0, 255))
        ++blue;
      else if (c != kGray)
        ++other;
    }
  EXPECT_GT(blue, 20);
  EXPECT_EQ(other, 0);
}

TEST(SurfacePixels, WindowsCodePageTextsMeasureAsTheirCharacters) {
  Image image(100, 30, kWhite);
  auto s = image.Draw();
  s->SelectFont(FontRequest{"Helv", 12, 400, 50, 2});
  // The degree sign (0xB0) of the position labels is one character.
  int degree = s->GetTextExtent("\xB0").cx;
  int zero = s->GetTextExtent("0").cx;
  EXPECT_GT(degree, 0);
  EXPECT_EQ(s->GetTextExtent("0\xB0").cx, degree + zero);
  EXPECT_EQ(s->GetTextExtent("").cx, 0);
}

TEST(Fonts, FacesMapToTheLiberationFamilies) {
  EXPECT_EQ(FamilyFor(FontRequest{"Times", 20}), "Liberation Serif");
  EXPECT_EQ(FamilyFor(FontRequest{"Helv", 12}), "Liberation Sans");
  EXPECT_EQ(FamilyFor(FontRequest{"MS Sans Serif", 8}), "Liberation Sans");
  EXPECT_EQ(FamilyFor(FontRequest{"Courier", 8}), "Liberation Mono");
  EXPECT_EQ(FamilyFor(FontRequest{"", 8, 400, font::kFamilyRoman}), "Liberation Serif");
  EXPECT_EQ(FamilyFor(FontRequest{"Unknown", 8, 400, font::kFixedPitch}), "Liberation Mono");
}

// The start-up's thread connects the session bus ahead of the first window
// only where Qt's screen-reader bridge would connect it anyway, and never
// starts a bus the desktop did not give.
TEST(Fonts, TheSessionBusIsConnectedEarlyOnlyWhereTheBridgeAsksForIt) {
  const QString address = QStringLiteral("unix:path=/run/user/1000/bus");
  const struct {
    const char* platform;
    QString address;
    bool early;
  } cases[] = {
      {"xcb", address, true},        {"wayland", address, true}, {"wayland-egl", address, true},
      {"offscreen", address, false}, {"minimal", address, false}, {"xcb", QString(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConnectsSessionBusEarly(QString::fromLatin1(c.platform), c.address), c.early)
        << c.platform << " " << c.address.toStdString();
}

// The start-up reads fontconfig's configuration without the descriptions
// of the configuration files that are only available: every font and
// every match is still as fontconfig's own initialisation gives them.
TEST(Fonts, TheStartUpsConfigurationMatchesAsFontconfigsOwn) {
  AwaitFontConfiguration();
  FcConfig* startUp = FcConfigGetCurrent();
  FcConfig* own = FcInitLoadConfigAndFonts();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(FcConfigGetFonts(startUp, FcSetSystem)->nfont, FcConfigGetFonts(own, FcSetSystem)->nfont);
  auto match = [](FcConfig* config, const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    std::string text;
    if (found) {
      FcChar8* name = FcNameUnparse(found);
      text = reinterpret_cast<const char*>(name);
      std::free(name);
      FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return text;
  };
  for (const char* request : {"Liberation Sans:pixelsize=11", "Liberation Serif:pixelsize=18:weight=80",
                              "Liberation Mono:pixelsize=13", "Times:pixelsize=20", "Helvetica:bold",
                              "sans-serif", "monospace:pixelsize=10", "DejaVu Sans:pixelsize=7"})
    EXPECT_EQ(match(startUp, request), match(own, request)) << request;
  FcConfigDestroy(own);
}

}  // namespace
}  // namespace orbicula::winsys
