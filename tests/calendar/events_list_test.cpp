/*
 * Builds event lists from fixed season starts and checks that each entry's identifier, bare name
 * and padded label agree. One test walks the 1995 list of every region, the other looks up chosen
 * holidays in England's list by identifier. Neither relies on an entry's position in the list.
 */
#include "calendar/events_list.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar_arithmetic.h"
#include "tests/support/fake_seasons.h"

namespace orbicula {
namespace {

using testing::FakeSeasons;

// Every entry of every region's list carries its holiday and its name, and
// the label shows that name right-aligned before its colon.
TEST(EventList, EntriesCarryTheirHolidayAndName) {
  for (const Region region : kAllRegions) {
    FakeSeasons seasons;
    const EventList list = BuildEventList(1995, region, JanuaryFirstWeekday(1995), 0.0, seasons);
    int seasonStarts = 0;
    for (int i = 0; i < list.Count; ++i) {
      const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
      SCOPED_TRACE(e.Label);
      ASSERT_LT(e.Id, Holiday::Count);
      ASSERT_FALSE(e.Name.empty());
      const std::size_t at = e.Label.find_first_not_of(' ');
      // Comparing one character more than the name takes in the colon, so a label that merely
      // starts with the name fails.
      EXPECT_EQ(e.Label.compare(at, e.Name.size() + 1, e.Name + ":"), 0);
      EXPECT_NE(e.Name.back(), ' ');
      if (IsSeasonStart(e.Id)) {
        ++seasonStarts;
        // Seasons count from 0 in spring, which gives months 3, 6, 9 and 12.
        EXPECT_EQ(e.Month, 3 + 3 * SeasonOf(e.Id));
      }
    }
    // Every list holds some season starts; the British ones all four.
    EXPECT_GE(seasonStarts, 1) << RegionNumber(region);
    if (region == Region::England) {
      EXPECT_EQ(seasonStarts, 4);
    }
  }
}

TEST(EventList, NamesOfEntriesWithAFixedWeekday) {
  FakeSeasons seasons;
  const EventList list =
      BuildEventList(1995, Region::England, JanuaryFirstWeekday(1995), 0.0, seasons);
  struct Row {
    Holiday id;
    const char* name;
  };
  for (const Row& r : {Row{Holiday::GoodFriday, "Good Friday"},
                       Row{Holiday::AshWednesday, "Ash Wednesday"},
                       Row{Holiday::BritishSummerTimeEnds, "BST Ends"},
                       Row{Holiday::SpringBegins, "Spring Begins"}}) {
    // Counting through the whole list, not stopping at the first match, also catches a duplicate.
    int found = 0;
    for (int i = 0; i < list.Count; ++i) {
      const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
      if (e.Id != r.id) continue;
      ++found;
      EXPECT_EQ(e.Name, r.name);
    }
    EXPECT_EQ(found, 1) << r.name;
  }
}

}  // namespace
}  // namespace orbicula
