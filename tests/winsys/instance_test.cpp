#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include "winsys/single_instance.h"
#include "tests/winsys/test_support.h"

namespace orbicula::winsys {
namespace {

const QString kProbe = QStringLiteral(ORBICULA_TEST_DIR "/winsys_instance_probe");

// A class name of its own, so that parallel runs do not meet.
QString UniqueClass(const char* what) {
  return QStringLiteral("Probe%1%2").arg(what).arg(QCoreApplication::applicationPid());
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
  QString socketFile = QDir::temp().filePath(QString::fromStdString(InstanceSocketName(cls.toStdString())));
  ASSERT_TRUE(QFileInfo::exists(socketFile)) << "the crashed run left its socket";

  QProcess first;
  first.start(kProbe, {"first", cls});
  EXPECT_TRUE(WaitForLine(first, "first\n")) << "the stale socket did not make it a second copy";
  first.kill();
  first.waitForFinished(5000);
  QLocalServer::removeServer(QString::fromStdString(InstanceSocketName(cls.toStdString())));
}

TEST(SingleInstance, OnlyTheOneRequestIsAccepted) {
  QString cls = UniqueClass("C");
  QProcess first;
  first.start(kProbe, {"first", cls});
  ASSERT_TRUE(WaitForLine(first, "first\n"));
  for (const char* junk : {"hello\n", "restore please\n", "RESTORE\n", "restor"}) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(InstanceSocketName(cls.toStdString())));
    ASSERT_TRUE(socket.waitForConnected(3000));
    socket.write(junk);
    socket.flush();
    socket.waitForBytesWritten(1000);
    socket.waitForReadyRead(300);
    EXPECT_EQ(socket.readAll(), QByteArray()) << junk;
    socket.disconnectFromServer();
  }
  EXPECT_FALSE(WaitForLine(first, "restored\n", 500)) << "nothing but the request brings it back";
  EXPECT_EQ(first.state(), QProcess::Running);
  QProcess second;
  second.start(kProbe, {"second", cls});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(WaitForLine(first, "restored\n"));
  first.waitForFinished(5000);
}

}  // namespace
}  // namespace orbicula::winsys
