// Windows as the program's windows and dialogs use them: one object per window with a
// virtual handler per message, a backing image that every drawing goes into
// (the paint handler's and the drawing done between paints, which shows at
// once), timers, a system menu, accelerators and child controls.
//
// Sizes and positions given to a top-level or pop-up window are outer sizes
// with a one-pixel border and a 20-pixel caption whose bottom line is shared
// with the border, so the client area is the outer size less 2 pixels of
// width and 21 of height: the program's layouts and window arrangement are
// measured in that frame. The desktop adds its own frame around the client
// area.
#ifndef ORBICULA_WINSYS_WINDOW_H
#define ORBICULA_WINSYS_WINDOW_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessible.h"
#include "platform/surface.h"
#include "winsys/image.h"
#include "winsys/keys.h"
#include "winsys/menu.h"

namespace orbicula::winsys {

inline constexpr int kFrameWidth = 2;    // outer width - client width
inline constexpr int kFrameHeight = 21;  // outer height - client height
inline constexpr int kIconSize = 36;     // the picture painted while minimized

// System-menu commands of the window system (the standard items).
namespace sc {
inline constexpr int kSize = 0xF000;
inline constexpr int kMove = 0xF010;
inline constexpr int kMinimize = 0xF020;
inline constexpr int kMaximize = 0xF030;
inline constexpr int kClose = 0xF060;
inline constexpr int kRestore = 0xF120;
}  // namespace sc

enum class SizeKind { Restored, Minimized, Maximized };

enum class ScrollCode {
  LineUp,  // also line left
  LineDown,
  PageUp,
  PageDown,
  ThumbPosition,  // the thumb was released here
  ThumbTrack,     // the thumb is being dragged here
  Top,
  Bottom,
  EndScroll,
};

class ScrollBar;

class Window {
 public:
  struct Attributes {
    std::string className = "OrbiculaWindow";
    std::string caption;
    // Outer rectangle for top-level and pop-up windows; for child windows
    // the rectangle in the parent's client area.
    int x = 0;
    int y = 0;
    int width = 100;
    int height = 100;
    enum class Kind { TopLevel, Popup, Child } kind = Kind::TopLevel;
    bool minimizeBox = true;
    bool systemMenu = true;
    bool border = false;          // child windows: a one-pixel black border
    bool doubleClicks = true;     // the class delivers double-clicks
    bool visible = true;          // shown when created
    Color background = kWhite;    // the class background brush
    Bitmap icon;                  // the class icon; empty: the window paints its icon
    bool deleteWhenDestroyed = false;  // the layer deletes the object afterwards
  };

  // A pop-up beside its owner: a system menu, no minimize box.
  static Attributes PopupAttributes(std::string className, std::string caption, Point position,
                                    Size size, Color background);

  // owner: the parent of a child window, the owner of a pop-up.
  explicit Window(Attributes attributes, Window* owner = nullptr);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window: the child windows constructed with this one as
  // their parent are created, SetupWindow runs, then the window is shown
  // (when visible), then the first size message and the first paint follow
  // from the message loop. A child created later is created by its own
  // Create.
  bool Create();
  bool Exists() const;
  // Asks CanClose and destroys the window when it agrees.
  bool Close();
  // Destroys the window at once: Destroying runs, timers stop, children go.
  void Destroy();

  // --- handlers ---------------------------------------------------------
  virtual void SetupWindow() {}
  // Paints the client area; while minimized, the 36 x 36 icon picture.
  virtual void Paint(Surface& surface) { (void)surface; }
  virtual void Timer(int id) { (void)id; }
  virtual void SizeChanged(SizeKind kind, Size client) { (void)kind, (void)client; }
  virtual void LeftButtonDown(Point p) { (void)p; }
  virtual void LeftButtonUp(Point p) { (void)p; }
  virtual void LeftDoubleClick(Point p) { (void)p; }
  virtual void RightButtonDown(Point p) { (void)p; }
  virtual void RightButtonUp(Point p) { (void)p; }
  virtual void RightDoubleClick(Point p) { (void)p; }
  virtual void MouseMove(Point p) { (void)p; }
  // A key pressed while the window has the focus, after the accelerators and
  // the system-menu keys; true when the window used it.
  virtual bool KeyDown(int virtualKey, bool shift, bool control, bool alt) {
    (void)virtualKey, (void)shift, (void)control, (void)alt;
    return false;
  }
  // Command messages: posted commands, control notifications, accelerators
  // whose id is not a system-menu item.
  virtual void Command(int id) { (void)id; }
  // System-menu commands (and accelerators for system-menu items). Return
  // false for the default processing (restore, minimize, close...).
  virtual bool SystemCommand(int id) { (void)id; return false; }
  // Scroll-bar notifications, after the bar has moved its thumb.
  virtual void Scroll(int id, ScrollCode code, int position) { (void)id, (void)code, (void)position; }
  virtual bool CanClose() { return true; }
  // The desktop's colours changed (WM_SYSCOLORCHANGE).
  virtual void SystemColorsChanged() {}
  // The window is being destroyed (its timers still exist).
  virtual void Destroying() {}
  // Private messages between windows of the program (SendUserMessage).
  virtual intptr_t UserMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    (void)message, (void)wParam, (void)lParam;
    return 0;
  }

