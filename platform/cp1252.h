// Windows-1252, the program's one character set: every text the program
// keeps, draws, files and compares is a string of its bytes. This module
// (free of Qt) is the only place that knows the code page: the window
// system's Unicode strings, the terminal's UTF-8, the build's UTF-8 sources
// and the case- and accent-blind comparisons all go through it.
//
// The bytes 0x00..0x7F and 0xA0..0xFF are the Unicode code points of the
// same number; 0x80..0x9F hold the 27 typographic characters of the set.
// The five bytes the set leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the C1 controls of the same number, U+0081 .. U+009D, both
// ways, as Windows' own conversion does: every byte has a code point and
// every byte string survives a round trip through Unicode unchanged.
// Characters outside the set become kSubstitute, '?', where a conversion
// must produce something.
#ifndef ORBICULA_PLATFORM_CP1252_H
#define ORBICULA_PLATFORM_CP1252_H

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbicula::cp1252 {

constexpr char kSubstitute = '?';

// 0x80..0x9F; an undefined byte maps to the C1 control of its own number.
inline constexpr std::array<char32_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One of 0x81, 0x8D, 0x8F, 0x90, 0x9D.
constexpr bool IsUndefined(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

constexpr char32_t ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighRow[byte - 0x80] : char32_t{byte};
}

// The byte of a code point; empty for a character outside the set.
constexpr std::optional<unsigned char> FromUnicode(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  for (std::size_t i = 0; i < kHighRow.size(); ++i)
    if (kHighRow[i] == u) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// The byte of a code point, kSubstitute for a character outside the set.
constexpr char FromUnicodeOrSubstitute(char32_t u) {
  const std::optional<unsigned char> byte = FromUnicode(u);
  return byte ? static_cast<char>(*byte) : kSubstitute;
}

// ----- UTF-8 -----

std::string ToUtf8(std::string_view bytes);

// The UTF-8 form of any code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

enum class Utf8Error { None, Invalid, Truncated };

struct Utf8Char {
  char32_t CodePoint = 0;
  std::size_t Length = 0;  // bytes taken; 1 after an error, so a caller may skip on
  Utf8Error Error = Utf8Error::None;
};

// The character that starts at `at` (< text.size()), decoded strictly:
// overlong forms, surrogates and code points above U+10FFFF are Invalid;
// a sequence cut off by the end of the text is Truncated.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Strict: empty when the text is not valid UTF-8 or holds a character
// outside the set.
std::optional<std::string> FromUtf8(std::string_view utf8);

// Never fails: a character outside the set, and each byte of a malformed
// sequence, becomes kSubstitute.
std::string FromUtf8OrSubstitute(std::string_view utf8);

// ----- Case and accents -----

// Upper to lower case over the set: A-Z, the accented capitals 0xC0..0xDE
// (not the multiplication sign 0xD7), and S caron, OE, Z caron and
// Y diaeresis of the 0x80 row. Everything else is itself (the sharp s and
// the micro sign have no capital here).
constexpr unsigned char ToLower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// The inverse of ToLower.
constexpr unsigned char ToUpper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// A lower-case letter with an accent (or a ligature or sharp s) as the
// plain letter it sorts and matches with: "\xE1" -> 'a', "\xE6" and
// "\x9C" -> 'a' and 'o' (their first letter), "\xDF" -> 's', "\xF0" -> 'd'.
// Everything else, capitals included, is itself: fold the case first.
constexpr unsigned char WithoutAccent(unsigned char c) {
  if (c >= 0xE0 && c <= 0xE6) return 'a';
  if (c == 0xE7) return 'c';
  if (c >= 0xE8 && c <= 0xEB) return 'e';
  if (c >= 0xEC && c <= 0xEF) return 'i';
  if (c == 0xF0) return 'd';
  if (c == 0xF1) return 'n';
  if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return 'o';
  if (c >= 0xF9 && c <= 0xFC) return 'u';
  if (c == 0xFD || c == 0xFF) return 'y';
  if (c == 0x9A) return 's';
  if (c == 0x9C) return 'o';
  if (c == 0x9E) return 'z';
  if (c == 0xDF) return 's';
  return c;
}

// The key under which two bytes match without regard to case or accents.
constexpr unsigned char FoldForMatch(unsigned char c) { return WithoutAccent(ToLower(c)); }

}  // namespace orbicula::cp1252

#endif
