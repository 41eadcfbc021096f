// The Qt object behind the desktop notifications: it receives the service's
// ActionInvoked signal, which needs a slot of a meta-object. Private to the
// layer.
#ifndef ORBICULA_WINSYS_NOTIFICATIONS_BUS_H
#define ORBICULA_WINSYS_NOTIFICATIONS_BUS_H

#include <QObject>
#include <QString>

#include <functional>
#include <set>

namespace orbicula::winsys {

class NotificationBus : public QObject {
  Q_OBJECT

 public:
  explicit NotificationBus(std::function<void()> activated) : activated_(std::move(activated)) {}
  // A notification the service accepted, under the id it gave.
  void Sent(uint id) { sent_.insert(id); }

 public Q_SLOTS:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  std::function<void()> activated_;
  std::set<uint> sent_;
};

}  // namespace orbicula::winsys

#endif
