/*
 * Finds the offset from UTC in force at a place's clock time. A zone law, when held, answers
 * directly; otherwise the astronomy library's LOCAL_TIME is tried on the hour before, to see
 * whether it moves that hour forward.
 */
#include "clock/place_clock.h"

#include <chrono>
#include <cmath>

namespace orbicula::clock {

namespace chr = std::chrono;

namespace {

constexpr int32_t kFirstAlmanacYear = 1753;

}  // namespace

int32_t AlmanacOffsetMinutes(AstroLibrary& library, Region region, double zoneHours, int32_t year,
                             int32_t month, int32_t day, int32_t hour) {
  const auto zone = static_cast<int32_t>(std::lround(zoneHours * 60));
  // The standard hour before the clock hour, on the day before at midnight.
  chr::year_month_day date{chr::year{year} / month / day};
  int32_t standard = hour - 1;
  if (standard < 0) {
    // Going through sys_days carries over month and year ends: 00:00 on 1 January tries 23:00 on
    // 31 December of the year before.
    date = chr::year_month_day{chr::sys_days{date} - chr::days{1}};
    standard = 23;
  }
  const int32_t y = static_cast<int32_t>(date.year());
  auto d = static_cast<int16_t>(unsigned(date.day()));
  auto m = static_cast<int16_t>(unsigned(date.month()));
  auto h = static_cast<int16_t>(standard);
  // Before this year, or when the library refuses the call, the standard offset stands.
  if (y < kFirstAlmanacYear ||
      !library.LOCAL_TIME(y, static_cast<int16_t>(RegionNumber(region)), JanuaryFirstWeekdayOf(y),
                          d, m, h))
    return zone;
  // For 14:00 the library is given 13:00; 14:00 back on the same date means summer time, so a zone
  // of 60 gives 120.
  const bool moved = h == hour && d == day && m == month;
  return zone + (moved ? 60 : 0);
}

int32_t PlaceClock::ZoneMinutes() const {
  return static_cast<int32_t>(std::lround(zone_hours_ * 60));
}

ClockTime PlaceClock::FromLibrary(AstroLibrary& library, const CivilMinute& t) const {
  if (law_) return law_->FromStandard(t, ZoneMinutes());
  // Without a law the library has already applied the region's rule, so the time stays and only
  // the offset is added.
  return {t.Date, t.Hour, t.Minute,
          AlmanacOffsetMinutes(library, region_, zone_hours_, t.Date.Year(), t.Date.Month(),
                               t.Date.Day(), t.Hour)};
}

int32_t PlaceClock::OffsetMinutesAtClock(AstroLibrary& library, const CivilMinute& t) const {
  if (law_) return law_->OffsetMinutesAtClock(t);
  return AlmanacOffsetMinutes(library, region_, zone_hours_, t.Date.Year(), t.Date.Month(),
                              t.Date.Day(), t.Hour);
}

}  // namespace orbicula::clock
