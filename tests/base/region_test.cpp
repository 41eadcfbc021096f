/*
 * Checks the region and weekday lookups against fixed expectations. One table holds a row per
 * region and drives every region lookup in a single loop, while the weekday conversions are
 * checked as a round trip and then against known days.
 */
#include <gtest/gtest.h>

#include "base/region.h"
#include "base/weekday.h"

namespace orbicula {
namespace {

TEST(Region, GroupsOfEveryRegion) {
  using CG = CalendarGroup;
  using ST = SummerTimeGroup;
  struct Row {
    Region region;
    CG calendar;
    bool unitedKingdom;
    ST library;   // the astronomy library's rule
    ST calendarSummerTime;
    const char* name;  // the place line's and the reports'
  };
  // Row order matters: a row's index is the region's expected number, from England at 0 to World
  // at 8. Canada is the one row whose two summer time groups differ.
  const Row rows[] = {
      {Region::England, CG::BritishIsles, true, ST::British, ST::British, "England"},
      {Region::Wales, CG::BritishIsles, true, ST::British, ST::British, "Wales"},
      {Region::Scotland, CG::BritishIsles, true, ST::British, ST::British, "Scotland"},
      {Region::NorthernIreland, CG::BritishIsles, true, ST::British, ST::British, "N. Ireland"},
      {Region::Eire, CG::BritishIsles, false, ST::British, ST::British, "Eire"},
      {Region::UnitedStates, CG::NorthAmerica, false, ST::UnitedStates, ST::UnitedStates, "U.S.A."},
      {Region::Europe, CG::Europe, false, ST::European, ST::European, "Europe"},
      {Region::Canada, CG::NorthAmerica, false, ST::None, ST::UnitedStates, "Canada"},
      {Region::World, CG::None, false, ST::None, ST::None, "World"},
  };
  // Stops the test before the loop can index past the end of kAllRegions, and catches a region
  // added without a row.
  ASSERT_EQ(std::size(rows), kAllRegions.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(RegionNumber(r.region));
    EXPECT_EQ(kAllRegions[i], r.region);
    EXPECT_EQ(RegionNumber(r.region), static_cast<int32_t>(i));
    EXPECT_EQ(RegionFromNumber(static_cast<int32_t>(i)), r.region);
    EXPECT_EQ(CalendarGroupOf(r.region), r.calendar);
    EXPECT_EQ(InBritishIsles(r.region), r.calendar == CG::BritishIsles);
    EXPECT_EQ(InUnitedKingdom(r.region), r.unitedKingdom);
    EXPECT_EQ(SummerTimeGroupOf(r.region), r.library);
    EXPECT_EQ(CalendarSummerTimeGroupOf(r.region), r.calendarSummerTime);
    EXPECT_STREQ(RegionName(r.region), r.name);
  }
  // 9 is the first number past World's 8; numbers outside the range fall back to World.
  for (int32_t outside : {-1, 9, 10, 1000}) EXPECT_EQ(RegionFromNumber(outside), Region::World);
}

TEST(Weekday, TheClocksSundayFirstCountAndTheProgramsMondayFirstOne) {
  for (int32_t sundayBased = 0; sundayBased < 7; ++sundayBased) {
    const int32_t weekday = WeekdayFromSundayBased(sundayBased);
    EXPECT_EQ(SundayBasedWeekday(weekday), sundayBased);
  }
  // The round trip alone would also pass if both conversions left the number unchanged, so these
  // fixed days pin the actual shift.
  EXPECT_EQ(WeekdayFromSundayBased(0), 6);  // Sunday
  EXPECT_EQ(WeekdayFromSundayBased(1), 0);  // Monday
  EXPECT_EQ(SundayBasedWeekday(5), 6);      // Saturday
}

}  // namespace
}  // namespace orbicula
