/*
 * Sends notifications over a private, named session bus connection and brings clicks on them back
 * to the program. The first Send connects and subscribes to the service's signals; each Send then
 * makes an asynchronous Notify call, whose reply gives the id that NotificationBus remembers. A
 * later ActionInvoked signal runs the program's callback only if its id is remembered, and
 * NotificationClosed forgets the id. One current service, replaceable for tests, is made on
 * demand.
 */
#include "winsys/notifications.h"

#include <sys/stat.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cstdlib>

#include "winsys/image_impl.h"
#include "winsys/notifications_bus.h"
#include "winsys/qt_text.h"

// The picture of a notification as the service takes it: width, height,
// bytes per row, alpha, bits per sample, samples per pixel, the pixels.
struct NotificationImageData {
  int width = 0;
  int height = 0;
  int rowStride = 0;
  bool hasAlpha = true;
  int bitsPerSample = 8;
  int channels = 4;
  QByteArray pixels;
};
Q_DECLARE_METATYPE(NotificationImageData)

QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImageData& image) {
  // The order and types written here form the D-Bus signature (iiibiiay) the service expects for
  // image-data, so fields cannot be reordered or change type freely.
  argument.beginStructure();
  argument << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
           << image.channels << image.pixels;
  argument.endStructure();
  return argument;
}

// Reads the fields in the order the writer puts them; qDBusRegisterMetaType needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImageData& image) {
  argument.beginStructure();
  argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
      image.channels >> image.pixels;
  argument.endStructure();
  return argument;
}

namespace orbicula::winsys {

NotificationService::~NotificationService() = default;

void NotificationBus::ActionInvoked(uint id, const QString& action) {
  // The service tells every listener of every program's notifications.
  if (action == QLatin1String("default") && sent_.count(id) && activated_) activated_();
}

void NotificationBus::NotificationClosed(uint id, uint reason) {
  (void)reason;
  // Closings of other programs' notifications arrive here too; erasing an unknown id does nothing.
  sent_.erase(id);
}

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kConnectionName = "orbicula-notifications";
// Small pictures go out at a whole multiple of their size, so that the
// desktop's scaling keeps their pixels sharp.
constexpr int kSmallestPicture = 48;

// The session bus's address as the desktop gives it; empty without one. A
// missing address does not start a bus (as an X11 autolaunch would).
QString SessionBusAddress() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return QString::fromLocal8Bit(address);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A relative runtime directory is ignored, since the socket would then depend on the current
  // directory.
  if (!runtime || runtime[0] != '/') return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
  return QStringLiteral("unix:path=") + QString::fromLocal8Bit(socket.c_str());
}

NotificationImageData ImageDataOf(const Bitmap& bitmap) {
  // RGBA8888 keeps the bytes in the order R, G, B, A on every machine, with colours not
  // premultiplied, which fits the four 8-bit channels declared in the struct.
  QImage image = ToQImageWithAlpha(bitmap).convertToFormat(QImage::Format_RGBA8888);
  const int side = std::max(image.width(), image.height());
  if (side > 0 && side < kSmallestPicture) {
    // Rounds up, so the longer side reaches at least 48: a side of 32 gives 79 / 32 = 2 and
    // becomes 64, a side of 16 gives 63 / 16 = 3 and becomes 48. An empty image has side 0 and
    // must not get here, as it would divide by zero.
    const int factor = (kSmallestPicture + side - 1) / side;
    image = image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
  }
  NotificationImageData data;
  data.width = image.width();
  data.height = image.height();
  // Size and stride are read after the scaling, so that they describe the pixels sent. The byte
  // array copies them, as the image ends with this function.
  data.rowStride = static_cast<int>(image.bytesPerLine());
  data.pixels = QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
  return data;
}

class DesktopNotifications : public NotificationService {
 public:
  DesktopNotifications(std::string appName, std::string iconName)
      : appName_(std::move(appName)), iconName_(std::move(iconName)) {}

