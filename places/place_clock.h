// Which clock the current place's times are shown on: the almanac's rule of
// the region, or, with today's law chosen, the IANA zone of the place (a
// table city's own; the system's for the user's place when its standard
// offset is the place's zone).
#ifndef ORBICULA_PLACES_PLACE_CLOCK_H
#define ORBICULA_PLACES_PLACE_CLOCK_H

#include <optional>
#include <string>

#include "base/place_state.h"
#include "base/settings.h"
#include "clock/place_clock.h"

namespace orbicula {

struct LawZone {
  std::optional<std::string> Name;  // the zone, when the place has one
  std::string Note;                 // one line for Preferences: which zone, or why none
};

// The IANA zone today's law would use at `place`. `systemZone` is the
// system's own zone name (clock::SystemZoneName()).
LawZone LawZoneOf(const Location& place, const std::optional<std::string>& systemZone);

// The clock of `place` under `settings`: today's law of its zone when it is
// chosen and the place has one, else the almanac's rule of the region.
clock::PlaceClock PlaceClockOf(const Settings& settings, const Location& place);

}  // namespace orbicula

#endif
