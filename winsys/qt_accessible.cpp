/*
 * Answers an accessibility reader's questions about a window from the tree of items the window
 * describes, and announces to the reader what changed in that tree. Qt asks the factory for an
 * interface to a window widget; that interface puts the window's items ahead of its child widgets
 * and gets an interface for an item from the window's cache. An item's interface holds just a path
 * of child indexes and looks its item up again for each answer, so it outlives a new description
 * of the window. When the content changes, the cache compares the old tree with the new one and
 * raises Qt's events for the differences. Tool tips are found in the same cached items.
 */
#include "winsys/qt_accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

#include "winsys/qt_text.h"
#include "winsys/window.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

// Written by InstallAccessibility and read by ApplicationInterface; while it is empty, Qt's own
// answer for the application's name stands.
QString g_applicationName;

// The switch has no default, so a compiler can warn about a role added to the enumeration and left
// out here; the last return covers a value outside it.
QAccessible::Role RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::StaticText: return QAccessible::StaticText;
    case AccessibleRole::Table: return QAccessible::Table;
    case AccessibleRole::ColumnHeader: return QAccessible::ColumnHeader;
    case AccessibleRole::RowHeader: return QAccessible::RowHeader;
    case AccessibleRole::Cell: return QAccessible::Cell;
    case AccessibleRole::PushButton: return QAccessible::PushButton;
    case AccessibleRole::List: return QAccessible::List;
    case AccessibleRole::ListItem: return QAccessible::ListItem;
    case AccessibleRole::Grouping: return QAccessible::Grouping;
  }
  return QAccessible::StaticText;
}

// The roles reported as able to take the focus. An item's own focused flag is reported separately,
// whatever its role.
bool Focusable(AccessibleRole role) {
  return role == AccessibleRole::Cell || role == AccessibleRole::PushButton || role == AccessibleRole::ListItem;
}

// An item's rectangle is measured from inside the widget's border, so the inset is added before
// mapping to the screen. With an inset of 2 and the widget's corner at (100, 200), an item at left
// 10, top 5 starts at (112, 207); its size stays as it is.
QRect ScreenRect(QWidget* widget, Window* window, const Rect& r) {
  if (!widget || !window) return {};
  const int inset = window->impl().BorderInset();
  const QPoint topLeft = widget->mapToGlobal(QPoint(r.left + inset, r.top + inset));
  return QRect(topLeft, QSize(r.Width(), r.Height()));
}

