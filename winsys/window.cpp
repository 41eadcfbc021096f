/*
 * Implements the program's windows on Qt widgets. A Window holds the attributes, the lists of
 * children and owned pop-ups and the private state, while its WindowWidget turns Qt events into
 * calls of the window's handlers. Painting is done in two steps: a request posts an event whose
 * handler draws into a backing image, and the widget's paint event copies that image to the
 * screen. Commands travel as posted events too, so they run after the current handler has
 * returned. A window is constructed first, then given its widget by Create; Destroy detaches the
 * widget and leaves its deletion to the event loop.
 */
#include "winsys/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "winsys/image_impl.h"
#include "winsys/qt_accessible.h"
#include "winsys/qt_fonts.h"
#include "winsys/qt_text.h"
#include "winsys/window_impl.h"
#include "winsys/x11_hints.h"

namespace orbicula::winsys {

namespace {

// Windows in order of construction, including those not yet created. The list owns nothing: the
// constructor adds a window and the destructor takes it out.
std::vector<Window*>& Registry() {
  static std::vector<Window*> windows;
  return windows;
}

QEvent::Type Registered(int& slot) {
  // Zero means not registered yet; Qt hands out numbers from QEvent::User up, so a registered type
  // is never zero. Each caller keeps its own static slot, which makes its type stay the same for
  // the whole run.
  if (slot == 0) slot = QEvent::registerEventType();
  return static_cast<QEvent::Type>(slot);
}

}  // namespace

QEvent::Type PaintRequestEvent() {
  static int type = 0;
  return Registered(type);
}
QEvent::Type CommandEvent() {
  static int type = 0;
  return Registered(type);
}
QEvent::Type SystemCommandEvent() {
  static int type = 0;
  return Registered(type);
}
QEvent::Type FirstSizeEvent() {
  static int type = 0;
  return Registered(type);
}

// Translates a Qt key to a virtual-key code, or 0 for a key without one, which keyPressEvent then
// leaves to Qt. Letters and digits become their upper-case ASCII codes: Key_C is 'A' + 2, which is
// 'C'. F5 is kF1 + 4.
int VirtualKeyOf(int key) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab: return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Menu: return vk::kApps;
    default: return 0;
  }
}

// --- WindowWidget --------------------------------------------------------

WindowWidget::WindowWidget(Window* window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window) {
  // Without tracking, Qt reports movement only while a button is held, and MouseMove would miss
  // the rest.
  setMouseTracking(true);
  // Qt no longer clears the widget before painting, so paintEvent has to cover the whole area with
  // the border and the image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

bool WindowWidget::event(QEvent* e) {
  // Once the widget is detached from its window there is nobody to tell, and events get Qt's plain
  // handling.
  if (window_) {
    Window::Impl& impl = window_->impl();
    if (e->type() == PaintRequestEvent()) {
      // UpdateWindow may have painted since the request was posted; the flag is then clear and
      // this event does nothing. The flag is cleared before painting so that an Invalidate made
      // inside Paint posts a new request.
      if (impl.paintPending) {
        impl.paintPending = false;
        impl.DoPaint();
      }
      return true;
    }
    if (e->type() == CommandEvent()) {
      window_->Command(static_cast<IdEvent*>(e)->id);
      return true;
    }
    if (e->type() == SystemCommandEvent()) {
      impl.DispatchSystemCommand(static_cast<IdEvent*>(e)->id);
      return true;
    }
    if (e->type() == FirstSizeEvent()) {
      window_->SizeChanged(impl.iconic ? SizeKind::Minimized : SizeKind::Restored, impl.Client());
      return true;
    }
    if (e->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(e);
      Point p;
      // A pointer on the border is outside the client area and so has no item.
      const AccessibleItem* item = ClientPoint(QPointF(help->pos()), p) ? ToolTipItemAt(*window_, p) : nullptr;
      if (!item) {
        QToolTip::hideText();
        e->ignore();
        return true;
      }
      // Item rectangles are in client coordinates, while Qt wants widget coordinates, which are
      // one pixel larger in a bordered child. Qt hides the tip when the pointer leaves the
      // rectangle.
      const int inset = impl.BorderInset();
      const Rect& r = item->rect;
      QToolTip::showText(help->globalPos(), FromCp1252(item->toolTip), this,
                         QRect(r.left + inset, r.top + inset, r.Width(), r.Height()));
      return true;
    }
    // Reported to top-level windows only; a child window gets no call from here.
    if (e->type() == QEvent::ApplicationPaletteChange && isWindow()) window_->SystemColorsChanged();
    // The show event comes before the native window is shown, which is
    // when Qt clears the owner; it is written again once the show is done.
    if (e->type() == QEvent::Show && isWindow() && parentWidget()) {
      QPointer<WindowWidget> self(this);
      QTimer::singleShot(0, this, [self] {
        if (self && self->parentWidget()) SetOwnerWindow(self, self->parentWidget());
      });
    }
    // Follows the user's dragging, so that WindowRect still has the last position when the window
    // is hidden.
    if (e->type() == QEvent::Move && isWindow()) {
      impl.x = pos().x();
      impl.y = pos().y();
    }
  }
  return QWidget::event(e);
}

// Copies the finished backing image and does not call Paint, so uncovering a window needs no
// drawing by its handlers.
void WindowWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!window_) return;
  Window::Impl& impl = window_->impl();
  int inset = impl.BorderInset();
  if (inset > 0) {
    // Filled, not stroked: the border stays one whole pixel at any scale.
    int w = width(), h = height();
    p.fillRect(0, 0, w, 1, Qt::black);
    p.fillRect(0, h - 1, w, 1, Qt::black);
    p.fillRect(0, 0, 1, h, Qt::black);
    p.fillRect(w - 1, 0, 1, h, Qt::black);
  }
  // At a desktop scale above 100% (whole numbers only, see the application)
  // each pixel of the backing image becomes a block of screen pixels without
  // smoothing, so lines and text stay as sharp as at 100%.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QImage& image = impl.backing.impl().image;
  p.drawImage(QRect(inset, inset, image.width(), image.height()), image);
}

