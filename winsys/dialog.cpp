/*
 * Builds dialogs from templates as trees of Qt widgets and gives them classic desktop-dialog
 * behaviour for focus, keys, radio groups and lists. Execute and CreateModeless both build the
 * widgets, copy the transfer record in, run SetupWindow and place the focus; Execute then blocks
 * in a nested event loop, while CreateModeless returns at once. User actions come back through Qt
 * signals and key handlers to Clicked and Command, and Ok or Cancel ends in EndDialog. The state
 * lives in Dialog::Impl, whose control list, in template order, drives tabbing, group movement and
 * lookup by id. Destroy empties that list, so a pointer to a control must not be used after a call
 * that may end the dialog.
 */
#include "winsys/dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/resources.h"
#include "winsys/image_impl.h"
#include "winsys/qt_accessible.h"
#include "winsys/qt_fonts.h"
#include "winsys/qt_surface.h"
#include "winsys/qt_text.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {

namespace {

// The product is taken in 64 bits so that it cannot overflow, and c must be positive. Rounding
// works on the absolute value: 5 * 7 / 4 is (70 + 4) / 8 = 9 for the exact 8.75, and -35 / 4 gives
// -9 in the same way.
int MulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  long long q = (std::llabs(p) * 2 + c) / (2LL * c);  // rounded half away from zero
  return static_cast<int>(p < 0 ? -q : q);
}

// Points become pixels at 96 to the inch: 8 points is 10.67, rounded to 11 and requested as -11.
// The lower bound of 1 keeps a zero or negative size from producing a zero height.
FontRequest DialogFont(const std::string& face, int pointSize) {
  int em = static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
  return FontRequest{face, -std::max(1, em)};
}

// Running modal dialogs, innermost last. Execute pushes; Execute and the destructor remove by
// value, so removing an entry that is already gone does no harm.
std::vector<Dialog*>& ModalStack() {
  static std::vector<Dialog*> stack;
  return stack;
}

// The gap between a check box's or radio button's mark and its text: the
// dialog templates' widths leave room for a gap this narrow only.
const QString kButtonTextGap = QStringLiteral("spacing: 2px;");

// "&Name:" as a screen reader says it: "Name".
QString AccessibleLabel(QString text) {
  // A doubled ampersand yields one, a single one is dropped. The second trim handles a blank
  // before the colon: "Name :" loses the colon, then the blank.
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) plain += text[++i];
      continue;
    }
    plain += text[i];
  }
  plain = plain.trimmed();
  if (plain.endsWith(QLatin1Char(':'))) plain.chop(1);
  return plain.trimmed();
}

// Kinds that are mere decoration. Tab order, group movement and the focus policy all ask here, and
// a kind not listed counts as focusable.
bool Focusable(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static:
    case ControlKind::BlackFrame:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
      return false;
    default:
      return true;
  }
}

}  // namespace

// The horizontal unit is the average width of the 52 letters, rounded: a total of 338 pixels gives
// 338 / 26 = 13, then (13 + 1) / 2 = 7 for an average of 6.5. The vertical unit is the height of
// the resolved font.
DialogBaseUnits BaseUnitsOf(const std::string& fontFace, int pointSize) {
  ResolvedFont f = ResolveFont(DialogFont(fontFace, pointSize), nullptr, DeviceKind::Screen);
  QFontMetrics fm(f.font);
  int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogBaseUnits{(width / 26 + 1) / 2, f.metrics.height};
}

// A horizontal unit is a quarter of base.x, a vertical one an eighth of base.y. Size and position
// are rounded apart, so equal template sizes give equal pixel sizes wherever they stand: with
// base.x 6, x = 1 and cx = 1 give left 2 and right 4, although 2 units converted at once would be
// 3.
Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base) {
  int left = MulDiv(x, base.x, 4);
  int top = MulDiv(y, base.y, 8);
  return Rect{left, top, left + MulDiv(cx, base.x, 4), top + MulDiv(cy, base.y, 8)};
}

// Keeps the address of the caller's string, which must outlive every transfer. The null state
// pointer marks the entry as a text field when the record is walked.
TransferRecord& TransferRecord::Text(int controlId, std::string& field, size_t maxCharacters) {
  fields_.push_back(Field{controlId, &field, maxCharacters, nullptr});
  return *this;
}

// The counterpart for check states: the text pointer is null and the address of the caller's
// variable is kept.
TransferRecord& TransferRecord::State(int controlId, uint16_t& field) {
  fields_.push_back(Field{controlId, nullptr, 0, &field});
  return *this;
}

// --- the Qt side ------------------------------------------------------------

class DialogWidget : public QDialog {
 public:
  DialogWidget(Dialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}
  // Cuts the link to the Dialog before the widget is handed to deleteLater, since events can still
  // reach the widget until the event loop deletes it. The handlers test dialog_ for that reason.
  void Detach() { dialog_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Tab and Shift+Tab go from tab stop to tab stop, a group of radio
  // buttons being one.
  bool focusNextPrevChild(bool next) override;
  // Buttons would move the focus out of their group with the arrow keys.
  bool eventFilter(QObject* watched, QEvent* e) override;
  // The event is refused so that Qt does not close the widget by itself; Cancel then ends the
  // dialog by the same path as the Escape key.
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (dialog_) dialog_->Cancel();
  }

 private:
  Dialog* dialog_;
};

// The rows of a dropped-down list are as wide as the list, whatever their
// texts' widths, so that a text is cut at the list's edge, inside the row's
// margin, as a list box cuts it.
class ListRows : public QItemDelegate {
 public:
  explicit ListRows(QObject* parent) : QItemDelegate(parent) {
    // The text is then cut at its margin rather than at the row's edge.
    setClipping(false);
  }
  // A width of 1 keeps long texts from widening the contents of the list; the height is still the
  // one the font needs.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(1, QItemDelegate::sizeHint(option, index).height());
  }
};

// A drop-down list whose typing chooses by the whole prefix typed so far,
// blanks included, in the closed box and in the open list, case and
// accents folded as the program's Windows-1252 comparisons fold them (Qt's
// own search starts again at a blank, which also drops the list).
//
// Its list drops below the box, at the box's width, into the rest of the
// template's rectangle, which includes the dropped-down part: as many whole
// rows as fit there. Qt's menu-like pop-up would open over the box at the
// screen's height and widen itself to the longest item, bringing into sight
// what a text's trailing blanks are there to push past the edge.
class DropDownList : public QComboBox {
 public:
  explicit DropDownList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Before the list exists: the style decides at its creation what kind
    // of list it is.
    setStyleSheet(QStringLiteral("combobox-popup: 0;"));
    // While the list is open its view receives the keys, not the box, so the filter is what lets
    // typing search there too.
    view()->installEventFilter(this);
    // Cut at the right edge, as a list box cuts its rows, rather than
    // elided in the middle, which would bring a text's tail back.
    view()->setTextElideMode(Qt::ElideNone);
    // setItemDelegate does not take ownership; the view as parent deletes the delegate.
    setItemDelegate(new ListRows(view()));
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that the rows are as wide whether or not they all
    // fit: a text that blanks pad to push its tail past the edge keeps it
    // out of sight.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }

