/*
 * Keeps dialog templates in one table by name and orders list texts without regard to case.
 * Lookups give pointers into the table, which stay valid because a map does not move its entries
 * and nothing here erases them.
 */
#include "winsys/dialog_template.h"

#include <algorithm>
#include <map>

namespace orbicula::winsys {
namespace {
std::map<std::string, DialogTemplate>& Templates() {
  static std::map<std::string, DialogTemplate> templates;
  return templates;
}

// Lower-cases one Windows-1252 byte: 0xC9 becomes 0xE9 and 0x8A becomes 0x9A.
unsigned char Fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Windows-1252 capitals with accents (not the multiplication sign), and
  // the three in 0x80..0x9F.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

}  // namespace

int CompareListTexts(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins the other, the shorter sorts first.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// A second template of the same name replaces the first in place, so pointers found earlier then
// show the new contents.
void RegisterDialogTemplate(DialogTemplate dialogTemplate) {
  std::string name = dialogTemplate.name;
  Templates()[name] = std::move(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(const std::string& name) {
  auto it = Templates().find(name);
  return it == Templates().end() ? nullptr : &it->second;
}

}  // namespace orbicula::winsys