bool WindowWidget::ClientPoint(const QPointF& local, Point& point) const {
  Window::Impl& impl = window_->impl();
  int inset = impl.BorderInset();
  // Rounds down instead of towards zero: -0.5 has to become -1, outside the window, where a plain
  // cast would give 0, inside it. In a bordered child 10.7 becomes 9.
  point = Point{static_cast<int>(std::floor(local.x())) - inset, static_cast<int>(std::floor(local.y())) - inset};
  // With capture, points beyond the edges count as well, so handlers can receive negative
  // coordinates or ones past the client size.
  if (impl.captured) return true;
  Size client = impl.Client();
  // Without capture the mouse belongs to whatever window it is over, so a
  // pointer outside the client area is not this window's.
  return point.x >= 0 && point.y >= 0 && point.x < client.cx && point.y < client.cy;
}

void WindowWidget::mousePressEvent(QMouseEvent* e) {
  Point p;
  // The window is tested first because ClientPoint reads its state without a check.
  if (!window_ || !ClientPoint(e->position(), p)) return;
  if (e->button() == Qt::LeftButton) window_->LeftButtonDown(p);
  if (e->button() == Qt::RightButton) window_->RightButtonDown(p);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* e) {
  Point p;
  if (!window_ || !ClientPoint(e->position(), p)) return;
  if (e->button() == Qt::LeftButton) window_->LeftButtonUp(p);
  if (e->button() == Qt::RightButton) window_->RightButtonUp(p);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  Point p;
  if (!window_ || !ClientPoint(e->position(), p)) return;
  // Without the class style for double-clicks the second press is a press.
  if (!window_->impl().DoubleClicks()) {
    // Translates the position again from the event, so the handler sees an ordinary LeftButtonDown
    // or RightButtonDown.
    mousePressEvent(e);
    return;
  }
  if (e->button() == Qt::LeftButton) window_->LeftDoubleClick(p);
  if (e->button() == Qt::RightButton) window_->RightDoubleClick(p);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* e) {
  Point p;
  if (!window_ || !ClientPoint(e->position(), p)) return;
  window_->MouseMove(p);
}

