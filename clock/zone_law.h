// Today's law of one IANA time zone, read from the system's compiled zone
// file alone: every transition it lists and, after the last one, the rule
// of its footer, so the clock is right for any year the almanac shows.
#ifndef ORBICULA_CLOCK_ZONE_LAW_H
#define ORBICULA_CLOCK_ZONE_LAW_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock_time.h"

namespace orbicula::clock {

// One change of a zone's clock: at Before (the clock's reading when the
// change comes) the clock moves from OffsetBefore to OffsetAfter. Forward
// is a summer time's beginning, back its end (whatever the database calls
// standard: some zones keep a negative summer time in winter).
struct ClockChange {
  CivilMinute Before;
  int32_t OffsetSecondsBefore = 0, OffsetSecondsAfter = 0;
  bool Forward() const { return OffsetSecondsAfter > OffsetSecondsBefore; }
};

class ZoneLaw {
 public:
  // The zone of that IANA name; nullopt when the database does not hold it.
  static std::optional<ZoneLaw> Load(const std::string& name);

  const std::string& Name() const { return name_; }

  // The offset east of UTC in force at an instant, in seconds.
  int32_t OffsetSecondsAt(int64_t unixSeconds) const;
  bool SummerTimeAt(int64_t unixSeconds) const;

  // The zone's clock at the instant a standard-time clock `zoneMinutes`
  // east of Greenwich shows; the minute the clock shows (seconds dropped)
  // and the offset in minutes (rounded toward the clock's minute).
  ClockTime FromStandard(const CivilMinute& standard, int32_t zoneMinutes) const;

  // The offset in force at a clock time of the zone; the earlier of two
  // when the clock goes back, the one before the gap when it goes forward.
  int32_t OffsetMinutesAtClock(const CivilMinute& clock) const;

  // The changes whose clock time before them falls in `year`.
  std::vector<ClockChange> ChangesIn(int32_t year) const;

  // The offset of standard time in `year`: the smaller of mid-January's and
  // mid-July's, so either hemisphere's summer and a negative summer time
  // count alike.
  std::optional<int32_t> StandardOffsetSeconds(int32_t year) const;

 private:
  struct Impl;
  explicit ZoneLaw(std::string name, std::shared_ptr<const Impl> impl);
  std::string name_;
  std::shared_ptr<const Impl> impl_;
};

// The release of the system's zone database, "2024a"; "unknown" without one.
std::string DatabaseVersion();

// The system's own zone: $TZ (a name, not a rule), else where /etc/localtime
// points, else /etc/timezone; nullopt when none of them names one.
std::optional<std::string> SystemZoneName();

}  // namespace orbicula::clock

#endif
