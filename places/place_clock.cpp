/*
 * Chooses between an IANA zone's law and the region's almanac rule for a place's clock, and words
 * the notes that explain the choice. LawZoneOf makes the decision, and both PlaceClockOf and
 * ClockNote go through it, so the note shown and the clock used rest on the same test.
 * AlmanacDaysOff compares the two rules day by day and DaysOffText folds its result into date
 * ranges. Nothing is kept between calls: zones travel by name and are loaded again where their
 * rules are needed.
 */
#include "places/place_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "astro/calendar_rules.h"
#include "places/city_table.h"

namespace orbicula {

namespace {

// The date is taken in UTC, so within hours of New Year the result can differ from the local year.
int32_t ThisYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int32_t>(std::chrono::year_month_day{today}.year());
}

// The sign comes from the seconds before abs drops it: -12600 gives 210 minutes and "-03:30".
// Seconds beyond a whole minute are cut off.
std::string OffsetText(int32_t seconds) {
  const int32_t minutes = std::abs(seconds) / 60;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return text;
}

}  // namespace

LawZone LawZoneOf(const Location& place, const std::optional<std::string>& systemZone) {
  if (IsTableCityId(place.CityId)) {
    std::string name(CityZoneName(place.CityId));
    // The load only tests that the database knows the name; the law itself is dropped and the
    // caller loads it again.
    if (clock::ZoneLaw::Load(name)) return {name, "Time zone of this place: " + name};
    return {std::nullopt, "Not for this place: the time-zone database has no " + name};
  }
  if (!systemZone)
    return {std::nullopt, "Not for your own place: the system names no time zone"};
  const std::optional<clock::ZoneLaw> law = clock::ZoneLaw::Load(*systemZone);
  const std::optional<int32_t> standard =
      law ? law->StandardOffsetSeconds(ThisYear()) : std::nullopt;
  // Rounding to whole seconds lets the offsets be compared as integers: 5.5 hours gives 19800.
  const auto zone = static_cast<int32_t>(std::lround(place.ZoneHours * 3600));
  if (standard && *standard == zone)
    return {*systemZone, "Time zone of your own place: " + *systemZone + " (the system's)"};
  // This is reached when the offsets differ and also when no standard offset could be had; the
  // offset is written only in the first case.
  return {std::nullopt, "Not for your own place: its zone " + place.ZoneText +
                            " is not the system's (" + *systemZone +
                            (standard ? ", " + OffsetText(*standard) : std::string()) + ")"};
}

std::vector<CivilDate> AlmanacDaysOff(Region region, double zoneHours, const clock::ZoneLaw& law,
                                      int32_t year) {
  namespace chr = std::chrono;
  const SummerTimeGroup group = SummerTimeGroupOf(RegionNumber(region));
  const SummerTimeDays summer = group == SummerTimeGroup::None
                                    ? SummerTimeDays{}
                                    : SummerTimeDaysOf(group, year, clock::JanuaryFirstWeekdayOf(year));
  const auto zone = static_cast<int32_t>(std::lround(zoneHours * 60));
  // Month and day become one number that sorts by date: 3 April is 403 and 31 October 1031. The
  // begin day counts as summer, the end day does not.
  const auto key = [](int32_t month, int32_t day) { return month * 100 + day; };
  std::vector<CivilDate> days;
  // Stepping over sys_days up to the next 1 January covers 365 or 366 days without a leap-year
  // test.
  for (chr::sys_days d = chr::sys_days{chr::year{year} / 1 / 1};
       d < chr::sys_days{chr::year{year + 1} / 1 / 1}; d += chr::days{1}) {
    const chr::year_month_day ymd{d};
    const auto month = static_cast<int32_t>(unsigned(ymd.month()));
    const auto day = static_cast<int32_t>(unsigned(ymd.day()));
    // By noon the change of the day has happened under either rule.
    const bool almanacSummer = group != SummerTimeGroup::None &&
                               key(month, day) >= key(summer.BeginMonth, summer.BeginDay) &&
                               key(month, day) < key(summer.EndMonth, summer.EndDay);
    const int32_t almanac = zone + (almanacSummer ? 60 : 0);
    const CivilDate date{Year{year}, Month{month}, Day{day}};
    // Noon goes in as the place's standard time; the offset that comes back includes the law's
    // summer time, so it compares directly with the almanac's minutes.
    const clock::ClockTime t = law.FromStandard({date, 12, 0}, zone);
    if (t.OffsetMinutes != almanac) days.push_back(date);
  }
  return days;
}

std::string DaysOffText(const std::vector<CivilDate>& days, int32_t year) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string in = "In " + std::to_string(year) + " the almanac's clock ";
  if (days.empty()) return in + "agrees with the law.";
  const auto text = [](const CivilDate& d) {
    return std::to_string(d.Day()) + " " + kMonths[d.Month() - 1];
  };
  // Going through sys_days carries over month and year ends, so 31 October is followed by 1
  // November and the run continues.
  const auto next = [](const CivilDate& d) {
    namespace chr = std::chrono;
    const chr::year_month_day n{chr::sys_days{chr::year{d.Year()} / d.Month() / d.Day()} +
                                chr::days{1}};
    return CivilDate{Year{static_cast<int32_t>(n.year())},
                     Month{static_cast<int32_t>(unsigned(n.month()))},
                     Day{static_cast<int32_t>(unsigned(n.day()))}};
  };
  std::string ranges;
  int runs = 0;
  // Each turn takes one run, from i to its last day j. The days must be in ascending order without
  // repeats, as AlmanacDaysOff gives them.
  for (size_t i = 0; i < days.size();) {
    size_t j = i;
    while (j + 1 < days.size() && days[j + 1] == next(days[j])) ++j;
    // Runs past the third are still counted, since the count decides on the dots at the end, but
    // their dates are not written.
    if (++runs <= 3) {
      if (!ranges.empty()) ranges += ", ";
      ranges += j == i ? text(days[i]) : text(days[i]) + "-" + text(days[j]);
    }
    i = j + 1;
  }
  if (runs > 3) ranges += ", ...";
  // The number covers all the days, also those in unwritten runs: 14 Mar-3 Apr is 21 days and 31
  // Oct-6 Nov is 7, together 28.
  return in + "is wrong on " + std::to_string(days.size()) +
         (days.size() == 1 ? " day: " : " days: ") + ranges + ".";
}

std::string ClockNote(const Settings& settings, const Location& place, int32_t year) {
  const LawZone zone = LawZoneOf(place, clock::SystemZoneName());
  // With the law in force there is nothing to compare, and without a zone there is nothing to
  // compare with.
  if (settings.UseZoneLaw || !zone.Name) return zone.Note;
  const std::optional<clock::ZoneLaw> law = clock::ZoneLaw::Load(*zone.Name);
  if (!law) return zone.Note;
  return zone.Note + ". " +
         DaysOffText(AlmanacDaysOff(settings.Region, place.ZoneHours, *law, year), year);
}

clock::PlaceClock PlaceClockOf(const Settings& settings, const Location& place) {
  if (settings.UseZoneLaw) {
    const LawZone zone = LawZoneOf(place, clock::SystemZoneName());
    if (zone.Name)
      if (std::optional<clock::ZoneLaw> law = clock::ZoneLaw::Load(*zone.Name))
        return clock::PlaceClock(settings.Region, place.ZoneHours, std::move(*law));
  }
  // The almanac's rule also serves when the law was chosen but the place has no zone or the zone
  // does not load.
  return clock::PlaceClock(settings.Region, place.ZoneHours);
}

}  // namespace orbicula
