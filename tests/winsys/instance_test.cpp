#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "winsys/single_instance.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/winsys/test_support.h"

namespace orbicula::winsys {
namespace {

using orbicula::testing::ScopedEnv;

const QString kProbe = QStringLiteral(ORBICULA_TEST_DIR "/winsys_instance_probe");

// A class name of its own, so that parallel runs do not meet.
QString UniqueClass(const char* what) {
  return QStringLiteral("Probe%1%2").arg(what).arg(QCoreApplication::applicationPid());
}

// The local socket address of `path`.
sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

bool WaitForLine(QProcess& p, const QByteArray& line, int ms = 10000) {
  QByteArray seen;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    p.waitForReadyRead(100);
    seen += p.readAllStandardOutput();
    if (seen.contains(line)) return true;
    if (p.state() == QProcess::NotRunning) {
      seen += p.readAllStandardOutput();
      return seen.contains(line);
    }
  }
  return false;
}

TEST(SingleInstance, ASecondStartRestoresTheFirstAndExitsZero) {
  QString cls = UniqueClass("A");
  QProcess first;
  first.start(kProbe, {"first", cls});
  ASSERT_TRUE(WaitForLine(first, "first\n")) << first.readAllStandardError().toStdString();

  QProcess second;
  second.start(kProbe, {"second", cls});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  EXPECT_TRUE(WaitForLine(first, "restored\n")) << "the first copy came back from its minimized state";
  ASSERT_TRUE(first.waitForFinished(10000));
  EXPECT_EQ(first.exitCode(), 0);
}

TEST(SingleInstance, ASocketLeftByACrashIsCleanedAndTheNextStartIsFirst) {
  QString cls = UniqueClass("B");
  QProcess crash;
  crash.start(kProbe, {"crash", cls});
  ASSERT_TRUE(crash.waitForFinished(10000));
  EXPECT_EQ(crash.exitStatus(), QProcess::CrashExit);
  const std::string socketFile = InstanceSocketName(cls.toStdString());
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(socketFile)))
      << "the crashed run left its socket";

  QProcess first;
  first.start(kProbe, {"first", cls});
  EXPECT_TRUE(WaitForLine(first, "first\n")) << "the stale socket did not make it a second copy";
  first.kill();
  first.waitForFinished(5000);
  std::filesystem::remove(socketFile);
}

// This process is the first copy. Each connection is followed until the
// first copy has closed it, which it does after the one request (or the
// connection's time) whatever it was; what that request posted is then
// run, so a minimized window that is still minimized was not brought back.
TEST(SingleInstance, OnlyTheOneRequestIsAccepted) {
  const std::string cls = UniqueClass("C").toStdString();
  Window::Attributes a;
  a.className = cls;
  a.width = 100;
  a.height = 60;
  testing::LogWindow window(a);
  ASSERT_TRUE(window.Create());
  window.Minimize();
  testing::Pump();
  ASSERT_TRUE(window.IsIconic());
  ASSERT_EQ(ClaimSingleInstance(cls), InstanceRole::First);
  const auto send = [&](const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(InstanceSocketName(cls)));
    EXPECT_TRUE(socket.waitForConnected(3000)) << bytes.toStdString();
    socket.write(bytes);
    socket.flush();
    QByteArray reply;
    EXPECT_TRUE(testing::WaitUntil(
        [&] {
          reply += socket.readAll();
          return socket.state() == QLocalSocket::UnconnectedState;
        },
        10000))
        << "the first copy closes every connection: " << bytes.toStdString();
    reply += socket.readAll();
    testing::Pump();
    return reply;
  };
  for (const char* junk : {"hello\n", "restore please\n", "RESTORE\n", "restor"}) {
    EXPECT_EQ(send(junk), QByteArray()) << junk;
    EXPECT_TRUE(window.IsIconic()) << junk;
  }
  EXPECT_EQ(send("restore\n"), QByteArray("ok\n"));
  EXPECT_TRUE(testing::WaitUntil([&] { return !window.IsIconic(); }));
  ReleaseSingleInstance();
}