void WindowWidget::keyPressEvent(QKeyEvent* e) {
  // The menu keys are taken before KeyDown sees them, but only in a window that has a system menu;
  // elsewhere they pass through as ordinary keys.
  if (window_ && window_->impl().systemMenu) {
    bool altSpace = e->key() == Qt::Key_Space && (e->modifiers() & Qt::AltModifier);
    if (altSpace || e->key() == Qt::Key_Menu) {
      window_->OpenSystemMenu();
      e->accept();
      return;
    }
  }
  if (window_) {
    const int code = VirtualKeyOf(e->key());
    const Qt::KeyboardModifiers mods = e->modifiers();
    // KeyDown tells whether it used the key. An unused key, or one with code 0, goes on to Qt,
    // which offers it to the parent widget.
    if (code && window_->KeyDown(code, mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier)) {
      e->accept();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void WindowWidget::contextMenuEvent(QContextMenuEvent* e) {
  // Only the keyboard's request opens the menu here; a right click has already reached the window
  // as a button press.
  if (window_ && e->reason() == QContextMenuEvent::Keyboard && window_->impl().systemMenu) {
    window_->OpenSystemMenu();
    e->accept();
    return;
  }
  e->ignore();
}

void WindowWidget::changeEvent(QEvent* e) {
  // Catches minimizing and restoring done from the desktop. After Minimize or Restore the state is
  // already set, and EnteredIconic ignores the repeat.
  if (window_ && e->type() == QEvent::WindowStateChange && isWindow())
    window_->impl().EnteredIconic(isMinimized());
  QWidget::changeEvent(e);
}

void WindowWidget::closeEvent(QCloseEvent* e) {
  // Qt would hide the widget if the event stayed accepted. Whether the window goes is for CanClose
  // to decide, and Destroy then takes the widget down.
  e->ignore();
  if (window_) window_->Close();
}

// --- scroll bars ---------------------------------------------------------

ScrollBar::~ScrollBar() = default;

void ScrollBarImpl::SetAccessibleName(const std::string& name) {
  if (bar_) bar_->setAccessibleName(FromCp1252(name));
}

// Translates a Qt scroll bar's signals into scroll codes. The bar is the context object of both
// connections, so they end with it.
void ConnectScrollBar(QScrollBar* bar, int id, std::function<void(int, ScrollCode, int)> notify) {
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, id, notify](int action) {
    ScrollCode code;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
      case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
      case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
      case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
      case QAbstractSlider::SliderToMinimum: code = ScrollCode::Top; break;
      case QAbstractSlider::SliderToMaximum: code = ScrollCode::Bottom; break;
      case QAbstractSlider::SliderMove: code = ScrollCode::ThumbTrack; break;
      default: return;
    }
    // At this signal Qt has already moved sliderPosition but not yet value(), so the new position
    // must be read from the slider.
    notify(id, code, bar->sliderPosition());
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, id, notify] {
    // Letting go of the thumb sends two codes in this order: after a drag to 40, ThumbPosition
    // with 40 and then EndScroll with 40.
    notify(id, ScrollCode::ThumbPosition, bar->sliderPosition());
    notify(id, ScrollCode::EndScroll, bar->sliderPosition());
  });
}

// --- Window::Impl --------------------------------------------------------

Size Window::Impl::Client() const {
  // A child's size is its widget's size, with the border taken off both sides: 100 by 50 with a
  // border leaves 98 by 48. Sizes too small for the border give 0, not a negative number.
  const Attributes& a = self->attributes_;
  if (a.kind == Attributes::Kind::Child) {
    int inset = BorderInset();
    return Size{std::max(0, width - 2 * inset), std::max(0, height - 2 * inset)};
  }
  // A top-level window's stored size includes caption and frame, counted with fixed constants and
  // not with the desktop's real frame.
  return Size{std::max(0, width - kFrameWidth), std::max(0, height - kFrameHeight)};
}

int Window::Impl::BorderInset() const {
  const Attributes& a = self->attributes_;
  return a.kind == Attributes::Kind::Child && a.border ? 1 : 0;
}

void Window::Impl::RequestPaint() {
  // Requests made while one is waiting are folded into it: three calls of Invalidate lead to one
  // Paint. Before Create there is no widget and the request is dropped; Create makes its own.
  if (destroyed || !widget || paintPending) return;
  paintPending = true;
  // Low priority lets other queued events go first, so the painting shows their results as well.
  QCoreApplication::postEvent(widget, new QEvent(PaintRequestEvent()), Qt::LowEventPriority);
}

void Window::Impl::DoPaint() {
  if (destroyed || !widget) return;
  Color background = self->attributes_.background;
  // A minimized window paints itself too, into a small picture that becomes its icon. The backing
  // image keeps the last full-size contents.
  if (iconic) {
    Image picture(kIconSize, kIconSize, background);
    {
      // The inner scope ends the surface, and with it the drawing, before the picture is moved.
      auto surface = picture.Draw();
      self->Paint(*surface);
    }
    // Paint can run any code, including code that destroys the window.
    if (destroyed) return;
    icon = std::move(picture);
    ApplyIcon();
    return;
  }
  Size client = Client();
  // A new image is made only when the client size has changed. Either way Paint starts from a
  // plain background and has to draw everything.
  if (backing.Width() != client.cx || backing.Height() != client.cy)
    backing = Image(client.cx, client.cy, background);
  else
    backing.Fill(background);
  {
    auto surface = backing.Draw();
    self->Paint(*surface);
  }
  if (!destroyed && widget) widget->update();
}

void Window::Impl::ApplyIcon() {
  if (!widget || !widget->isWindow()) return;
  // The class icon keeps its transparent pixels on the task bar.
  const QImage& picture = classIcon.Empty() ? icon.impl().image : ToQImageWithAlpha(classIcon);
  // With neither a class icon nor a painted picture yet, the widget's icon stays as it is.
  if (picture.isNull()) return;
  // Pixel-doubled copies for scaled desktops, so that the task bar need not
  // blur the small picture up.
  QIcon windowIcon(QPixmap::fromImage(picture));
  // A 32-pixel picture gets copies of 64 and 128 pixels.
  for (int scale : {2, 4})
    windowIcon.addPixmap(QPixmap::fromImage(picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                                           Qt::FastTransformation)));
  widget->setWindowIcon(windowIcon);
}

