/*
 * Drives the program's windows by synthetic input, handing Qt mouse and key events straight to a
 * window's widget and working its scroll bars directly. Mouse calls share one record of held
 * buttons, so a press, moves and a release made in that order read as a drag. Events are delivered
 * before the call returns, but what their handlers post waits until the message loop is pumped;
 * scroll bar actions pump it themselves. Modal dialogs run a loop of their own, so their handling
 * is scheduled before they open.
 */
#include "winsys/automation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <memory>

#include "winsys/window_impl.h"

namespace orbicula::winsys::automation {
namespace {

// Kept between calls and shared by all windows: a press without its release leaves the button held
// in every later mouse event.
Qt::MouseButtons g_held = Qt::NoButton;

Qt::MouseButton QtButton(Button b) { return b == Button::Left ? Qt::LeftButton : Qt::RightButton; }

void Send(Window& window, QEvent::Type type, Qt::MouseButton button, Point point) {
  QWidget* widget = WidgetOf(&window);
  if (!widget) return;
  // Points exclude the border while the widget's coordinates include it. The half aims at the
  // pixel's middle: with an inset of 2, (10, 20) becomes (12.5, 22.5).
  int inset = window.impl().BorderInset();
  QPointF local(point.x + inset + 0.5, point.y + inset + 0.5);
  // Updated before the event is built, since Qt counts the button among those held in a press but
  // not in its release.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) g_held |= button;
  if (type == QEvent::MouseButtonRelease) g_held &= ~Qt::MouseButtons(button);
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, g_held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Letters and digits have their ASCII codes as virtual keys, and function keys run on from 0x70,
// so 0x74 gives F5. Zero means no counterpart, and KeyPress then sends nothing.
int QtKey(int vk) {
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    case 0x5D: return Qt::Key_Menu;
    default: return 0;
  }
}

}  // namespace

void MouseDown(Window& w, Button b, Point p) { Send(w, QEvent::MouseButtonPress, QtButton(b), p); }
void MouseUp(Window& w, Button b, Point p) { Send(w, QEvent::MouseButtonRelease, QtButton(b), p); }
void MouseMove(Window& w, Point p) { Send(w, QEvent::MouseMove, Qt::NoButton, p); }

void Click(Window& w, Button b, Point p) {
  MouseDown(w, b, p);
  MouseUp(w, b, p);
}

void DoubleClick(Window& w, Button b, Point p) {
  // Qt reports a double click as press, release, double click, release; the second press is
  // replaced, not added.
  Click(w, b, p);
  Send(w, QEvent::MouseButtonDblClick, QtButton(b), p);
  MouseUp(w, b, p);
}

void KeyPress(Window& window, int virtualKey, bool shift, bool control, bool alt) {
  QWidget* widget = WidgetOf(&window);
  int key = QtKey(virtualKey);
  if (!widget || !key) return;
  Qt::KeyboardModifiers mods;
  if (shift) mods |= Qt::ShiftModifier;
  if (control) mods |= Qt::ControlModifier;
  if (alt) mods |= Qt::AltModifier;
  QWidget* target = widget->focusWidget() ? widget->focusWidget() : widget;
  QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  // An open menu has the keyboard; its letters choose items by their text.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    target = popup;
    // Digits and shifted letters keep their code as the character; otherwise the letter is
    // lowered, so 'C' gives "c".
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
      text = QString(QChar(shift || virtualKey < 'A' ? virtualKey : virtualKey - 'A' + 'a'));
  }
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}

void ProcessMessages() {
  // Handlers may queue more work, which a later pass picks up; the fixed count keeps events that
  // repost themselves from holding this forever.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void Wait(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  // Runs even when the wait is zero, so waiting messages are still handled.
  ProcessMessages();
}

bool RunUntil(const std::function<bool()>& pred, int timeout) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the clock, so one met during the last pass still counts as
  // success.
  while (!pred()) {
    if (t.elapsed() > timeout) return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Call this before opening the dialog: the timer then fires inside the dialog's own loop. If none
// appears within the timeout, fn is dropped without notice.
void WhenModal(std::function<void()> fn, int timeout) {
  auto* poll = new QTimer(QCoreApplication::instance());
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, fn = std::move(fn), started, timeout] {
    if (QApplication::activeModalWidget() == nullptr) {
      if (started->elapsed() > timeout) poll->deleteLater();
      return;
    }
    // Stopped before fn runs, because fn may pump messages and would otherwise be started again.
    // Deletion is deferred since the running lambda, and fn within it, belong to the timer's
    // connection.
    poll->stop();
    poll->deleteLater();
    fn();
  });
  poll->start(5);
}

}  // namespace orbicula::winsys::automation

namespace orbicula::winsys::automation {

bool ScrollBarAction(Window& window, int barId, ScrollCode code, int position) {
  QScrollBar* bar = nullptr;
  for (auto& b : window.impl().scrollBars)
    if (b->Id() == barId) bar = b->bar();
  if (!bar) return false;
  switch (code) {
    case ScrollCode::LineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollCode::LineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollCode::PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case ScrollCode::PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case ScrollCode::Top: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case ScrollCode::Bottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case ScrollCode::ThumbTrack:
      bar->setSliderDown(true);
      bar->setSliderPosition(position);
      break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::EndScroll:
      // Without a preceding ThumbTrack the drag is begun here; otherwise the thumb is released
      // where tracking left it and position is unused.
      if (!bar->isSliderDown()) {
        bar->setSliderDown(true);
        bar->setSliderPosition(position);
      }
      bar->setSliderDown(false);
      break;
  }
  ProcessMessages();
  return true;
}

}  // namespace orbicula::winsys::automation
