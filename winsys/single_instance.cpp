#include "winsys/single_instance.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <thread>

#include "winsys/window.h"

namespace orbicula::winsys {
namespace {

constexpr char kRequest[] = "restore\n";
constexpr char kReply[] = "ok\n";
constexpr std::size_t kMaxRequest = 64;
// How long a later start keeps trying to reach a busy first copy in all,
// and how long it waits for one answer before it asks again.
constexpr int kAskForMs = 5000;
constexpr int kAnswerWaitMs = 1000;
// Connections accepted at one go before the event loop gets its turn, so
// that a flood of them cannot freeze the window.
constexpr int kAcceptsAtOnce = 32;
// Names tried in turn when something that is not our socket sits at one.
constexpr int kSocketNames = 4;

PeerUserSource& PeerSource() {
  static auto* source = new PeerUserSource;
  return *source;
}

long PeerUser(int fd) {
  if (PeerSource()) return PeerSource()(fd);
  struct ucred peer {};
  socklen_t length = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return -1;
  return static_cast<long>(peer.uid);
}

bool SameUser(int fd) { return PeerUser(fd) == static_cast<long>(::geteuid()); }

// A directory only this user may enter: not a link, ours, mode 0700 or
// stricter.
bool IsPrivateDirectory(const std::string& dir) {
  struct stat info {};
  return ::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::string RuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateDirectory(runtime)) return runtime;
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string dir = base + "/orbicula-" + std::to_string(::geteuid());
  ::mkdir(dir.c_str(), 0700);  // when it is there already, the check below decides
  if (IsPrivateDirectory(dir)) return dir;
  return {};
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

void CloseFd(int fd) {
  if (fd >= 0) ::close(fd);
}

void BringForward(const std::string& className) {
  if (Window* window = Window::Find(className)) window->BringForward();
}

// The first copy's end: a listening socket watched by the event loop, and
// the connections it holds, oldest first.
class Server {
 public:
  Server(int fd, std::string path, const struct stat& socketFile, std::string className)
      : fd_(fd), path_(std::move(path)), device_(socketFile.st_dev), inode_(socketFile.st_ino),
        className_(std::move(className)), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { Accept(); });
  }
  ~Server() {
    connections_.clear();
    // The socket file goes only when it is still the one we made.
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)
      ::unlink(path_.c_str());
    CloseFd(fd_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

 private:
  struct Connection {
    Connection(int socket, uint64_t number)
        : fd(socket), id(number), notifier(socket, QSocketNotifier::Read) {}
    ~Connection() { CloseFd(fd); }
    int fd;
    uint64_t id;
    QSocketNotifier notifier;
    QTimer timer;
    std::string request;
  };

  void Accept() {
    for (int accepted = 0;; ++accepted) {
      if (accepted == kAcceptsAtOnce) {
        // More are waiting: the notifier fires again once the loop is back.
        return;
      }
      const int socket = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (socket < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: listen again a little later rather than
          // lose the socket.
          notifier_.setEnabled(false);
          QTimer::singleShot(200, &notifier_, [this] { notifier_.setEnabled(true); });
        }
        return;
      }
      if (!SameUser(socket)) {
        ::close(socket);
        continue;
      }
      // At the limit the oldest connection makes room: a newcomer is the
      // likeliest to be a start with its request on the way. What the
      // oldest has sent by now is still read: a start sends its request
      // at once, so during a flood it is answered on its way out.
      if (connections_.size() >= static_cast<std::size_t>(kInstanceConnectionLimit)) {
        Connection& oldest = connections_.front();
        if (oldest.notifier.isEnabled()) Take(oldest);
        connections_.pop_front();
      }
      connections_.emplace_back(socket, nextId_++);
      Connection* c = &connections_.back();
      QObject::connect(&c->notifier, &QSocketNotifier::activated, &c->notifier,
                       [this, c] { Read(c); });
      c->timer.setSingleShot(true);
      QObject::connect(&c->timer, &QTimer::timeout, &c->timer, [this, c] { Drop(c); });
      c->timer.start(kInstanceConnectionTimeoutMs);
      // A request already there is answered now, before a flood can push
      // its connection out.
      Read(c);
    }
  }

  // Reads what has arrived; true when the connection's one request is
  // complete (and answered when it was the request).
  bool Take(Connection& c) {
    char buffer[kMaxRequest];
    const ssize_t n = ::read(c.fd, buffer, kMaxRequest - c.request.size());
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    if (n > 0) c.request.append(buffer, static_cast<std::size_t>(n));
    const bool ended = n <= 0 || c.request.find('\n') != std::string::npos ||
                       c.request.size() >= kMaxRequest;
    if (!ended) return false;
    // One request per connection, whatever it was.
    if (c.request == kRequest) {
      BringForward(className_);
      [[maybe_unused]] ssize_t sent = ::send(c.fd, kReply, sizeof kReply - 1, MSG_NOSIGNAL);
    }
    return true;
  }

  void Read(Connection* c) {
    if (Take(*c)) Drop(c);
  }

