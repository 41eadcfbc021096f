// What the program's windows tell an X window manager beyond what Qt says
// for them. Does nothing on other platforms.
#ifndef ORBICULA_WINSYS_X11_HINTS_H
#define ORBICULA_WINSYS_X11_HINTS_H

#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

namespace orbicula::winsys {

// The window's size is fixed: its _MOTIF_WM_HINTS offer neither resizing
// nor maximizing (Qt always adds resizing to a window's functions). Qt
// rewrites the hints whenever the window's flags change, so this follows
// every such change. Creates the native window if there is none yet.
void AdvertiseFixedSize(QWidget* window);

// The window is a pop-up owned by `owner`: WM_TRANSIENT_FOR names the
// owner's window, so that the desktop keeps it above its owner and leaves it
// off the task bar. Qt writes the property only for dialog-like window
// types and deletes it on every show, so this follows each show.
void SetOwnerWindow(QWidget* window, QWidget* owner);

// Watches for the window manager withdrawing a window the program shows and
// maps it again. A window hidden and shown again before the manager took it
// in is lost otherwise: the manager maps it for the first show, only then
// reads the withdrawal that the hide sent, and the second show's map found
// the window mapped and asked nothing of the manager. Install the filter on
// the application; null when the platform is not X11.
std::unique_ptr<QAbstractNativeEventFilter> MakeWithdrawalWatch();

}  // namespace orbicula::winsys

#endif
