// Ending the desktop session (ExitWindows). The request goes to the
// session manager that answers on the session bus (GNOME, KDE Plasma or
// Xfce); the session manager may refuse, and then the program runs on.
// While the desktop ends the session, it asks the program's main window
// whether it may close, so that the window's closing steps (the library
// released, the icon put back) run before the session ends.
#ifndef ORBICULA_WINSYS_SESSION_H
#define ORBICULA_WINSYS_SESSION_H

#include <cstdint>
#include <memory>

namespace orbicula::winsys {

namespace ew {
inline constexpr uint32_t kExit = 0x0000;            // quit: end the session
inline constexpr uint32_t kRestartWindows = 0x0042;  // restart the window system
inline constexpr uint32_t kRebootSystem = 0x0043;
}  // namespace ew

enum class SessionEnd {
  LogOut,   // end the desktop session
  Restart,  // restart the computer, which ends the session and starts it afresh
};

class SessionManager {
 public:
  virtual ~SessionManager();
  // False when no session manager took the request or it refused.
  virtual bool RequestEnd(SessionEnd kind) = 0;
};

// GNOME, KDE Plasma and Xfce session managers over D-Bus, tried in turn.
std::unique_ptr<SessionManager> MakeDesktopSessionManager();

SessionManager& CurrentSessionManager();
void SetSessionManager(std::unique_ptr<SessionManager> manager);

// ExitWindows: kExit and kRestartWindows end the desktop session (a desktop
// session cannot restart itself; the display manager starts the next one),
// kRebootSystem restarts the computer.
// Returns false when the request was refused; the program then carries on.
bool ExitWindows(uint32_t code);

}  // namespace orbicula::winsys

#endif
