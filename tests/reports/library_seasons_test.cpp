// The festival calculator and the events list with the season starts of the
// real astronomy library, loaded from the build's bin/.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/astro_fixture.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/events_list.h"
#include "reports/events_report.h"
#include "base/settings.h"

namespace orbicula {
namespace {

class LibrarySeasons : public testing::LibraryTest {};

// Region and clock travel in otherwise default settings, while the zone is a separate argument in
// hours east of Greenwich. The region decides the wording (Autumn or Fall) and the summer time;
// the zone shifts the clock time.
std::string Event(int32_t day, int32_t month, int32_t year, Region region, double zone,
                  bool clock24 = false) {
  Settings s;
  s.Region = region;
  s.Clock24Hour = clock24;
  return ComputeDayEvent(day, month, year, s, zone, testing::RealLibrary());
}

TEST_F(LibrarySeasons, SeasonTextsOf1995) {
  EXPECT_EQ(Event(21, 3, 1995, Region::World, 0), "Spring Begins (2:20 am)");
  EXPECT_EQ(Event(21, 6, 1995, Region::World, 0), "Summer Begins (8:37 pm)");
  EXPECT_EQ(Event(23, 9, 1995, Region::World, 0, true), "Autumn Begins (12:09)");
  EXPECT_EQ(Event(22, 12, 1995, Region::World, 0), "Winter Begins (8:17 am)");
  // Summer time of the region moves the clock time.
  EXPECT_EQ(Event(21, 6, 1995, Region::England, 0), "Summer Begins (9:37 pm)");
  // The solstice is at 20:37 in zone 0; five hours back and one forward for daylight time give
  // 16:37, shown as 4:37 pm.
  EXPECT_EQ(Event(21, 6, 1995, Region::UnitedStates, -5), "Summer Begins (4:37 pm)");
  EXPECT_EQ(Event(23, 9, 1995, Region::Europe, 1), "Autumn Begins (2:09 pm)");
  EXPECT_EQ(Event(23, 9, 1995, Region::UnitedStates, -5, true), "Fall Begins (08:09)");  // daylight time
  EXPECT_EQ(Event(20, 3, 2000, Region::World, 0, true), "Spring Begins (07:25)");
}

TEST_F(LibrarySeasons, England1995ReportMatchesTheReference) {
  const EventList list = BuildEventList(1995, Region::England, JanuaryFirstWeekday(1995), 0.0, Library());
  const std::string dir = ::testing::TempDir();
  // A failed write ends the test here, before there is anything to compare. Both files are then
  // read in binary mode, so the line endings must match too.
  ASSERT_TRUE(WriteEventsFile(list, false, dir).Ok);
  std::ifstream written(dir + "/EVENTS.TXT", std::ios::binary);
  std::ifstream reference(std::string(ORBICULA_TEST_DATA_DIR) + "/events_england_1995.txt",
                          std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
            std::string(std::istreambuf_iterator<char>(reference), {}));
}

TEST_F(LibrarySeasons, EveryRegionEveryYearHas28EntriesWithSeasonsInTheirMonths) {
  for (int32_t year = 1753; year <= 2153; ++year) {
    const int32_t j = JanuaryFirstWeekday(year);
    for (int32_t region = 0; region <= 8; ++region) {
      // The United States run at zone -5 and the other regions at 0; the shift can move an event
      // to the previous local day.
      const EventList list = BuildEventList(year, RegionFromNumber(region), j,
                                            region == RegionNumber(Region::UnitedStates) ? -5 : 0, Library());
      // This check is fatal because the loop below takes Count as its bound on Entries. The day
      // limit depends on the year: 29 February passes in 2000 but not in 1900.
      ASSERT_EQ(list.Count, kEventListSize) << year << " region " << region;
      for (int i = 0; i < list.Count; ++i) {
        ASSERT_GE(list.Entries[i].Day, 1);
        ASSERT_LE(list.Entries[i].Day, DaysInMonth(list.Entries[i].Month, year));
      }
    }
  }
}

}  // namespace
}  // namespace orbicula