  // The height below the closed box that the dropped-down list may take.
  void SetListHeight(int pixels) { listHeight_ = pixels; }

  // The list takes the whole rows that fit the rectangle, however many
  // items there are, just below the box; above it when the screen has no
  // room below, and then cut to the larger side if neither has the room.
  void showPopup() override {
    // At once, as the list of a dialog: Qt's scroll-in effect would show a
    // picture of the list at the place Qt chose.
    const bool animated = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
    // The effect is a setting of the whole application, so its former value is put back right
    // after the list has opened.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QComboBox::showPopup();
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animated);
    QWidget* list = view()->window();
    // Without a pop-up window of its own, as when an empty box opens nothing, there is nothing to
    // place. Going on with the dialog's own window would move and resize the dialog.
    if (list == window() || !list->isVisible()) return;
    const QMargins frame = list->contentsMargins();
    const int chrome = frame.top() + frame.bottom();
    // sizeHintForRow gives -1 when there is no row; the bound keeps the division below valid.
    const int row = std::max(1, view()->sizeHintForRow(0));
    // The height of the whole rows that fit a space, one row at least.
    auto fitting = [&](int space) {
      // With listHeight_ 100, a frame of 2 and rows of 13, a space of 100 holds 98 / 13 = 7 rows
      // and gives 93 pixels; a space of 40 holds 2 and gives 28. A space too small for one row
      // still gets 15.
      return std::max(1, (std::min(space, listHeight_) - chrome) / row) * row + chrome;
    };
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QRect room = screen()->availableGeometry();
    // QRect::bottom() is the last row inside the rectangle, so the difference counts the pixels
    // strictly below the box. That is also why the list starts at bottom() + 1.
    const int below = room.bottom() - box.bottom(), above = box.top() - room.top();
    const int wanted = fitting(listHeight_);
    QRect placed(box.left(), box.bottom() + 1, box.width(), fitting(below));
    // The list goes above when its full height does not fit below and either fits above or finds
    // more room there. With equal room on both sides that is too small, it stays below.
    if (wanted > below && (wanted <= above || above > below)) {
      const int height = fitting(above);
      placed = QRect(box.left(), box.top() - height, box.width(), height);
    }
    list->setGeometry(placed);
    // The view must have its new size before the scroll, or the current row would be brought into
    // sight for the old one.
    if (list->layout()) list->layout()->activate();
    view()->scrollTo(view()->currentIndex());
  }

 protected:
  // Typing in the closed box chooses at once. A character that matches nothing is still accepted
  // and leaves the choice alone, so Qt's own search does not run on it.
  void keyPressEvent(QKeyEvent* e) override {
    const int row = TypeAhead(e, currentIndex());
    if (row == kNotTyped) {
      QComboBox::keyPressEvent(e);
      return;
    }
    e->accept();
    if (row >= 0 && row != currentIndex()) {
      // setCurrentIndex does not raise activated, which is the signal that AddControl turns into
      // SelChange, so it is emitted by hand.
      setCurrentIndex(row);
      emit activated(row);
    }
  }

  // In the open list typing moves the highlight without emitting activated; the choice is made
  // when the user confirms it. The key is swallowed even without a match, which keeps the view's
  // own search from acting on it.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == view() && e->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(e);
      const int row = TypeAhead(key, view()->currentIndex().row());
      if (row != kNotTyped) {
        if (row >= 0) view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
        return true;
      }
    }
    return QComboBox::eventFilter(watched, e);
  }

 private:
  // Distinct from -1, which means that a character was typed but no row starts with the prefix.
  static constexpr int kNotTyped = -2;


  // Typed text and item texts pass through the same folding, so a plain byte comparison of the
  // start decides the match.
  static std::string Folded(const QString& text) {
    std::string folded = ToCp1252(text);
    for (char& c : folded) c = static_cast<char>(cp1252::FoldForMatch(static_cast<unsigned char>(c)));
    return folded;
  }

  // The row the typed prefix names (-1 when none does), or kNotTyped for a
  // key that types nothing.
  int TypeAhead(QKeyEvent* e, int from) {
    // Typing "new y" over "Bar", "New Delhi", "New York" goes to row 1 at "n", stays there through
    // "new " and moves to row 2 at "y", because row 1 no longer matches the prefix.
    const QString text = e->text();
    if (text.isEmpty() || !text[0].isPrint() ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return kNotTyped;
    // A blank that starts nothing is a blank: with nothing typed it opens or
    // chooses as before.
    const bool fresh = !typed_.isValid() || typed_.elapsed() > QApplication::keyboardInputInterval();
    // The prefix lasts while the gap between keys stays within the keyboard input interval; a
    // longer pause starts a new one.
    if (fresh) prefix_.clear();
    if (prefix_.empty() && text[0].isSpace()) return kNotTyped;
    prefix_ += Folded(text);
    // Restarted after a character without a match too, so the prefix goes on growing, and keeps
    // failing, until the user pauses.
    typed_.start();
    // The current row when it still matches, else the first that does.
    auto matches = [&](int row) { return Folded(itemText(row)).rfind(prefix_, 0) == 0; };
    // The current row is kept from the second character on. A single character goes to the first
    // matching row, even when the current one matches as well.
    if (from >= 0 && from < count() && matches(from) && prefix_.size() > 1) return from;
    for (int row = 0; row < count(); ++row)
      if (matches(row)) return row;
    return -1;
  }

  // The folded characters typed so far, shared by the closed box and the open list, so that a
  // search goes on when the list opens between two keys.
  std::string prefix_;
  QElapsedTimer typed_;
  // Includes the frame of the list. At 0, until SetListHeight is called, a dropped list shows one
  // row.
  int listHeight_ = 0;
};

// One template control and its widget. Controls with the same group number form one group for the
// arrow keys and for radio buttons. The QPointer turns null when Qt deletes the widget, hence the
// tests of widget before use.
struct Control {
  int id;
  ControlKind kind;
  uint32_t style;
  int group;
  QPointer<QWidget> widget;
};

struct Dialog::Impl {
  Dialog* self = nullptr;
  // Not owned by Impl: it points at the Dialog's own template or at the one FindDialogTemplate
  // returned.
  const DialogTemplate* tmpl = nullptr;
  QPointer<DialogWidget> widget;
  std::vector<Control> controls;
  // Wrappers for the program's side of the scroll bars; the QScrollBar widgets themselves are
  // children of the dialog widget.
  std::vector<std::unique_ptr<ScrollBarImpl>> scrollBars;
  DialogBaseUnits base;
  // Decides what EndDialog does: leave the nested loop, or destroy the dialog at once.
  bool modal = false;
  // Set when a modal dialog is ended. Execute tests it so that a dialog ended during SetupWindow
  // does not enter its loop.
  bool ended = false;
  int result = -1;
  // A counter rather than a flag, so that nested changes work. The list box handler reads it,
  // because currentRowChanged fires for program changes too; textEdited, activated and clicked are
  // not raised by setText, setCurrentIndex or setChecked.
  int programmatic = 0;  // changes made by the program, not the user
  bool focusChosen = false;  // the set-up put the focus somewhere itself

