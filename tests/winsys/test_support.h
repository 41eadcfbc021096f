// Helpers for the window-system tests: waiting on the message loop and a
// window that logs its handlers.
#ifndef ORBICULA_TESTS_WINSYS_TEST_SUPPORT_H
#define ORBICULA_TESTS_WINSYS_TEST_SUPPORT_H

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "winsys/application.h"
#include "winsys/window.h"

namespace orbicula::winsys::testing {

// Runs the message loop until pred holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& pred, int milliseconds = 3000) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds returns true without
  // running any events.
  while (!pred()) {
    // The limit is checked only between passes, so a slow handler can run past it.
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

// Runs a fixed three rounds, because handling one event may post another. It does not wait for
// anything that needs time to pass; use WaitUntil for that.
inline void Pump() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

inline std::string P(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Appends one line per handler call, so a test can check both what arrived and in which order. The
// public fields let a test set the answers and add painting.
class LogWindow : public Window {
 public:
  using Window::Window;
  std::vector<std::string> log;
  int paints = 0;
  int ticks = 0;
  bool allowClose = true;
  std::function<void(Surface&)> painter;
  std::function<bool(int)> onSystemCommand;

  void SetupWindow() override { log.push_back("setup"); }
  void Paint(Surface& s) override {
    ++paints;
    // "paint" is also the start of "paint-icon", so Count("paint") includes both kinds while
    // Logged("paint") matches only the first.
    log.push_back(IsIconic() ? "paint-icon" : "paint");
    if (painter) painter(s);
  }
  void Timer(int id) override {
    ++ticks;
    log.push_back("timer " + std::to_string(id));
  }
  void SizeChanged(SizeKind kind, Size client) override {
    // Any kind other than Minimized is logged as "restored".
    log.push_back(std::string("size ") + (kind == SizeKind::Minimized ? "min " : "restored ") +
                  std::to_string(client.cx) + "x" + std::to_string(client.cy));
  }
  void LeftButtonDown(Point p) override { log.push_back("ldown " + P(p)); }
  void LeftButtonUp(Point p) override { log.push_back("lup " + P(p)); }
  void LeftDoubleClick(Point p) override { log.push_back("ldbl " + P(p)); }
  void RightButtonDown(Point p) override { log.push_back("rdown " + P(p)); }
  void RightButtonUp(Point p) override { log.push_back("rup " + P(p)); }
  void RightDoubleClick(Point p) override { log.push_back("rdbl " + P(p)); }
  void MouseMove(Point p) override { log.push_back("move " + P(p)); }
  void Command(int id) override { log.push_back("command " + std::to_string(id)); }
  bool SystemCommand(int id) override {
    log.push_back("syscommand " + std::to_string(id));
    // Without a callback the answer is false.
    return onSystemCommand ? onSystemCommand(id) : false;
  }
  void Scroll(int id, ScrollCode code, int pos) override {
    log.push_back("scroll " + std::to_string(id) + " " + std::to_string(static_cast<int>(code)) + " " +
                  std::to_string(pos));
  }
  bool CanClose() override {
    log.push_back("canclose");
    return allowClose;
  }
  void Destroying() override { log.push_back("destroying"); }

  // Compares whole entries, unlike Count.
  bool Logged(const std::string& entry) const {
    for (const auto& e : log)
      if (e == entry) return true;
    return false;
  }
  // Matches by prefix, so "timer 1" also counts an entry "timer 10".
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : log)
      if (e.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

}  // namespace orbicula::winsys::testing

#endif