// The socket lives in XDG_RUNTIME_DIR when that is private, else in a
// private directory of ours in the temporary directory; a directory there
// that anyone else could have made or could enter is not used.
TEST(SingleInstance, TheSocketLivesInAPrivateDirectory) {
  namespace fs = std::filesystem;
  orbicula::testing::TempDir tmp;
  const std::string own = tmp.File("orbicula-" + std::to_string(::geteuid()));
  ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
  fs::create_directory(tmp / "runtime");
  ::chmod(tmp.File("runtime").c_str(), 0700);
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", tmp.File("runtime").c_str());
    EXPECT_EQ(InstanceSocketName("Cls"), tmp.File("runtime") + "/orbicula-Cls");
    ::chmod(tmp.File("runtime").c_str(), 0755);  // not private: not used
    EXPECT_EQ(InstanceSocketName("Cls"), own + "/orbicula-Cls");
  }
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(InstanceSocketName("Cls"), own + "/orbicula-Cls");
  struct stat info {};
  ASSERT_EQ(::lstat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  ::chmod(own.c_str(), 0777);  // opened up: nobody can tell who put what there
  EXPECT_EQ(InstanceSocketName("Cls"), "");
  EXPECT_EQ(ClaimSingleInstance("Cls"), InstanceRole::Failed);
  fs::remove(own);
  fs::create_directory(tmp / "elsewhere");
  ::chmod(tmp.File("elsewhere").c_str(), 0700);
  fs::create_directory_symlink(tmp / "elsewhere", own);  // a link planted at the name
  EXPECT_EQ(InstanceSocketName("Cls"), "");
  fs::remove(own);
  if (::geteuid() == 0) {
    fs::create_directory(own);
    ::chmod(own.c_str(), 0700);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);  // another user's
    EXPECT_EQ(InstanceSocketName("Cls"), "");
  }
}

// What a connection to a listening socket brought, once its other end has
// closed: "" when it closed without a byte; nullopt when no connection came.
std::optional<std::string> ReceivedBeforeClose(int listening) {
  pollfd incoming{listening, POLLIN, 0};
  if (::poll(&incoming, 1, 10000) != 1) return std::nullopt;
  const int c = ::accept(listening, nullptr, nullptr);
  if (c < 0) return std::nullopt;
  std::string received;
  char buffer[64];
  for (;;) {
    pollfd readable{c, POLLIN, 0};
    if (::poll(&readable, 1, 10000) != 1) break;
    const ssize_t n = ::read(c, buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  ::close(c);
  return received;
}

// A later start that finds a server of another user at the name sends it
// nothing and does not take it for the first copy, nor removes its socket.
// The server here is a bare socket of this process: the start has closed its
// connection when the claim returns, so what it sent can be read in full.
TEST(SingleInstance, AServerOfAnotherUserIsNoFirstCopy) {
  const std::string cls = UniqueClass("D").toStdString();
  const std::string path = InstanceSocketName(cls);
  sockaddr_un address = AddressOf(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  const uid_t me = ::geteuid();
  SetPeerUserSource([me](int) { return static_cast<long>(me) + 1; });
  EXPECT_EQ(ClaimSingleInstance(cls), InstanceRole::Failed);
  SetPeerUserSource({});
  EXPECT_EQ(ReceivedBeforeClose(fd), std::optional<std::string>("")) << "nothing was sent to it";
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
  ::close(fd);
  ::unlink(path.c_str());
}

// The same with a real process of another user: the listening socket is
// made at the name and then listened on by a process that has become the
// user "nobody" (the peer's credentials are those of listen()).
TEST(SingleInstance, AServerOfARealOtherUserIsNoFirstCopy) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to become another user";
  const std::string cls = UniqueClass("G").toStdString();
  const std::string path = InstanceSocketName(cls);
  sockaddr_un address = AddressOf(path);
  // The other process reports each connection it saw closed: "e" empty,
  // "s" with something sent.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    ::close(ready[0]);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(1);
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(1);
    if (::listen(fd, 4) != 0) ::_exit(1);
    [[maybe_unused]] ssize_t w = ::write(ready[1], "r", 1);
    for (;;) {
      const int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) continue;
      char byte;
      const bool sent = ::read(c, &byte, 1) > 0;
      ::close(c);
      w = ::write(ready[1], sent ? "s" : "e", 1);
    }
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(ClaimSingleInstance(cls), InstanceRole::Failed);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
  pollfd report{ready[0], POLLIN, 0};
  ASSERT_EQ(::poll(&report, 1, 10000), 1);
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'e') << "it was sent a request";
  int status = 0;
  ::kill(other, SIGKILL);
  ::waitpid(other, &status, 0);
  ::close(ready[0]);
  ::unlink(path.c_str());
}

// Listens at the instance socket's name and never accepts; its queue full.
struct HungServer {
  explicit HungServer(const std::string& path) {
    sockaddr_un address = AddressOf(path);
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 0) == 0;
    for (int i = 0; ok && i < 8; ++i) {
      const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(c);
        break;
      }
      queued.push_back(c);
    }
  }
  ~HungServer() {
    for (int c : queued) ::close(c);
    ::close(fd);
  }
  int fd = -1;
  bool ok = false;
  std::vector<int> queued;
};

