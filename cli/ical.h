// iCalendar (RFC 5545) text: a calendar of all-day and timed events.
#ifndef ORBICULA_CLI_ICAL_H
#define ORBICULA_CLI_ICAL_H

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace orbicula::cli {

struct CalendarEvent {
  std::string Uid;      // stable: the same event gets the same one in every run
  std::string Summary;  // UTF-8
  std::string Description;
  // An all-day event on Date (YYYYMMDD), or one at the instant At.
  std::string Date;
  std::string NextDate;  // the day after Date: the all-day event's end
  std::optional<std::chrono::sys_seconds> At;
};

// The whole calendar with CR LF line ends, lines folded after 75 octets and
// texts escaped. `stamp` is DTSTAMP, the time the calendar was made.
std::string CalendarText(const std::string& name, const std::vector<CalendarEvent>& events,
                         std::chrono::sys_seconds stamp);

}  // namespace orbicula::cli

#endif
