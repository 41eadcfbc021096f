/*
 * Builds the caption in three parts: leading blanks, then weekday and date in the chosen order,
 * then the clock text, with seconds spliced in on request.
 */
#include "app/minimized_title.h"

#include "calendar/calendar_arithmetic.h"

namespace orbicula {

std::string MinimizedTitle(const winsys::SystemTime& now, const Settings& settings) {
  const bool earlyDay = now.date.Day() < 10;
  std::string title = now.date.Month() == 7 && earlyDay ? "   " : "  ";
  std::string weekday, month;
  WeekdayAbbreviation(now.dayOfWeek, weekday);
  MonthAbbreviation(now.date.Month(), month);
  title += weekday + ", ";
  if (settings.DayMonthYear)
    title += std::to_string(now.date.Day()) + " " + month;
  else
    title += month + " " + std::to_string(now.date.Day());
  title += "  ";
  if ((now.date.Month() == 4 || now.date.Month() == 7) && earlyDay) title += " ";
  std::string time = ClockText(settings.Clock24Hour, now.hour, now.minute);
  if (settings.ShowSeconds) {
    // The seconds go before the " am"/" pm" of the 12-hour clock.
    const size_t at = settings.Clock24Hour ? time.size() : time.size() - 3;
    // With "10:15 am" the size is 8 and the insertion point 5, giving "10:15:09 am" for second 9;
    // a 24-hour text has no suffix, so the seconds go at its end.
    time.insert(at, ":" + TwoDigits(now.second));
  }
  return title + time;
}

}  // namespace orbicula
