#include "winsys/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "winsys/window.h"

namespace orbicula::winsys {
namespace {

constexpr char kRequest[] = "restore\n";
constexpr qint64 kMaxRequest = 64;

std::unique_ptr<QLocalServer>& Server() {
  static auto* server = new std::unique_ptr<QLocalServer>;
  return *server;
}

bool SameUser(QLocalSocket* socket) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  int fd = static_cast<int>(socket->socketDescriptor());
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
  return peer.uid == getuid();
}

void BringForward(const std::string& className) {
  Window* window = Window::Find(className);
  if (!window) return;
  if (window->IsIconic())
    window->PostSystemCommand(sc::kRestore);
  else
    window->BringToTop();
}

void Serve(QLocalSocket* socket, const std::string& className) {
  if (!SameUser(socket)) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // A caller that says nothing is not kept waiting on.
  QTimer::singleShot(3000, socket, [socket] { socket->abort(); });
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, className] {
    if (!socket->canReadLine() && socket->bytesAvailable() < kMaxRequest) return;
    QByteArray line = socket->readLine(kMaxRequest);
    if (line == kRequest) {
      BringForward(className);
      socket->write("ok\n");
      socket->flush();
    }
    // One request per connection, whatever it was.
    socket->disconnectFromServer();
  });
}

}  // namespace

std::string InstanceSocketName(const std::string& className) {
  return "orbicula-" + std::to_string(getuid()) + "-" + className;
}

InstanceRole ClaimSingleInstance(const std::string& className) {
  QString name = QString::fromStdString(InstanceSocketName(className));
  {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000)) {
      probe.write(kRequest);
      probe.flush();
      probe.waitForBytesWritten(1000);
      probe.waitForReadyRead(2000);
      probe.disconnectFromServer();
      return InstanceRole::Second;
    }
  }
  // Nobody answers: a socket still there is a crashed run's.
  QLocalServer::removeServer(name);
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) return InstanceRole::Failed;
  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, className] {
    while (QLocalSocket* socket = raw->nextPendingConnection()) Serve(socket, className);
  });
  Server() = std::move(server);
  return InstanceRole::First;
}

void ReleaseSingleInstance() {
  if (Server()) Server()->close();
  Server().reset();
}

}  // namespace orbicula::winsys
