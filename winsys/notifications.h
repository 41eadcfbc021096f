// Desktop notifications: short messages the desktop shows outside the
// program's windows (org.freedesktop.Notifications on the session bus),
// with a seam for tests. Without a session bus or a notification service
// nothing is shown and nothing fails.
#ifndef ORBICULA_WINSYS_NOTIFICATIONS_H
#define ORBICULA_WINSYS_NOTIFICATIONS_H

#include <functional>
#include <memory>
#include <string>

#include "platform/surface.h"

namespace orbicula::winsys {

struct DesktopNotification {
  std::string summary;  // Windows-1252, as every text of the program
  std::string body;
  // The picture shown beside the text (the desktop scales it); empty for
  // none.
  Bitmap image;
};

class NotificationService {
 public:
  virtual ~NotificationService();
  // Hands the notification to the desktop without waiting for it. False
  // when there is no session bus to hand it to (a bus without a
  // notification service takes it and shows nothing).
  virtual bool Send(const DesktopNotification& notification) = 0;
  // What a click on one of this program's notifications does (its default
  // action); it runs from the message loop.
  void SetActivated(std::function<void()> activated) { activated_ = std::move(activated); }

 protected:
  void Activated() const {
    if (activated_) activated_();
  }

 private:
  std::function<void()> activated_;
};

// The session bus's notification service. `appName` names the program to
// the desktop; `iconName` is its icon in the icon theme (and its desktop
// entry's name). The bus is reached on the first Send, never before: the
// session bus address, else $XDG_RUNTIME_DIR/bus when that socket exists;
// no other bus is started or looked for.
std::unique_ptr<NotificationService> MakeDesktopNotifications(std::string appName, std::string iconName);

NotificationService& CurrentNotificationService();
void SetNotificationService(std::unique_ptr<NotificationService> service);

}  // namespace orbicula::winsys

#endif
