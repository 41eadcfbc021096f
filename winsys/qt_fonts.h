// Font requests to installed fonts: the faces the program asks for map to
// the Liberation fonts, and the requested cell height is met exactly.
#ifndef ORBICULA_WINSYS_QT_FONTS_H
#define ORBICULA_WINSYS_QT_FONTS_H

#include <QFont>
#include <QString>

#include "platform/surface.h"

class QPaintDevice;

namespace orbicula::winsys {

enum class DeviceKind { Screen, Printer };

struct ResolvedFont {
  QFont font;
  TextMetrics metrics;
};

// "Times" -> Liberation Serif; "Helv", "MS Sans Serif", "System" ->
// Liberation Sans; "Courier" -> Liberation Mono; other faces by the
// request's family and pitch.
QString FamilyFor(const FontRequest& request);

// The font for a request on a device. The default request (no face, height
// 0) is the device's own font: bold Liberation Sans with a 16-pixel cell on
// the screen, 10-point Liberation Mono on a printer.
ResolvedFont ResolveFont(const FontRequest& request, QPaintDevice* device, DeviceKind kind);

// The request that stands for a device's own font.
FontRequest DeviceDefaultFont(DeviceKind kind, int dpi);

// The font configuration (fontconfig's parse of its files, which any text
// needs first) read on a thread of its own from the start, while the
// window system connects; the first font request waits for it. Once per
// process; Await is also called when the application ends. fontconfig reads
// the environment while it parses, and getenv beside a setenv or unsetenv on
// another thread can read a freed array: whatever changes the environment
// does so before the start or after Await.
void StartFontConfiguration();
void AwaitFontConfiguration();

}  // namespace orbicula::winsys

#endif