  // --- accessibility ----------------------------------------------------
  // What a screen reader reads of the client area besides the child windows
  // and controls, described from the window's data. Asked for only while a
  // reader is listening (or a tool tip is due), so it may compute.
  virtual std::vector<AccessibleItem> AccessibleContent() { return {}; }
  // A screen reader pressed an item: its command is posted by default.
  virtual void AccessibleAction(const AccessibleItem& item) {
    if (item.command) PostCommand(item.command);
  }
  // A toolbar is read as one (a row of buttons), every other window as a
  // window or a pane.
  virtual bool AccessibleToolBar() const { return false; }
  // What AccessibleContent describes has changed: a listening reader is told
  // which names and states changed, and where the keyboard is now.
  void AccessibleContentChanged();

  // --- operations -------------------------------------------------------
  const std::string& ClassName() const { return attributes_.className; }
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // MoveWindow with an outer rectangle; the window repaints.
  void Move(int x, int y, int width, int height);
  Rect WindowRect() const;  // outer, in screen coordinates
  Size ClientSize() const;
  bool IsIconic() const;
  void Minimize();
  void Restore();
  void Show();
  void Hide();
  bool IsVisible() const;
  // Raises the window above the program's others and activates it.
  void BringToTop();
  // Restored when minimized (from the message loop), else brought to the
  // top: what a second start of the program or a click on one of its
  // notifications does to the main window.
  void BringForward();
  void SetTopMost(bool topMost);
  bool IsTopMost() const;
  // The whole client area is painted again from the message loop (the
  // background first); while minimized, the icon picture.
  void Invalidate();
  // Paints now whatever Invalidate asked for.
  void UpdateWindow();
  bool SetTimer(int id, int milliseconds);
  bool KillTimer(int id);
  // A surface on the client area for drawing outside the paint handler; the
  // drawing shows when the surface is released.
  std::unique_ptr<Surface> GetSurface();
  // The window's system menu with its standard items (Restore, Minimize,
  // Close); the program appends its own.
  Menu& SystemMenu();
  // Shows the system menu at the window's top-left corner and runs the
  // chosen command (Alt+Space and the context-menu key do this).
  void OpenSystemMenu();
  // Whether the system menu is showing now; closes it when asked.
  bool IsSystemMenuOpen() const;
  void CloseSystemMenu();
  void PostCommand(int id);
  void PostSystemCommand(int id);
  intptr_t SendUserMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return UserMessage(message, wParam, lParam);
  }
  // The class icon (SetClassWord with the icon); an empty bitmap makes the
  // window paint its own icon while minimized.
  void SetClassIcon(const Bitmap& icon);
  // The icon the desktop shows for the window now.
  Image CurrentIcon() const;
  // Mouse capture: while set, the mouse reaches this window wherever it is.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;
  void SetFocus();

  Window* Owner() const { return owner_; }
  const std::vector<Window*>& Children() const { return children_; }
  // The client image (what the window shows).
  const Image& ClientImage() const;
  // The client area as the screen shows it, child windows and controls
  // included (a screenshot of the window without the desktop's frame).
  Image Snapshot() const;
  ScrollBar* AddScrollBar(int id, Rect rect, bool vertical);
  ScrollBar* GetScrollBar(int id) const;

  // Windows of this process by class name (FindWindow without a title).
  static Window* Find(const std::string& className);
  // The program's main window: its destruction ends the message loop with
  // code 0. Application::SetMainWindow names it; it is kept here so that a
  // window's end needs nothing of the Application.
  static void SetMainWindow(Window* window);
  static Window* MainWindow();

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  const Attributes& attributes() const { return attributes_; }

 private:
  friend struct Impl;
  Attributes attributes_;
  Window* owner_;
  std::vector<Window*> children_;
  std::vector<Window*> owned_;  // pop-ups owned by this window
  std::unique_ptr<Impl> impl_;
};

// A scroll-bar control of a window or dialog.
class ScrollBar {
 public:
  virtual ~ScrollBar();
  virtual int Id() const = 0;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int position) = 0;  // clamped to the range
  virtual int Position() const = 0;
  virtual void SetLineStep(int step) = 0;
  virtual void SetPageStep(int step) = 0;
  virtual int Minimum() const = 0;
  virtual int Maximum() const = 0;
  // What a screen reader calls the bar (Windows-1252).
  virtual void SetAccessibleName(const std::string& name) = 0;
};

// GetSystemMetrics.
enum class SystemMetric {
  ScreenWidth,
  ScreenHeight,
  VScrollWidth,   // width of a vertical scroll bar
  HScrollHeight,  // height of a horizontal scroll bar
  CaptionHeight,
  BorderWidth,
};
int GetSystemMetric(SystemMetric metric);

// The screen in pixels (the desktop's primary screen), or what a test set
// with SetScreenSize; {0, 0} puts the real one back.
Size ScreenSize();
void SetScreenSize(Size size);

}  // namespace orbicula::winsys

#endif
