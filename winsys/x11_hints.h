// What the program's windows tell an X window manager beyond what Qt says
// for them. Does nothing on other platforms.
#ifndef ORBICULA_WINSYS_X11_HINTS_H
#define ORBICULA_WINSYS_X11_HINTS_H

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

}  // namespace orbicula::winsys

#endif
