/*
 * Turns clock readings into instants and text with std::chrono's calendar arithmetic. A reading's
 * offset counts east of UTC, so it is subtracted to reach the instant, which may lie before 1970.
 * The functions share no state.
 */
#include "clock/clock_time.h"

#include <cstdio>
#include <cstdlib>

namespace orbicula::clock {

namespace chr = std::chrono;

int16_t JanuaryFirstWeekdayOf(int32_t year) {
  const chr::weekday w{chr::sys_days{chr::year{year} / 1 / 1}};
  // iso_encoding runs from 1 for Monday to 7 for Sunday, so 1 January 2024, a Monday, gives 0.
  return static_cast<int16_t>(w.iso_encoding() - 1);
}

int64_t UnixSecondsOf(const CivilMinute& t, int64_t offsetSeconds) {
  const chr::sys_days day{chr::year{t.Date.Year()} / t.Date.Month() / t.Date.Day()};
  return static_cast<int64_t>(day.time_since_epoch().count()) * 86400 + t.Hour * 3600 +
         t.Minute * 60 - offsetSeconds;
}

std::string IsoDateText(int32_t year, int32_t month, int32_t day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string IsoText(const ClockTime& t) {
  // The sign is written apart from the digits: -30 gives "-00:30", where dividing the signed value
  // would lose the minus.
  const int32_t offset = std::abs(t.OffsetMinutes);
  char text[32];
  std::snprintf(text, sizeof text, "%sT%02d:%02d%c%02d:%02d",
                IsoDateText(t.Date.Year(), t.Date.Month(), t.Date.Day()).c_str(), t.Hour, t.Minute,
                t.OffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

chr::sys_seconds UtcOf(const ClockTime& t) {
  const chr::sys_days day{chr::year{t.Date.Year()} / t.Date.Month() / t.Date.Day()};
  // The minutes may fall below 0 here: 14:05 at +60 is 14 h less 55 min, 13:05 UTC.
  return chr::sys_seconds{day} + chr::hours{t.Hour} + chr::minutes{t.Minute - t.OffsetMinutes};
}

std::string IcsUtcText(chr::sys_seconds t) {
  // Rounds down, so an instant before 1970 still leaves a time of day of 0 or more.
  const chr::sys_days day = chr::floor<chr::days>(t);
  const chr::year_month_day ymd{day};
  const chr::hh_mm_ss<chr::seconds> clock{t - day};
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
                unsigned(ymd.month()), unsigned(ymd.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace orbicula::clock
