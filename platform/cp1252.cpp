/*
 * Converts between Windows-1252 bytes and UTF-8 by way of code points. On the way in, DecodeUtf8
 * takes one character at a time and its callers advance by the Length it returns, which is at
 * least 1, so their loops end. FromUtf8 and FromUtf8OrSubstitute share that walk and differ on
 * errors: the first gives up the whole text, the second writes a substitute and goes on.
 */
#include "platform/cp1252.h"

namespace orbicula::cp1252 {

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    // Byte 0x80, the euro sign U+20AC, comes out here as 0xE2 0x82 0xAC.
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t u = 0;
  if (lead < 0x80) {
    return {lead, 1, Utf8Error::None};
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
    return {0, 1, Utf8Error::Invalid};
  }
  // Checked before any continuation byte is read, which keeps the loop below inside the text.
  if (at + length > text.size()) return {0, 1, Utf8Error::Truncated};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {0, 1, Utf8Error::Invalid};
    u = (u << 6) | (next & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length: 0xC0 0x80 decodes to 0,
  // below 0x80, and is refused as overlong.
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kLeast[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
    return {0, 1, Utf8Error::Invalid};
  return {u, length, Utf8Error::None};
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, i);
    if (c.Error != Utf8Error::None) return std::nullopt;
    const std::optional<unsigned char> byte = FromUnicode(c.CodePoint);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
    i += c.Length;
  }
  return out;
}

std::string FromUtf8OrSubstitute(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, i);
    // A text ending in 0xE2 0x82 gives two substitutes: the first byte is Truncated, the second no
    // valid lead.
    out.push_back(c.Error == Utf8Error::None ? FromUnicodeOrSubstitute(c.CodePoint) : kSubstitute);
    i += c.Length;
  }
  return out;
}

}  // namespace orbicula::cp1252
