#include "places/place_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "places/city_table.h"

namespace orbicula {

namespace {

int32_t ThisYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int32_t>(std::chrono::year_month_day{today}.year());
}

std::string OffsetText(int32_t seconds) {
  const int32_t minutes = std::abs(seconds) / 60;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return text;
}

}  // namespace

LawZone LawZoneOf(const Location& place, const std::optional<std::string>& systemZone) {
  if (IsTableCityId(place.CityId)) {
    std::string name(CityZoneName(place.CityId));
    if (clock::ZoneLaw::Load(name)) return {name, "Time zone of this place: " + name};
    return {std::nullopt, "Not for this place: the time-zone database has no " + name};
  }
  if (!systemZone)
    return {std::nullopt, "Not for your own place: the system names no time zone"};
  const std::optional<clock::ZoneLaw> law = clock::ZoneLaw::Load(*systemZone);
  const std::optional<int32_t> standard =
      law ? law->StandardOffsetSeconds(ThisYear()) : std::nullopt;
  const auto zone = static_cast<int32_t>(std::lround(place.ZoneHours * 3600));
  if (standard && *standard == zone)
    return {*systemZone, "Time zone of your own place: " + *systemZone + " (the system's)"};
  return {std::nullopt, "Not for your own place: its zone " + place.ZoneText +
                            " is not the system's (" + *systemZone +
                            (standard ? ", " + OffsetText(*standard) : std::string()) + ")"};
}

clock::PlaceClock PlaceClockOf(const Settings& settings, const Location& place) {
  if (settings.UseZoneLaw) {
    const LawZone zone = LawZoneOf(place, clock::SystemZoneName());
    if (zone.Name)
      if (std::optional<clock::ZoneLaw> law = clock::ZoneLaw::Load(*zone.Name))
        return clock::PlaceClock(settings.Region, place.ZoneHours, std::move(*law));
  }
  return clock::PlaceClock(settings.Region, place.ZoneHours);
}

}  // namespace orbicula
