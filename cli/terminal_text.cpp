#include "cli/terminal_text.h"

#include <cstdint>

namespace orbicula::cli {
namespace {

// 0x80..0x9F; 0 marks the five codes that Windows-1252 leaves undefined.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

std::optional<char> Cp1252Byte(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u || (kHigh[i] == 0 && u == static_cast<char32_t>(0x80 + i)))
      return static_cast<char>(0x80 + i);
  return std::nullopt;
}

}  // namespace

std::string Utf8FromCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    char32_t u = byte;
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) u = kHigh[byte - 0x80];
    AppendUtf8(out, u);
  }
  return out;
}

std::optional<std::string> Cp1252FromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t u = 0;
    if (lead < 0x80) {
      length = 1;
      u = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      u = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      u = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      u = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      u = (u << 6) | (next & 0x3F);
    }
    // Overlong forms are not UTF-8.
    constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kLeast[length]) return std::nullopt;
    const std::optional<char> byte = Cp1252Byte(u);
    if (!byte) return std::nullopt;
    out.push_back(*byte);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace orbicula::cli
