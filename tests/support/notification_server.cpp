// A notification service for tests: it owns org.freedesktop.Notifications on
// the session bus it is started on, writes one line per Notify call to
// standard output and sends ActionInvoked when told so on standard input.
//   output:  "ready" once the name is owned, then per call
//            "notify ID\tAPP\tICON\tSUMMARY\tBODY\tACTIONS\tHINTS\tIMAGE"
//            (ACTIONS and HINTS comma-separated, IMAGE "WxH" or "-")
//   input:   "invoke ID ACTION" sends ActionInvoked(ID, ACTION)
// It ends when standard input closes or at SIGTERM.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

// std::endl flushes, so a test reading through a pipe sees each line as soon as it is written.
void Say(const QString& line) {
  std::cout << line.toStdString() << std::endl;
}

// "WxH" of an image-data hint, read from its structure (iiibiiay).
QString ImageSize(const QVariant& value) {
  // A hint that did not arrive as a raw D-Bus structure prints as "?".
  if (!value.canConvert<QDBusArgument>()) return QStringLiteral("?");
  const QDBusArgument argument = value.value<QDBusArgument>();
  int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
  bool alpha = false;
  QByteArray pixels;
  argument.beginStructure();
  // The argument is read strictly in sequence, so these variables must stand in the order of the
  // signature.
  argument >> width >> height >> stride >> alpha >> bits >> channels >> pixels;
  argument.endStructure();
  // A row needs at least width * channels bytes and the buffer stride * height: 32 x 32 with 4
  // channels takes a stride of 128 and 4096 bytes. Anything less prints as "bad".
  if (pixels.size() < stride * height || stride < width * channels) return QStringLiteral("bad");
  return QStringLiteral("%1x%2").arg(width).arg(height);
}

// Takes the calls sent to kPath. handleMessage returns true once it has replied, also with an
// error; false leaves the error reply to Qt.
class Server : public QDBusVirtualObject {
 public:
  QString introspect(const QString& path) const override {
    (void)path;
    return {};
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String(kInterface)) return false;
    const QString member = message.member();
    if (member == QLatin1String("Notify")) {
      const QVariantList a = message.arguments();
      // A wrong count is refused before an id is used up, and the indexes a[0] to a[6] below rely
      // on this check.
      if (a.size() != 8) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("8 arguments")));
        return true;
      }
      // Ids start at 1. The replaces-id in a[1] is not looked at, so a replacing call gets a new
      // id too.
      const uint id = ++lastId_;
      const QVariantMap hints = qdbus_cast<QVariantMap>(a[6]);
      const QString image =
          hints.contains(QStringLiteral("image-data")) ? ImageSize(hints.value(QStringLiteral("image-data"))) : "-";
      // The seven texts go in with one arg() call, so a "%3" inside a summary or body is not taken
      // for a placeholder. The line is out before the reply is sent.
      Say(QStringLiteral("notify %1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
              .arg(id)
              .arg(a[0].toString(), a[2].toString(), a[3].toString(), a[4].toString(),
                   a[5].toStringList().join(QLatin1Char(',')), QStringList(hints.keys()).join(QLatin1Char(',')),
                   image));
      // The id stays a uint in the variant, so it travels as the D-Bus type `u` that callers
      // expect.
      connection.send(message.createReply(QVariant::fromValue(id)));
      return true;
    }
    if (member == QLatin1String("GetCapabilities")) {
      connection.send(message.createReply(QStringList{QStringLiteral("actions"), QStringLiteral("body")}));
      return true;
    }
    if (member == QLatin1String("GetServerInformation")) {
      connection.send(message.createReply(QVariantList{QStringLiteral("test-notifications"), QStringLiteral("tests"),
                                                       QStringLiteral("1"), QStringLiteral("1.2")}));
      return true;
    }
    if (member == QLatin1String("CloseNotification")) {
      connection.send(message.createReply());
      return true;
    }
    return false;
  }

 private:
  uint lastId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::cerr << "notification_server: no session bus\n";
    return 1;
  }
  Server server;
  // The object comes before the name: whoever sees the name owned can call at once. Registering
  // the name fails when another service holds it.
  if (!bus.registerVirtualObject(QString::fromLatin1(kPath), &server) ||
      !bus.registerService(QString::fromLatin1(kService))) {
    std::cerr << "notification_server: cannot own " << kService << "\n";
    return 1;
  }
  Say(QStringLiteral("ready"));

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  // Holds the start of a line whose end has not been read yet.
  std::string pending;
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // 0 is the end of input and a negative count an error; both end the event loop.
    if (n <= 0) {
      app.quit();
      return;
    }
    pending.append(buffer, static_cast<size_t>(n));
    size_t end;
    // One read may bring several lines or part of one: "invoke 1 a\ninv" handles the first and
    // keeps "inv" for the next read.
    while ((end = pending.find('\n')) != std::string::npos) {
      const QStringList words = QString::fromStdString(pending.substr(0, end)).split(QLatin1Char(' '));
      pending.erase(0, end + 1);
      // An action with a blank in it would make four words, and the line would be ignored.
      if (words.size() == 3 && words[0] == QLatin1String("invoke")) {
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                       QStringLiteral("ActionInvoked"));
        // The signal carries the id as an unsigned number; a word that is no number becomes 0.
        signal << words[1].toUInt() << words[2];
        bus.send(signal);
        Say(QStringLiteral("invoked %1 %2").arg(words[1], words[2]));
      }
    }
  });
  return app.exec();
}