  // With a duplicate id the first control in template order is found. Controls whose widget is
  // gone are passed over.
  Control* Find(int id) {
    for (Control& c : controls)
      if (c.id == id && c.widget) return &c;
    return nullptr;
  }
  const Control* Find(int id) const { return const_cast<Impl*>(this)->Find(id); }
  Control* ControlOf(QWidget* w) {
    for (Control& c : controls)
      if (c.widget == w) return &c;
    return nullptr;
  }

  // OK and Cancel go to their own methods and do not reach Command. Either may end the dialog, and
  // a modeless one is then destroyed before this returns, so callers must not touch a Control
  // afterwards.
  void Clicked(int id) {
    if (id == kIdOk)
      self->Ok();
    else if (id == kIdCancel)
      self->Cancel();
    else
      self->Command(id, Notification::Clicked);
  }

  // An auto radio button the user chose: it is checked and the others of its
  // group are cleared.
  void ChooseRadio(Control& c) {
    // setChecked raises toggled but not clicked, so clearing the other buttons does not come back
    // here through their click handlers.
    ++programmatic;
    static_cast<QRadioButton*>(c.widget.data())->setChecked(true);
    for (Control& other : controls)
      if (&other != &c && other.group == c.group && other.kind == ControlKind::AutoRadioButton && other.widget)
        static_cast<QRadioButton*>(other.widget.data())->setChecked(false);
    --programmatic;
  }

  // A letter or digit typed outside an edit field or list: the button whose
  // text marks it with "&" is clicked, as Alt with the letter does.
  bool Mnemonic(const QString& typed);

  void Build();
  void AddControl(const ControlTemplate& t, int group);
  void MoveInGroup(Control& from, int step);
  void NameField(QWidget* field, const Rect& r);
  // The controls Tab stops at, in the template's order: those marked as tab
  // stops, and for each group of radio buttons its checked one (else its
  // first).
  std::vector<Control*> TabStops();
  bool Tab(bool forward);
  // Where the focus is when the dialog opens: the default push button, else
  // the first tab stop, unless the set-up chose.
  void InitialFocus();
};

namespace {
bool Reachable(const Control& c, QWidget* dialog) {
  return Focusable(c.kind) && c.widget && c.widget->isEnabled() && c.widget->isVisibleTo(dialog);
}
bool IsRadio(const Control& c) { return c.kind == ControlKind::AutoRadioButton; }
}  // namespace

// A radio group takes the place of its first reachable button, whether or not that button is
// marked as a tab stop. Edit, radios A, B (checked) and C, then OK give the stops Edit, B, OK. The
// pointers lead into controls and hold until that vector changes.
std::vector<Control*> Dialog::Impl::TabStops() {
  std::vector<Control*> stops;
  // A template that marks no tab stop at all leaves Tab to the toolkit's
  // order of the controls.
  if (std::none_of(controls.begin(), controls.end(), [](const Control& c) { return c.style & ctl::kTabStop; }))
    return stops;
  std::vector<int> radioGroups;
  for (Control& c : controls) {
    if (!Reachable(c, widget)) continue;
    if (IsRadio(c)) {
      if (std::find(radioGroups.begin(), radioGroups.end(), c.group) != radioGroups.end()) continue;
      radioGroups.push_back(c.group);
      Control* chosen = &c;
      for (Control& other : controls)
        if (IsRadio(other) && other.group == c.group && Reachable(other, widget) &&
            static_cast<QRadioButton*>(other.widget.data())->isChecked())
          chosen = &other;
      stops.push_back(chosen);
      continue;
    }
    if (c.style & ctl::kTabStop) stops.push_back(&c);
  }
  return stops;
}

// False when there is no stop to go to, which makes focusNextPrevChild fall back on Qt's own
// order.
bool Dialog::Impl::Tab(bool forward) {
  std::vector<Control*> stops = TabStops();
  if (stops.empty() || !widget) return false;
  Control* now = nullptr;
  // The focus may sit on an inner widget of a control, so an ancestor of the focused widget counts
  // as the focused control.
  QWidget* focus = widget->focusWidget();
  for (Control& c : controls)
    if (c.widget && (c.widget == focus || c.widget->isAncestorOf(focus))) now = &c;
  long at = -1;
  // A focused radio button stands for the stop of its group, even when another button represents
  // that group in the list. Tab therefore leaves the group instead of stepping to its checked
  // button.
  for (size_t i = 0; i < stops.size() && now; ++i)
    if (stops[i] == now || (IsRadio(*now) && IsRadio(*stops[i]) && stops[i]->group == now->group))
      at = static_cast<long>(i);
  const long n = static_cast<long>(stops.size());
  long next = 0;
  // Also the result when no stop lies further on in that direction: going forward wraps to the
  // first stop, going back to the last.
  if (at < 0) {
    // From a control that is no stop: the next stop after it in the order.
    next = forward ? 0 : n - 1;
    if (now) {
      // Positions in controls give the template order. With stops at 0 and 2 and the focus on a
      // control at 1, Tab goes to 2 and Shift+Tab to 0.
      const long index = now - controls.data();
      for (long i = 0; i < n; ++i) {
        const long k = forward ? i : n - 1 - i;
        const long stopIndex = stops[static_cast<size_t>(k)] - controls.data();
        if (forward ? stopIndex > index : stopIndex < index) {
          next = k;
          break;
        }
      }
    }
  } else {
    // The extra + n is needed because % keeps the sign in C++: from stop 0 of 3 backwards, -1 % 3
    // is -1, and (-1 + 3) % 3 is 2.
    next = ((at + (forward ? 1 : -1)) % n + n) % n;
  }
  stops[static_cast<size_t>(next)]->widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

// Runs after SetupWindow, so a call of SetFocus made there wins. Without a reachable default
// button or a tab stop the focus is left to Qt.
void Dialog::Impl::InitialFocus() {
  if (focusChosen || !widget) return;
  for (Control& c : controls)
    if (c.kind == ControlKind::DefPushButton && Reachable(c, widget)) {
      c.widget->setFocus(Qt::OtherFocusReason);
      return;
    }
  std::vector<Control*> stops = TabStops();
  if (!stops.empty()) stops.front()->widget->setFocus(Qt::OtherFocusReason);
}

bool DialogWidget::focusNextPrevChild(bool next) {
  if (dialog_ && dialog_->impl().Tab(next)) return true;
  return QDialog::focusNextPrevChild(next);
}

// Receives the keys that the focused control did not take, as Qt passes an ignored key on to the
// parent. Calls that can end the dialog are followed by a return, because the control list may be
// gone by then.
void DialogWidget::keyPressEvent(QKeyEvent* e) {
  if (!dialog_) return;
  Dialog::Impl& impl = dialog_->impl();
  switch (e->key()) {
    case Qt::Key_Escape:
      dialog_->Cancel();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Enter presses the focused push button ahead of the default one. Check boxes and radio
      // buttons are not QPushButtons, so with the focus on them Enter goes on to the default
      // button.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
        button->click();
        return;
      }
      // The first default button decides alone: if it is disabled, Enter does nothing. The OK path
      // below applies to templates without a default button.
      for (Control& c : impl.controls) {
        if (c.kind != ControlKind::DefPushButton || !c.widget) continue;
        if (c.widget->isEnabled()) impl.Clicked(c.id);
        return;
      }
      impl.Clicked(kIdOk);
      return;
    }
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
      Control* c = impl.ControlOf(focusWidget());
      // Edit fields, lists and scroll bars use the arrows themselves, so arrows they leave over do
      // not move the focus.
      if (c && c->kind != ControlKind::Edit && c->kind != ControlKind::ListBox && c->kind != ControlKind::ComboBox &&
          c->kind != ControlKind::ScrollBar) {
        impl.MoveInGroup(*c, (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) ? -1 : 1);
        return;
      }
      break;
    }
    default:
      // Alt and Shift are let through; combinations with Control or Meta do not count as
      // mnemonics.
      if (!(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && impl.Mnemonic(e->text())) return;
      break;
  }
  QDialog::keyPressEvent(e);
}

