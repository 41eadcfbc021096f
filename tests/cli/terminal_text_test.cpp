/*
 * Checks two conversions to UTF-8 text for a terminal, one from Windows-1252 bytes and one from
 * messages already in UTF-8. Both replace control bytes with visible characters, so an escape
 * sequence in the input prints as plain text. They differ over line feeds: the first replaces
 * them, the second keeps them.
 */
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orbicula::cli {
namespace {

TEST(TerminalText, ControlCharactersShowAsStandIns) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain K\xF6ln \x80", "plain K\xC3\xB6ln \xE2\x82\xAC"},
      {"\x1B[2J", "\xE2\x90\x9B[2J"},                     // ESC as U+241B
      {std::string("a\0b", 3), "a\xE2\x90\x80" "b"},       // NUL as U+2400
      {"\t\r\n\x7F", "\xE2\x90\x89\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\xA1"},
      {"\x81\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD"},               // C1 controls as U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalTextFromCp1252(c.in), c.out) << c.in;
}

TEST(TerminalText, MessagesInUtf8KeepTheirLinesAndLoseTheirControls) {
  EXPECT_EQ(TerminalTextFromUtf8("K\xC3\xB6ln\nnext"), "K\xC3\xB6ln\nnext");
  EXPECT_EQ(TerminalTextFromUtf8("\x1B]0;title\x07"), "\xE2\x90\x9B]0;title\xE2\x90\x87");
  // The literal is split because a hex escape takes in every hex digit that follows, so the 2
  // would join \x9B.
  EXPECT_EQ(TerminalTextFromUtf8("\xC2\x9B" "2J"), "\xEF\xBF\xBD" "2J");  // CSI, the C1 form
  EXPECT_EQ(TerminalTextFromUtf8("bad \xFF end"), "bad \xEF\xBF\xBD end");
}

}  // namespace
}  // namespace orbicula::cli