// One item of a window's content.
class ItemInterface : public QAccessibleInterface,
                      public QAccessibleTableInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
 public:
  // The path is kept instead of a pointer to the item, because the cache replaces its items with
  // each new description and a pointer would dangle.
  ItemInterface(AccessibleCache* cache, std::vector<int> path) : cache_(cache), path_(std::move(path)) {}

  const std::vector<int>& Path() const { return path_; }
  AccessibleCache* Cache() const { return cache_; }

  // Null once the widget is gone or the path leads nowhere in the present items, so callers test
  // it first. The pointer holds just until the window is described again: don't keep it.
  const AccessibleItem* Item() const { return cache_ && cache_->Widget() ? cache_->At(path_) : nullptr; }

  // --- QAccessibleInterface ---
  bool isValid() const override { return Item() != nullptr; }
  // An item has no QObject behind it; Qt knows it by the id it got when the cache registered it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QWidget* w = cache_ ? cache_->Widget() : nullptr;
    return w && w->window() ? w->window()->windowHandle() : nullptr;
  }
  // A path of one index is a top item, whose parent is the window widget's interface. A longer one
  // drops its last index: the parent of {2, 0} is the item at {2}.
  QAccessibleInterface* parent() const override {
    if (!cache_) return nullptr;
    if (path_.size() <= 1) return cache_->Widget() ? QAccessible::queryAccessibleInterface(cache_->Widget()) : nullptr;
    return cache_->Interface(std::vector<int>(path_.begin(), path_.end() - 1));
  }
  QAccessibleInterface* child(int index) const override {
    const AccessibleItem* item = Item();
    if (!item || index < 0 || index >= static_cast<int>(item->children.size())) return nullptr;
    std::vector<int> path = path_;
    path.push_back(index);
    return cache_->Interface(path);
  }
  int childCount() const override {
    const AccessibleItem* item = Item();
    return item ? static_cast<int>(item->children.size()) : 0;
  }
  // A child must come from the same cache, lie exactly one level deeper and share this item's
  // whole path. For the item at {1}, the child {1, 4} gives 4, while {2, 4} and {1, 4, 0} give -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    auto* other = dynamic_cast<const ItemInterface*>(child);
    if (!other || other->cache_ != cache_ || other->path_.size() != path_.size() + 1) return -1;
    if (!std::equal(path_.begin(), path_.end(), other->path_.begin())) return -1;
    return other->path_.back();
  }
  // Takes screen coordinates, as rect() gives them, and looks at direct children; where two
  // overlap, the earlier one wins.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    const AccessibleItem* item = Item();
    if (!item) return {};
    switch (t) {
      case QAccessible::Name: return FromCp1252(item->name);
      case QAccessible::Description: return FromCp1252(item->description);
      // A static text's words are its name, so they are given as its value too; other roles have
      // no value.
      case QAccessible::Value:
        return item->role == AccessibleRole::StaticText ? FromCp1252(item->name) : QString();
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const AccessibleItem* item = Item();
    return item ? ScreenRect(cache_->Widget(), cache_->window(), item->rect) : QRect();
  }
  QAccessible::Role role() const override {
    const AccessibleItem* item = Item();
    return item ? RoleOf(item->role) : QAccessible::NoRole;
  }
  // An item that is gone answers with the invalid state alone, as nothing else about it can be
  // known.
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessibleItem* item = Item();
    if (!item) {
      s.invalid = true;
      return s;
    }
    QWidget* w = cache_->Widget();
    if (!w || !w->isVisible()) s.invisible = true;
    if (!item->enabled) s.disabled = true;
    if (Focusable(item->role)) s.focusable = true;
    if (item->focused) s.focused = true;
    if (item->role == AccessibleRole::Cell || item->role == AccessibleRole::ListItem) s.selectable = true;
    if (item->selected) s.selected = true;
    if (item->role == AccessibleRole::StaticText) s.readOnly = true;
    return s;
  }
  // The class inherits every one of these interfaces, but the item's present role decides which it
  // offers, so that a reader doesn't take a button for a table. The casts matter: the result is a
  // void pointer, and each base lies at its own address within the object, so returning plain
  // `this` would hand out the wrong one.
  void* interface_cast(QAccessible::InterfaceType type) override {
    const AccessibleItem* item = Item();
    if (!item) return nullptr;
    if (type == QAccessible::TableInterface && item->role == AccessibleRole::Table)
      return static_cast<QAccessibleTableInterface*>(this);
    if (type == QAccessible::TableCellInterface &&
        (item->role == AccessibleRole::Cell || item->role == AccessibleRole::ColumnHeader ||
         item->role == AccessibleRole::RowHeader))
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface && item->role == AccessibleRole::PushButton)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // --- QAccessibleTableInterface (a table item) ---
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return FindChild(AccessibleRole::Cell, row, column);
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    const AccessibleItem* item = Item();
    if (!item) return cells;
    // Goes through the children by index, since the index is what child() needs to find or make
    // the cell's interface.
    for (size_t i = 0; i < item->children.size(); ++i)
      if (item->children[i].role == AccessibleRole::Cell && item->children[i].selected)
        cells.append(child(static_cast<int>(i)));
    return cells;
  }
  // The row of -1 matches any row, so a column's header is found by its column alone;
  // rowDescription does the same the other way round.
  QString columnDescription(int column) const override {
    QAccessibleInterface* header = FindChild(AccessibleRole::ColumnHeader, -1, column);
    return header ? header->text(QAccessible::Name) : QString();
  }
  QString rowDescription(int row) const override {
    QAccessibleInterface* header = FindChild(AccessibleRole::RowHeader, row, -1);
    return header ? header->text(QAccessible::Name) : QString();
  }
  // Selection is reported cell by cell; whole rows and columns are never reported as selected and
  // can't be selected from here.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    const AccessibleItem* item = Item();
    return item ? item->columns : 0;
  }
  // The item states its number of columns but not of rows, so that is taken from the highest row
  // among its cells: cells in rows 0, 0 and 3 give 4. Headers don't count, and a table without
  // cells has 0 rows.
  int rowCount() const override {
    const AccessibleItem* item = Item();
    int rows = 0;
    if (item)
      for (const AccessibleItem& c : item->children)
        if (c.role == AccessibleRole::Cell) rows = std::max(rows, c.row + 1);
    return rows;
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // --- QAccessibleTableCellInterface (a cell or header) ---
  bool isSelected() const override {
    const AccessibleItem* item = Item();
    return item && item->selected;
  }
  // Gives one header at most, the first in the cell's column. A header asked for its own headers
  // gets an empty list, as does a cell outside a table.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    const AccessibleItem* item = Item();
    auto* table = TableOf();
    if (!item || !table || item->role != AccessibleRole::Cell) return {};
    QAccessibleInterface* header = table->FindChild(AccessibleRole::ColumnHeader, -1, item->column);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    const AccessibleItem* item = Item();
    auto* table = TableOf();
    if (!item || !table || item->role != AccessibleRole::Cell) return {};
    QAccessibleInterface* header = table->FindChild(AccessibleRole::RowHeader, item->row, -1);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
  }
  // A negative column is given as 0, as is that of an item that is gone; rowIndex treats rows
  // alike.
  int columnIndex() const override {
    const AccessibleItem* item = Item();
    return item ? std::max(item->column, 0) : 0;
  }
  int rowIndex() const override {
    const AccessibleItem* item = Item();
    return item ? std::max(item->row, 0) : 0;
  }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return TableOf(); }

  // --- QAccessibleActionInterface (a push button) ---
  QStringList actionNames() const override { return {pressAction()}; }
  // Does nothing for a disabled or vanished button or for another action's name.
  void doAction(const QString& name) override {
    const AccessibleItem* item = Item();
    if (!item || !item->enabled || name != pressAction()) return;
    // A copy: the action may describe the window again.
    const AccessibleItem pressed = *item;
    cache_->window()->AccessibleAction(pressed);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The table is the direct parent or nothing: a cell nested deeper in a table doesn't find it.
  // The cast is sound because the cache's Interface makes no other kind of interface than this
  // one.
  ItemInterface* TableOf() const {
    if (path_.size() < 2) return nullptr;
    auto* parent = static_cast<ItemInterface*>(cache_->Interface(std::vector<int>(path_.begin(), path_.end() - 1)));
    const AccessibleItem* item = parent ? parent->Item() : nullptr;
    return item && item->role == AccessibleRole::Table ? parent : nullptr;
  }
  // Finds the first child of the role at the given place; a negative row or column matches any.
  // FindChild(ColumnHeader, -1, 3) takes the first column header with column 3, whatever its row.
  ItemInterface* FindChild(AccessibleRole role, int row, int column) const {
    const AccessibleItem* item = Item();
    if (!item) return nullptr;
    for (size_t i = 0; i < item->children.size(); ++i) {
      const AccessibleItem& c = item->children[i];
      if (c.role != role) continue;
      if ((row < 0 || c.row == row) && (column < 0 || c.column == column))
        return static_cast<ItemInterface*>(child(static_cast<int>(i)));
    }
    return nullptr;
  }

  // Not owned: the cache outlives its interfaces, which it deletes in its destructor.
  AccessibleCache* cache_;
  std::vector<int> path_;
};

