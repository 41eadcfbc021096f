// The program's built-in pictures: the ten toolbar buttons, the four moon
// pictures of the moon-phases window, the toolbar's graying pattern, the
// class icon and the icons of the System Info groups, drawn as XPM text in data/bitmaps/, and the toolbar's layout
// resource. Registering makes them loadable by resource name through
// winsys::LoadBitmap, LoadIcon and FindResource.
#ifndef ORBICULA_DATA_IMAGES_H
#define ORBICULA_DATA_IMAGES_H

#include <cstdint>
#include <vector>

namespace orbicula {

// Bitmaps "500" to "509" (toolbar buttons, 20 x 20), "BITMAP_1" to
// "BITMAP_4" (moon phases, 19 x 19), "GrayingBitmap" (8 x 8) and the icons
// "icon_1" (the program's) and "icon_4" to "icon_10" (System Info), 32 x 32. Registering again replaces them with the same
// pictures.
void RegisterImages();

// The toolbar resource "ToolBarData_1" of type "ToolBarData": 15 entries of
// bitmap number (0 for a gap) and command id or gap size, little-endian
// 16-bit words after the count.
std::vector<uint8_t> ToolBarData1();
void RegisterToolBarData();

}  // namespace orbicula

#endif
