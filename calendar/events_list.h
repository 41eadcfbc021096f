// The year's 28 festivals, holidays, summer-time changes and season starts
// of a region, sorted by date. The list does not depend on which kinds of
// events the day panels show.
#ifndef ORBICULA_CALENDAR_EVENTS_LIST_H
#define ORBICULA_CALENDAR_EVENTS_LIST_H

#include <array>
#include <cstdint>
#include <string>

#include "calendar/holiday.h"
#include "calendar/seasons.h"
#include "platform/civil_date.h"

namespace orbicula {

constexpr int kEventListSize = 28;
constexpr int16_t kEventDateX = 166;

struct EventEntry {
  Holiday Id = Holiday::Count;
  std::string Name;      // "Ash Wednesday", without padding, colon or weekday
  std::string Label;     // right-aligned label, colon and weekday
  std::string DateText;  // two-digit day, two spaces, month name and padding
  int16_t LabelX = 0;    // window x of Label (1, 2, 3 or 14)
  int16_t DateX = kEventDateX;
  int16_t Day = 0;
  int16_t Month = 0;
};

struct EventList {
  std::string Title;  // "Events (England): 1995"
  std::array<EventEntry, kEventListSize> Entries{};  // entry 1 at [0]
  int Count = 0;
};

// "Events (England): " .. "Events (World): " for regions 0..8.
std::string EventsCaption(Region region);

// Builds and sorts the list of `year` for `region`. `januaryFirstWeekday` is
// the weekday of 1 January of the year; `zoneHours` the current place's zone,
// used with the region for the season days, which come from `library`.
EventList BuildEventList(int32_t year, Region region, int32_t januaryFirstWeekday,
                         double zoneHours, AstroLibrary& library);

// Which entries are the next events: when the list's year is today's, the
// first entry on or after today and every entry right after it on the same
// date; none otherwise.
std::array<bool, kEventListSize> NextEvents(const EventList& list, int32_t displayedYear,
                                            const CivilDate& today);

}  // namespace orbicula

#endif