// A window widget: the widget itself, then its items, then its child
// widgets (controls and child windows).
class WindowInterface : public QAccessibleWidget {
 public:
  WindowInterface(WindowWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role), widget_(widget) {}

  Window* OwnWindow() const { return widget_ ? widget_->window() : nullptr; }
  // Asking for the items may make the window describe itself, when its content has changed since
  // the last question.
  int ItemCount() const {
    Window* w = OwnWindow();
    return w ? static_cast<int>(AccessibleCacheOf(*w).Items().size()) : 0;
  }

  int childCount() const override { return ItemCount() + QAccessibleWidget::childCount(); }
  // Indexes below the item count are items, and the rest are shifted down for Qt: with 3 items,
  // index 4 is the widget's child 1. childCount and indexOfChild must keep to the same order.
  QAccessibleInterface* child(int index) const override {
    const int items = ItemCount();
    if (index >= 0 && index < items) return AccessibleCacheOf(*OwnWindow()).Interface({index});
    return QAccessibleWidget::child(index - items);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (auto* item = dynamic_cast<const ItemInterface*>(child)) {
      Window* w = OwnWindow();
      // Just a top item is a direct child of the window; one nested deeper belongs to its parent
      // item and gives -1.
      if (w && item->Cache() == &AccessibleCacheOf(*w) && item->Path().size() == 1) return item->Path()[0];
      return -1;
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + ItemCount();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < ItemCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return QAccessibleWidget::childAt(x, y);
  }
  // A focused item inside the window goes before Qt's own answer, which knows widgets alone.
  QAccessibleInterface* focusChild() const override {
    Window* w = OwnWindow();
    if (w) {
      const std::vector<AccessibleItem>& items = AccessibleCacheOf(*w).Items();
      std::vector<int> path;
      if (FindFocused(items, path)) return AccessibleCacheOf(*w).Interface(path);
    }
    return QAccessibleWidget::focusChild();
  }
  QString text(QAccessible::Text t) const override {
    QString base = QAccessibleWidget::text(t);
    // The fallback name serves a tool bar that Qt finds no name for; a name set on the widget
    // stays.
    if (t == QAccessible::Name && base.isEmpty()) {
      Window* w = OwnWindow();
      if (w && w->AccessibleToolBar()) return QStringLiteral("Toolbar");
    }
    return base;
  }

  // Searches depth first, an item before its children. On success `path` is left leading to the
  // focused item; on failure each index pushed is popped again, so the caller's path comes back
  // unchanged.
  static bool FindFocused(const std::vector<AccessibleItem>& items, std::vector<int>& path) {
    for (size_t i = 0; i < items.size(); ++i) {
      path.push_back(static_cast<int>(i));
      if (items[i].focused || FindFocused(items[i].children, path)) return true;
      path.pop_back();
    }
    return false;
  }

 private:
  // Turns null by itself when Qt destroys the widget, after which OwnWindow gives null and the
  // window has no items.
  QPointer<WindowWidget> widget_;
};

// A dialog's radio button: the layer keeps each group's marks itself, so Qt
// would take the button for a check box.
class RadioInterface : public QAccessibleWidget {
 public:
  explicit RadioInterface(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}
  QRadioButton* Button() const { return static_cast<QRadioButton*>(object()); }
  QString text(QAccessible::Text t) const override {
    QString s = QAccessibleWidget::text(t);
    // Drops the ampersands that mark a mnemonic and keeps a doubled one as a single sign, since
    // one followed by another is not matched: "Sa&ve" becomes "Save" and "A && B" becomes "A & B".
    if (t == QAccessible::Name && s.isEmpty()) s = QString(Button()->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return s;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The plain widget interface knows nothing of check marks, so both states are added from the
    // button itself.
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      // Goes through the button's click, so its handlers run as for a user's press. On a disabled
      // button the press is dropped without being passed on to Qt's own actions.
      if (Button()->isEnabled()) Button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

class ApplicationInterface : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !g_applicationName.isEmpty()) return g_applicationName;
    return QAccessibleApplication::text(t);
  }
};

// Qt calls this with a class name and the object. A null result means the object isn't ours, and
// Qt goes on to its other ways of making an interface.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
  if (key == QLatin1String("QApplication") && object == QCoreApplication::instance())
    return new ApplicationInterface;
  // The key isn't used for widgets: the cast tells the layer's own from others. One without a
  // window gets no interface here.
  auto* widget = dynamic_cast<WindowWidget*>(object);
  if (!widget || !widget->window()) return nullptr;
  QAccessible::Role role = QAccessible::Client;
  // Being top-level comes first, so a tool bar that is a window of its own is reported as a
  // window.
  if (widget->isWindow())
    role = QAccessible::Window;
  else if (widget->window()->AccessibleToolBar())
    role = QAccessible::ToolBar;
  return new WindowInterface(widget, role);
}

