// The holidays, festivals, summer-time changes and season starts the
// almanac knows, as data: how each one's date is found, which regions keep
// it, and how the day panels and the year's events list name it. The day's
// event (calendar/day_event.cpp) and the events list
// (calendar/events_list.cpp) both read these tables and nothing else about
// holidays. Internal to the calendar module.
#ifndef ORBICULA_CALENDAR_HOLIDAY_RULES_H
#define ORBICULA_CALENDAR_HOLIDAY_RULES_H

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/region.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/holiday.h"
#include "calendar/seasons.h"
#include "calendar/year_days.h"

namespace orbicula::detail {

// How a date is found in a year.
enum class DateRule : uint8_t {
  Fixed,          // A.B
  Feast,          // the movable feast A (MovableFeast)
  Nth,            // the A-th weekday B of month C
  Last,           // the last weekday A of month B
  Advent,         // the first Sunday of Advent
  Season,         // the library's start of season A, in month 3 + 3A
  // The observed days: the weekday rules of calendar_arithmetic.h.
  NewYearHoliday, SecondJanuaryHoliday, BoxingDayHoliday, VeteransDayObserved,
  CanadaDayObserved,
  // The change days of the three summer-time rules.
  BritishBegins, BritishEnds, DaylightBegins, DaylightEnds, EuropeanBegins, EuropeanEnds,
  // 26 December when Christmas is a Friday, the Boxing Day holiday otherwise.
  ChristmasFridayOrBoxingDay,
  // The Boxing Day holiday, only when Christmas falls on a weekend.
  BoxingDayAfterWeekendChristmas,
  // 28 December after a Saturday Christmas, 27 after a Sunday one; none otherwise.
  TuesdayAfterWeekendChristmas,
};

struct HolidayDate {
  DateRule Rule = DateRule::Fixed;
  int32_t A = 0, B = 0, C = 0;
};

struct HolidayRule {
  Holiday Id;
  HolidayDate Date;
  RegionSet KeptIn;  // the regions that keep it
};

const HolidayRule& RuleOf(Holiday holiday);

// The date of `holiday` in the year of `y`, with the season starts of that
// year and region; empty in a year without it.
std::optional<CivilDate> HolidayDateIn(Holiday holiday, const YearDays& y,
                                       const std::array<SeasonStart, kSeasonCount>& seasons);

constexpr bool IsSummerTimeChange(Holiday holiday) {
  switch (holiday) {
    case Holiday::BritishSummerTimeBegins:
    case Holiday::DaylightSavingTimeBegins:
    case Holiday::EuropeanSummerTimeBegins:
    case Holiday::BritishSummerTimeEnds:
    case Holiday::DaylightSavingTimeEnds:
    case Holiday::EuropeanSummerTimeEnds: return true;
    default: return false;
  }
}
// The month the almanac's rule puts a summer-time change in.
constexpr int32_t AlmanacMonthOf(Holiday holiday) {
  switch (holiday) {
    case Holiday::BritishSummerTimeBegins:
    case Holiday::EuropeanSummerTimeBegins: return 3;
    case Holiday::DaylightSavingTimeBegins: return 4;
    case Holiday::EuropeanSummerTimeEnds: return 9;
    default: return 10;
  }
}

// ----- The day panels -----

// Which option shows a rule: the Christian festivals (always shown in
// Europe) or the national events.
enum class DayKind : uint8_t { Christian, National };

struct DayPanelRule {
  Holiday Id;
  DayKind Kind;
  // The text under the date; a season start's text is the prefix of
  // "Spring Begins (6:14 am)".
  const char* Text;
  // The regions whose panels name it; empty: where it is kept.
  std::optional<RegionSet> Regions = std::nullopt;
};

// In rising weight: of the rules that fall on a date, the last one names it.
std::span<const DayPanelRule> DayPanelRules();

// ----- The year's events list -----

struct ListEntryRule {
  Holiday Id;
  // Right-aligned in the list's padding; followed by the date's weekday
  // text unless the label ends in its fixed weekday already.
  const char* Label;
  bool WithWeekday;
  // What follows the day's two digits; nullptr: the month's name as the list
  // pads it. Widened adds eight spaces.
  const char* MonthPart;
  bool Widened;
  int16_t LabelX;
  // The regions whose list holds it; empty: where it is kept.
  std::optional<RegionSet> Regions = std::nullopt;
};

// In the order the list adds them (entries of one date keep this order when
// sorted); the last ones fill the shorter regions' lists to 28.
std::span<const ListEntryRule> ListEntryRules();

inline bool Shows(const std::optional<RegionSet>& regions, Holiday holiday, Region region) {
  return regions ? regions->Has(region) : RuleOf(holiday).KeptIn.Has(region);
}

}  // namespace orbicula::detail

#endif
