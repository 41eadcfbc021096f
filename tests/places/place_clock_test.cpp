/*
 * Checks which clock a place gets: the almanac's own summer-time rule or the law from the
 * time-zone database. The tests go from the days on which the two differ, through the choice of a
 * zone name for a place, to the clock that the settings finally select. The system's zone comes in
 * as an argument or through TZ. TZ and the chosen zone library are process-wide, so a test that
 * changes them has to put them back.
 */
#include "places/place_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "clock/zones_module.h"
#include "places/city_table.h"

namespace orbicula {
namespace {

// The name must be one the database holds, since the optional is dereferenced unchecked.
clock::ZoneLaw Zone(const char* name) { return *clock::ZoneLaw::Load(name); }

TEST(AlmanacDaysOff, TheDaysTheAlmanacsRuleGetsWrongIn2027) {
  struct Case {
    Region region;
    double zoneHours;
    const char* zone;
    size_t count;
    const char* text;
  };
  // Each range ends on the eve of a change. In London the law leaves summer time on 31 October
  // 2027, so 30 October is the last wrong day. New York's two ranges add up to 21 + 7 = 28 days.
  const Case cases[] = {
      {Region::England, 0, "Europe/London", 7,
       "In 2027 the almanac's clock is wrong on 7 days: 24 Oct-30 Oct."},
      {Region::UnitedStates, -5, "America/New_York", 28,
       "In 2027 the almanac's clock is wrong on 28 days: 14 Mar-3 Apr, 31 Oct-6 Nov."},
      {Region::Europe, 1, "Europe/Paris", 35,
       "In 2027 the almanac's clock is wrong on 35 days: 26 Sep-30 Oct."},
      // No summer time either way.
      {Region::World, 0, "Atlantic/Reykjavik", 0, "In 2027 the almanac's clock agrees with the law."},
  };
  for (const Case& c : cases) {
    const std::vector<CivilDate> days = AlmanacDaysOff(c.region, c.zoneHours, Zone(c.zone), 2027);
    EXPECT_EQ(days.size(), c.count) << c.zone;
    EXPECT_EQ(DaysOffText(days, 2027), c.text) << c.zone;
  }
}

TEST(LawZoneOf, TableCitiesAndTheUsersOwnPlace) {
  Location london;
  london.CityId = kLondonCityId;
  // A table city has its own zone, so it needs no system zone.
  EXPECT_EQ(LawZoneOf(london, std::nullopt).Name, "Europe/London");

  Location own;
  own.CityId = kUserPlaceCityId;
  // -5 is New York's standard offset, so that system zone is accepted below. Berlin's +01:00
  // differs, so no zone is chosen and the note names both; it quotes ZoneText for the place.
  own.ZoneHours = -5;
  own.ZoneText = "-05.0";
  EXPECT_EQ(LawZoneOf(own, "America/New_York").Name, "America/New_York");
  EXPECT_EQ(LawZoneOf(own, "America/New_York").Note,
            "Time zone of your own place: America/New_York (the system's)");
  const LawZone elsewhere = LawZoneOf(own, "Europe/Berlin");
  EXPECT_EQ(elsewhere.Name, std::nullopt);
  EXPECT_EQ(elsewhere.Note,
            "Not for your own place: its zone -05.0 is not the system's (Europe/Berlin, +01:00)");
  EXPECT_EQ(LawZoneOf(own, std::nullopt).Name, std::nullopt);
}

TEST(PlaceClockOf, TheSettingChoosesTheClock) {
  Location london;
  london.CityId = kLondonCityId;
  Settings s;
  EXPECT_EQ(PlaceClockOf(s, london).Law(), nullptr);
  s.UseZoneLaw = true;
  // ASSERT stops the test here, before the next line would dereference a null law.
  ASSERT_NE(PlaceClockOf(s, london).Law(), nullptr);
  EXPECT_EQ(PlaceClockOf(s, london).Law()->Name(), "Europe/London");
  // A place of one's own whose zone is not the system's keeps the almanac's.
  Location own;
  own.CityId = kUserPlaceCityId;
  own.ZoneHours = 5.5;
  // London's offset is 0, not 5.5, so the system's zone cannot serve this place.
  setenv("TZ", "Europe/London", 1);
  EXPECT_EQ(PlaceClockOf(s, own).Law(), nullptr);
  unsetenv("TZ");
}

// Without the zone module every zone is one the database does not hold: the
// clock keeps the almanac's rule and the note says so, in the window and in
// orbicula-cli alike; the module named again brings the law back.
TEST(PlaceClockOf, WithoutTheZoneModuleTheAlmanacsRuleStays) {
  Location london;
  london.CityId = kLondonCityId;
  Settings s;
  s.UseZoneLaw = true;
  // One path names no file, the other a different library; both must end in the same fallback.
  const char* const notTheModule[] = {"/nonexistent/orbicula-zones.so", ORBICULA_BIN_DIR "/ASTROSW.so"};
  for (const char* library : notTheModule) {
    clock::zones_module::UseLibrary(library);
    EXPECT_EQ(clock::ZoneLaw::Load("Europe/London"), std::nullopt) << library;
    EXPECT_EQ(PlaceClockOf(s, london).Law(), nullptr) << library;
    EXPECT_EQ(ClockNote(s, london, 2027), "Not for this place: the time-zone database has no Europe/London")
        << library;
    setenv("TZ", "Europe/London", 1);
    // TZ names a real zone, yet without the module it is not reported as the system's.
    EXPECT_EQ(clock::SystemZoneName(), std::nullopt) << library;
    unsetenv("TZ");
  }
  // Ends the loop's choice of library, which would otherwise last into later tests. The loop uses
  // only EXPECT, so a failed check there does not skip this line.
  clock::zones_module::UseLibrary("");
  ASSERT_NE(PlaceClockOf(s, london).Law(), nullptr);
  // 1814400000 is 21000 whole days after the epoch, midnight UTC on 1 July 2027; 3600 seconds is
  // one hour ahead of UTC.
  EXPECT_EQ(PlaceClockOf(s, london).Law()->OffsetSecondsAt(1814400000), 3600) << "July 2027: summer time";
}

}  // namespace
}  // namespace orbicula