// Compares two descriptions by position and notes what differs, as bits: 1 name, 2 description, 4
// state, 8 focus gained. An item losing the focus gives 4, one gaining it 4 + 8 = 12. Since items
// have no identity beyond their place, one inserted in front shows as changed names in those after
// it, besides the reordering.
void CollectChanges(const std::vector<AccessibleItem>& before, const std::vector<AccessibleItem>& after,
                    std::vector<int>& path, const std::map<std::vector<int>, QAccessible::Id>& ids,
                    bool& reordered, std::vector<std::pair<std::vector<int>, int>>& changes) {
  // A differing count on any level counts as reordering of the whole window. Just the places both
  // sides have are compared: of 5 items before and 3 after, the first 3.
  if (before.size() != after.size()) reordered = true;
  const size_t n = std::min(before.size(), after.size());
  for (size_t i = 0; i < n; ++i) {
    path.push_back(static_cast<int>(i));
    const AccessibleItem& a = before[i];
    const AccessibleItem& b = after[i];
    // Items whose interface was never handed out raise no events, but their children are still
    // visited, as a child may have been asked for.
    if (ids.count(path)) {
      int what = 0;
      if (a.name != b.name) what |= 1;
      if (a.description != b.description) what |= 2;
      if (a.focused != b.focused || a.selected != b.selected || a.enabled != b.enabled) what |= 4;
      if (!a.focused && b.focused) what |= 8;
      if (what) changes.emplace_back(path, what);
    }
    CollectChanges(a.children, b.children, path, ids, reordered, changes);
    path.pop_back();
  }
}

}  // namespace

