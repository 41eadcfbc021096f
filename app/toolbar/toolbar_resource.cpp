#include "app/toolbar/toolbar_resource.h"

#include "app/toolbar/toolbar_data.h"
#include "winsys/resources.h"

namespace orbicula::toolbar {

namespace {

// Word N, then (bitmap, command) for a button or (0, size) for a gap, each
// word low byte first. The commands are the main window's toolbar ids.
const std::vector<uint8_t> kToolBarData1 = {
    15,   0,     // 15 entries
    0xF4, 0x01, 198, 0,     // 500: help index
    0,    0,    8,    0,    // gap of 8
    0xF5, 0x01, 202, 0,     // 501: moon phases
    0xF6, 0x01, 203, 0,     // 502: events
    0xF7, 0x01, 204, 0,     // 503: on this day
    0,    0,    8,    0,    // gap of 8
    0xF8, 0x01, 205, 0,     // 504: save reports
    0,    0,    8,    0,    // gap of 8
    0xF9, 0x01, 0x2C, 0x01,  // 505: 300, arrange windows
    0,    0,    8,    0,    // gap of 8
    0xFA, 0x01, 0x2D, 0x01,  // 506: 301, world time zones
    0xFC, 0x01, 0x2F, 0x01,  // 508: 303, preferences
    0xFD, 0x01, 206,  0,     // 509: position on Earth
    0,    0,    8,    0,    // gap of 8
    0xFB, 0x01, 0x2E, 0x01,  // 507: 302, system info
};

}  // namespace

const std::vector<uint8_t>& MainToolbarData() { return kToolBarData1; }

winsys::Bitmap MakeGrayingBitmap() {
  winsys::Bitmap bitmap(kGrayingBitmapName, 8, 8, winsys::kWhite);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) % 2 == 0) bitmap.Set(x, y, winsys::kGray);
  return bitmap;
}

std::string BitmapResourceName(int number) { return std::to_string(number); }

void RegisterToolbarResources() {
  winsys::RegisterData(kToolbarResourceType, kMainToolbarResource, kToolBarData1);
  winsys::RegisterBitmap(kGrayingBitmapName, MakeGrayingBitmap());
}

}  // namespace orbicula::toolbar
