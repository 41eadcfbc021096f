// Clock times by the system's time-zone database (Howard Hinnant's date/tz
// over /usr/share/zoneinfo): today's law for a place, where the almanac
// keeps the fixed summer-time rules of its regions.
#ifndef ORBICULA_CLI_ZONE_CLOCK_H
#define ORBICULA_CLI_ZONE_CLOCK_H

#include <memory>
#include <string>

#include "cli/clock_time.h"

namespace orbicula::cli {

class ZoneClock {
 public:
  // The zone of that IANA name; throws std::runtime_error naming it when the
  // database does not hold it.
  explicit ZoneClock(const std::string& name);

  const std::string& Name() const { return name_; }
  // The database's release, "2026f".
  std::string DatabaseVersion() const;

  // The zone's clock at the instant a standard-time clock of a place
  // `zoneHours` east of Greenwich shows.
  ClockTime FromStandard(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                         double zoneHours) const;

  // The offset in force at a clock time of the zone; the earlier of two
  // when the clock goes back, the one before the gap when it goes forward.
  int32_t OffsetMinutesAt(int32_t year, int32_t month, int32_t day, int32_t hour,
                          int32_t minute) const;

 private:
  std::string name_;
  const void* zone_ = nullptr;  // the database's time_zone
};

}  // namespace orbicula::cli

#endif