void Window::Impl::EnteredIconic(bool now) {
  // One change can be reported twice, by Minimize or Restore and again by Qt's state event; this
  // test lets SizeChanged run once for it.
  if (now == iconic || destroyed) return;
  // Set before the handler runs, so that IsIconic already gives the new answer inside SizeChanged.
  iconic = now;
  self->SizeChanged(now ? SizeKind::Minimized : SizeKind::Restored, Client());
  RequestPaint();
}

void Window::Impl::DispatchSystemCommand(int id) {
  if (destroyed) return;
  // The window's own handler comes first; answering true suppresses the standard action.
  if (self->SystemCommand(id)) return;
  // The low four bits take no part in the choice: 0xF063 is treated as 0xF060.
  switch (id & 0xFFF0) {
    case sc::kRestore: self->Restore(); break;
    case sc::kMinimize: self->Minimize(); break;
    case sc::kClose: self->Close(); break;
    default: break;
  }
}

// --- Window --------------------------------------------------------------

Window::Attributes Window::PopupAttributes(std::string className, std::string caption, Point position,
                                           Size size, Color background) {
  Attributes a;
  a.className = std::move(className);
  a.caption = std::move(caption);
  a.kind = Attributes::Kind::Popup;
  a.x = position.x;
  a.y = position.y;
  a.width = size.cx;
  a.height = size.cy;
  // Without the box the constructor leaves Minimize out of the system menu, and Create omits the
  // title bar button.
  a.minimizeBox = false;
  a.systemMenu = true;
  a.background = background;
  return a;
}

Window::Window(Attributes attributes, Window* owner)
    : attributes_(std::move(attributes)), owner_(owner), impl_(std::make_unique<Impl>()) {
  // Must precede the call of Client below, which reads the attributes through this pointer.
  impl_->self = this;
  impl_->x = attributes_.x;
  impl_->y = attributes_.y;
  impl_->width = attributes_.width;
  impl_->height = attributes_.height;
  impl_->classIcon = attributes_.icon;
  Size client = impl_->Client();
  // Gives ClientImage and GetSurface an image of the right size even before Create.
  impl_->backing = Image(client.cx, client.cy, attributes_.background);
  if (attributes_.kind != Attributes::Kind::Child && attributes_.systemMenu) {
    impl_->systemMenu = std::make_unique<Menu>();
    Menu& m = *impl_->systemMenu;
    m.Append(sc::kRestore, "&Restore");
    if (attributes_.minimizeBox) m.Append(sc::kMinimize, "Mi&nimize");
    m.AppendSeparator();
    m.Append(sc::kClose, "&Close\tAlt+F4");
  }
  // The owner's lists take the window down with its owner, but they do not own the object.
  // Children and pop-ups are kept apart because Destroy handles pop-ups first.
  if (owner_ && attributes_.kind == Attributes::Kind::Child) owner_->children_.push_back(this);
  if (owner_ && attributes_.kind == Attributes::Kind::Popup) owner_->owned_.push_back(this);
  Registry().push_back(this);
}

Window::~Window() {
  // Unlinks the object in both directions, so that neither the registry, nor its owner, nor its
  // surviving children and pop-ups keep a pointer to it. CanClose and Destroying are not called
  // from here.
  auto& reg = Registry();
  reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
  if (owner_) {
    auto& siblings = owner_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    auto& owned = owner_->owned_;
    owned.erase(std::remove(owned.begin(), owned.end(), this), owned.end());
  }
  for (Window* child : children_) child->owner_ = nullptr;
  for (Window* popup : owned_) popup->owner_ = nullptr;
  // The timers' callbacks hold a plain pointer to this window, so they must end with it.
  impl_->timers.clear();
  impl_->destroyed = true;
  if (impl_->widget) {
    // Detached first: the widget lives until the event loop deletes it, and events can still reach
    // it until then.
    impl_->widget->Detach();
    impl_->widget->hide();
    impl_->widget->deleteLater();
  }
  // Unlike Destroy, this does not end the event loop.
  if (MainWindow() == this) SetMainWindow(nullptr);
}

