// Weekdays inside the program count 0 = Monday .. 6 = Sunday, as the
// calendar's arithmetic does (calendar/calendar_arithmetic.h names them).
// The system clock, C's tm_wday and the short weekday names count from
// Sunday; these convert at those edges.
#ifndef ORBICULA_BASE_WEEKDAY_H
#define ORBICULA_BASE_WEEKDAY_H

#include <cstdint>

namespace orbicula {

constexpr int32_t WeekdayFromSundayBased(int32_t sundayBased) { return (sundayBased + 6) % 7; }
constexpr int32_t SundayBasedWeekday(int32_t weekday) { return (weekday + 1) % 7; }

}  // namespace orbicula

#endif