namespace {

// The character after the text's single "&" ("&&" is a plain ampersand).
QChar MnemonicOf(const QString& text) {
  // For "Save && E&xit" the doubled ampersand is skipped as a pair and the result is "x". An "&"
  // at the very end marks nothing, and the null character returned then equals no typed letter or
  // digit.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return QChar();
}

}  // namespace

bool Dialog::Impl::Mnemonic(const QString& typed) {
  if (typed.size() != 1 || !typed[0].isLetterOrNumber() || !widget) return false;
  // In these controls a letter is input or a search, so it must not press a button elsewhere in
  // the dialog.
  if (Control* focus = ControlOf(widget->focusWidget()))
    if (focus->kind == ControlKind::Edit || focus->kind == ControlKind::ListBox || focus->kind == ControlKind::ComboBox)
      return false;
  const QChar key = typed[0].toLower();
  for (Control& c : controls) {
    // Radio buttons and check boxes count as buttons here. When two texts mark the same letter,
    // the first usable one in template order is clicked.
    auto* button = qobject_cast<QAbstractButton*>(c.widget.data());
    if (!button || !button->isEnabled() || !button->isVisibleTo(widget) || MnemonicOf(button->text()) != key)
      continue;
    // The focus moves before the click, since the click may end the dialog.
    button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
  }
  return false;
}

// Installed on buttons by AddControl. An arrow key of a known control is consumed even if its
// group has no other member, which keeps Qt from moving the focus by position.
bool DialogWidget::eventFilter(QObject* watched, QEvent* e) {
  if (!dialog_ || e->type() != QEvent::KeyPress) return false;
  int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) return false;
  Control* c = dialog_->impl().ControlOf(qobject_cast<QWidget*>(watched));
  if (!c) return false;
  dialog_->impl().MoveInGroup(*c, (key == Qt::Key_Up || key == Qt::Key_Left) ? -1 : 1);
  return true;
}

// Walks the usable controls of the group as a ring: from index 0 of 3 with step -1, (0 - 1 + 3) %
// 3 is 2. Nothing happens when fewer than two are usable or when the starting control is not among
// them.
void Dialog::Impl::MoveInGroup(Control& from, int step) {
  std::vector<Control*> members;
  for (Control& c : controls)
    if (c.group == from.group && Focusable(c.kind) && c.widget && c.widget->isEnabled() && c.widget->isVisibleTo(widget))
      members.push_back(&c);
  if (members.size() < 2) return;
  auto it = std::find(members.begin(), members.end(), &from);
  if (it == members.end()) return;
  long n = static_cast<long>(members.size());
  long i = ((it - members.begin()) + step + n) % n;
  Control& to = *members[static_cast<size_t>(i)];
  to.widget->setFocus(Qt::TabFocusReason);
  // Moving onto a radio button selects it and reports a click; other kinds just get the focus. The
  // state is set first so that the handler reads the new choice, and Clicked comes last because it
  // may destroy the dialog.
  if (to.kind == ControlKind::AutoRadioButton) {
    ChooseRadio(to);
    Clicked(to.id);
  }
}