bool Window::Create() {
  // A second call changes nothing and tells whether the window is still alive. A destroyed window
  // cannot be created again.
  if (impl_->created) return !impl_->destroyed;
  if (!QApplication::instance()) return false;
  // Widgets may ask for fonts from here on; Qt would otherwise read the
  // font configuration a second time beside the thread reading it. What the
  // thread does after the read goes through Qt's own locks.
  AwaitFontConfigurationRead();
  const Attributes& a = attributes_;
  QWidget* parent = nullptr;
  Qt::WindowFlags flags;
  if (a.kind == Attributes::Kind::Child) {
    // The owner needs its widget by now, or the child gets no parent. Children constructed before
    // their owner's Create are created from inside it, when that widget exists.
    parent = owner_ ? WidgetOf(owner_) : nullptr;
    flags = Qt::Widget;
  } else {
    if (a.kind == Attributes::Kind::Popup && owner_) parent = WidgetOf(owner_);
    // CustomizeWindowHint switches off Qt's default decorations, so the title bar gets only what
    // is listed here and added below.
    flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (a.systemMenu) flags |= Qt::WindowSystemMenuHint;
    if (a.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    // SetTopMost called before Create only stores the wish; it takes effect here.
    if (impl_->topMost) flags |= Qt::WindowStaysOnTopHint;
  }
  auto* widget = new WindowWidget(this, parent, flags);
  impl_->widget = widget;
  widget->setObjectName(QString::fromStdString(a.className));
  Size client = impl_->Client();
  if (a.kind == Attributes::Kind::Child) {
    // Child positions count from the owner's client area: in an owner with a border, x = 10 is 11
    // in its widget.
    int inset = owner_ ? owner_->impl_->BorderInset() : 0;
    widget->setGeometry(impl_->x + inset, impl_->y + inset, impl_->width, impl_->height);
  } else {
    // Qt's size excludes the frame, which the desktop adds, so the client size is set. move()
    // places the frame's corner.
    widget->setFixedSize(client.cx, client.cy);
    widget->move(impl_->x, impl_->y);
    widget->setWindowTitle(FromCp1252(a.caption));
  }
  impl_->ApplyIcon();
  for (auto& bar : impl_->scrollBars) {
    // Bars added before the window had a widget get their parent here. setParent hides a widget,
    // hence the show.
    bar->bar()->setParent(widget);
    bar->bar()->show();
  }
  // Set before the children and SetupWindow run, since Exists must already hold there: SetTimer,
  // for one, refuses a window that does not exist.
  impl_->created = true;
  // Child windows built with the parent's object are created with its
  // window, before its set-up runs, as a framework's child controls are.
  std::vector<Window*> children = children_;
  // Works on a copy, as a child's set-up may change the list. A child constructed later, in
  // SetupWindow, is not in it and needs its own Create.
  for (Window* child : children) child->Create();
  SetupWindow();
  // SetupWindow may have destroyed the window again.
  if (impl_->destroyed) return false;
  if (widget->isWindow()) AdvertiseFixedSize(widget);
  if (a.visible) widget->show();
  // The first SizeChanged thus comes from the event loop, after Create has returned, and ahead of
  // the first painting, which has lower priority.
  QCoreApplication::postEvent(widget, new QEvent(FirstSizeEvent()));
  impl_->RequestPaint();
  return true;
}

bool Window::Exists() const { return impl_->created && !impl_->destroyed && impl_->widget; }

bool Window::Close() {
  if (!Exists()) return false;
  // CanClose may refuse; only Close asks it, and Destroy goes ahead without.
  if (!CanClose()) return false;
  Destroy();
  return true;
}

void Window::Destroy() {
  if (!Exists()) return;
  // Called while the widget, the children and the pop-ups are still there to be read.
  Destroying();
  impl_->timers.clear();
  // Owned pop-ups and children go first, as they did with their owner.
  std::vector<Window*> owned = owned_;
  // Copies again, because the handlers that run on the way may add or remove windows.
  for (Window* popup : owned) popup->Destroy();
  std::vector<Window*> children = children_;
  for (Window* child : children) child->Destroy();
  // Set after the children are gone, so that their Destroying can still use this window.
  impl_->destroyed = true;
  if (impl_->openMenu) impl_->openMenu->close();
  if (impl_->widget) {
    impl_->widget->Detach();
    impl_->widget->hide();
    impl_->widget->deleteLater();
  }
  if (MainWindow() == this) {
    // Cleared before the program is told to leave its event loop with code 0.
    SetMainWindow(nullptr);
    QCoreApplication::exit(0);
  }
  if (attributes_.deleteWhenDestroyed) {
    Window* self = this;
    // Destroy often runs inside one of the window's own handlers, so the object must last until
    // that handler has returned. The application is the context object because the widget is on
    // its way out.
    QTimer::singleShot(0, QCoreApplication::instance(), [self] { delete self; });
  }
}

void Window::SetCaption(const std::string& caption) {
  attributes_.caption = caption;
  // A child only stores its caption; there is no title bar to show it.
  if (impl_->widget && impl_->widget->isWindow()) impl_->widget->setWindowTitle(FromCp1252(caption));
}

std::string Window::Caption() const { return attributes_.caption; }

void Window::Move(int x, int y, int width, int height) {
  // Stored even without a widget, so a Move before Create decides where and how large the window
  // appears.
  impl_->x = x;
  impl_->y = y;
  impl_->width = width;
  impl_->height = height;
  if (!impl_->widget) return;
  Size client = impl_->Client();
  if (attributes_.kind == Attributes::Kind::Child) {
    int inset = owner_ ? owner_->impl_->BorderInset() : 0;
    impl_->widget->setGeometry(x + inset, y + inset, width, height);
  } else {
    impl_->widget->setFixedSize(client.cx, client.cy);
    impl_->widget->move(x, y);
  }
  impl_->RequestPaint();
}

Rect Window::WindowRect() const {
  int x = impl_->x, y = impl_->y;
  // The desktop may have put a visible top-level window elsewhere than asked, so its widget gives
  // the position. The size is the stored one, frame included: x = 50 and width 200 give a right
  // edge of 250.
  if (impl_->widget && impl_->widget->isWindow() && impl_->widget->isVisible()) {
    x = impl_->widget->pos().x();
    y = impl_->widget->pos().y();
  }
  return Rect{x, y, x + impl_->width, y + impl_->height};
}

Size Window::ClientSize() const { return impl_->Client(); }

bool Window::IsIconic() const { return impl_->iconic; }

void Window::Minimize() {
  if (!impl_->widget || attributes_.kind == Attributes::Kind::Child) return;
  if (!impl_->widget->isVisible() || !impl_->widget->isMinimized()) impl_->widget->showMinimized();
  // Takes on the state at once, without waiting for Qt's event.
  impl_->EnteredIconic(true);
}

void Window::Restore() {
  if (!impl_->widget || attributes_.kind == Attributes::Kind::Child) return;
  impl_->widget->showNormal();
  impl_->widget->raise();
  impl_->widget->activateWindow();
  impl_->EnteredIconic(false);
}

void Window::Show() {
  if (impl_->widget) impl_->widget->show();
}

void Window::Hide() {
  if (impl_->widget) impl_->widget->hide();
}

bool Window::IsVisible() const { return impl_->widget && impl_->widget->isVisible(); }

void Window::BringToTop() {
  if (!impl_->widget) return;
  impl_->widget->raise();
  impl_->widget->activateWindow();
}

void Window::BringForward() {
  if (IsIconic())
    PostSystemCommand(sc::kRestore);
  else
    BringToTop();
}

void Window::SetTopMost(bool topMost) {
  // Remembered for Create when there is no widget yet.
  impl_->topMost = topMost;
  QWidget* w = impl_->widget;
  if (!w || !w->isWindow()) return;
  Qt::WindowFlags flags = w->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
  // Leaves the native window alone when nothing changes.
  if (flags == w->windowFlags()) return;
  // The stacking changes on the native window in place: the widget's own
  // flag change would replace the native window, which flickers and makes
  // a new task-bar entry on some desktops.
  w->overrideWindowFlags(flags);
  if (QWindow* handle = w->windowHandle()) {
    handle->setFlags(flags);
    AdvertiseFixedSize(w);
  }
}

bool Window::IsTopMost() const { return impl_->topMost; }

void Window::Invalidate() { impl_->RequestPaint(); }

void Window::UpdateWindow() {
  // Paints at once, but only when a request is waiting. Its queued event then finds the flag
  // clear.
  if (impl_->paintPending) {
    impl_->paintPending = false;
    impl_->DoPaint();
  }
}

bool Window::SetTimer(int id, int milliseconds) {
  if (!Exists()) return false;
  auto timer = std::make_unique<QTimer>();
  // At least 1 ms: a zero interval would fire on every pass of the event loop.
  timer->setInterval(std::max(1, milliseconds));
  Window* self = this;
  QObject::connect(timer.get(), &QTimer::timeout, [self, id] {
    if (self->Exists()) self->Timer(id);
  });
  timer->start();
  // Setting an id again replaces its timer, which stops the earlier one.
  impl_->timers[id] = std::move(timer);
  return true;
}

bool Window::KillTimer(int id) { return impl_->timers.erase(id) > 0; }

// Draws into the backing image outside Paint. What is drawn lasts until the next painting, which
// starts again from the background.
std::unique_ptr<Surface> Window::GetSurface() {
  Size client = impl_->Client();
  // After a Move the image may still have the old size; it is replaced before the surface takes
  // hold of it.
  if (impl_->backing.Width() != client.cx || impl_->backing.Height() != client.cy)
    impl_->backing = Image(client.cx, client.cy, attributes_.background);
  auto surface = std::make_unique<OwnedPainterSurface>(impl_->backing.impl().image);
  QPointer<WindowWidget> widget = impl_->widget;
  // The finished drawing reaches the screen when the surface is released. The guarded pointer
  // covers a widget that is gone by then.
  surface->SetOnRelease([widget] {
    if (widget) widget->update();
  });
  return surface;
}

Menu& Window::SystemMenu() {
  // A window made without a system menu gets an empty one here, and from then on the menu keys
  // open it.
  if (!impl_->systemMenu) impl_->systemMenu = std::make_unique<Menu>();
  return *impl_->systemMenu;
}

namespace {

// The letter after the first single '&' of a menu text, upper case; 0 when
// there is none.
QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // A doubled '&' is a literal one, so both are skipped: "Save && E&xit" gives X. An '&' at the
    // very end has no letter after it and gives none.
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

// A menu whose letters work as the system's menus did: a letter that
// several items share, grayed ones included, does not choose; it moves the
// highlight to the next enabled item with it, and Enter chooses that one.
// (Qt's own menu keeps the highlight on the first such item, grayed or
// not, so a grayed first item blocked the others.) A letter of one enabled
// item alone chooses it at once, as before.
class SystemStyleMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QString text = e->text();
    // Keys with Ctrl, Alt or Meta, and those that give no letter or digit, keep Qt's handling.
    if (text.size() == 1 && text[0].isLetterOrNumber() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      const QChar letter = text[0].toUpper();
      int sharing = 0;
      QList<QAction*> enabled;
      for (QAction* action : actions()) {
        if (action->isSeparator() || !action->isVisible() || MnemonicOf(action->text()) != letter) continue;
        ++sharing;
        if (action->isEnabled()) enabled.push_back(action);
      }
      // A lone grayed item ends here too: its letter is swallowed and nothing moves.
      if (sharing > 1 || (sharing == 1 && enabled.empty())) {
        if (!enabled.empty()) {
          // indexOf gives -1 when no such item is highlighted, so the first is taken: (-1 + 1) % 3
          // is 0. From the last of three, (2 + 1) % 3 wraps round to 0.
          const qsizetype current = enabled.indexOf(activeAction());
          setActiveAction(enabled[(current + 1) % enabled.size()]);
        }
        e->accept();
        return;
      }
    }
    QMenu::keyPressEvent(e);
  }
};

