/*
 * Keeps dialog templates in one map for the whole process, keyed by name, and supplies the text
 * order for sorted boxes, which the help file's title search also uses to test equality.
 */
#include "platform/dialog_template.h"

#include <algorithm>
#include <map>

#include "platform/cp1252.h"

namespace orbicula::winsys {
namespace {
std::map<std::string, DialogTemplate>& Templates() {
  static std::map<std::string, DialogTemplate> templates;
  return templates;
}

}  // namespace

int CompareListTexts(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = cp1252::ToLower(static_cast<unsigned char>(a[i]));
    unsigned char y = cp1252::ToLower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // A text that is the beginning of the other sorts first: "Moon" before "Moon phases".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

void RegisterDialogTemplate(DialogTemplate dialogTemplate) {
  std::string name = dialogTemplate.name;
  // A second template of the same name is assigned over the first, so pointers from
  // FindDialogTemplate stay valid but show the new contents.
  Templates()[name] = std::move(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(const std::string& name) {
  auto it = Templates().find(name);
  return it == Templates().end() ? nullptr : &it->second;
}

}  // namespace orbicula::winsys
