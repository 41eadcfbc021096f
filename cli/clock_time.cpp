/*
 * Turns almanac clock times into ISO 8601 text, UTC instants and iCalendar stamps. The summer-time
 * offset is found by experiment: the standard hour before the clock hour goes to the library, and
 * if it comes back as the clock hour, summer time is in force. A ClockTime carries that offset, so
 * IsoText and UtcOf need neither region nor library, and IcsUtcText writes the instant UtcOf
 * yields.
 */
#include "cli/clock_time.h"

#include <cmath>
#include <cstdio>

#include "calendar/calendar_arithmetic.h"

namespace orbicula::cli {

namespace chr = std::chrono;

int32_t AlmanacOffsetMinutes(AstroLibrary& library, Region region, double zoneHours, int32_t year,
                             int32_t month, int32_t day, int32_t hour) {
  const auto zone = static_cast<int32_t>(std::lround(zoneHours * 60));
  // The standard hour before the clock hour, on the day before at midnight.
  chr::year_month_day date{chr::year{year} / month / day};
  // Clock hour 14 is tested as standard 13; clock hour 0 as 23 on the day before.
  int32_t standard = hour - 1;
  if (standard < 0) {
    date = chr::year_month_day{chr::sys_days{date} - chr::days{1}};
    standard = 23;
  }
  const int32_t y = static_cast<int32_t>(date.year());
  auto d = static_cast<int16_t>(unsigned(date.day()));
  auto m = static_cast<int16_t>(unsigned(date.month()));
  auto h = static_cast<int16_t>(standard);
  // Midnight on 1 January of the first year steps back into a year out of range, so the plain zone
  // stands.
  if (y < kFirstYear ||
      !library.LOCAL_TIME(y, static_cast<int16_t>(RegionNumber(region)),
                          static_cast<int16_t>(JanuaryFirstWeekday(y)), d, m, h))
    return zone;
  const bool moved = h == hour && d == day && m == month;
  return zone + (moved ? 60 : 0);
}

std::string IsoDateText(int32_t year, int32_t month, int32_t day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string IsoText(const ClockTime& t) {
  const int32_t offset = std::abs(t.OffsetMinutes);
  char text[32];
  std::snprintf(text, sizeof text, "%sT%02d:%02d%c%02d:%02d",
                IsoDateText(t.Year, t.Month, t.Day).c_str(), t.Hour, t.Minute,
                t.OffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

chr::sys_seconds UtcOf(const ClockTime& t) {
  const chr::sys_days day{chr::year{t.Year} / t.Month / t.Day};
  // Chrono carries negative minutes over: 00:30 at +60 becomes 23:30 the day before.
  return chr::sys_seconds{day} + chr::hours{t.Hour} + chr::minutes{t.Minute - t.OffsetMinutes};
}

std::string IcsUtcText(chr::sys_seconds t) {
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

}  // namespace orbicula::cli