// Copies a Menu into a Qt menu and calls itself for submenus, each of which belongs to the menu
// above it and is deleted with it.
void Fill(QMenu* qmenu, const Menu& menu, Window* window) {
  for (const Menu::Item& item : menu.Items()) {
    switch (item.kind) {
      case Menu::Kind::Separator:
        qmenu->addSeparator();
        break;
      case Menu::Kind::Popup: {
        auto* sub = new SystemStyleMenu(FromCp1252(item.text), qmenu);
        qmenu->addMenu(sub);
        if (item.popup) Fill(sub, *item.popup, window);
        break;
      }
      case Menu::Kind::Item: {
        QAction* action = qmenu->addAction(FromCp1252(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.checked) {
          action->setCheckable(true);
          action->setChecked(true);
        }
        int id = item.id;
        // The choice is posted, so the command runs from the event loop and not inside the menu's
        // signal.
        QObject::connect(action, &QAction::triggered, action, [window, id] { window->PostSystemCommand(id); });
        break;
      }
    }
  }
}

}  // namespace

void Window::OpenSystemMenu() {
  if (!impl_->widget || !impl_->systemMenu) return;
  if (impl_->openMenu) impl_->openMenu->close();
  // The standard items follow the window's state, as the system sets them
  // each time the menu opens.
  impl_->systemMenu->SetEnabled(sc::kRestore, impl_->iconic);
  impl_->systemMenu->SetEnabled(sc::kMinimize, !impl_->iconic);
  // Built anew at each opening, so changes the program made to its Menu show the next time it
  // opens.
  auto* menu = new SystemStyleMenu(impl_->widget);
  // Closing deletes the Qt menu; the Menu it was filled from stays with the window.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("SystemMenu"));
  Fill(menu, *impl_->systemMenu, this);
  impl_->openMenu = menu;
  // Returns at once, with the menu open at the client area's top left corner. The choice arrives
  // later as a system command.
  menu->popup(impl_->widget->mapToGlobal(QPoint(0, 0)));
}

