/*
 * Pins down how CivilDate is built and compared. The static_asserts settle construction while
 * compiling, so a constructor or conversion that became too generous stops the build before a test
 * runs. The two tests then compare dates at run time, one for equality against a fixed date, one
 * for order along a rising list.
 */
#include "platform/civil_date.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace orbicula {
namespace {

// The parts go in by type: plain numbers, or the right parts in another
// order, do not make a date.
static_assert(std::is_constructible_v<CivilDate, Year, Month, Day>);
static_assert(!std::is_constructible_v<CivilDate, int32_t, int32_t, int32_t>);
static_assert(!std::is_constructible_v<CivilDate, Day, Month, Year>);
static_assert(!std::is_constructible_v<CivilDate, Month, Day, Year>);
static_assert(!std::is_constructible_v<CivilDate, Year, Day, Month>);
// Explicit parts matter apart from the constructor: an implicit conversion would let a bare number
// or a Day pass wherever a Year or Month is wanted.
static_assert(!std::is_convertible_v<int32_t, Year>);
static_assert(!std::is_convertible_v<Day, Month>);

constexpr CivilDate kDate{Year{1995}, Month{3}, Day{26}};
static_assert(kDate.Year() == 1995 && kDate.Month() == 3 && kDate.Day() == 26);
static_assert(CivilDate{} == CivilDate{Year{0}, Month{0}, Day{0}}, "the empty date is all zero");

// The row with month 26 and day 3 holds the same numbers in swapped places, so a comparison that
// ignored position would fail. It also relies on construction accepting a month above 12.
TEST(CivilDate, EqualOnlyWhenEveryPartIs) {
  struct Case {
    CivilDate other;
    bool same;
  } cases[] = {
      {{Year{1995}, Month{3}, Day{26}}, true},
      {{Year{1996}, Month{3}, Day{26}}, false},
      {{Year{1995}, Month{4}, Day{26}}, false},
      {{Year{1995}, Month{3}, Day{27}}, false},
      {{Year{1995}, Month{26}, Day{3}}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kDate == c.other, c.same) << c.other.Year() << "-" << c.other.Month() << "-" << c.other.Day();
    EXPECT_EQ(kDate != c.other, !c.same);
  }
}

TEST(CivilDate, OrdersByYearThenMonthThenDay) {
  const CivilDate ordered[] = {
      {Year{1752}, Month{12}, Day{31}}, {Year{1753}, Month{1}, Day{1}},   {Year{1753}, Month{1}, Day{2}},
      {Year{1753}, Month{2}, Day{1}},   {Year{1753}, Month{12}, Day{31}}, {Year{1754}, Month{1}, Day{1}},
  };
  // Comparing neighbours is enough to catch a wrong priority: 1753-01-02 before 1753-02-01 fails
  // if the day is compared ahead of the month.
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_LT(ordered[i], ordered[i + 1]) << i;
    EXPECT_GT(ordered[i + 1], ordered[i]) << i;
  }
}

}  // namespace
}  // namespace orbicula