  ~DesktopNotifications() override {
    // The connection is registered with Qt under its name, not owned by this object, so it has to
    // be dropped by name.
    if (connected_) QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
  }

  bool Send(const DesktopNotification& notification) override {
    if (!Connect()) return false;
    QDBusConnection bus = QDBusConnection(QString::fromLatin1(kConnectionName));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(iconName_.c_str()));
    if (!notification.image.Empty())
      hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageDataOf(notification.image)));
    // Notify checks its argument types, hence the explicit uint and int. The 0 replaces no earlier
    // notification, and the -1 leaves the display time to the service.
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                          QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    // A click on the notification is its "default" action; the label is
    // for services that show actions as buttons.
    message << FromCp1252(appName_) << uint(0) << QString::fromLatin1(iconName_.c_str())
            << FromCp1252(notification.summary) << FromCp1252(notification.body)
            << QStringList{QStringLiteral("default"), QStringLiteral("Show")} << hints << int(-1);
    // The receiver is the watcher's parent, so replies still pending when this object goes are
    // dropped along with it and the lambda never sees a dead receiver.
    QDBusPendingCallWatcher* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), receiver_.get());
    NotificationBus* receiver = receiver_.get();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver, [receiver](QDBusPendingCallWatcher* w) {
      QDBusPendingReply<uint> reply = *w;
      // An error reply, as from a bus with no notification service, brings no id, so nothing is
      // remembered and nothing reported.
      if (reply.isValid()) receiver->Sent(reply.value());
      w->deleteLater();
    });
    return true;
  }

 private:
  // Once per run: a bus that was not there at the first notice is not
  // looked for again.
  bool Connect() {
    if (tried_) return connected_;
    tried_ = true;
    const QString address = SessionBusAddress();
    if (address.isEmpty()) return false;
    // Has to happen before Send puts the picture into a hint, or Qt could not marshal the custom
    // type.
    qDBusRegisterMetaType<NotificationImageData>();
    QDBusConnection bus = QDBusConnection::connectToBus(address, QString::fromLatin1(kConnectionName));
    if (!bus.isConnected()) {
      // Qt keeps the name registered even when connecting fails.
      QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
      return false;
    }
    connected_ = true;
    // Goes through Activated(), which looks up the callback at the time of the click, so
    // SetActivated may come before or after the first Send.
    receiver_ = std::make_unique<NotificationBus>([this] { Activated(); });
    // The signatures in SLOT are matched as text at run time; renaming a slot or changing its
    // parameters breaks the subscription without a compile error.
    bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                QStringLiteral("ActionInvoked"), receiver_.get(), SLOT(ActionInvoked(uint, QString)));
    bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                QStringLiteral("NotificationClosed"), receiver_.get(), SLOT(NotificationClosed(uint, uint)));
    return true;
  }

  std::string appName_;
  std::string iconName_;
  bool tried_ = false;
  bool connected_ = false;
  std::unique_ptr<NotificationBus> receiver_;
};

std::unique_ptr<NotificationService>& Current() {
  // Allocated once and never freed, so the service is not torn down during static destruction,
  // when Qt may already be gone.
  static auto* current = new std::unique_ptr<NotificationService>;
  return *current;
}

}  // namespace

std::unique_ptr<NotificationService> MakeDesktopNotifications(std::string appName, std::string iconName) {
  return std::make_unique<DesktopNotifications>(std::move(appName), std::move(iconName));
}

// The reference holds only until the next SetNotificationService, which destroys the old service;
// setting null makes the next call here create the desktop service afresh.
NotificationService& CurrentNotificationService() {
  if (!Current()) Current() = MakeDesktopNotifications("Orbicula", "orbicula");
  return *Current();
}

void SetNotificationService(std::unique_ptr<NotificationService> service) { Current() = std::move(service); }

}  // namespace orbicula::winsys
