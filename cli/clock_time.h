// The almanac's clock times as instants: the local clock of a place under
// its region's summer-time rules, written in ISO 8601 with the UTC offset
// in force, or as UTC.
#ifndef ORBICULA_CLI_CLOCK_TIME_H
#define ORBICULA_CLI_CLOCK_TIME_H

#include <chrono>
#include <cstdint>
#include <string>

#include "base/astro_library.h"
#include "base/region.h"

namespace orbicula::cli {

struct ClockTime {
  int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
  int32_t OffsetMinutes = 0;  // east of UTC
};

// The offset of a clock time at a place of `zoneHours`: one hour more when
// the library's LOCAL_TIME would have moved the standard hour before it to
// it, that is while summer time is in force.
int32_t AlmanacOffsetMinutes(AstroLibrary& library, Region region, double zoneHours, int32_t year,
                             int32_t month, int32_t day, int32_t hour);

// "1995-03-26T14:05+01:00"; "1995-03-26" for DateText.
std::string IsoText(const ClockTime& t);
std::string IsoDateText(int32_t year, int32_t month, int32_t day);

// The instant as UTC minutes since 1970.
std::chrono::sys_seconds UtcOf(const ClockTime& t);

// "20270122T121500Z"
std::string IcsUtcText(std::chrono::sys_seconds t);

}  // namespace orbicula::cli

#endif