  void Drop(Connection* c) {
    // Deleting the connection from inside its own notifier's or timer's
    // signal is not allowed; it goes once the event loop is back.
    c->notifier.setEnabled(false);
    c->timer.stop();
    QTimer::singleShot(0, &notifier_, [this, id = c->id] {
      connections_.remove_if([id](const Connection& k) { return k.id == id; });
    });
  }

  int fd_;
  std::string path_;
  dev_t device_;
  ino_t inode_;
  std::string className_;
  QSocketNotifier notifier_;
  std::list<Connection> connections_;
  uint64_t nextId_ = 0;
};

std::unique_ptr<Server>& TheServer() {
  static auto* server = new std::unique_ptr<Server>;
  return *server;
}

enum class Reach { Asked, Unanswered, NoServer, Gone, Unusable };

// Whether the answer came on `fd` within the wait.
bool Answered(int fd) {
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  while (answer.size() < sizeof kReply - 1) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[sizeof kReply];
    const ssize_t n = ::read(fd, buffer, sizeof kReply - 1 - answer.size());
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;  // dropped before it answered
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer == kReply;
}

// A later start: asks whoever listens at `path` to come forward, and asks
// again over a new connection while the answer fails to come (a busy first
// copy may drop a connection). The other end's user is checked before
// anything is sent. Unanswered: a copy listens there but never said it came
// forward.
Reach AskFirstCopy(const sockaddr_un& address) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAskForMs);
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Reach::Unusable;
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    if (result != 0 && (error == EAGAIN || error == EINTR)) {
      // A first copy whose queue is full: it is there, only busy.
      ::close(fd);
      if (std::chrono::steady_clock::now() >= deadline) return Reach::Unanswered;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    if (result != 0) {
      ::close(fd);
      if (error == ENOENT) return Reach::Gone;
      if (error == ECONNREFUSED) return Reach::NoServer;
      return Reach::Unusable;
    }
    if (!SameUser(fd)) {
      ::close(fd);
      return Reach::Unusable;  // not ours: neither asked nor removed
    }
    [[maybe_unused]] ssize_t sent = ::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL);
    const bool answered = Answered(fd);
    ::close(fd);
    if (answered) return Reach::Asked;
    if (std::chrono::steady_clock::now() >= deadline) return Reach::Unanswered;
  }
}

// Our own socket file that nobody listens on any more.
bool RemoveStaleSocket(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// The names in the order every start tries them: the first, then ".2" on.
std::string SocketName(const std::string& first, int index) {
  return index == 0 ? first : first + "." + std::to_string(index + 1);
}

// Something at the name that is no socket of ours (a file, a folder, a link,
// another user's socket nobody listens on): it is not ours to remove, and
// is passed over.
bool Blocked(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  return !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid();
}

// Listens at `address`; false (with errno) when the name cannot be bound.
bool Listen(const sockaddr_un& address, const std::string& path, const std::string& className) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The directory is private, so the socket's own mode needs no care.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  struct stat socketFile {};
  if (::listen(fd, 64) != 0 || ::lstat(path.c_str(), &socketFile) != 0) {
    ::unlink(path.c_str());
    ::close(fd);
    errno = EIO;
    return false;
  }
  TheServer() = std::make_unique<Server>(fd, path, socketFile, className);
  return true;
}

}  // namespace

void SetPeerUserSource(PeerUserSource source) { PeerSource() = std::move(source); }

std::string InstanceSocketName(const std::string& className) {
  const std::string dir = RuntimeDirectory();
  if (dir.empty()) return {};
  return dir + "/orbicula-" + className;
}

InstanceRole ClaimSingleInstance(const std::string& className) {
  const std::string first = InstanceSocketName(className);
  if (first.empty()) return InstanceRole::Failed;

  // Twice: a start that loses the race for a name to another one asks the
  // winner. Every name is asked before one is taken, so that two starts
  // meet even when a name came free between them.
  for (int round = 0; round < 2; ++round) {
    int free = -1;
    for (int i = 0; i < kSocketNames; ++i) {
      const std::string path = SocketName(first, i);
      sockaddr_un address;
      if (!SocketAddress(path, address)) break;
      if (Blocked(path)) {
        if (round == 0)
          std::fprintf(stderr, "orbicula: %s is not Orbicula's socket; it is left alone\n", path.c_str());
        continue;
      }
      switch (AskFirstCopy(address)) {
        case Reach::Asked: return InstanceRole::Second;
        case Reach::Unanswered: return InstanceRole::Unanswered;
        case Reach::Unusable: return InstanceRole::Failed;
        case Reach::NoServer:
          if (!RemoveStaleSocket(path)) continue;
          [[fallthrough]];
        case Reach::Gone:
          if (free < 0) free = i;
          break;
      }
    }
    if (free < 0) return InstanceRole::Failed;
    const std::string path = SocketName(first, free);
    sockaddr_un address;
    SocketAddress(path, address);
    if (Listen(address, path, className)) return InstanceRole::First;
    if (errno != EADDRINUSE) return InstanceRole::Failed;
  }
  return InstanceRole::Failed;
}

void ReleaseSingleInstance() { TheServer().reset(); }

}  // namespace orbicula::winsys
