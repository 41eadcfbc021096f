#include "calendar/day_event.h"

#include <initializer_list>

#include "calendar/year_days.h"

namespace orbicula {

namespace {

using detail::YearDays;

struct Rule {
  const char* Text;
  DayMonth Date;
};

// The first rule of the list that falls on the date, or nullptr.
const char* FirstMatch(DayMonth date, std::initializer_list<Rule> rules) {
  for (const Rule& rule : rules)
    if (rule.Date == date) return rule.Text;
  return nullptr;
}

// A later step that matches replaces what an earlier one chose.
void Assign(std::string& text, const char* match) {
  if (match != nullptr) text = match;
}

DayMonth On(const DayDate& d) { return {d.Day, d.Month}; }

constexpr const char* kEuropeanBegins = "European Summer Time Begins (2:00 am)";
constexpr const char* kEuropeanEnds = "European Summer Time Ends (2:00 am)";
constexpr const char* kDaylightBegins = "Daylight Saving Time Begins (2:00 am)";
constexpr const char* kDaylightEnds = "Daylight Saving Time Ends (2:00 am)";

const char* ChristianFestival(DayMonth date, const YearDays& y) {
  return FirstMatch(date, {
      {"The Epiphany", {6, 1}},
      {"Ash Wednesday", On(y.Feast(kAshWednesday))},
      {"Palm Sunday", On(y.Feast(kPalmSunday))},
      {"Maundy Thursday", On(y.Feast(kMaundyThursday))},
      {"Good Friday", On(y.Feast(kGoodFriday))},
      {"Easter Sunday", On(y.Feast(kEasterSundayFeast))},
      {"Ascension Day", On(y.Feast(kAscensionDay))},
      {"Whit Sunday", On(y.Feast(kWhitSunday))},
      {"Whit Monday", On(y.Feast(kWhitMonday))},
      {"Trinity Sunday", On(y.Feast(kTrinitySunday))},
      {"Corpus Christi", On(y.Feast(kCorpusChristi))},
      {"The Assumption", {15, 8}},
      {"The Immaculate Conception", {8, 9}},
      {"All Saints Day", {1, 11}},
      {"All Souls Day", {2, 11}},
      {"Advent Sunday", On(y.Advent)},
      {"Christmas Day", {25, 12}},
  });
}

const char* RegionEvent(DayMonth date, Region region, const YearDays& y) {
  const DayMonth europeanBegins{y.European.BeginDay, 3};
  const DayMonth europeanEnds{y.European.EndDay, 9};
  const DayMonth daylightBegins{y.Daylight.BeginDay, 4};
  const DayMonth daylightEnds{y.Daylight.EndDay, 10};
  switch (region) {
    case Region::World:
      return FirstMatch(date, {
          {kEuropeanBegins, europeanBegins},
          {kEuropeanEnds, europeanEnds},
          {kDaylightBegins, daylightBegins},
          {kDaylightEnds, daylightEnds},
          {"British Summer Time Ends (1:00 am)", {y.British.EndDay, 10}},
      });
    case Region::Canada:
      return FirstMatch(date, {
          {"Commonwealth Day", {y.Nth(2, kMonday, 3), 3}},
          {"Victoria Day", {y.Nth(4, kMonday, 3), 3}},
          {kDaylightBegins, daylightBegins},
          {"Canada Day", {CanadaDayObserved(y.Weekday(1, 7)), 7}},
          {"Labor Day", {y.Nth(1, kMonday, 9), 9}},
          {kDaylightEnds, daylightEnds},
          {"Thanksgiving Day", {y.Nth(2, kMonday, 10), 10}},
          {"Remembrance Day", {11, 11}},
      });
    case Region::Europe:
      return FirstMatch(date, {
          {kEuropeanBegins, europeanBegins},
          {kEuropeanEnds, europeanEnds},
          {"Labour Day", {1, 5}},
      });
    case Region::UnitedStates:
      return FirstMatch(date, {
          {"Martin Luther King Day", {y.Nth(3, kMonday, 1), 1}},
          {"George Washington's Birthday", {y.Nth(3, kMonday, 2), 2}},
          {kDaylightBegins, daylightBegins},
          {"Mother's Day", {y.Nth(2, kSunday, 5), 5}},
          {"Abraham Lincoln's Birthday", {12, 2}},
          {"Memorial Day", {y.Last(kMonday, 5), 5}},
          {"Labor Day", {y.Nth(1, kMonday, 9), 9}},
          {"Columbus Day", {y.Nth(2, kMonday, 10), 10}},
          {"Veterans' Day", {VeteransDayObserved(y.Weekday(11, 11)), 11}},
          {"Thanksgiving Day", {y.Nth(4, kThursday, 11), 11}},
          {"Father's Day", {y.Nth(3, kSunday, 6), 6}},
          {kDaylightEnds, daylightEnds},
      });
    case Region::Eire:
      return FirstMatch(date, {
          {"St. Patrick's Day", {17, 3}},
          {"June Bank Holiday", {y.Nth(1, kMonday, 6), 6}},
          {"August Bank Holiday", {y.Nth(1, kMonday, 8), 8}},
          {"October Bank Holiday", {y.Last(kMonday, 10), 10}},
      });
    case Region::NorthernIreland:
      return FirstMatch(date, {
          {"Orangeman's Day", {12, 7}},
          {"St. Patrick's Day", {17, 3}},
      });
    case Region::Scotland:
      return FirstMatch(date, {
          {"New Year Bank Holiday", {y.SecondJanuary.Day, 1}},
          {"August Bank Holiday", {y.Nth(1, kMonday, 8), 8}},
          {"St. Andrew's Day", {30, 11}},
      });
    case Region::Wales:
      return FirstMatch(date, {{"St David's Day", {1, 3}}});
    case Region::England:
      return FirstMatch(date, {{"St. George's Day", {23, 4}}});
    default:
      return nullptr;
  }
}

}  // namespace

std::string SeasonText(const std::string& prefix, int32_t hour, int32_t minute,
                       bool clock24Hour) {
  if (clock24Hour) return prefix + TwoDigits(hour) + ":" + TwoDigits(minute) + ")";
  const int32_t shown = hour % 12 == 0 ? 12 : hour % 12;
  return prefix + std::to_string(shown) + ":" + TwoDigits(minute) + (hour >= 12 ? " pm)" : " am)");
}

std::string ComputeDayEvent(int32_t day, int32_t month, int32_t year, const Settings& settings,
                            double zoneHours, AstroLibrary& library) {
  const YearDays y(year);
  const DayMonth date{day, month};
  const Region region = settings.Region;
  const bool british = InBritishIsles(region);
  std::string text;

  // Europe always shows the Christian festivals.
  if (settings.ShowChristianFestivals || region == Region::Europe) Assign(text, ChristianFestival(date, y));
  if (settings.ShowNationalEvents && british && date == On(y.Feast(kGoodFriday)))
    text = "Good Friday";
  if (settings.ShowNationalEvents && date == DayMonth{25, 12}) text = "Christmas Day";
  if (!settings.ShowNationalEvents) return text;

  const auto starts = detail::SeasonStarts(y, zoneHours, region, library);
  Assign(text, RegionEvent(date, region, y));

  // Common events. The season month is fixed; the library's day may have
  // moved by summer time but stays in the month.
  static constexpr int32_t kSeasonMonths[kSeasonCount] = {3, 6, 9, 12};
  const char* seasonPrefixes[kSeasonCount] = {"Spring Begins (", "Summer Begins (",
                                              region == Region::UnitedStates ? "Fall Begins ("
                                                                      : "Autumn Begins (",
                                              "Winter Begins ("};
  if (date == DayMonth{1, 1}) {
    text = "New Year's Day";
  } else if (date == DayMonth{y.NewYear.Day, 1}) {
    text = "New Year Holiday";
  } else {
    bool matched = false;
    for (int32_t s = 0; s < kSeasonCount && !matched; ++s) {
      if (date == DayMonth{starts[s].Day, kSeasonMonths[s]}) {
        text = SeasonText(seasonPrefixes[s], starts[s].Hour, starts[s].Minute,
                          settings.Clock24Hour);
        matched = true;
      }
    }
    if (!matched) {
      if (date == DayMonth{25, 12}) text = "Christmas Day";
      else if (date == DayMonth{31, 12}) text = "New Year's Eve";
    }
  }

  if (region != Region::Scotland && region != Region::UnitedStates && date == On(y.Feast(kEasterMonday)))
    text = "Easter Monday";
  if ((region == Region::England || region == Region::Wales || region == Region::Scotland || region == Region::Eire) &&
      date == On(y.Feast(kShroveTuesday)))
    text = "Shrove Tuesday";
  if (british) {
    Assign(text, FirstMatch(date, {
        {"British Summer Time Begins (1:00 am)", {y.British.BeginDay, 3}},
        {"British Summer Time Ends (1:00 am)", {y.British.EndDay, 10}},
        {"Mother's Day", On(y.Feast(kMotheringSunday))},
        {"Father's Day", {y.Nth(3, kSunday, 6), 6}},
    }));
  }
  if (InUnitedKingdom(region)) {
    Assign(text, FirstMatch(date, {
        {"May Day Bank Holiday", {y.Nth(1, kMonday, 5), 5}},
        {"Spring Bank Holiday", {y.Last(kMonday, 5), 5}},
    }));
  }
  if ((region == Region::England || region == Region::Wales || region == Region::NorthernIreland) &&
      date == DayMonth{y.Last(kMonday, 8), 8})
    text = "August Bank Holiday";

  // The holiday after Christmas.
  const DayMonth boxing{y.Boxing.Day, 12};
  const bool christmasOnWeekend = y.Christmas == kSaturday || y.Christmas == kSunday;
  if (InUnitedKingdom(region) && date == boxing) {
    text = "Boxing Day";
  } else if (region == Region::Eire && date == boxing) {
    text = "St. Stephen's Holiday";
  } else if (region == Region::Canada &&
             date == (y.Christmas == kFriday ? DayMonth{26, 12} : boxing)) {
    text = "Christmas Holiday";
  } else if (region == Region::UnitedStates && christmasOnWeekend && date == boxing) {
    text = "Christmas Holiday";
  } else if (region == Region::Europe && date == DayMonth{26, 12}) {
    text = "Christmas Holiday";
  }

  if (british && y.Christmas == kSaturday && date == DayMonth{28, 12}) text = "Holiday Tuesday";
  if (british && y.Christmas == kSunday && date == DayMonth{27, 12}) text = "Holiday Tuesday";
  return text;
}

}  // namespace orbicula
