/*
 * Turns display texts into names fit to be spoken, one function for menu captions and one for
 * padded rows.
 */
#include "platform/accessible.h"

namespace orbicula::winsys {

std::string PlainCommandName(std::string_view text) {
  text = text.substr(0, text.find('\t'));
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    // "&&" stands for an ampersand; a single one marks the mnemonic.
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') name += text[++i];
      continue;
    }
    name += text[i];
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

std::string CollapseBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    // A blank waits here until another character follows, so a run at either end is dropped
    // without trimming.
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace orbicula::winsys
