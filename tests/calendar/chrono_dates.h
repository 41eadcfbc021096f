// An independent calendar for the tests: std::chrono's civil dates.
#ifndef ORBICULA_TESTS_CALENDAR_CHRONO_DATES_H
#define ORBICULA_TESTS_CALENDAR_CHRONO_DATES_H

#include <chrono>
#include <cstdint>

namespace orbicula::testing {

inline std::chrono::sys_days Civil(int32_t year, int32_t month, int32_t day) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
         std::chrono::day{static_cast<unsigned>(day)};
}

// 0 = Monday .. 6 = Sunday.
inline int32_t MondayWeekday(std::chrono::sys_days d) {
  // iso_encoding runs from 1 for Monday to 7 for Sunday, hence the 1 taken off.
  return static_cast<int32_t>(std::chrono::weekday{d}.iso_encoding()) - 1;
}

inline int32_t MondayWeekday(int32_t year, int32_t month, int32_t day) {
  return MondayWeekday(Civil(year, month, day));
}

// ISO 8601 week number of a day: the week's Thursday decides the year.
inline int32_t IsoWeek(std::chrono::sys_days d) {
  // Going back to Monday and on three days gives the Thursday of the same week, which may lie in
  // another year. Tuesday, 31 December 1996, leads to 2 January 1997 and so to week 1.
  const auto thursday = d - std::chrono::days{MondayWeekday(d)} + std::chrono::days{3};
  const std::chrono::year_month_day ymd{thursday};
  const std::chrono::sys_days firstOfYear = ymd.year() / std::chrono::January / 1;
  // The difference counts from 0 on 1 January. For Sunday, 1 January 2006, the Thursday is 29
  // December 2005, 362 days on, and 362 / 7 + 1 is 52.
  return static_cast<int32_t>((thursday - firstOfYear).count() / 7 + 1);
}

// The oracle's own date record, apart from the program's CivilDate that it
// checks.
struct ChronoDate {
  int32_t Year, Month, Day;
};

inline ChronoDate ToCivil(std::chrono::sys_days d) {
  const std::chrono::year_month_day ymd{d};
  return {static_cast<int32_t>(ymd.year()), static_cast<int32_t>(unsigned(ymd.month())),
          static_cast<int32_t>(unsigned(ymd.day()))};
}

}  // namespace orbicula::testing

#endif
