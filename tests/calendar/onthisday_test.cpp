#include "calendar/onthisday.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/history_texts.h"

namespace orbicula {
namespace {

struct BlockCase {
  int day, month, year;
  int first;
};

TEST(OnThisDayBlock, FirstTextOfTheDate) {
  const BlockCase cases[] = {
      {1, 1, 2024, 366},    {1, 1, 2023, 366},    // 1 January in either kind of year
      {28, 2, 2023, 830},   {28, 2, 2024, 830},   // block 59
      {29, 2, 2024, 838},                         // block 60, leap years only
      {1, 3, 2023, 846},    {1, 3, 2024, 846},    // block 61 either way
      {1, 3, 1900, 846},    {29, 2, 2000, 838},   // century rules
      {31, 12, 2023, 3286}, {31, 12, 2024, 3286}, // the last block, 366
      {26, 3, 1995, 358 + 8 * 86},
  };
  for (const BlockCase& c : cases) {
    EXPECT_EQ(OnThisDayFirstText(c.day, c.month, c.year), c.first)
        << c.day << "." << c.month << "." << c.year;
  }
  // The eight texts of the last block end the table.
  EXPECT_EQ(OnThisDayFirstText(31, 12, 2023) + kOnThisDayTexts - 1, kLastHistoryText);
}

TEST(OnThisDayBlock, NoBlockForDatesThatDoNotExist) {
  EXPECT_EQ(OnThisDayFirstText(29, 2, 2023), 0);
  EXPECT_EQ(OnThisDayFirstText(29, 2, 1900), 0);
  EXPECT_EQ(OnThisDayFirstText(0, 1, 2024), 0);
  EXPECT_EQ(OnThisDayFirstText(31, 4, 2024), 0);
  EXPECT_EQ(OnThisDayFirstText(1, 13, 2024), 0);
  EXPECT_EQ(OnThisDayFirstText(1, 0, 2024), 0);
}

TEST(OnThisDayDateText, DayThenMonthWithBlanksOnBothSides) {
  EXPECT_EQ(OnThisDayDateText(1, 1), "1 January ");
  EXPECT_EQ(OnThisDayDateText(26, 3), "26 March ");
  EXPECT_EQ(OnThisDayDateText(29, 2), "29 February ");
  EXPECT_EQ(OnThisDayDateText(30, 9), "30 September ");
  EXPECT_EQ(OnThisDayDateText(31, 12), "31 December ");
  EXPECT_EQ(OnThisDayDateText(1, 13), "");
}

TEST(HistoryTexts, FixedTextsOfFirstJanuary) {
  const int first = OnThisDayFirstText(1, 1, 2026);
  ASSERT_NE(HistoryText(first), nullptr);
  ASSERT_NE(HistoryText(first + 1), nullptr);
  EXPECT_STREQ(HistoryText(first), "1785: The Times newspaper was first published in Britain.");
  EXPECT_STREQ(HistoryText(first + 1),
               "1914: The first scheduled airline began operating from Florida, USA.");
}

TEST(HistoryTexts, NothingOutsideTheTable) {
  EXPECT_EQ(HistoryText(kFirstHistoryText - 1), nullptr);
  EXPECT_EQ(HistoryText(kLastHistoryText + 1), nullptr);
  EXPECT_EQ(HistoryText(0), nullptr);
  EXPECT_EQ(HistoryText(-366), nullptr);
}

// Each day the table holds is whole: all eight texts, within the dialog's
// 110-character limit. Days of a month without a file are wholly absent.
TEST(HistoryTexts, DaysAreWholeOrAbsent) {
  int days = 0;
  for (int first = kFirstHistoryText; first <= kLastHistoryText; first += kOnThisDayTexts) {
    const bool present = HistoryText(first) != nullptr;
    days += present;
    for (int i = 0; i < kOnThisDayTexts; ++i) {
      const char* text = HistoryText(first + i);
      ASSERT_EQ(text != nullptr, present) << "text " << first + i;
      if (text) {
        EXPECT_LE(std::strlen(text), 110u) << "text " << first + i;
      }
    }
  }
  EXPECT_GE(days, 31);  // at least January
}

}  // namespace
}  // namespace orbicula
