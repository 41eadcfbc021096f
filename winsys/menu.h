// Menus as the program builds them: items with ids and texts, separators and
// pop-ups, each item checked or not, enabled or grayed. The window's system
// menu is one; the layer shows it as a pop-up menu (Alt+Space or the
// context-menu key), since the desktop's own title-bar menu cannot carry the
// program's items.
#ifndef ORBICULA_WINSYS_MENU_H
#define ORBICULA_WINSYS_MENU_H

#include <memory>
#include <string>
#include <vector>

namespace orbicula::winsys {

class Menu {
 public:
  enum class Kind { Item, Separator, Popup };
  struct Item {
    Kind kind = Kind::Item;
    int id = 0;
    std::string text;  // Windows-1252; "&" marks the mnemonic, "\t" the key text
    bool checked = false;
    bool enabled = true;
    std::shared_ptr<Menu> popup;  // Kind::Popup
  };

  Menu();
  // CreatePopupMenu: an empty menu to append to and then to hang into
  // another menu.
  static std::shared_ptr<Menu> CreatePopup();

  void Append(int id, std::string text);
  void AppendSeparator(int id = 0);
  void AppendPopup(std::shared_ptr<Menu> popup, std::string text);

  // By command id, in this menu and its pop-ups; false when no item has the
  // id. Separators carry ids too but are never checked or enabled.
  bool Check(int id, bool checked);
  // ModifyMenu with the same id and text, grayed (and disabled) or enabled.
  bool Gray(int id);
  bool Enable(int id);
  bool SetEnabled(int id, bool enabled) { return enabled ? Enable(id) : Gray(id); }

  const Item* Find(int id) const;
  bool IsChecked(int id) const;
  bool IsEnabled(int id) const;

  const std::vector<Item>& Items() const { return items_; }
  // Drops every item (a window's system menu then gets its standard items
  // again from the window).
  void Clear() { items_.clear(); }

 private:
  Item* FindMutable(int id);
  std::vector<Item> items_;
};

}  // namespace orbicula::winsys

#endif
