// The clock a place's times are shown on: the almanac's summer-time rule of
// its region (the astronomy library applies it) or today's law of the
// place's IANA zone (the library gives standard time, converted here).
#ifndef ORBICULA_CLOCK_PLACE_CLOCK_H
#define ORBICULA_CLOCK_PLACE_CLOCK_H

#include <cstdint>
#include <optional>

#include "base/astro_library.h"
#include "base/region.h"
#include "clock/clock_time.h"
#include "clock/zone_law.h"

namespace orbicula::clock {

// The offset of a clock time at a place of `zoneHours` by the almanac: one
// hour more when the library's LOCAL_TIME would have moved the standard
// hour before it to it, that is while summer time is in force.
int32_t AlmanacOffsetMinutes(AstroLibrary& library, Region region, double zoneHours, int32_t year,
                             int32_t month, int32_t day, int32_t hour);

class PlaceClock {
 public:
  // The almanac's rule of `region` (the default of the program).
  PlaceClock(Region region, double zoneHours) : region_(region), zone_hours_(zoneHours) {}
  // Today's law of `law` for a place whose standard time is `zoneHours`.
  PlaceClock(Region region, double zoneHours, ZoneLaw law)
      : region_(region), zone_hours_(zoneHours), law_(std::move(law)) {}

  const ZoneLaw* Law() const { return law_ ? &*law_ : nullptr; }
  Region AlmanacRegion() const { return region_; }
  double ZoneHours() const { return zone_hours_; }
  int32_t ZoneMinutes() const;

  // The region whose summer-time rule the library is to apply: none (World)
  // under the law, which converts standard time itself.
  Region LibraryRegion() const { return law_ ? Region::World : region_; }

  // A time the library gave for LibraryRegion() as this clock shows it, with
  // the offset in force.
  ClockTime FromLibrary(AstroLibrary& library, const CivilMinute& t) const;

  // The offset in force at a clock time of this clock.
  int32_t OffsetMinutesAtClock(AstroLibrary& library, const CivilMinute& t) const;

 private:
  Region region_;
  double zone_hours_;
  std::optional<ZoneLaw> law_;
};

}  // namespace orbicula::clock

#endif