// Makes the Qt widget for one template entry and appends it to controls. The rectangle is
// converted first, since icons and combo boxes change it before it is applied.
void Dialog::Impl::AddControl(const ControlTemplate& t, int group) {
  Rect r = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy, base);
  QString text = FromCp1252(t.text);
  QWidget* w = nullptr;
  int id = t.id;
  switch (t.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(text, widget);
      Qt::Alignment h = (t.style & ctl::kCenter) ? Qt::AlignHCenter : (t.style & ctl::kRight) ? Qt::AlignRight : Qt::AlignLeft;
      label->setAlignment(h | Qt::AlignTop);
      label->setWordWrap(!(t.style & ctl::kNoWordWrap));
      label->setTextFormat(Qt::PlainText);
      label->setMargin(0);
      // A negative indent, Qt's default, would shift the text of a framed label by half the width
      // of an "x".
      label->setIndent(0);
      if (t.style & ctl::kBorder) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
      }
      w = label;
      break;
    }
    case ControlKind::BlackFrame: {
      auto* frame = new QFrame(widget);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
      QPalette p = frame->palette();
      // A plain frame is drawn in the WindowText colour, so this makes it black whatever the
      // palette of the desktop.
      p.setColor(QPalette::WindowText, Qt::black);
      frame->setPalette(p);
      w = frame;
      break;
    }
    case ControlKind::GroupBox:
      w = new QGroupBox(text, widget);
      break;
    case ControlKind::Icon: {
      auto* label = new QLabel(widget);
      // The text of an icon control is a resource name, looked up among the icons first and the
      // bitmaps next. When neither has it, the label stays empty at its template size.
      const Bitmap* icon = LoadIcon(t.text);
      if (!icon) icon = LoadBitmap(t.text);
      if (icon) {
        QImage image = ToQImage(*icon);
        if (!icon->mask.empty()) {
          // The mask becomes transparency, which needs a format with an alpha channel before
          // pixels are set.
          image = image.convertToFormat(QImage::Format_ARGB32);
          for (int y = 0; y < icon->height; ++y)
            for (int x = 0; x < icon->width; ++x)
              if (icon->TransparentAt(x, y)) image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
        label->setPixmap(QPixmap::fromImage(image));
        // An icon control takes the icon's size.
        r.right = r.left + icon->width;
        r.bottom = r.top + icon->height;
      }
      w = label;
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, widget);
      // Push buttons in a QDialog are auto-default otherwise, and the one with the focus would
      // take over the role of default button.
      button->setAutoDefault(false);
      button->setDefault(t.kind == ControlKind::DefPushButton);
      // The dialog widget as context ends the connection when it is deleted.
      QObject::connect(button, &QPushButton::clicked, widget, [this, id] { Clicked(id); });
      w = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, widget);
      box->setStyleSheet(kButtonTextGap);
      QObject::connect(box, &QCheckBox::clicked, widget, [this, id] { Clicked(id); });
      w = box;
      break;
    }
    case ControlKind::AutoRadioButton: {
      auto* radio = new QRadioButton(text, widget);
      radio->setStyleSheet(kButtonTextGap);
      // Qt would otherwise make all radio buttons of one parent exclusive, across the template's
      // groups.
      radio->setAutoExclusive(false);
      ReadAsRadioButton(radio);
      QObject::connect(radio, &QRadioButton::clicked, widget, [this, radio, id] {
        // With Qt's exclusivity off, a click on a checked button clears it. ChooseRadio checks it
        // again before the click is reported, so a click cannot leave the group empty.
        if (Control* c = ControlOf(radio)) ChooseRadio(*c);
        Clicked(id);
      });
      // A screen reader hears the mark change, whoever changed it.
      QObject::connect(radio, &QRadioButton::toggled, radio, [radio] {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(radio, changed);
        QAccessible::updateAccessibility(&event);
      });
      w = radio;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(widget);
      edit->setText(text);
      if (t.style & ctl::kCenter) edit->setAlignment(Qt::AlignHCenter);
      // A limit of 0 or less leaves Qt's default maximum in place.
      if (t.limit > 0) edit->setMaxLength(t.limit);
      QObject::connect(edit, &QLineEdit::textEdited, widget, [this, id] { self->Command(id, Notification::Change); });
      w = edit;
      break;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(widget);
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);  // shown when the items need it
      QObject::connect(list, &QListWidget::currentRowChanged, widget, [this, id](int) {
        if (programmatic == 0) self->Command(id, Notification::SelChange);
      });
      w = list;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new DropDownList(widget);
      // activated is raised when the user makes a choice, also when it is the row already chosen,
      // so no test of programmatic is needed.
      QObject::connect(combo, &QComboBox::activated, widget, [this, id](int) {
        self->Command(id, Notification::SelChange);
      });
      // The template's height includes the dropped-down list.
      int closed = combo->sizeHint().height();
      // A template rectangle 100 pixels high with a closed box of 22 leaves 78 for the list, and
      // the widget itself becomes 22 high.
      combo->SetListHeight(r.Height() - closed);
      r.bottom = r.top + closed;
      w = combo;
      break;
    }
    case ControlKind::ScrollBar: {
      auto* bar = new QScrollBar((t.style & ctl::kVertical) ? Qt::Vertical : Qt::Horizontal, widget);
      Dialog* d = self;
      ConnectScrollBar(bar, id, [d](int i, ScrollCode code, int pos) { d->Scroll(i, code, pos); });
      scrollBars.push_back(std::make_unique<ScrollBarImpl>(id, bar));
      w = bar;
      break;
    }
  }
  // Lets DialogWidget::eventFilter see the arrow keys before the button does.
  if (qobject_cast<QAbstractButton*>(w)) w->installEventFilter(widget);
  w->setObjectName(QStringLiteral("id:%1").arg(id));
  w->setGeometry(r.left, r.top, r.Width(), r.Height());
  if (t.style & ctl::kDisabled) w->setEnabled(false);
  // Hidden explicitly, so that showing the dialog later does not bring the control into sight.
  if (t.style & ctl::kHidden) w->setVisible(false);
  if (!Focusable(t.kind)) w->setFocusPolicy(Qt::NoFocus);
  // Must come before the control is appended: NameField searches backwards from the end of the
  // list, where this field's label still is.
  if (t.kind == ControlKind::Edit || t.kind == ControlKind::ComboBox || t.kind == ControlKind::ListBox) NameField(w, r);
  controls.push_back(Control{id, t.kind, t.style, group, w});
}

void Dialog::Impl::NameField(QWidget* field, const Rect& r) {
  // The label before it names it, as a person reads the dialog; frames and
  // group boxes in between do not count, anything else does.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    // For a label "Name:", a group box and then an edit field, the box is passed over and the
    // field is named "Name". Any other control in between ends the search without a name.
    if (it->kind == ControlKind::GroupBox || it->kind == ControlKind::BlackFrame) continue;
    if (it->kind == ControlKind::Static)
      if (auto* label = qobject_cast<QLabel*>(it->widget.data()))
        field->setAccessibleName(AccessibleLabel(label->text()));
    break;
  }
  // The group box around it says what the field belongs to.
  for (const Control& c : controls) {
    auto* box = qobject_cast<QGroupBox*>(c.widget.data());
    // Both rectangles are relative to the dialog widget. A box has to precede the field in the
    // template to be found, and when several contain it the last one describes it.
    if (box && box->geometry().contains(QRect(r.left, r.top, r.Width(), r.Height())))
      field->setAccessibleDescription(AccessibleLabel(box->title()));
  }
}

void Dialog::Impl::Build() {
  QWidget* parent = WidgetOf(self->parent_);
  widget = new DialogWidget(self, parent);
  widget->setObjectName(QString::fromStdString(tmpl->name));
  // CustomizeWindowHint drops the default title bar buttons, so the close button and the system
  // menu appear just where the template asks for them.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (tmpl->style & dlg::kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  widget->setWindowFlags(flags);
  widget->setWindowTitle(FromCp1252(tmpl->caption));
  // Set before the controls are made, which inherit it as children of the widget.
  widget->setFont(ResolveFont(DialogFont(tmpl->fontFace, tmpl->pointSize), nullptr, DeviceKind::Screen).font);
  // Needed before any conversion from dialog units, both for the client size here and in
  // AddControl.
  base = BaseUnitsOf(tmpl->fontFace, tmpl->pointSize);
  Rect client = DialogUnitsToPixels(0, 0, tmpl->cx, tmpl->cy, base);
  widget->setFixedSize(client.Width(), client.Height());
  int group = 0;
  for (const ControlTemplate& t : tmpl->controls) {
    // A control marked with kGroup opens a new group that runs up to the next mark: marks on the
    // first and fourth of five controls give groups 1, 1, 1, 2, 2. Controls ahead of the first
    // mark are in group 0.
    if (t.style & ctl::kGroup) ++group;
    AddControl(t, group);
  }
  // Position: relative to the parent's client area, or centred on it.
  QRect around = parent ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size())
                        : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                             : QRect(0, 0, 640, 480));
  int outerW = client.Width() + kFrameWidth, outerH = client.Height() + kFrameHeight;
  // One centred coordinate centres both. The frame counts: over a parent at x 100 and 640 wide, an
  // outer width of 300 gives 100 + 170 = 270.
  if (tmpl->x == kCentred || tmpl->y == kCentred) {
    widget->move(around.x() + (around.width() - outerW) / 2, around.y() + (around.height() - outerH) / 2);
  } else {
    Rect at = DialogUnitsToPixels(tmpl->x, tmpl->y, 0, 0, base);
    widget->move(around.x() + at.left, around.y() + at.top);
  }
}

