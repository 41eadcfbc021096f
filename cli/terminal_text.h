// Texts on their way to a terminal. A text from a file (a place name in
// ORBICULA.ZON, say) may hold control characters, and a terminal obeys
// them: an escape sequence could clear the screen, retitle the window or
// worse. Every control character is shown instead as a visible stand-in:
// the C0 controls and DEL as their Unicode control pictures ("\x1B" prints
// as U+241B), the C1 controls as U+FFFD.
#ifndef ORBICULA_CLI_TERMINAL_TEXT_H
#define ORBICULA_CLI_TERMINAL_TEXT_H

#include <string>
#include <string_view>

namespace orbicula::cli {

// Windows-1252 text as UTF-8 for the terminal.
std::string TerminalTextFromCp1252(std::string_view cp1252);

// UTF-8 text (a message that may quote the command line or a file) made
// safe the same way, its line breaks kept; a malformed byte shows as U+FFFD.
std::string TerminalTextFromUtf8(std::string_view utf8);

}  // namespace orbicula::cli

#endif
