/*
 * Wraps Qt's application object and event loop behind one Application, which the constructor
 * publishes for Instance. It has to exist before Run, Post or PumpMessages is used.
 */
#include "application.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace orbicula::winsys {
namespace {
Application* g_instance = nullptr;
// QApplication keeps references to the argument count and array, so they must live as long as it
// does.
int g_argc = 1;
char g_arg0[] = "orbicula";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

struct Application::Impl {
  std::unique_ptr<QApplication> app;
};

Application::Application(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  // A Qt application that already exists is used as it is and not owned here.
  if (QCoreApplication::instance() == nullptr) {
    impl_->app = std::make_unique<QApplication>(g_argc, g_argv);
  }
  QCoreApplication::setApplicationName(QString::fromStdString(name_));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  g_instance = this;
}

Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

Application* Application::Instance() { return g_instance; }

int Application::Run() { return QCoreApplication::exec(); }

void Application::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

void Application::PumpMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::Post(std::function<void()> fn) {
  // The function runs from the event loop later, never inside Post.
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

Size Application::ScreenSize() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return Size{640, 480};
  QRect r = screen->geometry();
  return Size{r.width(), r.height()};
}

}  // namespace orbicula::winsys
