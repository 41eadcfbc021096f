#include "cli/terminal_text.h"

#include "platform/cp1252.h"

namespace orbicula::cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The visible stand-in for a control character; 0 for any other character.
char32_t StandIn(char32_t u) {
  if (u < 0x20) return 0x2400 + u;  // the control pictures: U+2400 NUL .. U+241F US
  if (u == 0x7F) return 0x2421;     // DEL
  if (u >= 0x80 && u <= 0x9F) return kReplacement;
  return 0;
}

void Append(std::string& out, char32_t u) {
  if (const char32_t standIn = StandIn(u)) u = standIn;
  cp1252::AppendUtf8(out, u);
}

}  // namespace

std::string TerminalTextFromCp1252(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) Append(out, cp1252::ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string TerminalTextFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const cp1252::Utf8Char c = cp1252::DecodeUtf8(utf8, at);
    if (utf8[at] == '\n')
      out.push_back('\n');
    else
      Append(out, c.Error == cp1252::Utf8Error::None ? c.CodePoint : kReplacement);
    at += c.Length;
  }
  return out;
}

}  // namespace orbicula::cli
