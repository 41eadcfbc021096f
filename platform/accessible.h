// What a screen reader reads of a window that draws its own client area:
// the texts, tables, lists and buttons of its picture, described by the
// window from its own data (never from the pixels). Free of any toolkit; the
// layer hands the items to the desktop's accessibility service (AT-SPI).
#ifndef ORBICULA_PLATFORM_ACCESSIBLE_H
#define ORBICULA_PLATFORM_ACCESSIBLE_H

#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace orbicula::winsys {

enum class AccessibleRole {
  StaticText,    // a line of text
  Table,         // children: its column headers, row headers and cells
  ColumnHeader,  // in a table: Column set
  RowHeader,     // in a table: Row set
  Cell,          // in a table: Row and Column set
  PushButton,
  List,          // children: its items
  ListItem,
  Grouping,
};

struct AccessibleItem {
  AccessibleRole role = AccessibleRole::StaticText;
  std::string name;         // Windows-1252, as a person would say it
  std::string description;  // Windows-1252, what the item is
  Rect rect;                // in the window's client coordinates
  bool focused = false;     // the keyboard is on it
  bool selected = false;
  bool enabled = true;
  // Shown while the mouse rests on rect; empty for none.
  std::string toolTip;
  // A push button's command, posted to the window when a screen reader
  // presses it (Window::AccessibleAction).
  int command = 0;
  // Tables: the number of columns. Headers and cells: their place, from 0.
  int columns = 0;
  int row = -1;
  int column = -1;
  std::vector<AccessibleItem> children;
};

// "&Help...\tF1" as a button or a screen reader names it: "Help", without
// the mnemonic mark, the key text and the trailing dots.
std::string PlainCommandName(std::string_view menuText);

// Runs of blanks as one blank, none at either end: the padded columns of a
// drawn row read as a sentence.
std::string CollapseBlanks(std::string_view text);

}  // namespace orbicula::winsys

#endif
