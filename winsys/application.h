// The application object: the window system's connection and the message
// loop. Exactly one exists while any window, dialog or image is in use.
#ifndef ORBICULA_WINSYS_APPLICATION_H
#define ORBICULA_WINSYS_APPLICATION_H

#include <functional>
#include <memory>
#include <string>

#include "platform/surface.h"
#include "winsys/keys.h"

namespace orbicula::winsys {

// What the program does when the desktop asks to end the session: the main
// window's can-close decides. True when the program agrees.
bool AgreeToEndSession();

class Application {
 public:
  // name: the application's name ("SBarApp"); it identifies the program to
  // the desktop. The program's command line is not passed on and not read.
  explicit Application(std::string name = "Orbicula");
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance();

  // Runs the message loop until Quit; returns Quit's code.
  int Run();
  void Quit(int exitCode = 0);
  // Handles every message waiting, one after another, without waiting for
  // more; returns when the queue is empty.
  void PumpMessages();
  // Runs fn from the message loop, after the messages already waiting.
  void Post(std::function<void()> fn);

  // The screen in pixels (the desktop's primary screen), or what a test set.
  Size ScreenSize() const;
  // Replaces the screen size the program reads; {0, 0} puts the real one back.
  void SetScreenSize(Size size);

  // The main window: its destruction ends the message loop with code 0.
  void SetMainWindow(class Window* window);
  class Window* MainWindow() const;
  // The application's accelerator table: key presses in any of the
  // program's windows (not in a modal dialog) become commands of target: a
  // system command when target's system menu has the id (and not when that
  // item is grayed), else a command.
  void SetAccelerators(AcceleratorTable table, class Window* target);
  const AcceleratorTable& Accelerators() const;

  const std::string& Name() const { return name_; }
  // The name a screen reader gives the program (Windows-1252); the
  // application's name until set.
  void SetReadableName(const std::string& name);
  // The window the accelerator table's commands go to.
  class Window* AcceleratorTarget() const;

 private:
  std::string name_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The Qt platform the program asks for, from the environment it was started
// in (the values of QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY; null for
// unset). The program places its own windows and a Wayland desktop lets no
// client do that, so on Wayland it goes through XWayland when there is an X
// display, falling back to Wayland itself. Empty: leave the choice to Qt (the
// user chose a platform, there is no Wayland, or Wayland has no X display).
std::string ChoosePlatform(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display);

// Whether the desktop asked for the program to start minimized (the
// launcher's --minimized, as a login start uses): true when the launcher
// set ORBICULA_START_MINIMIZED to "1". Read once; the variable is then
// taken out of the environment, so that nothing the program starts
// inherits it.
bool StartMinimizedRequested();

// Waits for the font configuration that the application starts reading on a
// thread of its own (qt_fonts.h): whoever sets or unsets environment
// variables once the application exists calls it first, since that thread
// reads the environment.
void AwaitFontConfiguration();

// Whether the program's own window positions reach the screen. False on a
// Wayland platform, where the desktop places every window; commands that
// arrange windows then leave them where the desktop put them.
bool CanPlaceWindows();
// The Qt platform the application object came up on ("xcb", "wayland",
// "offscreen"...).
std::string PlatformName();

}  // namespace orbicula::winsys

#endif