AccessibleCache::~AccessibleCache() {
  // The interfaces point back to this cache, so they must not outlive it. Registering gave them to
  // Qt, hence they are deleted through their ids.
  for (auto& [path, id] : ids_) QAccessible::deleteAccessibleInterface(id);
}

QWidget* AccessibleCache::Widget() const { return window_ ? WidgetOf(window_) : nullptr; }

const std::vector<AccessibleItem>& AccessibleCache::Items() {
  if (stale_) {
    // Cleared before the window is asked, so that a question arriving during the description gets
    // the old items instead of starting another one, and a change reported meanwhile can mark the
    // new items stale again.
    stale_ = false;
    items_ = window_->Exists() ? window_->AccessibleContent() : std::vector<AccessibleItem>{};
  }
  return items_;
}

// Goes down one level for each index: {1, 0} is the first child of the second top item. An index
// out of range gives null, and so does an empty path, which stands for no item.
const AccessibleItem* AccessibleCache::At(const std::vector<int>& path) {
  const std::vector<AccessibleItem>* level = &Items();
  const AccessibleItem* item = nullptr;
  for (int index : path) {
    if (index < 0 || index >= static_cast<int>(level->size())) return nullptr;
    item = &(*level)[static_cast<size_t>(index)];
    level = &item->children;
  }
  return item;
}

