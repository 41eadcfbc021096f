// SUNRISE.TXT: sunrise and sunset at the current place on every day of the
// displayed month and the month after it, under a heading centred over the
// day lines.
#include <string>

#include "calendar/calendar_arithmetic.h"
#include "reports/report_writers.h"
#include "reports/writer_support.h"

namespace orbicula {
namespace {

using detail::BlankPadded;

const std::string kIndent(11, ' ');
const std::string kDashes(50, '-');

// The suffix is taken in a statement of its own before the hour is formatted, so the order of the
// two calls does not hang on how the joined expression is evaluated.
std::string ClockTime(bool clock24Hour, int32_t hour, int32_t minute) {
  const std::string suffix = To12HourClock(clock24Hour, hour);
  return TwoDigits(hour) + ":" + TwoDigits(minute) + suffix;
}

// The plain text has 33 characters, as many as "Sunrise at 07:12, Sunset at 17:30". The stars add
// six for the 12-hour clock, the same six by which its lines are taken to be wider.
std::string ConstantSunText(bool clock24Hour, bool sunAlwaysUp) {
  const std::string text = sunAlwaysUp ? "Sun constantly above the horizon!"
                                       : "Sun constantly below the horizon!";
  return clock24Hour ? text : "** " + text + " **";
}

bool WriteSunriseLines(const ReportSettings& s, AstroLibrary& library, detail::Mode mode,
                       ReportOutput& out) {
  const Location& place = s.CurrentLocation;
  const bool clock24 = s.Clock24Hour;

  // Heading. The coordinates part ("at " + labels) counts as 24 characters.
  const std::string name = s.PlaceName + (place.CityId == kUserPlaceCityId ? " " : "");
  const int32_t width = clock24 ? 50 : 56;
  // A name of 10 characters gives (50 - 34) / 2 = 8 blanks with the 24-hour clock and (56 - 34) /
  // 2 = 11 with the 12-hour clock. Indented, both come to 22.
  int32_t blanks = (width - (static_cast<int32_t>(name.size()) + 24)) / 2;
  if (s.IndentReports) blanks += clock24 ? 14 : 11;
  // A long name makes the count negative: 40 characters give (50 - 64) / 2 = -7. It must be raised
  // to 0 before the cast to size_t, and after the indentation, which may still make it positive.
  if (blanks < 0) blanks = 0;
  out.EmptyLine();
  out.EmptyLine();
  out.Piece(std::string(static_cast<size_t>(blanks), ' '));
  out.Piece(name);
  out.Line("at " + place.LatitudeLabel + ", " + place.LongitudeLabel);
  out.EmptyLine();
  out.EmptyLine();

  // The day lines move by 14 or 11 blanks, the same amounts the heading was moved by, so the two
  // stay centred on each other.
  const std::string indent = s.IndentReports ? kIndent + (clock24 ? "   " : "") : "";
  const std::string separator = indent + (clock24 ? "" : "------") + kDashes;
  int32_t day = 1, month = s.DisplayedMonth, year = s.DisplayedYear;
  int32_t januaryFirst = JanuaryFirstWeekday(year);
  int monthChanges = 0;
  // Counts finished months rather than days, so the loop ends after the last day of the second
  // month whatever the lengths are.
  while (monthChanges < 2) {
    int16_t riseHour = 0, riseMinute = 0, setHour = 0, setMinute = 0;
    std::string dayLength;
    bool noRiseOrSet = false, sunAlwaysUp = false;
    if (!library.SUNRISESUNSET(static_cast<int16_t>(januaryFirst), static_cast<int16_t>(s.Region),
                               static_cast<int16_t>(day), static_cast<int16_t>(month), year,
                               place.Latitude, place.Longitude, place.ZoneHours, riseHour,
                               riseMinute, setHour, setMinute, dayLength, noRiseOrSet,
                               sunAlwaysUp))
      return false;

    // The weekday of the first plus the days since then, modulo 7: a month starting on weekday 3
    // has its 15th on (3 + 14) % 7 = 3.
    const std::string weekday =
        WeekdayShortName((MonthStartWeekday(month, year, januaryFirst) + day - 1) % 7);
    std::string monthText;
    MonthAbbreviation(month, monthText);
    const std::string dayText = BlankPadded(day);
    out.Piece(indent + weekday + " " +
              (s.DayMonthYear ? dayText + " " + monthText : monthText + " " + dayText) + " " +
              std::to_string(year) + ": ");
    if (noRiseOrSet)
      out.Line(ConstantSunText(clock24, sunAlwaysUp));
    else
      out.Line("Sunrise at " + ClockTime(clock24, riseHour, riseMinute) + ", Sunset at " +
               ClockTime(clock24, setHour, setMinute));

    ++day;
    // The length must be read before month and year move on, as it belongs to the month just
    // written.
    const int32_t length = DaysInMonth(month, year);
    if (day > length) {
      ++monthChanges;
      day -= length;
      if (++month > 12) {
        month = 1;
        ++year;
        // Both the library call and the weekday sum start from the first of January, so it has to
        // follow the year when December runs into January.
        januaryFirst = JanuaryFirstWeekday(year);
      }
      // The first month ends with the dashes between the two months, the second with a blank line
      // that goes to files only.
      if (monthChanges % 2 == 1)
        out.Line(separator);
      else if (mode == detail::Mode::File)
        out.EmptyLine();
    }
  }
  return true;
}

}  // namespace

bool WriteSunriseReportLines(const ReportSettings& settings, AstroLibrary& library,
                             ReportOutput& out) {
  return WriteSunriseLines(settings, library, detail::Mode::File, out);
}

ReportStatus WriteSunriseReport(winsys::Surface* printer, const ReportSettings& settings,
                                ReportRunState& run, AstroLibrary& library) {
  const ReportStatus status = detail::RunReport(
      kSunriseFileName, printer, settings, run, [&](ReportOutput& out, detail::Mode mode) {
        return WriteSunriseLines(settings, library, mode, out);
      });
  // Set whatever the status is, so a failed sunrise page does not keep the print job from going on
  // to the events.
  run.NextReportPage = 4;
  return status;
}

}  // namespace orbicula
