// A day of the calendar as year, month and day: the one date record of the
// program. The parts go in as Year, Month and Day values, so a call that
// gives them in another order does not compile; the texts and the library's
// calls put the day first, the clock and ISO dates the year, and the two
// orders meet in many places.
//
// The parts are kept as given, unchecked: the all-zero date means "no date",
// and the grid shows days outside the calendar's years (December 1752 before
// January 1753).
#ifndef ORBICULA_PLATFORM_CIVIL_DATE_H
#define ORBICULA_PLATFORM_CIVIL_DATE_H

#include <compare>
#include <cstdint>

namespace orbicula {

struct Year {
  constexpr explicit Year(int32_t value) : Value(value) {}
  int32_t Value;
};
struct Month {
  constexpr explicit Month(int32_t value) : Value(value) {}
  int32_t Value;  // 1 = January
};
struct Day {
  constexpr explicit Day(int32_t value) : Value(value) {}
  int32_t Value;  // of the month, from 1
};

class CivilDate {
 public:
  constexpr CivilDate() = default;
  constexpr CivilDate(orbicula::Year year, orbicula::Month month, orbicula::Day day)
      : year_(year.Value), month_(month.Value), day_(day.Value) {}

  constexpr int32_t Year() const { return year_; }
  constexpr int32_t Month() const { return month_; }
  constexpr int32_t Day() const { return day_; }

  // Year first, then month, then day: earlier dates compare less.
  friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;

 private:
  int32_t year_ = 0;
  int32_t month_ = 0;
  int32_t day_ = 0;
};

}  // namespace orbicula

#endif
