/*
 * Turns an ExitWindows code into a request to the desktop's session manager over D-Bus. The code
 * is reduced to a log-out or a restart, which goes to the current SessionManager, a process-wide
 * object made on first use unless another was set before. The desktop implementation builds a list
 * of calls for that kind and sends them in order until one is answered without an error.
 */
#include "winsys/session.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>


namespace orbicula::winsys {

SessionManager::~SessionManager() = default;

namespace {

struct Call {
  const char* service;
  const char* path;
  const char* interface;
  const char* method;
  // The QVariant types decide the D-Bus signature, so an unsigned argument must be wrapped as
  // uint: a plain 1 would go out as a signed int.
  QVariantList arguments;
};

class DesktopSessionManager : public SessionManager {
 public:
  bool RequestEnd(SessionEnd kind) override {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    std::vector<Call> calls;
    if (kind == SessionEnd::LogOut) {
      // Without the session manager's own confirmation: Exit Windows ends
      // the session at once, as its menu item says.
      calls = {
          {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Logout",
           {QVariant::fromValue<uint>(1)}},
          {"org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout", {}},
          {"org.kde.ksmserver", "/KSMServer", "org.kde.KSMServerInterface", "logout", {0, 0, 0}},
          {"org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Logout",
           {false, true}},
      };
    } else {
      calls = {
          {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Reboot", {}},
          {"org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logoutAndReboot", {}},
          {"org.kde.ksmserver", "/KSMServer", "org.kde.KSMServerInterface", "logout", {0, 1, 0}},
          {"org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Restart", {true}},
      };
    }
    for (const Call& c : calls) {
      if (!bus.interface()->isServiceRegistered(QString::fromLatin1(c.service)).value()) continue;
      QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(c.service), QString::fromLatin1(c.path),
                                                            QString::fromLatin1(c.interface),
                                                            QString::fromLatin1(c.method));
      message.setArguments(c.arguments);
      // Blocks the calling thread for up to 10 seconds per service. A timeout comes back as an
      // error message, just as a refusal does, and the loop then goes on to the next registered
      // service.
      QDBusMessage reply = bus.call(message, QDBus::Block, 10000);
      if (reply.type() == QDBusMessage::ReplyMessage) return true;
    }
    return false;
  }
};

std::unique_ptr<SessionManager>& Current() {
  // Allocated once and never deleted, so the holder stays usable while other static objects are
  // destroyed at exit.
  static auto* current = new std::unique_ptr<SessionManager>;
  return *current;
}

}  // namespace

std::unique_ptr<SessionManager> MakeDesktopSessionManager() { return std::make_unique<DesktopSessionManager>(); }

SessionManager& CurrentSessionManager() {
  if (!Current()) Current() = MakeDesktopSessionManager();
  return *Current();
}

// Destroys the previous manager, so references from CurrentSessionManager must not be kept across
// this call. Passing null makes the next CurrentSessionManager create the desktop one again.
void SetSessionManager(std::unique_ptr<SessionManager> manager) { Current() = std::move(manager); }

bool ExitWindows(uint32_t code) {
  // Restarting the window system means ending this desktop session, after
  // which the display manager starts the next one; only an explicit reboot
  // restarts the computer, which would reach beyond this user's desktop.
  SessionEnd kind = (code & 0xFF) == ew::kRebootSystem ? SessionEnd::Restart : SessionEnd::LogOut;
  // Only the low byte was compared: 0x0143 gives 0x43 and restarts, while 0x0042 logs out, as does
  // any other value.
  return CurrentSessionManager().RequestEnd(kind);
}

}  // namespace orbicula::winsys
