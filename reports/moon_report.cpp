// MOON.TXT: every principal phase of the displayed year in local clock time,
// grouped by month. The scan starts at a new moon near 1 November of the
// year before and ends at the first phase whose local date lies in the next
// year.
#include <cmath>
#include <string>

#include "calendar/calendar_arithmetic.h"
#include "reports/report_writers.h"
#include "reports/writer_support.h"

namespace orbicula {
namespace {

using detail::BlankPadded;

// Indexed by phase, 0 to 3; each text is 14 characters wide so that the columns after it line up.
constexpr const char* kPhaseTexts[4] = {"     New Moon:", "First Quarter:", "    Full Moon:",
                                        " Last Quarter:"};
constexpr const char* kHeading = "        Moon Phases: ";
const std::string kIndent(20, ' ');
const std::string kDashes(39, '-');
constexpr const char* kFooter = "N.B. All times shown are in local time!";

bool WriteMoonLines(const ReportSettings& s, AstroLibrary& library, ReportOutput& out) {
  const int32_t year = s.DisplayedYear;
  const std::string indent = s.IndentReports ? kIndent : "";
  const bool approximate = s.ApproximatePhases;

  out.EmptyLine();
  out.EmptyLine();
  out.Line(indent + (s.Clock24Hour ? "   " : "") + kHeading + std::to_string(year) + " (" +
           MoonReportZoneText(s.CurrentLocation.ZoneHours) + ")");
  out.EmptyLine();

  // The year before's difference between dynamical and universal time.
  double deltaTHours = 0;
  // Approximate phases skip the call and keep a correction of 0 hours; otherwise the seconds are
  // turned into hours for the subtraction below.
  if (!approximate) {
    double deltaT = 0;
    if (!library.EPHEMERISTIME(year - 1, deltaT)) return false;
    deltaTHours = deltaT / 3600;
  }
  const double zoneDays = s.CurrentLocation.ZoneHours / 24;

  double novemberFirst = 0;
  if (!library.GREGTOJUL(1.0, 11, year - 1, novemberFirst)) return false;
  const auto jd0 = static_cast<int32_t>(novemberFirst);
  // A first guess from about 12.3685 lunations a year: for 1995 it is 12.3685 * 94, cut to 1162.
  // The new moon found for it is then moved towards 1 November in whole lunations: a gap of 322
  // days, divided by 28, adds 11.
  auto lunation = static_cast<int32_t>(12.3685 * (year - 1901));
  int32_t dayNumber = 0;
  double fraction = 0;
  if (!library.FLMOON(lunation, 0, approximate, dayNumber, fraction)) return false;
  lunation += (jd0 - dayNumber) / 28;

  const int32_t januaryFirst = JanuaryFirstWeekday(year);
  // December does not match the first phase written, so that one also starts a month group; its
  // separator has no dashes because separators is still 0.
  int32_t previousMonth = 12;
  int separators = 0;
  int32_t phase = 0;
  int16_t phaseYear = 0;
  // Phases from before the displayed year pass through the same steps but write nothing;
  // phaseYear, filled in by the conversion to a date, ends the loop.
  do {
    if (!library.FLMOON(lunation, phase, approximate, dayNumber, fraction)) return false;
    double h = (fraction + zoneDays) * 24 - deltaTHours;  // hours after noon of dayNumber
    if (h < 0) {
      dayNumber -= 1;
      h += 24;
    }
    // Day numbers change at noon, so more than 12 hours after it belongs to the next date. With
    // fraction 0.75, zone +1 and no correction, h is 19 and becomes 07:00 of the following day.
    if (h > 12) {
      dayNumber += 1;
      h -= 12;
    } else {
      h += 12;  // now hours after midnight; exactly 12 becomes hour 24 of the day
    }
    int16_t day = 0, month = 0;
    double dayFraction = 0;
    if (!library.JULTOGREG(dayNumber, day, month, phaseYear, dayFraction)) return false;
    auto hour = static_cast<int32_t>(h);
    // The part of the hour is kept apart because LOCAL_TIME takes only the whole hour; 9.5 leaves
    // 1800 seconds, so minute 30, whatever hour comes back.
    const double seconds = (h - hour) * 3600;
    auto clockHour = static_cast<int16_t>(hour);
    if (!library.LOCAL_TIME(phaseYear, static_cast<int16_t>(s.Region),
                            static_cast<int16_t>(januaryFirst), day, month, clockHour))
      return false;
    hour = clockHour;
    const auto minute = static_cast<int32_t>(seconds / 60);
    const std::string suffix = To12HourClock(s.Clock24Hour, hour);
    const std::string time = TwoDigits(hour) + ":" + TwoDigits(minute) + suffix;

    if (phaseYear == year) {
      // The index counts on from the month's first weekday: a month starting at 2 puts day 10 at
      // (2 + 9) % 7 = 4.
      const std::string weekday =
          WeekdayShortName((MonthStartWeekday(month, year, januaryFirst) + day - 1) % 7);
      std::string monthText;
      MonthAbbreviation(month, monthText);
      if (month != previousMonth) {
        std::string separator = indent + (s.Clock24Hour ? "  " : "");
        if (separators > 0) separator += (s.Clock24Hour ? "" : "---") + kDashes;
        out.Line(separator);
        ++separators;
        previousMonth = month;
      }
      const std::string dayText = BlankPadded(day);
      std::string line = (s.Clock24Hour ? "  " : "") + indent + kPhaseTexts[phase] + " " +
                         weekday + " ";
      line += s.DayMonthYear ? dayText + " " + monthText + " " : monthText + " " + dayText + " ";
      line += std::to_string(phaseYear) + " at " + time;
      out.Line(line);
    }

    if (phase == 3) {
      phase = 0;
      ++lunation;
    } else {
      ++phase;
    }
  } while (phaseYear <= year);

  out.EmptyLine();
  out.EmptyLine();
  out.Line((s.IndentReports ? std::string(22, ' ') : std::string(2, ' ')) + kFooter);
  return true;
}

}  // namespace

std::string MoonReportZoneText(double zoneHours) {
  const double magnitude = std::fabs(zoneHours);
  // The sign is written separately because the whole part of -0.5 is 0 and would lose it. Tenths
  // are cut, not rounded: 5.75 gives +05.7.
  std::string text = zoneHours < 0 ? "-" : "+";
  if (zoneHours >= 0 && zoneHours < 10) text += "0";
  text += std::to_string(static_cast<int32_t>(magnitude));
  text += ".";
  text += std::to_string(static_cast<int32_t>(magnitude * 10) % 10);
  return text;
}

bool WriteMoonReportLines(const ReportSettings& settings, AstroLibrary& library, ReportOutput& out) {
  return WriteMoonLines(settings, library, out);
}

ReportStatus WriteMoonReport(winsys::Surface* printer, const ReportSettings& settings,
                             ReportRunState& run, AstroLibrary& library) {
  const ReportStatus status = detail::RunReport(
      kMoonFileName, printer, settings, run,
      [&](ReportOutput& out, detail::Mode) { return WriteMoonLines(settings, library, out); });
  // Set whatever the status, so the page count goes on after a failed report.
  run.NextReportPage = 3;
  return status;
}

}  // namespace orbicula
