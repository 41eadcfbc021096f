/*
 * Checks the conversions between single cp1252 bytes, Unicode code points and UTF-8, and the case
 * and accent folding built on the same byte set. Whole-range loops prove properties that hold for
 * all 256 bytes, such as the round trip, while small tables pin exact values at the places where
 * the mapping is irregular. Conversion towards bytes comes in two forms, one that returns an empty
 * optional when it can't represent the input and one that puts in kSubstitute, and the tests hold
 * both to the same inputs. The last test compares the 0x80 row with the copy kept by a script.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/cp1252.h"

namespace orbicula::cp1252 {
namespace {

// Each byte stands at the index of its own value. Byte 0 comes first, so a conversion that stopped
// at a NUL would lose the whole string.
std::string AllBytes() {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  return all;
}

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUnicodeAndUtf8) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::optional<unsigned char> back = FromUnicode(ToUnicode(byte));
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, byte) << b;
  }
  const std::string all = AllBytes();
  const std::optional<std::string> back = FromUtf8(ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
  EXPECT_EQ(FromUtf8OrSubstitute(ToUtf8(all)), all);
}

TEST(Cp1252, TheRowThatDiffersFromLatin1AndTheUndefinedBytes) {
  struct Case {
    unsigned char Byte;
    char32_t CodePoint;
    const char* Utf8;
  };
  const Case cases[] = {
      {0x41, U'A', "A"},
      {0x80, 0x20AC, "\xE2\x82\xAC"},  // euro sign
      {0x85, 0x2026, "\xE2\x80\xA6"},  // ellipsis
      {0x8A, 0x0160, "\xC5\xA0"},      // S caron
      {0x9F, 0x0178, "\xC5\xB8"},      // Y diaeresis
      {0xA0, 0x00A0, "\xC2\xA0"},
      {0xB0, 0x00B0, "\xC2\xB0"},  // degree sign
      {0xE1, 0x00E1, "\xC3\xA1"},
      {0xFF, 0x00FF, "\xC3\xBF"},
      // The five undefined bytes are the C1 controls of their own number.
      {0x81, 0x0081, "\xC2\x81"},
      {0x8D, 0x008D, "\xC2\x8D"},
      {0x8F, 0x008F, "\xC2\x8F"},
      {0x90, 0x0090, "\xC2\x90"},
      {0x9D, 0x009D, "\xC2\x9D"},
  };
  for (const Case& c : cases) {
    // The int conversion makes a failure print the byte's number; an unsigned char would print as
    // a raw character.
    EXPECT_EQ(ToUnicode(c.Byte), c.CodePoint) << int{c.Byte};
    EXPECT_EQ(ToUtf8(std::string(1, static_cast<char>(c.Byte))), c.Utf8) << int{c.Byte};
  }
  int undefined = 0;
  // The result is added as 0 or 1, so the sum is the number of bytes reported as undefined.
  for (int b = 0; b < 256; ++b) undefined += IsUndefined(static_cast<unsigned char>(b));
  EXPECT_EQ(undefined, 5);
}

TEST(Cp1252, CharactersOutsideTheSetAreRefusedOrSubstituted) {
  // The C1 controls whose bytes hold a character have no byte of their own.
  for (char32_t u : {char32_t{0x80}, char32_t{0x82}, char32_t{0x9F}, char32_t{0x0142},
                     char32_t{0x20AD}, char32_t{0xFFFD}, char32_t{0x1F600}}) {
    // Code point 0x80 is refused because byte 0x80 means U+20AC, whereas U+0081 is accepted as
    // byte 0x81.
    EXPECT_FALSE(FromUnicode(u).has_value()) << static_cast<unsigned>(u);
    EXPECT_EQ(FromUnicodeOrSubstitute(u), kSubstitute);
  }
  EXPECT_EQ(kSubstitute, '?');
  EXPECT_FALSE(FromUtf8("\xC5\x82" "od\xC5\xBA").has_value());  // Polish l with stroke
  EXPECT_EQ(FromUtf8OrSubstitute("\xC5\x82" "od\xC5\xBA"), "?od?");
  // A well-formed character that has no byte costs one '?' whatever its length: four bytes here
  // become one.
  EXPECT_EQ(FromUtf8OrSubstitute("\xF0\x9F\x98\x80!"), "?!");  // one substitute a character
}

TEST(Cp1252, Utf8IsDecodedStrictly) {
  struct Case {
    const char* Text;
    Utf8Error Error;
    const char* Substituted;
  };
  const Case cases[] = {
      {"\xC3\xA9", Utf8Error::None, "\xE9"},
      {"\xC3", Utf8Error::Truncated, "?"},
      {"\xE2\x82", Utf8Error::Truncated, "??"},
      {"\x80", Utf8Error::Invalid, "?"},              // a continuation byte first
      {"\xC3\x28", Utf8Error::Invalid, "?("},         // a lead without its continuation
      {"\xC0\xAF", Utf8Error::Invalid, "??"},         // overlong '/'
      {"\xE0\x80\xAF", Utf8Error::Invalid, "???"},    // overlong '/'
      {"\xED\xA0\x80", Utf8Error::Invalid, "???"},    // a surrogate
      {"\xF4\x90\x80\x80", Utf8Error::Invalid, "????"},  // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", Utf8Error::Invalid, "?????"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.Text, 0).Error, c.Error) << c.Text;
    EXPECT_EQ(FromUtf8OrSubstitute(c.Text), c.Substituted) << c.Text;
    if (c.Error != Utf8Error::None) {
      EXPECT_FALSE(FromUtf8(c.Text).has_value()) << c.Text;
    }
  }
  // These sit on the edges of the encoded lengths: 0x7F is the last one-byte character, 0x7FF the
  // last of two bytes, 0x10000 the first of four and 0x10FFFF the last of all.
  for (char32_t u : {char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                     char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x1F600}, char32_t{0x10FFFF}}) {
    std::string encoded;
    AppendUtf8(encoded, u);
    const Utf8Char back = DecodeUtf8(encoded, 0);
    EXPECT_EQ(back.Error, Utf8Error::None) << static_cast<unsigned>(u);
    EXPECT_EQ(back.CodePoint, u);
    EXPECT_EQ(back.Length, encoded.size());
  }
  // Decoding starts at the given offset, and Length counts the character's own bytes, so it is 3
  // here and not 4.
  const Utf8Char euro = DecodeUtf8("x\xE2\x82\xAC", 1);
  EXPECT_EQ(euro.CodePoint, 0x20ACu);
  EXPECT_EQ(euro.Length, 3u);
}

TEST(Cp1252, CaseFoldingPairsTheCapitalsOfTheSet) {
  int pairs = 0;
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    // A pair is counted at its capital only, so it adds one to the total. Folding down and up
    // again must return to the start, which rules out two capitals sharing a small letter.
    if (ToLower(c) != c) {
      ++pairs;
      EXPECT_EQ(ToUpper(ToLower(c)), c) << b;
    }
    if (ToUpper(c) != c) {
      EXPECT_EQ(ToLower(ToUpper(c)), c) << b;
    }
  }
  EXPECT_EQ(pairs, 26 + 30 + 4);  // A-Z, 0xC0..0xDE but 0xD7, four in the 0x80 row
  EXPECT_EQ(ToLower(0xC9), 0xE9);
  EXPECT_EQ(ToLower(0x8C), 0x9C);  // OE
  EXPECT_EQ(ToUpper(0xFF), 0x9F);  // y diaeresis
  // 0xD7 and 0xF7 lie 0x20 apart like a letter pair but are the multiplication and division signs.
  // 0xDF and 0xB5 are small letters whose capitals are not in the set, so they stay as they are.
  for (unsigned char same : {0xD7, 0xF7, 0xDF, 0xB5, 0x80, 0x31}) {
    EXPECT_EQ(ToLower(same), same);
    EXPECT_EQ(ToUpper(same), same);
  }
}

// Folding maps one byte to one byte, so sharp s becomes a single 's' and lengths never change.
// Bytes without a plain base letter, such as 0xFE, come back unchanged.
TEST(Cp1252, MatchingIgnoresCaseAndAccents) {
  const std::pair<unsigned char, unsigned char> same[] = {
      {0xC1, 'a'}, {0xE1, 'a'}, {0xC7, 'c'}, {0xC9, 'e'}, {0xCD, 'i'}, {0xD1, 'n'},
      {0xD6, 'o'}, {0xD8, 'o'}, {0xDC, 'u'}, {0xDD, 'y'}, {0x9F, 'y'}, {0x8A, 's'},
      {0x9E, 'z'}, {0xDF, 's'}, {0xD0, 'd'}, {'Q', 'q'},
  };
  for (auto [accented, plain] : same) EXPECT_EQ(FoldForMatch(accented), plain) << int{accented};
  for (int other : {0xD7, 0xFE, 0xB0, 0x80, 0x83})
    EXPECT_EQ(FoldForMatch(static_cast<unsigned char>(other)), other) << other;
}

#ifdef ORBICULA_NODE
// The city generator converts the table's names with a copy of the 0x80 row
// of its own; it must agree with this one.
TEST(Cp1252, TheCityGeneratorHasTheSameTable) {
  const std::string command = std::string(ORBICULA_NODE) + " " + ORBICULA_SOURCE_DIR +
                              "/tests/platform/cp1252_js_table.js " + ORBICULA_SOURCE_DIR +
                              "/tools/cities/generate.js";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // The pipe has been read to its end by now, so the script is not cut off while writing. A
  // nonzero status fails here, before a partial table is compared.
  ASSERT_EQ(pclose(pipe), 0) << out;
  std::string expected;
  // The script must print one line per entry in table order, as at least four uppercase hex
  // digits: U+20AC is "20AC".
  for (char32_t u : kHighRow) {
    char line[16];
    std::snprintf(line, sizeof line, "%04X\n", static_cast<unsigned>(u));
    expected += line;
  }
  EXPECT_EQ(out, expected);
}
#else
// Keeps the test's name in the results as skipped where node is missing, instead of dropping it
// silently.
TEST(Cp1252, TheCityGeneratorHasTheSameTable) { GTEST_SKIP() << "node is not installed"; }
#endif

}  // namespace
}  // namespace orbicula::cp1252
