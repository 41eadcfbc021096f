// The program's own toolbar resources: "ToolBarData_1", the main window's
// ten buttons with their command ids, and "GrayingBitmap", the 8 x 8
// checkerboard that disabled buttons are drawn through.
#ifndef ORBICULA_APP_TOOLBAR_TOOLBAR_RESOURCE_H
#define ORBICULA_APP_TOOLBAR_TOOLBAR_RESOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "winsys/surface.h"

namespace orbicula::toolbar {

inline constexpr char kMainToolbarResource[] = "ToolBarData_1";
inline constexpr char kGrayingBitmapName[] = "GrayingBitmap";

// The bytes of "ToolBarData_1" as they are registered.
const std::vector<uint8_t>& MainToolbarData();

// Gray RGB(128, 128, 128) where x + y is even, white elsewhere.
winsys::Bitmap MakeGrayingBitmap();

// The name a bitmap resource number is registered under ("500").
std::string BitmapResourceName(int number);

// Registers "ToolBarData_1" under the type "ToolBarData" and
// "GrayingBitmap" as a bitmap. Called once at start-up, before the main
// window is built.
void RegisterToolbarResources();

}  // namespace orbicula::toolbar

#endif
