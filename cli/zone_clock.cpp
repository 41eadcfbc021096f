/*
 * Converts clock times with the rules of one named zone, looked up once in the constructor. The
 * pointer is kept untyped so that the header needs no date library; Zone restores its type, and
 * the library owns the object. FromStandard passes through a UTC instant, so its result is unique,
 * while OffsetMinutesAt starts from a local time that may occur twice or not at all.
 */
#include "cli/zone_clock.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <date/tz.h>

namespace orbicula::cli {

namespace chr = std::chrono;

namespace {

const date::time_zone* Zone(const void* zone) { return static_cast<const date::time_zone*>(zone); }

}  // namespace

ZoneClock::ZoneClock(const std::string& name) : name_(name) {
  try {
    zone_ = date::locate_zone(name);
  } catch (const std::exception&) {
    throw std::runtime_error("the time-zone database has no zone \"" + name + "\"");
  }
}

std::string ZoneClock::DatabaseVersion() const {
  std::string version = date::get_tzdb().version;
  // If the fallback below fails too, "unknown" itself is returned.
  if (version != "unknown") return version;
  // The system's zoneinfo names its release on the first line of tzdata.zi.
  std::ifstream in("/usr/share/zoneinfo/tzdata.zi");
  std::string line;
  constexpr std::string_view kPrefix = "# version ";
  if (std::getline(in, line) && line.rfind(kPrefix, 0) == 0) return line.substr(kPrefix.size());
  return version;
}

ClockTime ZoneClock::FromStandard(int32_t year, int32_t month, int32_t day, int32_t hour,
                                  int32_t minute, double zoneHours) const {
  // Subtracting the zone gives UTC, and the duration arithmetic carries across midnight: 00:30 at
  // 5.5 hours is 30 - 330 = -300 minutes, 19:00 the day before.
  const auto zone = static_cast<int32_t>(std::lround(zoneHours * 60));
  const chr::sys_seconds instant{chr::sys_days{chr::year{year} / month / day} +
                                 chr::hours{hour} + chr::minutes{minute - zone}};
  const date::zoned_seconds zoned{Zone(zone_), instant};
  const auto local = zoned.get_local_time();
  const auto days = chr::floor<chr::days>(local);
  // Local days count from the same epoch, so relabelling them as system days gives the local date
  // without a further shift.
  const chr::year_month_day ymd{chr::sys_days{days.time_since_epoch()}};
  const chr::hh_mm_ss<chr::seconds> clock{local - days};
  return {static_cast<int32_t>(ymd.year()), static_cast<int32_t>(unsigned(ymd.month())),
          static_cast<int32_t>(unsigned(ymd.day())), static_cast<int32_t>(clock.hours().count()),
          static_cast<int32_t>(clock.minutes().count()),
          static_cast<int32_t>(chr::duration_cast<chr::minutes>(zoned.get_info().offset).count())};
}

int32_t ZoneClock::OffsetMinutesAt(int32_t year, int32_t month, int32_t day, int32_t hour,
                                   int32_t minute) const {
  // System time serves only to add up the fields; the count is then relabelled as local, with no
  // offset applied.
  const date::local_seconds local{
      chr::seconds{chr::sys_seconds{chr::sys_days{chr::year{year} / month / day} +
                                    chr::hours{hour} + chr::minutes{minute}}
                       .time_since_epoch()}};
  const date::local_info info = Zone(zone_)->get_info(local);
  // The first entry is filled in every case: going back from +120 to +60 gives 120 in the repeated
  // hour.
  return static_cast<int32_t>(chr::duration_cast<chr::minutes>(info.first.offset).count());
}

}  // namespace orbicula::cli
