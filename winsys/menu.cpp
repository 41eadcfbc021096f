/*
 * Builds menus as a tree of items, where a pop-up is itself a menu. State changes and queries by
 * id go through one recursive search, so they reach nested pop-ups too.
 */
#include "winsys/menu.h"

namespace orbicula::winsys {

Menu::Menu() = default;

std::shared_ptr<Menu> Menu::CreatePopup() { return std::make_shared<Menu>(); }

void Menu::Append(int id, std::string text) {
  Item item;
  item.id = id;
  item.text = std::move(text);
  items_.push_back(std::move(item));
}

void Menu::AppendSeparator(int id) {
  Item item;
  item.kind = Kind::Separator;
  item.id = id;
  item.enabled = false;
  items_.push_back(std::move(item));
}

// The entry has no id of its own. The popup is shared, so items the caller appends to it later
// show up here as well.
void Menu::AppendPopup(std::shared_ptr<Menu> popup, std::string text) {
  Item item;
  item.kind = Kind::Popup;
  item.text = std::move(text);
  item.popup = std::move(popup);
  items_.push_back(std::move(item));
}

// Depth first, in order of appending: with duplicate ids the first one wins. Separators and pop-up
// entries are passed over even when their id matches.
Menu::Item* Menu::FindMutable(int id) {
  for (Item& item : items_) {
    if (item.kind == Kind::Item && item.id == id) return &item;
    if (item.kind == Kind::Popup && item.popup)
      if (Item* inner = item.popup->FindMutable(id)) return inner;
  }
  return nullptr;
}

const Menu::Item* Menu::Find(int id) const { return const_cast<Menu*>(this)->FindMutable(id); }

bool Menu::Check(int id, bool checked) {
  Item* item = FindMutable(id);
  if (!item) return false;
  item->checked = checked;
  return true;
}

bool Menu::Gray(int id) {
  Item* item = FindMutable(id);
  if (!item) return false;
  item->enabled = false;
  return true;
}

bool Menu::Enable(int id) {
  Item* item = FindMutable(id);
  if (!item) return false;
  item->enabled = true;
  return true;
}

bool Menu::IsChecked(int id) const {
  const Item* item = Find(id);
  return item && item->checked;
}

bool Menu::IsEnabled(int id) const {
  const Item* item = Find(id);
  return item && item->enabled;
}

}  // namespace orbicula::winsys
