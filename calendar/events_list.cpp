/*
 * Turns the holiday rules into one year's list for a region. BuildEventList sets up the year's
 * days, AppendEntries walks the list rules in table order and stores finished texts, and
 * SortEntries then puts the entries in date order. NextEvents relies on that order, so it needs a
 * list that has been sorted.
 */
#include "calendar/events_list.h"

#include <optional>
#include <string_view>
#include <utility>

#include "calendar/holiday_rules.h"
#include "calendar/year_days.h"

namespace orbicula {

namespace {

using detail::YearDays;

const char* const kWeekdayTexts[7] = {" Mon    ", " Tue    ", " Wed    ", " Thu    ",
                                      " Fri    ", " Sat    ", " Sun    "};

const char* const kMonthTexts[13] = {
    "",
    "  January        ", "  February       ", "  March          ", "  April          ",
    "  May            ", "  June           ", "  July           ", "  August         ",
    "  September      ", "  October        ", "  November       ", "  December       "};

// Wraps a weekday outside 0..6, negative ones too: -1 becomes (-1 + 7) % 7 = 6, Sunday.
std::string WD(int32_t weekday) { return kWeekdayTexts[((weekday % 7) + 7) % 7]; }
std::string M(int32_t month) { return month >= 1 && month <= 12 ? kMonthTexts[month] : ""; }

constexpr const char* kEightSpaces = "        ";

// The rule's label without its padding, the colon and what follows.
std::string NameOf(const detail::ListEntryRule& rule) {
  // "   Easter Monday:  Mon   " gives "Easter Monday". The cut is at the first colon, so a label
  // needs one after its name and none inside it.
  const std::string_view label = rule.Label;
  const std::size_t start = label.find_first_not_of(' ');
  return std::string(label.substr(start, label.find(':') - start));
}

// Entries past the 28th are dropped: the rules end with the fill-ins that
// only the shorter regions' lists reach.
void Add(EventList& list, const detail::ListEntryRule& rule, std::string label, int32_t day,
         int32_t month, const std::string& monthPart) {
  // The entries are still unsorted here, so a full list loses the last rules of the table, not the
  // latest dates of the year.
  if (list.Count >= kEventListSize) return;
  EventEntry& e = list.Entries[list.Count++];
  e.Id = rule.Id;
  e.Name = NameOf(rule);
  e.Label = std::move(label);
  e.DateText = TwoDigits(day) + monthPart;
  e.LabelX = rule.LabelX;
  e.DateX = kEventDateX;
  e.Day = static_cast<int16_t>(day);
  e.Month = static_cast<int16_t>(month);
}

void AppendEntries(EventList& list, const YearDays& y, Region r,
                   const std::array<SeasonStart, kSeasonCount>& seasons) {
  for (const detail::ListEntryRule& rule : detail::ListEntryRules()) {
    if (!detail::Shows(rule.Regions, rule.Id, r)) continue;
    // A rule without a date this year adds no row and leaves its place to a later rule, as Holiday
    // Tuesday does when Christmas falls on a weekday.
    const std::optional<CivilDate> date = detail::HolidayDateIn(rule.Id, y, seasons);
    if (!date) continue;
    std::string label = rule.Label;
    if (rule.WithWeekday) label += WD(y.Weekday(date->Day(), date->Month()));
    std::string monthPart = rule.MonthPart != nullptr ? rule.MonthPart : M(date->Month());
    // Today's law can move a summer-time row out of the month its text names.
    if (y.Law && rule.MonthPart != nullptr && detail::IsSummerTimeChange(rule.Id) &&
        date->Month() != detail::AlmanacMonthOf(rule.Id))
      monthPart = M(date->Month());
    if (rule.Widened) monthPart += kEightSpaces;
    Add(list, rule, std::move(label), date->Day(), date->Month(), monthPart);
  }
}

// Two passes of an exchange sort, each stable: by month, then by day within
// a month. Entries of one date keep the order in which they were added.
void SortEntries(EventList& list) {
  auto* e = list.Entries.data();
  const int n = list.Count;
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i + 1 < n - pass; ++i)
      if (e[i + 1].Month < e[i].Month) std::swap(e[i], e[i + 1]);
  // Needs the month pass first, because only neighbours of the same month are compared: 26 March
  // followed by 5 March is swapped, 26 March followed by 5 April is not.
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i + 1 < n - pass; ++i)
      if (e[i + 1].Month == e[i].Month && e[i + 1].Day < e[i].Day) std::swap(e[i], e[i + 1]);
}

}  // namespace

std::string EventsCaption(Region region) {
  static constexpr const char* kCaptions[9] = {
      "Events (England): ", "Events (Wales): ",  "Events (Scotland): ",
      "Events (N. Ireland): ", "Events (Eire): ", "Events (U.S.A): ",
      "Events (Europe): ",  "Events (Canada): ", "Events (World): "};
  // There is no range check, so the captions must stay in the order of RegionNumber.
  return kCaptions[RegionNumber(region)];
}

EventList BuildEventList(int32_t year, Region region, int32_t januaryFirstWeekday,
                         double zoneHours, AstroLibrary& library) {
  YearDays y(year, januaryFirstWeekday);
  // Set before the entries are made, because HolidayDateIn takes the summer-time dates from Law
  // when it is present and from the built-in rules otherwise.
  y.Law = detail::LawSummerDaysOf(library, year);
  EventList list;
  list.Title = EventsCaption(region) + std::to_string(year);
  AppendEntries(list, y, region, detail::SeasonStarts(y, zoneHours, region, library));
  SortEntries(list);
  return list;
}

std::array<bool, kEventListSize> NextEvents(const EventList& list, int32_t displayedYear,
                                            const CivilDate& today) {
  std::array<bool, kEventListSize> next{};
  if (displayedYear != today.Year()) return next;
  const auto onOrAfterToday = [&](const EventEntry& e) {
    return e.Month > today.Month() || (e.Month == today.Month() && e.Day >= today.Day());
  };
  // When every entry lies before today, first ends equal to Count and the loop below does not run,
  // so nothing past the list is read.
  int first = 0;
  while (first < list.Count && !onOrAfterToday(list.Entries[first])) ++first;
  for (int i = first; i < list.Count; ++i) {
    if (list.Entries[i].Month != list.Entries[first].Month ||
        list.Entries[i].Day != list.Entries[first].Day)
      break;
    next[i] = true;
  }
  return next;
}

}  // namespace orbicula
