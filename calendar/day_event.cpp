/*
 * Finds which entry of an ordered rule table applies to a date and builds its text. DayEventOf
 * resolves the eligible rules to dates of the given year and keeps the last that matches;
 * ComputeDayEvent returns just its text. Season starts also carry a clock time, which SeasonText
 * formats, and SeasonEventText does the same for a time the caller already has.
 */
#include "calendar/day_event.h"

#include <array>

#include "calendar/holiday_rules.h"
#include "calendar/year_days.h"

namespace orbicula {

// The prefix has to bring the opening bracket, since only the closing one is added here.
std::string SeasonText(const std::string& prefix, int32_t hour, int32_t minute,
                       bool clock24Hour) {
  if (clock24Hour) return prefix + TwoDigits(hour) + ":" + TwoDigits(minute) + ")";
  // Midnight and noon both read 12: hour 0 gives 12 am, 12 gives 12 pm, 15 gives 3 pm.
  const int32_t shown = hour % 12 == 0 ? 12 : hour % 12;
  return prefix + std::to_string(shown) + ":" + TwoDigits(minute) + (hour >= 12 ? " pm)" : " am)");
}

std::string SeasonEventText(Holiday season, Region region, int32_t hour, int32_t minute,
                            bool clock24Hour) {
  const detail::DayPanelRule* named = nullptr;
  for (const detail::DayPanelRule& rule : detail::DayPanelRules())
    if (rule.Id == season && detail::Shows(rule.Regions, rule.Id, region)) named = &rule;
  if (named == nullptr || !IsSeasonStart(season)) return {};
  return SeasonText(named->Text, hour, minute, clock24Hour);
}

std::string ComputeDayEvent(int32_t day, int32_t month, int32_t year, const Settings& settings,
                            double zoneHours, AstroLibrary& library) {
  return DayEventOf(day, month, year, settings, zoneHours, library).Text;
}

DayEvent DayEventOf(int32_t day, int32_t month, int32_t year, const Settings& settings,
                    double zoneHours, AstroLibrary& library) {
  detail::YearDays y(year);
  y.Law = detail::LawSummerDaysOf(library, year);
  const CivilDate date{Year{year}, Month{month}, Day{day}};
  const Region region = settings.Region;
  // Europe always shows the Christian festivals.
  const bool christian = settings.ShowChristianFestivals || region == Region::Europe;
  const bool national = settings.ShowNationalEvents;
  std::array<SeasonStart, kSeasonCount> starts{};
  // With national events off the library is not asked and the starts keep their defaults; only
  // Christian rules are compared then.
  if (national) starts = detail::SeasonStarts(y, zoneHours, region, library);

  const detail::DayPanelRule* named = nullptr;
  for (const detail::DayPanelRule& rule : detail::DayPanelRules()) {
    if (!(rule.Kind == detail::DayKind::Christian ? christian : national)) continue;
    if (!detail::Shows(rule.Regions, rule.Id, region)) continue;
    // The loop runs on after a match, so a later rule replaces an earlier one and the table's
    // order decides between two events on one date.
    if (detail::HolidayDateIn(rule.Id, y, starts) == date) named = &rule;
  }
  if (named == nullptr) return {};
  if (!IsSeasonStart(named->Id)) return {named->Text, named->Id};
  const SeasonStart& start = starts[static_cast<std::size_t>(SeasonOf(named->Id))];
  return {SeasonText(named->Text, start.Hour, start.Minute, settings.Clock24Hour), named->Id};
}

}  // namespace orbicula
