// The system clock as the program reads it (date and time of day, local
// time), with a seam for tests.
#ifndef ORBICULA_PLATFORM_CLOCK_H
#define ORBICULA_PLATFORM_CLOCK_H

#include <functional>

#include "platform/civil_date.h"

namespace orbicula::winsys {

struct SystemTime {
  CivilDate date;
  int dayOfWeek = 0;   // 0 = Sunday, as the clock reports it
  int hour = 0;        // 0..23
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

// The local date and time now: the system clock, or what a test set.
SystemTime Now();
// The real clock, whatever the seam says.
SystemTime SystemClockNow();
// Replaces the clock; an empty function puts the system clock back.
void SetClock(std::function<SystemTime()> clock);

// A fixed moment, with the day of week filled in (for tests and callers that
// build dates).
SystemTime MakeTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace orbicula::winsys

#endif
