// The Qt side of Window, for the layer's own code and its tests.
#ifndef ORBICULA_WINSYS_WINDOW_IMPL_H
#define ORBICULA_WINSYS_WINDOW_IMPL_H

#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "winsys/image.h"
#include "winsys/window.h"

class QMenu;

namespace orbicula::winsys {
class AccessibleCache;
}

namespace orbicula::winsys {

// Event types the layer posts to its widgets.
QEvent::Type PaintRequestEvent();
QEvent::Type CommandEvent();
QEvent::Type SystemCommandEvent();
QEvent::Type FirstSizeEvent();

class IdEvent : public QEvent {
 public:
  IdEvent(QEvent::Type type, int id) : QEvent(type), id(id) {}
  int id;
};

// Virtual-key code of a Qt key (0 when there is none).
int VirtualKeyOf(int qtKey);

// The widget of a window: its client area (a top-level window's widget is
// the client area; the desktop draws the frame around it).
class WindowWidget : public QWidget {
 public:
  WindowWidget(Window* window, QWidget* parent, Qt::WindowFlags flags);
  Window* window() const { return window_; }
  void Detach() { window_ = nullptr; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  bool ClientPoint(const QPointF& local, Point& p) const;
  Window* window_;
};

class ScrollBarImpl : public ScrollBar {
 public:
  ScrollBarImpl(int id, QScrollBar* bar) : id_(id), bar_(bar) {}
  int Id() const override { return id_; }
  void SetRange(int minimum, int maximum) override { bar_->setRange(minimum, maximum); }
  void SetPosition(int position) override { bar_->setValue(position); }
  int Position() const override { return bar_->sliderPosition(); }
  void SetLineStep(int step) override { bar_->setSingleStep(step); }
  void SetPageStep(int step) override { bar_->setPageStep(step); }
  int Minimum() const override { return bar_->minimum(); }
  int Maximum() const override { return bar_->maximum(); }
  void SetAccessibleName(const std::string& name) override;
  QScrollBar* bar() const { return bar_; }

 private:
  int id_;
  QPointer<QScrollBar> bar_;
};

// Maps a scroll bar's actions to the window's Scroll handler.
void ConnectScrollBar(QScrollBar* bar, int id, std::function<void(int, ScrollCode, int)> notify);

struct Window::Impl {
  Window* self = nullptr;
  QPointer<WindowWidget> widget;
  Image backing;
  Image icon;          // the last icon picture painted while minimized
  Bitmap classIcon;
  bool iconic = false;
  bool topMost = false;
  bool captured = false;
  bool paintPending = false;
  bool destroyed = false;
  bool created = false;
  int x = 0, y = 0, width = 0, height = 0;  // outer rectangle
  std::map<int, std::unique_ptr<QTimer>> timers;
  std::unique_ptr<Menu> systemMenu;
  QPointer<QMenu> openMenu;
  std::vector<std::unique_ptr<ScrollBarImpl>> scrollBars;
  // The items a screen reader has been given (created when first asked).
  std::shared_ptr<AccessibleCache> accessible;

  Size Client() const;
  bool DoubleClicks() const { return self->attributes_.doubleClicks; }
  int BorderInset() const;
  void RequestPaint();
  void DoPaint();
  void ApplyIcon();
  void DispatchSystemCommand(int id);
  void EnteredIconic(bool iconic);
  QWidget* Widget() const { return widget.data(); }
};

// The widget behind a window (null before Create and after Destroy).
QWidget* WidgetOf(const Window* window);
// The window a widget belongs to (its own or an ancestor's).
Window* WindowOfWidget(QWidget* widget);

}  // namespace orbicula::winsys

#endif