// --- Dialog -----------------------------------------------------------------

Dialog::Dialog(std::string templateName, Window* parent)
    : templateName_(std::move(templateName)), parent_(parent), impl_(std::make_unique<Impl>()) {
  impl_->self = this;
}

// The name is copied before the template is moved into own_. Members are initialised in the order
// of their declaration, so templateName_ must be declared ahead of own_.
Dialog::Dialog(DialogTemplate dialogTemplate, Window* parent)
    : templateName_(dialogTemplate.name),
      own_(std::make_unique<DialogTemplate>(std::move(dialogTemplate))),
      parent_(parent),
      impl_(std::make_unique<Impl>()) {
  impl_->self = this;
}

// Takes the widget down without calling Destroying, as the derived part of the object is already
// gone. Detaching comes first so that hiding and later events do not reach this object.
Dialog::~Dialog() {
  auto& stack = ModalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  if (impl_->widget) {
    impl_->widget->Detach();
    impl_->widget->hide();
    impl_->widget->deleteLater();
  }
}

const DialogTemplate* Dialog::Template() const { return own_ ? own_.get() : FindDialogTemplate(templateName_); }

// Does nothing when the widget exists. Otherwise it resets what an earlier run left, so the same
// Dialog can be run again. False when the template is not found or there is no QApplication.
bool Dialog::Build() {
  if (impl_->widget) return true;
  // The base units are measured from a font, so the fonts must be settled before anything is laid
  // out.
  AwaitFontConfiguration();
  impl_->tmpl = Template();
  if (!impl_->tmpl || !QApplication::instance()) return false;
  impl_->controls.clear();
  impl_->scrollBars.clear();
  impl_->ended = false;
  impl_->focusChosen = false;
  impl_->result = -1;
  impl_->Build();
  return true;
}

// Returns the code given to EndDialog, or -1 when the dialog could not be built. The fields are
// filled before SetupWindow, which can therefore see and change them.
int Dialog::Execute() {
  if (!Build()) return -1;
  impl_->modal = true;
  TransferIn();
  SetupWindow();
  if (!impl_->ended && impl_->widget) {
    impl_->InitialFocus();
    ModalStack().push_back(this);
    // With a parent the dialog blocks that window and its ancestors; without one it blocks the
    // whole application.
    impl_->widget->setWindowModality(parent_ ? Qt::WindowModal : Qt::ApplicationModal);
    // Runs a nested event loop until EndDialog calls done, whose argument becomes the return
    // value.
    impl_->result = impl_->widget->exec();
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  }
  int result = impl_->result;
  Destroy();
  return result;
}

// An existing dialog is left as it is: no second transfer and no second SetupWindow.
bool Dialog::CreateModeless() {
  if (impl_->widget) return true;
  if (!Build()) return false;
  // Set ahead of SetupWindow, so that EndDialog called there destroys the dialog at once. The
  // tests of widget below catch that case, and the method then returns false.
  impl_->modal = false;
  TransferIn();
  SetupWindow();
  if (impl_->widget) {
    impl_->InitialFocus();
    impl_->widget->show();
  }
  return impl_->widget != nullptr;
}

// A modeless dialog is gone when this returns. A modal one only leaves its loop here; Execute
// destroys it afterwards, so its controls can still be read until then.
void Dialog::EndDialog(int result) {
  impl_->result = result;
  if (!impl_->modal) {
    Destroy();
    return;
  }
  impl_->ended = true;
  if (impl_->widget) impl_->widget->done(result);
}

bool Dialog::Exists() const { return impl_->widget != nullptr; }

void Dialog::Destroy() {
  if (!impl_->widget) return;
  // Called while the widget and its controls still exist, so they can be read for the last time
  // here.
  Destroying();
  DialogWidget* w = impl_->widget;
  // Cleared before the widget is hidden, so that Exists is false and a nested Destroy returns at
  // once.
  impl_->widget = nullptr;
  w->Detach();
  w->hide();
  // Deletion waits for the event loop, because this may be running inside a signal of the widget
  // or of one of its buttons.
  w->deleteLater();
  impl_->controls.clear();
  impl_->scrollBars.clear();
}

void Dialog::Show() {
  if (!impl_->widget) return;
  impl_->widget->show();
  impl_->widget->raise();
  impl_->widget->activateWindow();
}

void Dialog::Hide() {
  if (impl_->widget) impl_->widget->hide();
}

bool Dialog::IsVisible() const { return impl_->widget && impl_->widget->isVisible(); }

// Writes the caller's variables into the controls, texts cut to their field's limit. An id without
// a control is ignored by SetText and Check.
void Dialog::TransferIn() {
  if (!transfer_) return;
  for (const TransferRecord::Field& f : transfer_->fields_) {
    if (f.text)
      SetText(f.id, f.text->substr(0, f.max));
    else if (f.state)
      Check(f.id, *f.state);
  }
}

void Dialog::TransferOut() {
  if (!transfer_) return;
  for (const TransferRecord::Field& f : transfer_->fields_) {
    // Without this test a missing control would overwrite the caller's variable with an empty text
    // or a zero.
    if (!HasControl(f.id)) continue;
    if (f.text)
      *f.text = GetText(f.id, f.max);
    else if (f.state)
      *f.state = IsChecked(f.id);
  }
}

// A refusal by CanClose leaves both the dialog and the caller's data untouched. The transfer must
// precede EndDialog, which destroys the controls of a modeless dialog.
void Dialog::Ok() {
  if (!CanClose()) return;
  TransferOut();
  EndDialog(kIdOk);
}

// Ends without asking CanClose and without a transfer, so the caller's variables keep their
// values.
void Dialog::Cancel() { EndDialog(kIdCancel); }

bool Dialog::HasControl(int id) const { return impl_->Find(id) != nullptr; }

// What changes depends on the widget. A combo box selects the item with that text, ignoring case,
// and loses its selection when there is none; list boxes are left alone.
void Dialog::SetText(int id, const std::string& text) {
  Control* c = impl_->Find(id);
  if (!c) return;
  QString s = FromCp1252(text);
  QWidget* w = c->widget;
  ++impl_->programmatic;
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(s);
  else if (auto* box = qobject_cast<QGroupBox*>(w))
    box->setTitle(s);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(s);
  else if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(s);
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    combo->setCurrentIndex(combo->findText(s, Qt::MatchFixedString));
  --impl_->programmatic;
}

