#include "clock/zone_law.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "clock/place_clock.h"
#include "tests/support/astro_fixture.h"

namespace orbicula::clock {
namespace {

// The tables' dates, year first.
constexpr CivilDate Ymd(int32_t year, int32_t month, int32_t day) {
  return CivilDate{Year{year}, Month{month}, Day{day}};
}

ZoneLaw Zone(const char* name) {
  std::optional<ZoneLaw> law = ZoneLaw::Load(name);
  EXPECT_TRUE(law) << name;
  return law ? *law : *ZoneLaw::Load("UTC");
}

TEST(ZoneLaw, StandardTimeToTheZonesClock) {
  struct Case {
    const char* zone;
    CivilMinute standard;
    int32_t zoneMinutes;
    ClockTime clock;
  };
  const Case cases[] = {
      // London's clock goes back on 31 October 2027, not on the 24th.
      {"Europe/London", {Ymd(2027, 10, 28), 6, 46}, 0, {Ymd(2027, 10, 28), 7, 46, 60}},
      {"Europe/London", {Ymd(2027, 11, 1), 6, 52}, 0, {Ymd(2027, 11, 1), 6, 52, 0}},
      // New York keeps summer time from the second Sunday in March.
      {"America/New_York", {Ymd(2027, 3, 20), 6, 5}, -300, {Ymd(2027, 3, 20), 7, 5, -240}},
      // After the last transition the file lists: its footer's rule.
      {"Europe/London", {Ymd(2038, 7, 1), 3, 45}, 0, {Ymd(2038, 7, 1), 4, 45, 60}},
      {"America/New_York", {Ymd(2153, 7, 1), 4, 30}, -300, {Ymd(2153, 7, 1), 5, 30, -240}},
      {"Australia/Sydney", {Ymd(2100, 1, 1), 20, 0}, 600, {Ymd(2100, 1, 1), 21, 0, 660}},
      {"America/Phoenix", {Ymd(2100, 7, 1), 5, 0}, -420, {Ymd(2100, 7, 1), 5, 0, -420}},
      // Past midnight into the next day and year.
      {"Europe/Paris", {Ymd(2026, 12, 31), 23, 30}, 60, {Ymd(2026, 12, 31), 23, 30, 60}},
      {"Australia/Adelaide", {Ymd(2040, 12, 31), 23, 30}, 570, {Ymd(2041, 1, 1), 0, 30, 630}},
      // Local mean time before the zone's first standard time: the clock
      // shows the minute it has reached, the offset takes it back to UTC.
      {"America/New_York", {Ymd(1800, 6, 1), 7, 0}, -300, {Ymd(1800, 6, 1), 7, 3, -297}},
  };
  for (const Case& c : cases) {
    const ClockTime t = Zone(c.zone).FromStandard(c.standard, c.zoneMinutes);
    EXPECT_EQ(t, c.clock) << c.zone << " " << c.standard.Date.Year() << "-"
                          << c.standard.Date.Month() << "-" << c.standard.Date.Day() << " "
                          << IsoText(t);
  }
  // Fixed-sign offsets print as ISO.
  EXPECT_EQ(IsoText({Ymd(1800, 6, 1), 7, 3, -297}), "1800-06-01T07:03-04:57");
}

TEST(ZoneLaw, OffsetAtAClockTimeAroundTheChanges) {
  const ZoneLaw london = Zone("Europe/London");
  struct Case {
    CivilMinute clock;
    int32_t offset;
  };
  for (const Case& c : {
           Case{{Ymd(2027, 3, 28), 0, 59}, 0},
           Case{{Ymd(2027, 3, 28), 1, 30}, 0},  // in the gap: the offset before it
           Case{{Ymd(2027, 3, 28), 2, 0}, 60},
           Case{{Ymd(2027, 10, 31), 1, 30}, 60},  // twice: the earlier one
           Case{{Ymd(2027, 10, 31), 2, 0}, 0},
       }) {
    EXPECT_EQ(london.OffsetMinutesAtClock(c.clock), c.offset)
        << c.clock.Date.Month() << "-" << c.clock.Date.Day() << " " << c.clock.Hour << ":"
        << c.clock.Minute;
  }
}

TEST(ZoneLaw, ChangesOfAYear) {
  struct Case {
    const char* zone;
    int32_t year;
    std::vector<CivilMinute> before;
  };
  const Case cases[] = {
      {"Europe/London", 2027, {{Ymd(2027, 3, 28), 1, 0}, {Ymd(2027, 10, 31), 2, 0}}},
      {"America/New_York", 2027, {{Ymd(2027, 3, 14), 2, 0}, {Ymd(2027, 11, 7), 2, 0}}},
      {"Europe/London", 2090, {{Ymd(2090, 3, 26), 1, 0}, {Ymd(2090, 10, 29), 2, 0}}},
      // Southern summer: it ends in April and begins in October.
      {"Australia/Sydney", 2027, {{Ymd(2027, 4, 4), 3, 0}, {Ymd(2027, 10, 3), 2, 0}}},
      {"America/Phoenix", 2027, {}},
      {"Atlantic/Reykjavik", 2027, {}},
  };
  for (const Case& c : cases) {
    std::vector<CivilMinute> before;
    for (const ClockChange& change : Zone(c.zone).ChangesIn(c.year)) before.push_back(change.Before);
    EXPECT_EQ(before, c.before) << c.zone << " " << c.year;
  }
  const std::vector<ClockChange> ny = Zone("America/New_York").ChangesIn(2027);
  ASSERT_EQ(ny.size(), 2u);
  EXPECT_TRUE(ny[0].Forward());
  EXPECT_EQ(ny[0].OffsetSecondsAfter - ny[0].OffsetSecondsBefore, 3600);
  EXPECT_FALSE(ny[1].Forward());
  // Dublin's winter is the database's negative summer time; still the
  // spring change goes forward.
  const std::vector<ClockChange> dublin = Zone("Europe/Dublin").ChangesIn(2027);
  ASSERT_EQ(dublin.size(), 2u);
  EXPECT_TRUE(dublin[0].Forward());
}

TEST(ZoneLaw, StandardOffsets) {
  EXPECT_EQ(Zone("America/New_York").StandardOffsetSeconds(2027), -5 * 3600);
  EXPECT_EQ(Zone("Australia/Adelaide").StandardOffsetSeconds(2027), 9 * 3600 + 1800);
  EXPECT_EQ(Zone("Europe/London").StandardOffsetSeconds(2027), 0);
  EXPECT_EQ(Zone("Europe/Dublin").StandardOffsetSeconds(2027), 0);
  EXPECT_EQ(Zone("Australia/Sydney").StandardOffsetSeconds(2027), 10 * 3600);
}

TEST(ZoneLaw, OnlyNamesOfTheDatabaseLoad) {
  for (const char* name : {"", "Nowhere/Atlantis", "../../../etc/passwd", "/etc/localtime",
                           "EST5EDT,M3.2.0,M11.1.0", "Europe/../Europe/London"})
    EXPECT_FALSE(ZoneLaw::Load(name)) << '"' << name << '"';
  EXPECT_TRUE(ZoneLaw::Load("Europe/London"));
}

TEST(ZoneLaw, SystemZoneFromTz) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", ":America/New_York", 1);
  EXPECT_EQ(SystemZoneName(), "America/New_York");
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  EXPECT_EQ(SystemZoneName(), std::nullopt);
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
}

TEST(PlaceClock, TheLawAsksTheLibraryForStandardTime) {
  testing::FakeAstroLibrary library;
  const PlaceClock almanac(Region::England, 0);
  EXPECT_EQ(almanac.LibraryRegion(), Region::England);
  EXPECT_EQ(almanac.Law(), nullptr);
  const PlaceClock law(Region::England, 0, Zone("Europe/London"));
  EXPECT_EQ(law.LibraryRegion(), Region::World);
  EXPECT_EQ(law.FromLibrary(library, {Ymd(2027, 10, 28), 6, 46}),
            (ClockTime{Ymd(2027, 10, 28), 7, 46, 60}));
}

}  // namespace
}  // namespace orbicula::clock
