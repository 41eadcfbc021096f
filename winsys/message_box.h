// Message boxes and beeps. Tests (and anything that must not block) can
// answer message boxes through a hook instead of the screen.
#ifndef ORBICULA_WINSYS_MESSAGE_BOX_H
#define ORBICULA_WINSYS_MESSAGE_BOX_H

#include <functional>
#include <string>

namespace orbicula::winsys {

class Window;

namespace mb {
inline constexpr unsigned kOk = 0x0000;
inline constexpr unsigned kOkCancel = 0x0001;
inline constexpr unsigned kYesNo = 0x0004;
inline constexpr unsigned kIconStop = 0x0010;  // also the "hand" sound
inline constexpr unsigned kIconQuestion = 0x0020;
inline constexpr unsigned kIconExclamation = 0x0030;  // the warning sound
inline constexpr unsigned kIconAsterisk = 0x0040;
}  // namespace mb

inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

struct MessageBoxRequest {
  Window* parent;
  std::string text;     // Windows-1252
  std::string caption;  // Windows-1252
  unsigned style;
};

// Shows the box modally (the timers of the program's windows keep ticking)
// and returns the button chosen: 1 Ok, 2 Cancel, 6 Yes, 7 No. Closing the box
// answers Cancel, No or Ok, whichever the box has.
int MessageBox(Window* parent, const std::string& text, const std::string& caption, unsigned style);

// While set, MessageBox asks the hook instead of showing anything.
void SetMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook);

// MessageBeep: 0 is the default sound; the icon styles name the others.
void MessageBeep(unsigned sound);

}  // namespace orbicula::winsys

#endif