namespace {

// Reads back what SetText sets and, for a list box, the current item. A list without a current
// item and kinds without a text give an empty string.
QString ControlText(QWidget* w) {
  QString s;
  if (auto* label = qobject_cast<QLabel*>(w))
    s = label->text();
  else if (auto* box = qobject_cast<QGroupBox*>(w))
    s = box->title();
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    s = button->text();
  else if (auto* edit = qobject_cast<QLineEdit*>(w))
    s = edit->text();
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    s = combo->currentText();
  else if (auto* list = qobject_cast<QListWidget*>(w))
    s = list->currentItem() ? list->currentItem()->text() : QString();
  return s;
}

}  // namespace

std::string Dialog::GetText(int id, size_t limit) const {
  const Control* c = impl_->Find(id);
  if (!c) return {};
  // Converted before it is cut, so that the limit counts Windows-1252 bytes, one for each
  // character.
  return ToCp1252(ControlText(c->widget)).substr(0, limit);
}

// Tells whether GetText would lose characters. An unknown id counts as fitting.
bool Dialog::TextFitsCp1252(int id) const {
  const Control* c = impl_->Find(id);
  return !c || FitsCp1252(ControlText(c->widget));
}

void Dialog::Enable(int id, bool enabled) {
  if (Control* c = impl_->Find(id)) c->widget->setEnabled(enabled);
}

bool Dialog::IsEnabled(int id) const {
  const Control* c = impl_->Find(id);
  return c && c->widget->isEnabled();
}

void Dialog::ShowControl(int id, bool shown) {
  if (Control* c = impl_->Find(id)) c->widget->setVisible(shown);
}

bool Dialog::IsControlShown(int id) const {
  const Control* c = impl_->Find(id);
  // Asks for the control's own hidden flag, so the answer is right even while the dialog itself is
  // not on the screen.
  return c && !c->widget->isHidden();
}

void Dialog::Check(int id, uint16_t state) {
  Control* c = impl_->Find(id);
  if (!c) return;
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget.data())) {
    ++impl_->programmatic;
    // A button that is not checkable, such as a push button, would ignore setChecked. Other radio
    // buttons of the group are not cleared here, as ChooseRadio does for a user's click.
    button->setCheckable(true);
    button->setChecked(state != 0);
    --impl_->programmatic;
  }
}

uint16_t Dialog::IsChecked(int id) const {
  const Control* c = impl_->Find(id);
  if (!c) return 0;
  auto* button = qobject_cast<QAbstractButton*>(c->widget.data());
  return button && button->isChecked() ? 1 : 0;
}

void Dialog::SetFocus(int id) {
  if (Control* c = impl_->Find(id)) {
    c->widget->setFocus(Qt::OtherFocusReason);
    // Tells InitialFocus to leave the focus alone when this is called during set-up.
    impl_->focusChosen = true;
  }
}

int Dialog::FocusedId() const {
  if (!impl_->widget) return -1;
  QWidget* focus = impl_->widget->focusWidget();
  for (const Control& c : impl_->controls)
    if (c.widget && (c.widget == focus || c.widget->isAncestorOf(focus))) return c.id;
  return -1;
}

namespace {

// The items must be sorted already. The new text goes behind those that compare equal, so equal
// texts keep the order in which they were added.
int SortedPosition(const std::vector<std::string>& items, const std::string& text) {
  int pos = 0;
  for (const std::string& item : items) {
    if (CompareListTexts(text, item) < 0) break;
    ++pos;
  }
  return pos;
}

std::vector<std::string> ItemsOf(QWidget* w) {
  std::vector<std::string> items;
  if (auto* combo = qobject_cast<QComboBox*>(w))
    for (int i = 0; i < combo->count(); ++i) items.push_back(ToCp1252(combo->itemText(i)));
  if (auto* list = qobject_cast<QListWidget*>(w))
    for (int i = 0; i < list->count(); ++i) items.push_back(ToCp1252(list->item(i)->text()));
  return items;
}

}  // namespace

// Sorting applies here and not in InsertString, which takes the index as given.
int Dialog::AddString(int id, const std::string& text) {
  Control* c = impl_->Find(id);
  if (!c) return -1;
  int index = (c->style & ctl::kSorted) ? SortedPosition(ItemsOf(c->widget), text) : Count(id);
  return InsertString(id, index, text);
}

int Dialog::InsertString(int id, int index, const std::string& text) {
  Control* c = impl_->Find(id);
  if (!c) return -1;
  int count = Count(id);
  // An index out of range, such as -1, appends.
  if (index < 0 || index > count) index = count;
  ++impl_->programmatic;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data())) {
    // Remembered because Qt selects the first item inserted into an empty combo box. With row 2
    // chosen, an insertion at 1 moves the selection to 3, while one at 3 leaves it at 2.
    int current = combo->currentIndex();
    combo->insertItem(index, FromCp1252(text));
    // A combo box without a selection keeps none.
    combo->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
  } else if (auto* list = qobject_cast<QListWidget*>(c->widget.data())) {
    list->insertItem(index, FromCp1252(text));
  }
  --impl_->programmatic;
  return index;
}

// Returns the number of items left, or -1 for an unknown control or a bad index. takeItem hands
// over ownership of the list item, hence the delete.
int Dialog::DeleteString(int id, int index) {
  Control* c = impl_->Find(id);
  if (!c || index < 0 || index >= Count(id)) return -1;
  ++impl_->programmatic;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data()))
    combo->removeItem(index);
  else if (auto* list = qobject_cast<QListWidget*>(c->widget.data()))
    delete list->takeItem(index);
  --impl_->programmatic;
  return Count(id);
}

void Dialog::ClearList(int id) {
  Control* c = impl_->Find(id);
  if (!c) return;
  ++impl_->programmatic;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data())) combo->clear();
  if (auto* list = qobject_cast<QListWidget*>(c->widget.data())) list->clear();
  --impl_->programmatic;
}

// Gives 0 for an unknown id and for controls without items, so the index checks of the other list
// methods fail for them too.
int Dialog::Count(int id) const {
  const Control* c = impl_->Find(id);
  if (!c) return 0;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data())) return combo->count();
  if (auto* list = qobject_cast<QListWidget*>(c->widget.data())) return list->count();
  return 0;
}

std::string Dialog::GetString(int id, int index) const {
  const Control* c = impl_->Find(id);
  if (!c || index < 0 || index >= Count(id)) return {};
  std::vector<std::string> items = ItemsOf(c->widget);
  return items[static_cast<size_t>(index)];
}

void Dialog::SetSelection(int id, int index) {
  Control* c = impl_->Find(id);
  if (!c) return;
  // An index past the end clears the selection instead of failing.
  if (index >= Count(id)) index = -1;
  ++impl_->programmatic;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data())) combo->setCurrentIndex(index);
  if (auto* list = qobject_cast<QListWidget*>(c->widget.data())) list->setCurrentRow(index);
  --impl_->programmatic;
}