QAccessibleInterface* AccessibleCache::Interface(const std::vector<int>& path) {
  // Checked before the lookup: an interface registered for a place that is now empty isn't handed
  // out, but stays registered and serves again once an item is back there.
  if (path.empty() || !At(path)) return nullptr;
  auto found = ids_.find(path);
  if (found != ids_.end()) return QAccessible::accessibleInterface(found->second);
  auto* iface = new ItemInterface(this, path);
  // Qt takes the interface over and gives an id for it; the id is what later calls and the
  // destructor use.
  ids_[path] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

void AccessibleCache::Changed() {
  // Only an active reader hears announcements (Qt drops them otherwise).
  const bool listening = QAccessible::isActive();
  if (!listening || stale_) {
    // Nobody has read the old content, or nobody listens: the next question
    // reads the new one.
    stale_ = true;
    if (!listening) return;
  }
  // The old items are moved out before Items() replaces them, and stale_ must be set or Items()
  // would return the emptied list without asking the window.
  std::vector<AccessibleItem> before = std::move(items_);
  stale_ = true;
  Items();
  Announce(before);
}

void AccessibleCache::Announce(const std::vector<AccessibleItem>& before) {
  bool reordered = false;
  std::vector<std::pair<std::vector<int>, int>> changes;
  std::vector<int> path;
  CollectChanges(before, items_, path, ids_, reordered, changes);
  QWidget* widget = Widget();
  // The reordering is told first and for the widget as a whole, ahead of the changes to single
  // items.
  if (reordered && widget) {
    QAccessibleEvent event(widget, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
  for (const auto& [at, what] : changes) {
    // Looked up by path for each change, as the events already sent may have led to another
    // description in which the item is gone.
    QAccessibleInterface* iface = Interface(at);
    if (!iface) continue;
    if (what & 1) {
      QAccessibleEvent event(iface, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
    if (what & 2) {
      QAccessibleEvent event(iface, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&event);
    }
    if (what & 4) {
      // The event carries which states may have changed, not their new values. The three share one
      // bit, so all are named even if one differs; the reader asks state() for the values.
      QAccessible::State changed;
      changed.focused = true;
      changed.selected = true;
      changed.disabled = true;
      QAccessibleStateChangeEvent event(iface, changed);
      QAccessible::updateAccessibility(&event);
    }
    if (what & 8) {
      QAccessibleEvent event(iface, QAccessible::Focus);
      QAccessible::updateAccessibility(&event);
    }
  }
}

// Made at the first use and kept with the window's own data, so questions, announcements and tool
// tips of one window share the same items.
AccessibleCache& AccessibleCacheOf(Window& window) {
  auto& cache = window.impl().accessible;
  if (!cache) cache = std::make_shared<AccessibleCache>(&window);
  return *cache;
}

void ReadAsRadioButton(QRadioButton* button) {
  // Registered for the button ahead of any question, so that the toolkit's
  // own interface is never made for it; it goes with the button.
  QAccessible::registerAccessibleInterface(new RadioInterface(button));
}

void InstallAccessibility(const std::string& name) {
  // Set before the test below, so a later call can still change the name, while the factory is
  // installed just once.
  g_applicationName = FromCp1252(name);
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

namespace {
const AccessibleItem* ToolTipIn(const std::vector<AccessibleItem>& items, Point p) {
  for (const AccessibleItem& item : items) {
    const Rect& r = item.rect;
    // Left and top belong to the item, right and bottom don't: an item from 10 to 20 covers 10 to
    // 19, so neighbours sharing an edge never both match.
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    // An inner item's tip goes before its parent's. Children are searched just within their
    // parent's rectangle, and an item that has no tip in it leaves the search to its later
    // neighbours.
    if (const AccessibleItem* inner = ToolTipIn(item.children, p)) return inner;
    if (!item.toolTip.empty()) return &item;
  }
  return nullptr;
}
}  // namespace

// The result points into the cached items, so it must be used before the window is described
// again.
const AccessibleItem* ToolTipItemAt(Window& window, Point p) {
  return ToolTipIn(AccessibleCacheOf(window).Items(), p);
}

void Window::AccessibleContentChanged() {
  // A window that doesn't exist has no content to announce, and returning here also avoids making
  // a cache for it.
  if (!Exists()) return;
  AccessibleCacheOf(*this).Changed();
}

}  // namespace orbicula::winsys