// A first copy that hangs keeps its socket: a later start neither removes
// it nor becomes a first copy beside it.
TEST(SingleInstance, AHungFirstCopyKeepsItsSocket) {
  const std::string cls = UniqueClass("E").toStdString();
  const std::string path = InstanceSocketName(cls);
  HungServer hung(path);
  ASSERT_TRUE(hung.ok);
  // It is not counted as brought forward: it never answered.
  EXPECT_EQ(ClaimSingleInstance(cls), InstanceRole::Unanswered);
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "no copy beside it";
  ::unlink(path.c_str());
}

// Something at the socket's name that is no socket of ours is left as it is,
// and single instance still holds: every start passes over it to the next
// name, so the second start finds the first there.
TEST(SingleInstance, SomethingElseAtTheNameIsPassedOverAndTheCopiesStillMeet) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"a file", [](const std::string& p) { orbicula::testing::WriteBytes(p, "notes"); }},
      {"an empty folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a folder with a file",
       [](const std::string& p) {
         fs::create_directory(p);
         orbicula::testing::WriteBytes(p + "/inside", "x");
       }},
      {"a dangling link", [](const std::string& p) { fs::create_symlink("/nonexistent", p); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString cls = UniqueClass("H") + QString::number(n++);
    const std::string path = InstanceSocketName(cls.toStdString());
    c.make(path);
    const fs::file_type before = fs::symlink_status(path).type();

    QProcess first;
    first.start(kProbe, {"first", cls});
    ASSERT_TRUE(WaitForLine(first, "first\n")) << c.what;
    QProcess second;
    second.start(kProbe, {"second", cls});
    ASSERT_TRUE(second.waitForFinished(10000)) << c.what;
    EXPECT_EQ(second.exitCode(), 0) << c.what;
    EXPECT_TRUE(WaitForLine(first, "restored\n")) << c.what;
    first.waitForFinished(5000);

    EXPECT_EQ(fs::symlink_status(path).type(), before) << c.what;
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".2"))) << c.what << ": its socket went with it";
    fs::remove_all(path);
  }
}

// Hundreds of connections that say nothing neither take the first copy
// down nor keep a later start from bringing it back.
TEST(SingleInstance, AFloodOfSilentConnectionsIsSurvived) {
  QString cls = UniqueClass("F");
  QProcess first;
  first.start(kProbe, {"first", cls});
  ASSERT_TRUE(WaitForLine(first, "first\n"));
  const std::string path = InstanceSocketName(cls.toStdString());
  sockaddr_un address = AddressOf(path);
  std::vector<int> flood;
  for (int i = 0; i < 400; ++i) {
    const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
      flood.push_back(c);
    else
      ::close(c);
    if (i % 50 == 0) QTest::qWait(20);
  }
  EXPECT_GT(flood.size(), 100u);

  QProcess second;
  second.start(kProbe, {"second", cls});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(WaitForLine(first, "restored\n")) << "the first copy still answered";
  for (int c : flood) ::close(c);
  first.waitForFinished(5000);
}

// While connections keep coming, a later start never claims to have brought
// the first copy forward when it did not: it either did (exit 0, and the
// first copy is restored) or says it was not answered.
TEST(SingleInstance, DuringAFloodASecondStartReportsOnlyWhatHappened) {
  QString cls = UniqueClass("I");
  QProcess first;
  first.start(kProbe, {"first", cls});
  ASSERT_TRUE(WaitForLine(first, "first\n"));
  const std::string path = InstanceSocketName(cls.toStdString());
  sockaddr_un address = AddressOf(path);
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    std::deque<int> open;
    while (!stop) {
      const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        open.push_back(c);
      else
        ::close(c);
      if (open.size() > 200) {
        ::close(open.front());
        open.pop_front();
      }
    }
    for (int c : open) ::close(c);
  });

  QProcess second;
  second.start(kProbe, {"second", cls});
  const bool ended = second.waitForFinished(15000);
  stop = true;
  flood.join();
  ASSERT_TRUE(ended);
  const int code = second.exitCode();
  EXPECT_TRUE(code == 0 || code == 4) << code;
  const bool restored = WaitForLine(first, "restored\n", 3000);
  EXPECT_EQ(restored, code == 0) << "exit " << code;
  first.kill();
  first.waitForFinished(5000);
}

}  // namespace
}  // namespace orbicula::winsys
