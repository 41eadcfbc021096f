// The embedding step on a generated February (see CMakeLists.txt): bytes
// come out in Windows-1252, and numbers of months not given stay empty.
#include <gtest/gtest.h>

#include <string>

#include "data/history_texts.h"

namespace orbicula {
namespace {

constexpr int kFirstOfFebruary = 358 + 8 * 32;

TEST(HistoryEmbed, WindowsCodePageBytes) {
  // "é" followed by a digit: the escape must not swallow the digit.
  EXPECT_EQ(std::string(HistoryText(kFirstOfFebruary)),
            "1901: Caf\xE9" "1 cost 5\x80 at G\xF6teborg.");
  EXPECT_EQ(std::string(HistoryText(kFirstOfFebruary + 1)),
            "1902: A \"quoted\" back\\slash?" "?) and \x93" "curly\x94 quotes \x96 dash.");
}

TEST(HistoryEmbed, NumbersFollowTheDayOfALeapYear) {
  EXPECT_STREQ(HistoryText(kFirstOfFebruary + 7), "1908: Name 1 7, person.");
  EXPECT_STREQ(HistoryText(358 + 8 * 60), "1900: Day 29 text 0.");
  EXPECT_STREQ(HistoryText(358 + 8 * 60 + 7), "1908: Name 29 7, person.");
}

TEST(HistoryEmbed, AbsentMonthsAreEmpty) {
  EXPECT_EQ(HistoryText(366), nullptr);          // January
  EXPECT_EQ(HistoryText(kFirstOfFebruary - 1), nullptr);
  EXPECT_EQ(HistoryText(358 + 8 * 61), nullptr);  // 1 March
  EXPECT_EQ(HistoryText(3293), nullptr);
}

}  // namespace
}  // namespace orbicula

namespace orbicula {
namespace {

TEST(HistoryEmbed, LengthLimitCountsWindowsCodePageCharacters) {
  // 110 characters, 130 bytes in UTF-8: within the limit.
  const std::string text = HistoryText(kFirstOfFebruary + 8);
  EXPECT_EQ(text.size(), 110u);
  EXPECT_EQ(text.substr(0, 8), "1900: \xE9\xE9");
}

}  // namespace
}  // namespace orbicula