bool Window::IsSystemMenuOpen() const { return impl_->openMenu && impl_->openMenu->isVisible(); }

void Window::CloseSystemMenu() {
  if (impl_->openMenu) impl_->openMenu->close();
}

void Window::PostCommand(int id) {
  // Without a widget there is no receiver, and the command is dropped.
  if (impl_->widget) QCoreApplication::postEvent(impl_->widget, new IdEvent(CommandEvent(), id));
}

void Window::PostSystemCommand(int id) {
  if (impl_->widget) QCoreApplication::postEvent(impl_->widget, new IdEvent(SystemCommandEvent(), id));
}

void Window::SetClassIcon(const Bitmap& icon) {
  impl_->classIcon = icon;
  impl_->ApplyIcon();
}

Image Window::CurrentIcon() const {
  // The class icon wins over the picture painted while minimized, as it does in ApplyIcon.
  if (!impl_->classIcon.Empty()) return Image(impl_->classIcon);
  return impl_->icon;
}

void Window::SetCapture() {
  // The flag makes ClientPoint accept positions outside the client area; the grab makes Qt deliver
  // them.
  impl_->captured = true;
  if (impl_->widget) impl_->widget->grabMouse();
}

void Window::ReleaseCapture() {
  if (impl_->captured && impl_->widget) impl_->widget->releaseMouse();
  impl_->captured = false;
}

