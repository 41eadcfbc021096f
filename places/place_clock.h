// Which clock the current place's times are shown on: the almanac's rule of
// the region, or, with today's law chosen, the IANA zone of the place (a
// table city's own; the system's for the user's place when its standard
// offset is the place's zone).
#ifndef ORBICULA_PLACES_PLACE_CLOCK_H
#define ORBICULA_PLACES_PLACE_CLOCK_H

#include <optional>
#include <string>
#include <vector>

#include "base/place_state.h"
#include "base/settings.h"
#include "clock/place_clock.h"
#include "platform/civil_date.h"

namespace orbicula {

struct LawZone {
  std::optional<std::string> Name;  // the zone, when the place has one
  std::string Note;                 // one line for Preferences: which zone, or why none
};

// The IANA zone today's law would use at `place`. `systemZone` is the
// system's own zone name (clock::SystemZoneName()).
LawZone LawZoneOf(const Location& place, const std::optional<std::string>& systemZone);

// The days of `year` on which the almanac's rule of `region` sets the
// clock of a place of `zoneHours` otherwise than today's law of `law` does
// (read at noon by the place's standard time), in order.
std::vector<CivilDate> AlmanacDaysOff(Region region, double zoneHours, const clock::ZoneLaw& law,
                                      int32_t year);

// "In 2027 the almanac's clock is wrong on 28 days: 14 Mar-3 Apr, 31 Oct-6 Nov."
// or "In 2027 the almanac's clock agrees with the law."
std::string DaysOffText(const std::vector<CivilDate>& days, int32_t year);

// The Preferences line: which zone the law follows at `place` (or why
// none); with the almanac's rules in force, the days of `year` they get
// wrong.
std::string ClockNote(const Settings& settings, const Location& place, int32_t year);

// The clock of `place` under `settings`: today's law of its zone when it is
// chosen and the place has one, else the almanac's rule of the region.
clock::PlaceClock PlaceClockOf(const Settings& settings, const Location& place);

}  // namespace orbicula

#endif