int Dialog::GetSelection(int id) const {
  const Control* c = impl_->Find(id);
  if (!c) return -1;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data())) return combo->currentIndex();
  if (auto* list = qobject_cast<QListWidget*>(c->widget.data())) return list->currentRow();
  return -1;
}

// The pointer belongs to the dialog and is dangling once Destroy has cleared the wrappers.
ScrollBar* Dialog::GetScrollBar(int id) const {
  for (auto& bar : impl_->scrollBars)
    if (bar->Id() == id) return bar.get();
  return nullptr;
}

void Dialog::SetCaption(const std::string& caption) {
  if (impl_->widget) impl_->widget->setWindowTitle(FromCp1252(caption));
}

std::string Dialog::Caption() const { return impl_->widget ? ToCp1252(impl_->widget->windowTitle()) : std::string(); }

Rect Dialog::WindowRect() const {
  if (!impl_->widget) return {};
  QPoint p = impl_->widget->pos();
  // Adds the fixed frame allowance to the client size, the same one Build uses for centring,
  // instead of asking the window manager.
  return Rect{p.x(), p.y(), p.x() + impl_->widget->width() + kFrameWidth,
              p.y() + impl_->widget->height() + kFrameHeight};
}

void Dialog::MoveTo(int x, int y) {
  if (impl_->widget) impl_->widget->move(x, y);
}

Size Dialog::ClientSize() const {
  return impl_->widget ? Size{impl_->widget->width(), impl_->widget->height()} : Size{};
}

DialogBaseUnits Dialog::BaseUnits() const { return impl_->base; }

// Renders the client area through Qt, without the window frame; with no widget the image is left
// as constructed.
Image Dialog::Snapshot() const {
  Image shot;
  if (impl_->widget) shot.impl().image = impl_->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return shot;
}

// Takes the route of a real click, through the clicked signal to Clicked, so the dialog may have
// ended on return. Disabled controls are passed over.
void Dialog::Click(int id) {
  Control* c = impl_->Find(id);
  if (!c || !c->widget->isEnabled()) return;
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget.data())) button->click();
}

void Dialog::ChooseItem(int id, int index) {
  Control* c = impl_->Find(id);
  if (!c || !c->widget->isEnabled()) return;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data())) {
    // The counter is left at 0, as this stands for the user. A list box reports through its own
    // signal when the row changes; a combo box needs activated emitted.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  } else if (auto* list = qobject_cast<QListWidget*>(c->widget.data())) {
    list->setCurrentRow(index);
  }
}

void Dialog::TypeText(int id, const std::string& text) {
  Control* c = impl_->Find(id);
  if (!c || !c->widget->isEnabled()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget.data())) {
    edit->clear();
    edit->setFocus();
    edit->insert(FromCp1252(text));  // as typed: the length limit applies, and the change is the user's
  }
}

void Dialog::PasteText(int id, std::string_view utf8) {
  Control* c = impl_->Find(id);
  if (!c || !c->widget->isEnabled()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget.data())) {
    edit->clear();
    edit->setFocus();
    // Replaces what the clipboard held and does not restore it. The text may contain characters
    // outside Windows-1252, which TextFitsCp1252 can then detect.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    edit->paste();
  }
}

void Dialog::PressKey(int virtualKey, bool shift) {
  if (!impl_->widget) return;
  int key = 0;
  switch (virtualKey) {
    case vk::kReturn: key = Qt::Key_Return; break;
    case vk::kEscape: key = Qt::Key_Escape; break;
    // Qt reports Shift+Tab as a key of its own, Backtab.
    case vk::kTab: key = shift ? Qt::Key_Backtab : Qt::Key_Tab; break;
    case vk::kUp: key = Qt::Key_Up; break;
    case vk::kDown: key = Qt::Key_Down; break;
    case vk::kLeft: key = Qt::Key_Left; break;
    case vk::kRight: key = Qt::Key_Right; break;
    case vk::kSpace: key = Qt::Key_Space; break;
    default:
      // Letters and digits: Qt's key codes are their upper-case ASCII codes too.
      if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        key = virtualKey;
        break;
      }
      return;
  }
  QWidget* target = impl_->widget->focusWidget() ? impl_->widget->focusWidget() : impl_->widget.data();
  // sendEvent delivers straight to its target, so an open list has to be chosen here: the view of
  // the focused combo box, or else the active pop-up.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    auto* combo = qobject_cast<QComboBox*>(target);
    target = combo && combo->view()->isVisible() ? combo->view() : popup;
  }
  // TypeAhead and Mnemonic read the text of the event rather than its key code, so characters need
  // it filled in. Letters are sent in lower case even with Shift, as both searches fold case.
  QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  if (key >= '0' && key <= 'Z') text = QString(QChar(key)).toLower();
  const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(target, &release);
}

Dialog* Dialog::ActiveModal() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

void Dialog::ShowDropDown(int id, bool shown) {
  Control* c = impl_->Find(id);
  auto* combo = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
  if (!combo) return;
  if (shown) {
    combo->setFocus();
    combo->showPopup();
  } else {
    combo->hidePopup();
  }
}

bool Dialog::IsDroppedDown(int id) const {
  const Control* c = impl_->Find(id);
  auto* combo = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
  return combo && combo->view()->isVisible();
}

Dialog::DroppedList Dialog::DroppedListOf(int id) const {
  const Control* c = impl_->Find(id);
  auto* combo = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
  if (!combo || !combo->view()->isVisible()) return {};
  QAbstractItemView* view = combo->view();
  const QRect on = view->window()->geometry();
  DroppedList list;
  // Right and bottom lie just past the last pixel: a list at 100 that is 120 wide ends at 220,
  // whereas QRect::right() would say 219.
  list.rect = Rect{on.left(), on.top(), on.left() + on.width(), on.top() + on.height()};
  const QRect shown = view->viewport()->rect();
  for (int row = 0; row < combo->count(); ++row) {
    const QRect item =
        view->visualRect(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
    if (row == 0) list.rowHeight = item.height();
    // Counts the rows that lie wholly inside the viewport at the present scroll position; a row
    // cut at the edge is left out.
    if (item.top() >= shown.top() && item.bottom() <= shown.bottom()) ++list.rows;
  }
  list.scrollBar = view->verticalScrollBar()->isVisible();
  return list;
}

// In screen coordinates, so that it can be compared with the rectangle of DroppedListOf.
Rect Dialog::ControlRect(int id) const {
  const Control* c = impl_->Find(id);
  if (!c) return {};
  const QPoint at = c->widget->mapToGlobal(QPoint(0, 0));
  return Rect{at.x(), at.y(), at.x() + c->widget->width(), at.y() + c->widget->height()};
}

}  // namespace orbicula::winsys
