// The dates of one year that both the festival calculator and the events list
// are built from. Internal to the calendar module.
#ifndef ORBICULA_CALENDAR_YEAR_DAYS_H
#define ORBICULA_CALENDAR_YEAR_DAYS_H

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/calendar_arithmetic.h"
#include "calendar/seasons.h"
#include "clock/clocked_library.h"

namespace orbicula::detail {

// The days today's law moves the clock in a year, by the clock's reading:
// the first change forward and the first back; none in a year without one.
struct LawSummerDays {
  std::optional<CivilDate> Begin, End;
};

inline std::optional<LawSummerDays> LawSummerDaysOf(const AstroLibrary& library, int32_t year) {
  const clock::ZoneLaw* law = clock::ZoneLawOf(library);
  if (!law) return std::nullopt;
  LawSummerDays days;
  for (const clock::ClockChange& change : law->ChangesIn(year)) {
    std::optional<CivilDate>& day = change.Forward() ? days.Begin : days.End;
    if (!day) day = change.Before.Date;
  }
  return days;
}

struct YearDays {
  int32_t Year = 0;
  int32_t J = 0;  // weekday of 1 January
  CivilDate Easter;
  MovableFeastDates Feasts{};
  CivilDate Advent;
  int32_t Christmas = 0;  // weekday of 25 December
  ObservedDay NewYear;
  ObservedDay SecondJanuary;
  ObservedDay Boxing;
  SummerTimeDays British, Daylight, European;
  // Under today's law: its days in place of all three rules' days.
  std::optional<LawSummerDays> Law;

  explicit YearDays(int32_t year) : YearDays(year, JanuaryFirstWeekday(year)) {}

  // `j` is the weekday of 1 January the caller already holds for the year.
  YearDays(int32_t year, int32_t j)
      : Year(year),
        J(j),
        Easter(EasterSunday(year)),
        Feasts(MovableFeasts(DayOfYear(Easter.Day(), Easter.Month(), year), year)),
        Advent(AdventSunday(J, year)),
        Christmas(ChristmasWeekday(year, J)),
        NewYear(NewYearHoliday(J)),
        SecondJanuary(SecondJanuaryHoliday(J)),
        Boxing(BoxingDayHoliday(WeekdayOf(26, 12, year, J))),
        British(SummerTimeDaysOf(SummerTimeGroup::British, year, J)),
        Daylight(SummerTimeDaysOf(SummerTimeGroup::UnitedStates, year, J)),
        European(SummerTimeDaysOf(SummerTimeGroup::European, year, J)) {}

  int32_t Weekday(int32_t day, int32_t month) const { return WeekdayOf(day, month, Year, J); }
  int32_t Nth(int32_t n, int32_t weekday, int32_t month) const {
    return NthWeekdayIn(n, weekday, month, Year, J);
  }
  int32_t Last(int32_t weekday, int32_t month) const {
    return LastWeekdayIn(weekday, month, Year, J);
  }
  const CivilDate& Feast(MovableFeast feast) const { return Feasts[feast]; }
  // A day of this year.
  CivilDate DateOf(orbicula::Month month, orbicula::Day day) const {
    return CivilDate{orbicula::Year{Year}, month, day};
  }
};

// The four season starts of the year for a zone and region.
inline std::array<SeasonStart, kSeasonCount> SeasonStarts(const YearDays& days, double zoneHours,
                                                          Region region,
                                                          AstroLibrary& library) {
  std::array<SeasonStart, kSeasonCount> starts{};
  for (int32_t season = 0; season < kSeasonCount; ++season)
    starts[season] = LibrarySeasonStart(library, zoneHours, days.Year, season, days.J, region);
  return starts;
}

}  // namespace orbicula::detail

#endif
