// The Qt side of a window's accessible items: the interfaces the desktop's
// accessibility service (AT-SPI through Qt's bridge) reads, built from
// Window::AccessibleContent, and the application's own interface.
#ifndef ORBICULA_WINSYS_QT_ACCESSIBLE_H
#define ORBICULA_WINSYS_QT_ACCESSIBLE_H

#include <QAccessible>
#include <map>
#include <vector>

#include "platform/accessible.h"

class QRadioButton;
class QWidget;

namespace orbicula::winsys {

class Window;

// One window's items as last described, and one interface per item handed
// out (by its path of child indexes), kept until the window goes so that a
// reader's references stay the same objects while the names change.
class AccessibleCache {
 public:
  explicit AccessibleCache(Window* window) : window_(window) {}
  ~AccessibleCache();
  AccessibleCache(const AccessibleCache&) = delete;
  AccessibleCache& operator=(const AccessibleCache&) = delete;

  // The items, described again first when something changed.
  const std::vector<AccessibleItem>& Items();
  const AccessibleItem* At(const std::vector<int>& path);
  QAccessibleInterface* Interface(const std::vector<int>& path);
  // The content changed: with a reader listening it is described again at
  // once and the differences are announced; otherwise on the next question.
  void Changed();
  Window* window() const { return window_; }
  QWidget* Widget() const;

 private:
  void Announce(const std::vector<AccessibleItem>& before);
  Window* window_;
  std::vector<AccessibleItem> items_;
  bool stale_ = true;
  std::map<std::vector<int>, QAccessible::Id> ids_;
};

AccessibleCache& AccessibleCacheOf(Window& window);

// Once per process: the interfaces for the layer's window widgets and the
// application's, which names the program as `name`.
void InstallAccessibility(const std::string& name);

// A radio button whose group the layer keeps itself (not auto-exclusive),
// read as a radio button all the same.
void ReadAsRadioButton(QRadioButton* button);

// The innermost item at a client point that carries a tool tip, or null.
const AccessibleItem* ToolTipItemAt(Window& window, Point p);

}  // namespace orbicula::winsys

#endif
