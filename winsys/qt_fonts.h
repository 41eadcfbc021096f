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
// window system connects. ApplicationCreated, called once the application
// object exists, lets the same thread go on to connect the session bus
// (which Qt's screen-reader bridge asks for with the first window) and to
// fill Qt's font database. A new window waits for the read
// (AwaitFontConfigurationRead), the first font request for all of it
// (AwaitFontConfiguration, which, called before ApplicationCreated, ends the
// thread after the read). Once per process; Await is also called when the
// application ends. fontconfig and the bus library read the environment, and
// getenv beside a setenv or unsetenv on another thread can read a freed
// array: whatever changes the environment does so before the start or after
// Await.
void StartFontConfiguration();
void ApplicationCreated();
// Whether that thread connects the session bus: only on the platforms whose
// Qt has the screen-reader bridge, which asks for the bus itself, and only
// to a bus the desktop gave the address of, so that the early connection
// starts nothing that would not be started anyway.
bool ConnectsSessionBusEarly(const QString& platform, const QString& busAddress);
void AwaitFontConfigurationRead();
void AwaitFontConfiguration();

}  // namespace orbicula::winsys

#endif
