#include "winsys/application.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string_view>

#include "winsys/qt_accessible.h"
#include "winsys/qt_fonts.h"
#include "winsys/window.h"
#include "winsys/window_impl.h"
#include "winsys/x11_hints.h"

namespace orbicula::winsys {
namespace {
Application* g_instance = nullptr;
// QApplication keeps a reference to the count and uses the argument array for as long as it lives,
// so both are static rather than locals of the constructor.
int g_argc = 1;
char g_arg0[] = "orbicula";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

// Turns key presses into the accelerator table's commands before any widget
// sees them, as the message loop did before dispatching.
class AcceleratorFilter : public QObject {
 public:
  explicit AcceleratorFilter(Application* app) : app_(app) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Application* app_;
};

struct Application::Impl {
  std::unique_ptr<QApplication> app;
  AcceleratorTable accelerators;
  Window* acceleratorTarget = nullptr;
  std::unique_ptr<AcceleratorFilter> filter;
  std::unique_ptr<QAbstractNativeEventFilter> withdrawals;
};

// Returning true consumes the key, and false lets Qt deliver it as usual.
bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sits on the application object and so sees events for other receivers too, such as
  // the QWindow beneath a widget. Those pass through.
  if (!widget) return false;
  const AcceleratorTable& table = app_->Accelerators();
  Window* target = app_->AcceleratorTarget();
  if (!target || !target->Exists() || table.entries.empty()) return false;
  // Modal dialogs and open menus run their own keyboard.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  if (!WindowOfWidget(widget)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  int code = VirtualKeyOf(key->key());
  if (code == 0) return false;
  bool shift = key->modifiers() & Qt::ShiftModifier;
  bool control = key->modifiers() & Qt::ControlModifier;
  bool alt = key->modifiers() & Qt::AltModifier;
  for (const Accelerator& a : table.entries) {
    // Modifiers must match exactly, so an entry for plain F5 does not fire on Shift+F5. The first
    // matching entry wins.
    if (a.key != code || a.shift != shift || a.control != control || a.alt != alt) continue;
    const Menu::Item* item = target->SystemMenu().Find(a.id);
    if (item) {
      // A grayed system-menu item swallows its key.
      if (item->enabled) target->PostSystemCommand(a.id);
    } else {
      target->PostCommand(a.id);
    }
    return true;
  }
  return false;
}

namespace {
bool Set(const char* value) { return value && *value; }
}  // namespace

// With no platform chosen, a Wayland display and an X display both set, the result is the list
// below. With QT_QPA_PLATFORM at offscreen, or no DISPLAY, it is empty. An empty value counts as
// unset.
std::string ChoosePlatform(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display) {
  // Without an X display Qt's own choice stands (Wayland, when its plugin
  // is installed).
  if (Set(qpaPlatform) || !Set(waylandDisplay) || !Set(x11Display)) return {};
  return "xcb;wayland";
}

bool CanPlaceWindows() {
  // Compares only the start, so variants such as wayland-egl count as Wayland too.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::string PlatformName() { return QGuiApplication::platformName().toStdString(); }

namespace {

// Before the application object exists: the platform, and whole-number
// desktop scales so that the backing images grow by whole pixels (150%
// draws at 200%, 125% at 100%).
void PrepareWindowSystem() {
  std::string platform =
      ChoosePlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
  if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  // Takes its variable out of the environment: done before the font
  // configuration's thread reads the environment.
  StartMinimizedRequested();
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  StartFontConfiguration();
}

}  // namespace

Application::Application(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance() == nullptr) {
    PrepareWindowSystem();
    impl_->app = std::make_unique<QApplication>(g_argc, g_argv);
    ApplicationCreated();
  }
  QCoreApplication::setApplicationName(QString::fromStdString(name_));
  // Matches the installed desktop entry, whose icon the desktop then shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("orbicula"));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  impl_->filter = std::make_unique<AcceleratorFilter>(this);
  QCoreApplication::instance()->installEventFilter(impl_->filter.get());
  impl_->withdrawals = MakeWithdrawalWatch();
  if (impl_->withdrawals) QCoreApplication::instance()->installNativeEventFilter(impl_->withdrawals.get());
  // The desktop is ending the session: the main window may refuse.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager& manager) {
      if (!AgreeToEndSession()) manager.cancel();
    });
  }
  InstallAccessibility(name_);
  g_instance = this;
}

void Application::SetReadableName(const std::string& name) { InstallAccessibility(name); }

Application::~Application() {
  AwaitFontConfiguration();
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->removeEventFilter(impl_->filter.get());
    if (impl_->withdrawals) QCoreApplication::instance()->removeNativeEventFilter(impl_->withdrawals.get());
  }
  if (g_instance == this) {
    g_instance = nullptr;
    // The main window and the screen size are the running program's; the
    // next Application starts without them.
    Window::SetMainWindow(nullptr);
    winsys::SetScreenSize(Size{0, 0});
  }
}

Application* Application::Instance() { return g_instance; }

int Application::Run() { return QCoreApplication::exec(); }

void Application::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

void Application::PumpMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::Post(std::function<void()> fn) {
  // The application object is the timer's context, so fn is dropped if that object is gone before
  // the loop gets to it.
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

Size Application::ScreenSize() const { return winsys::ScreenSize(); }

void Application::SetScreenSize(Size size) { winsys::SetScreenSize(size); }

void Application::SetMainWindow(Window* window) { Window::SetMainWindow(window); }

Window* Application::MainWindow() const { return Window::MainWindow(); }

void Application::SetAccelerators(AcceleratorTable table, Window* target) {
  impl_->accelerators = std::move(table);
  impl_->acceleratorTarget = target;
}

const AcceleratorTable& Application::Accelerators() const { return impl_->accelerators; }

Window* Application::AcceleratorTarget() const { return impl_->acceleratorTarget; }

bool AgreeToEndSession() {
  Application* app = Application::Instance();
  Window* main = app ? app->MainWindow() : nullptr;
  // The order matters: CanClose is asked only of a window that exists, and without one the program
  // agrees.
  return !main || !main->Exists() || main->CanClose();
}

}  // namespace orbicula::winsys

namespace orbicula::winsys {

bool StartMinimizedRequested() {
  static const bool requested = [] {
    const char* value = std::getenv("ORBICULA_START_MINIMIZED");
    const bool minimized = value != nullptr && std::string_view(value) == "1";
    ::unsetenv("ORBICULA_START_MINIMIZED");
    return minimized;
  }();
  return requested;
}

}  // namespace orbicula::winsys
