// Driving windows and dialogs from tests without touching the toolkit:
// synthetic mouse and keys delivered as the desktop delivers them, and
// running the message loop until something has happened. Library
// winsys_automation; the program itself does not link it.
#ifndef ORBICULA_WINSYS_AUTOMATION_H
#define ORBICULA_WINSYS_AUTOMATION_H

#include <functional>

#include "platform/surface.h"
#include "winsys/window.h"

namespace orbicula::winsys::automation {

enum class Button { Left, Right };

// Points are in the window's client coordinates; a point outside the client
// area reaches the window only while it has captured the mouse.
void MouseDown(Window& window, Button button, Point point);
void MouseUp(Window& window, Button button, Point point);
void MouseMove(Window& window, Point point);
void Click(Window& window, Button button, Point point);
// Press, release, double-click, release.
void DoubleClick(Window& window, Button button, Point point);
// A key pressed and released while the window has the focus; accelerators
// and the system-menu keys (Alt+Space) apply as they would.
void KeyPress(Window& window, int virtualKey, bool shift = false, bool control = false, bool alt = false);

// A click on a scroll bar of the window (by control id) as the user makes
// it: an arrow (LineUp/LineDown), the shaft beside the thumb (PageUp/
// PageDown), or the thumb dragged to `position` (ThumbTrack) and released
// there (ThumbPosition, followed by EndScroll). False when the window has no
// such bar.
bool ScrollBarAction(Window& window, int barId, ScrollCode code, int position = 0);

// Handles everything waiting, paints included.
void ProcessMessages();
// Runs the message loop for that long.
void Wait(int milliseconds);
// Runs the message loop until pred holds; false when the time ran out.
bool RunUntil(const std::function<bool()>& pred, int timeoutMilliseconds = 3000);
// Runs fn once, from inside the next modal loop (a dialog or message box
// that is running): the way to act on a modal dialog from a test.
void WhenModal(std::function<void()> fn, int timeoutMilliseconds = 3000);

}  // namespace orbicula::winsys::automation

#endif
