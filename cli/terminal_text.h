// The almanac's texts are Windows-1252; the terminal speaks UTF-8.
#ifndef ORBICULA_CLI_TERMINAL_TEXT_H
#define ORBICULA_CLI_TERMINAL_TEXT_H

#include <optional>
#include <string>
#include <string_view>

namespace orbicula::cli {

// Every Windows-1252 byte as UTF-8; the five codes the set leaves undefined
// pass through as the C1 controls of the same number.
std::string Utf8FromCp1252(std::string_view text);

// UTF-8 as Windows-1252. Empty when the text is not valid UTF-8 or holds a
// character that has no Windows-1252 form.
std::optional<std::string> Cp1252FromUtf8(std::string_view text);

}  // namespace orbicula::cli

#endif