bool Window::HasCapture() const { return impl_->captured; }

void Window::SetFocus() {
  if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
}

const Image& Window::ClientImage() const { return impl_->backing; }

Image Window::Snapshot() const {
  Image shot;
  // Renders the widget as shown, with its border and child widgets, where ClientImage holds only
  // this window's own drawing. Before Create the result is empty.
  if (impl_->widget) shot.impl().image = impl_->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return shot;
}

ScrollBar* Window::AddScrollBar(int id, Rect rect, bool vertical) {
  auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, impl_->widget.data());
  // The keyboard stays with the window when a bar is clicked.
  bar->setFocusPolicy(Qt::NoFocus);
  // The rectangle is in client coordinates, so a border moves the bar in by one pixel.
  bar->setGeometry(rect.left + impl_->BorderInset(), rect.top + impl_->BorderInset(), rect.Width(), rect.Height());
  Window* self = this;
  ConnectScrollBar(bar, id, [self](int i, ScrollCode code, int pos) {
    if (self->Exists()) self->Scroll(i, code, pos);
  });
  // Before Create the bar has no parent and, if shown, would be a window of its own; Create adopts
  // and shows it.
  if (impl_->widget) bar->show();
  impl_->scrollBars.push_back(std::make_unique<ScrollBarImpl>(id, bar));
  // The window keeps ownership; the caller gets a pointer to use.
  return impl_->scrollBars.back().get();
}

ScrollBar* Window::GetScrollBar(int id) const {
  for (auto& bar : impl_->scrollBars)
    if (bar->Id() == id) return bar.get();
  return nullptr;
}

Window* Window::Find(const std::string& className) {
  // With several windows of one class name the earliest constructed wins. Windows not yet created
  // or already destroyed are passed over.
  for (Window* w : Registry())
    if (w->ClassName() == className && w->Exists()) return w;
  return nullptr;
}

QWidget* WidgetOf(const Window* window) {
  return window ? const_cast<Window*>(window)->impl().widget.data() : nullptr;
}

Window* WindowOfWidget(QWidget* widget) {
  // Climbs from any widget, such as a scroll bar, to the nearest window around it. The result can
  // be null when there is none.
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* ww = dynamic_cast<WindowWidget*>(w)) return ww->window();
  return nullptr;
}

namespace {
Window*& ProgramMainWindow() {
  static Window* window = nullptr;
  return window;
}
Size& ScreenOverride() {
  // Zero by zero means that no size has been set and the real screen is asked.
  static Size size{0, 0};
  return size;
}
}  // namespace

// Destroying the window named here ends the program's event loop.
void Window::SetMainWindow(Window* window) { ProgramMainWindow() = window; }

Window* Window::MainWindow() { return ProgramMainWindow(); }

Size ScreenSize() {
  const Size set = ScreenOverride();
  // Both sides must be positive: 800 by 0 is ignored, and SetScreenSize with zeros brings the real
  // size back.
  if (set.cx > 0 && set.cy > 0) return set;
  QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  // Gives callers a usable size when there is no application or no screen.
  if (!screen) return Size{640, 480};
  const QRect r = screen->geometry();
  return Size{r.width(), r.height()};
}

void SetScreenSize(Size size) { ScreenOverride() = size; }

int GetSystemMetric(SystemMetric metric) {
  switch (metric) {
    case SystemMetric::ScreenWidth:
      return ScreenSize().cx;
    case SystemMetric::ScreenHeight:
      return ScreenSize().cy;
    case SystemMetric::VScrollWidth:
    case SystemMetric::HScrollHeight:
      // The style can be asked only once the application exists; before that a fixed width serves.
      return QApplication::instance() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    case SystemMetric::CaptionHeight:
      return kFrameHeight - 1;
    case SystemMetric::BorderWidth:
      return 1;
  }
  return 0;
}

}  // namespace orbicula::winsys
