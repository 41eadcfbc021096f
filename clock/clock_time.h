// Clock times as instants: a place's clock reading with the offset from UTC
// in force, written in ISO 8601 or as UTC.
#ifndef ORBICULA_CLOCK_CLOCK_TIME_H
#define ORBICULA_CLOCK_CLOCK_TIME_H

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/civil_date.h"

namespace orbicula::clock {

// A date and a time to the minute on some clock.
struct CivilMinute {
  CivilDate Date;
  int32_t Hour = 0, Minute = 0;
  friend bool operator==(const CivilMinute&, const CivilMinute&) = default;
};

struct ClockTime {
  CivilDate Date;
  int32_t Hour = 0, Minute = 0;
  int32_t OffsetMinutes = 0;  // east of UTC
  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// The weekday of 1 January, 0 = Monday, as the astronomy library counts it.
int16_t JanuaryFirstWeekdayOf(int32_t year);

// Seconds since 1970 of a civil minute on a clock `offsetSeconds` east of UTC.
int64_t UnixSecondsOf(const CivilMinute& t, int64_t offsetSeconds);

// "1995-03-26T14:05+01:00"; "1995-03-26" for IsoDateText.
std::string IsoText(const ClockTime& t);
std::string IsoDateText(int32_t year, int32_t month, int32_t day);

// The instant as UTC.
std::chrono::sys_seconds UtcOf(const ClockTime& t);

// "20270122T121500Z"
std::string IcsUtcText(std::chrono::sys_seconds t);

}  // namespace orbicula::clock

#endif
