/*
 * Turns XPM text compiled into the program into bitmaps and icons that can be found by resource
 * name, and builds the toolbar's layout as resource bytes. Two constant tables pair each name with
 * its array of lines; registration walks them, parses every entry and hands the result to winsys.
 * The layout takes a separate path, from a table of number pairs through little-endian words to a
 * data resource. Neither registering function depends on the other.
 */
#include "data/images.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/resources.h"

namespace orbicula {
namespace {

// Each file defines one array of XPM lines named after the file.
#include "data/bitmaps/BITMAP_1.xpm"
#include "data/bitmaps/BITMAP_2.xpm"
#include "data/bitmaps/BITMAP_3.xpm"
#include "data/bitmaps/BITMAP_4.xpm"
#include "data/bitmaps/GrayingBitmap.xpm"
#include "data/bitmaps/button_500.xpm"
#include "data/bitmaps/button_501.xpm"
#include "data/bitmaps/button_502.xpm"
#include "data/bitmaps/button_503.xpm"
#include "data/bitmaps/button_504.xpm"
#include "data/bitmaps/button_505.xpm"
#include "data/bitmaps/button_506.xpm"
#include "data/bitmaps/button_507.xpm"
#include "data/bitmaps/button_508.xpm"
#include "data/bitmaps/button_509.xpm"
#include "data/bitmaps/icon_1.xpm"
#include "data/bitmaps/icon_10.xpm"
#include "data/bitmaps/icon_4.xpm"
#include "data/bitmaps/icon_5.xpm"
#include "data/bitmaps/icon_6.xpm"
#include "data/bitmaps/icon_7.xpm"
#include "data/bitmaps/icon_8.xpm"
#include "data/bitmaps/icon_9.xpm"

// Points into the static XPM arrays and owns nothing; `name` serves both as the resource name and
// as the label in a parse error.
struct Picture {
  const char* name;
  const char* const* lines;
  size_t count;
};

// std::size needs the array itself, so the line count is taken here, before the array decays to
// the `lines` pointer.
#define ORBICULA_PICTURE(resource, array) Picture{resource, array, std::size(array)}

constexpr Picture kBitmaps[] = {
    ORBICULA_PICTURE("500", button_500),       ORBICULA_PICTURE("501", button_501),
    ORBICULA_PICTURE("502", button_502),       ORBICULA_PICTURE("503", button_503),
    ORBICULA_PICTURE("504", button_504),       ORBICULA_PICTURE("505", button_505),
    ORBICULA_PICTURE("506", button_506),       ORBICULA_PICTURE("507", button_507),
    ORBICULA_PICTURE("508", button_508),       ORBICULA_PICTURE("509", button_509),
    ORBICULA_PICTURE("BITMAP_1", BITMAP_1),    ORBICULA_PICTURE("BITMAP_2", BITMAP_2),
    ORBICULA_PICTURE("BITMAP_3", BITMAP_3),    ORBICULA_PICTURE("BITMAP_4", BITMAP_4),
    ORBICULA_PICTURE("GrayingBitmap", GrayingBitmap),
};
constexpr Picture kIcons[] = {
    ORBICULA_PICTURE("icon_1", icon_1),
    // The System Info groups: hardware, drive space, operating systems,
    // Windows memory, Windows operation, printer, video card.
    ORBICULA_PICTURE("icon_4", icon_4), ORBICULA_PICTURE("icon_5", icon_5),
    ORBICULA_PICTURE("icon_6", icon_6), ORBICULA_PICTURE("icon_7", icon_7),
    ORBICULA_PICTURE("icon_8", icon_8), ORBICULA_PICTURE("icon_9", icon_9),
    ORBICULA_PICTURE("icon_10", icon_10),
};

#undef ORBICULA_PICTURE

winsys::Bitmap Parse(const Picture& picture) {
  std::optional<winsys::Bitmap> bitmap = winsys::ParseXpm(picture.lines, picture.count, picture.name);
  // The pictures are compiled in and checked by the tests; a broken one is a
  // build fault, not a run-time condition.
  if (!bitmap) throw std::logic_error(std::string("unreadable built-in picture ") + picture.name);
  // Dereferencing the moved optional yields an rvalue, so the bitmap can be moved out rather than
  // copied.
  return *std::move(bitmap);
}

// Bitmap number, then command id (or the gap's size when the number is 0).
constexpr uint16_t kToolBar1[][2] = {
    {500, 198}, {0, 8}, {501, 202}, {502, 203}, {503, 204}, {0, 8}, {504, 205}, {0, 8},
    {505, 300}, {0, 8}, {506, 301}, {508, 303}, {509, 206}, {0, 8}, {507, 302},
};

// Low byte first, whatever the machine's own byte order: 300 is 0x012C and goes out as 2C 01.
void PutWord(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

void RegisterImages() {
  for (const Picture& picture : kBitmaps) winsys::RegisterBitmap(picture.name, Parse(picture));
  for (const Picture& picture : kIcons) winsys::RegisterIcon(picture.name, Parse(picture));
}

// The leading count is of entries, not words or bytes: 15 entries give 2 bytes of count and 15 x 4
// bytes of pairs, 62 in all. The first entry, {500, 198}, becomes F4 01 C6 00.
std::vector<uint8_t> ToolBarData1() {
  std::vector<uint8_t> bytes;
  PutWord(bytes, static_cast<uint16_t>(std::size(kToolBar1)));
  for (const auto& entry : kToolBar1) {
    PutWord(bytes, entry[0]);
    PutWord(bytes, entry[1]);
  }
  return bytes;
}

void RegisterToolBarData() { winsys::RegisterData("ToolBarData", "ToolBarData_1", ToolBarData1()); }

}  // namespace orbicula
