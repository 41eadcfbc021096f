/*
 * Checks the embedded pictures and the toolbar table as a caller gets them, by registering them
 * and looking them up through the winsys resource functions. The picture tests share one fixture
 * that empties the resource registry and fills it again around each test, so none depends on
 * another's leftovers. One table of expected pictures drives both the check of the registered
 * pictures and the comparison with the source folder, so a new picture needs a row there. The
 * remaining tests look at single pixels of the moon and graying pictures and at the exact bytes of
 * the toolbar data.
 */
#include "data/images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/resources.h"

namespace orbicula {
namespace {

using winsys::Bitmap;
using winsys::Color;
using winsys::Rgb;

// The sixteen colours of the VGA palette.
const Color kPalette[] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
};

bool InPalette(Color c) { return std::find(std::begin(kPalette), std::end(kPalette), c) != std::end(kPalette); }

struct Expected {
  const char* resource;
  const char* file;  // in data/bitmaps/
  int size;
  bool icon;
};

const Expected kExpected[] = {
    {"500", "button_500", 20, false},     {"501", "button_501", 20, false},
    {"502", "button_502", 20, false},     {"503", "button_503", 20, false},
    {"504", "button_504", 20, false},     {"505", "button_505", 20, false},
    {"506", "button_506", 20, false},     {"507", "button_507", 20, false},
    {"508", "button_508", 20, false},     {"509", "button_509", 20, false},
    {"BITMAP_1", "BITMAP_1", 19, false},  {"BITMAP_2", "BITMAP_2", 19, false},
    {"BITMAP_3", "BITMAP_3", 19, false},  {"BITMAP_4", "BITMAP_4", 19, false},
    {"GrayingBitmap", "GrayingBitmap", 8, false},
    {"icon_1", "icon_1", 32, true},       {"icon_4", "icon_4", 32, true},
    {"icon_5", "icon_5", 32, true},       {"icon_6", "icon_6", 32, true},
    {"icon_7", "icon_7", 32, true},       {"icon_8", "icon_8", 32, true},
    {"icon_9", "icon_9", 32, true},       {"icon_10", "icon_10", 32, true},
};

class ImagesTest : public ::testing::Test {
 protected:
  // Clearing first as well as in TearDown keeps resources registered by tests outside this fixture
  // from satisfying a lookup here.
  void SetUp() override {
    winsys::ClearResources();
    RegisterImages();
  }
  void TearDown() override { winsys::ClearResources(); }
};

TEST_F(ImagesTest, EveryPictureRegistersAtItsSizeInThePalette) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.resource);
    const Bitmap* picture = e.icon ? winsys::LoadIcon(e.resource) : winsys::LoadBitmap(e.resource);
    // A fatal check, since the lines below dereference the pointer; it ends the whole test, so
    // later rows go unchecked.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, e.resource);
    EXPECT_EQ(picture->width, e.size);
    EXPECT_EQ(picture->height, e.size);
    // Counted and compared once, so a wrong picture gives one failure with a total instead of one
    // for each pixel. Transparent pixels are left out because their colour is not drawn.
    int outOfPalette = 0;
    for (int y = 0; y < picture->height; ++y)
      for (int x = 0; x < picture->width; ++x)
        if (!picture->TransparentAt(x, y) && !InPalette(picture->At(x, y))) ++outOfPalette;
    EXPECT_EQ(outOfPalette, 0);
    // Only the icon is drawn over whatever lies behind it; the bitmaps are
    // copied whole.
    EXPECT_EQ(!picture->mask.empty(), e.icon);
  }
}

TEST_F(ImagesTest, EveryFileInTheFolderIsRegistered) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(ORBICULA_SOURCE_DIR "/data/bitmaps"))
    if (entry.path().extension() == ".xpm") files.insert(entry.path().stem().string());
  std::set<std::string> expected;
  for (const Expected& e : kExpected) expected.insert(e.file);
  // Set equality fails both ways: for a file without a row and for a row without a file. It
  // compares the folder with the table only; that the rows are registered is shown by the test
  // above.
  EXPECT_EQ(files, expected);
}

// The pictures' own descriptions: what the moon window and the toolbar's
// graying rely on.
TEST_F(ImagesTest, MoonPicturesShowTheirPhase) {
  // The moon pictures are 19 pixels square, so coordinates run from 0 to 18 and the middle row is
  // 9. Columns 2 and 16 both lie 7 pixels from the centre column.
  const Color gray = Rgb(128, 128, 128), white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
  struct Phase {
    const char* resource;
    Color left, right;
  } phases[] = {
      {"BITMAP_4", gray, gray},    // new moon
      {"BITMAP_1", gray, white},   // first quarter
      {"BITMAP_3", white, white},  // full moon
      {"BITMAP_2", white, gray},   // last quarter
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.resource);
    const Bitmap* moon = winsys::LoadBitmap(p.resource);
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->At(0, 0), black);
    EXPECT_EQ(moon->At(18, 18), black);
    // The left and right edges of the disc on its middle row.
    EXPECT_EQ(moon->At(2, 9), p.left);
    EXPECT_EQ(moon->At(16, 9), p.right);
  }
}

TEST_F(ImagesTest, GrayingPatternIsAGrayAndWhiteCheckerboard) {
  const Bitmap* pattern = winsys::LoadBitmap("GrayingBitmap");
  ASSERT_NE(pattern, nullptr);
  // An even coordinate sum is gray: (0,0) is gray, (1,0) and (0,1) are white, (1,1) is gray again.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(pattern->At(x, y), (x + y) % 2 == 0 ? Rgb(128, 128, 128) : Rgb(255, 255, 255)) << x << "," << y;
}

// Numbers are 16-bit with the low byte first: 0xF4, 0x01 is 0x01F4, or 500. After the count come
// 15 entries of two numbers each, 62 bytes in all. A first number of 0 marks a gap, and the second
// is then its width. The order matters and is not numeric: 507 comes last.
TEST(ToolBarDataTest, FifteenEntriesOfButtonsAndGaps) {
  const std::vector<uint8_t> expected = {
      15, 0,                                                      // N
      0xF4, 0x01, 198, 0,  0, 0, 8, 0,  0xF5, 0x01, 202, 0,       // 500/198, gap 8, 501/202
      0xF6, 0x01, 203, 0,  0xF7, 0x01, 204, 0,  0, 0, 8, 0,       // 502/203, 503/204, gap
      0xF8, 0x01, 205, 0,  0, 0, 8, 0,  0xF9, 0x01, 0x2C, 0x01,   // 504/205, gap, 505/300
      0, 0, 8, 0,  0xFA, 0x01, 0x2D, 0x01,  0xFC, 0x01, 0x2F, 0x01,  // gap, 506/301, 508/303
      0xFD, 0x01, 206, 0,  0, 0, 8, 0,  0xFB, 0x01, 0x2E, 0x01,   // 509/206, gap, 507/302
  };
  EXPECT_EQ(ToolBarData1(), expected);
  // This test does not use the fixture, so it empties the registry itself, before and after.
  winsys::ClearResources();
  RegisterToolBarData();
  const std::vector<uint8_t>* data = winsys::FindResource("ToolBarData", "ToolBarData_1");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(*data, expected);
  winsys::ClearResources();
}

}  // namespace
}  // namespace orbicula
