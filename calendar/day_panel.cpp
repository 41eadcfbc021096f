/*
 * Builds the texts of the date, sun and events bands and draws them, for today or for a pressed
 * day. ComputeDaySun and ComputePressedDayInfo first get the values from the library; the line
 * functions turn them into strings, and the panel functions paint a band and then its text, placed
 * by its measured width. The events band shows the day's event or, failing that, the stored text
 * of the day, and DrawNextPhaseBand paints over it with the next moon phase. Each of the three
 * panel functions restores the surface's selection through PanelDrawing.
 */
#include "calendar/day_panel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/month_grid.h"

namespace orbicula {

namespace {

// Day number 1 is at index 0. DayTextOfDate reads the last character of an entry as its flag and
// drops the last two before the text is shown.
constexpr std::array<const char*, kDayTextCount> kDayTexts = {
#include "data/day_texts.inc"
};


std::string MonthText(int32_t month) {
  std::string text;
  MonthAbbreviation(month, text);
  return text;
}

// "5 Apr" with the day first, "Apr 5" otherwise.
std::string DayAndMonth(int32_t day, int32_t month, bool dayMonthYear) {
  const std::string d = std::to_string(day);
  return dayMonthYear ? d + " " + MonthText(month) : MonthText(month) + " " + d;
}

// H(h) and S(h): two digits on the 24-hour clock, else the 12-hour number
// without a leading zero and its " am" or " pm".
std::string HourAndMinute(int32_t hour, int32_t minute, bool clock24Hour) {
  int32_t shown = hour;
  // Has to run before `shown` is read, because it changes the hour in place: 0 becomes 12 and 15
  // becomes 3.
  const std::string suffix = To12HourClock(clock24Hour, shown);
  const std::string h = clock24Hour ? TwoDigits(hour) : std::to_string(shown);
  return h + ":" + TwoDigits(minute) + suffix;
}

std::string RiseAndSet(int32_t riseHour, int32_t riseMinute, int32_t setHour, int32_t setMinute,
                       bool showPosition, bool clock24Hour) {
  return (showPosition ? " Sunrise: " : "Sunrise: ") +
         HourAndMinute(riseHour, riseMinute, clock24Hour) + ", Sunset: " +
         HourAndMinute(setHour, setMinute, clock24Hour);
}

const char* ConstantSunText(bool sunAlwaysUp) {
  return sunAlwaysUp ? "Sun constantly above the horizon!" : "Sun constantly below the horizon!";
}

// ", Week: 14, Day: 95-270" for a date.
std::string WeekAndDay(int32_t day, int32_t month, int32_t year, const MonthLayout& layout) {
  // The day's row on the grid: with the 1st on a Friday (4), day 5 gives (4 + 5 - 1) / 7 = 1, the
  // second row. The highest result is (6 + 31 - 1) / 7 = 5, the last of the six week numbers.
  const int32_t week = layout.WeekNumbers[static_cast<size_t>((layout.FirstWeekday + day - 1) / 7)];
  const int32_t dayOfYear = DayOfYear(day, month, year);
  return ", Week: " + std::to_string(week) + ", Day: " + std::to_string(dayOfYear) + "-" +
         std::to_string(DaysLeftInYear(dayOfYear, year));
}

std::string PhaseLabel(int32_t kind) { return std::string(PhaseName(kind)) + ":  "; }

// "  at  4:16 am", "  at  12:08 pm", "  at  04:16".
std::string AtTime(const std::string& time, bool clock24Hour) {
  return "  at  " + PhaseClockText(time, clock24Hour);
}

// The selection the panel draws with, put back when it goes out of scope.
class PanelDrawing {
 public:
  explicit PanelDrawing(winsys::Surface& surface) : saver_(surface) {
    saver_.SelectPen(winsys::Pen::Black());
    // Brush and background colour are not set here but later, by DrawBand and DrawNextPhaseBand;
    // they are kept now so that the saver can put them back as well.
    saver_.Keep(winsys::SurfaceAttribute::Brush);
    saver_.SelectFont(PanelFont());
    saver_.SetTextColor(winsys::kBlack);
    saver_.Keep(winsys::SurfaceAttribute::BkColor);
    saver_.SetBkMode(winsys::BkMode::Transparent);
  }

 private:
  winsys::SurfaceStateSaver saver_;
};

enum class Band { Date, Sun, Events };

// PanelLineY sets the text three pixels below the top of its band (30 and 33, 186 and 189, 221 and
// 224), so the two functions must change together.
winsys::Rect BandRect(Band band) {
  switch (band) {
    case Band::Date: return {-1, 30, 286, 50};
    case Band::Sun: return {-1, 186, 286, 206};
    case Band::Events: return {-1, 221, 286, 241};
  }
  return {};
}

// A band's background with its black border; a pressed day's bands get a
// second rectangle two pixels inside.
void DrawBand(winsys::Surface& surface, Band band, bool doubleFrame) {
  surface.SelectPen(winsys::Pen::Black());
  surface.SelectBrush(winsys::Brush::Solid(band == Band::Events ? kPanelGreen : kPanelYellow));
  const winsys::Rect r = BandRect(band);
  surface.Rectangle(r.left, r.top, r.right, r.bottom);
  // Rectangle fills as well as outlines, but with the same brush, so the second call adds only the
  // inner border.
  if (doubleFrame) surface.Rectangle(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
}

void DrawLine(winsys::Surface& surface, PanelLine line, const std::string& text) {
  if (text.empty()) return;
  surface.TextOut(PanelLineX(line, surface.GetTextExtent(text).cx), PanelLineY(line), text);
}

void DrawEventsText(winsys::Surface& surface, const std::string& text) {
  if (text.empty()) return;
  surface.TextOut(EventsBandTextX(text, surface.GetTextExtent(text).cx),
                  PanelLineY(PanelLine::EventText), text);
}

}  // namespace

// Any kind outside 0..2 reads as the last quarter, negative ones included.
const char* PhaseName(int32_t kind) {
  switch (kind) {
    case 0: return "New Moon";
    case 1: return "First Quarter";
    case 2: return "Full Moon";
    default: return "Last Quarter";
  }
}

std::string PhaseClockText(const std::string& time, bool clock24Hour) {
  // Drops a single zero: "04:16 am" becomes "4:16 am", while "12:08 pm" stays as it is.
  if (!clock24Hour && !time.empty() && time[0] == '0') return time.substr(1);
  return time;
}

std::string_view StoredDayText(int32_t number) {
  // Numbers count from 1, and one outside the table gives an empty view, which DayTextOfDate
  // treats as no text.
  if (number < 1 || number > kDayTextCount) return {};
  std::string_view text = kDayTexts[static_cast<size_t>(number - 1)];
  return text.substr(0, kDayTextLimit);
}

// Maps a date to its number in a 365-day year, so that a date has the same text in leap years. 1
// March is day 61 of a leap year and becomes 60, its number in a common year; 31 December goes
// from 366 to 365. 29 February becomes 59 and so shares the number of 28 February.
int32_t DayTextNumber(int32_t day, int32_t month, int32_t year) {
  const int32_t dayOfYear = DayOfYear(day, month, year);
  const bool fromLeapDay = month > 2 || (month == 2 && day == 29);
  return IsLeapYear(year) && fromLeapDay ? dayOfYear - 1 : dayOfYear;
}

std::string DayTextOfDate(int32_t day, int32_t month, int32_t year, const Settings& settings) {
  if (!settings.ShowWorldwideEvents && !settings.ShowSaints) return {};
  // With only the saints shown, 29 February passes this line and gets the entry of 28 February, if
  // that is a saint's.
  if (day == 29 && month == 2 && settings.ShowWorldwideEvents) return kLeapYearDayText;
  const std::string_view stored = StoredDayText(DayTextNumber(day, month, year));
  // Guards both back(), which needs at least one character, and the size() - 2 below, which would
  // wrap around for a shorter text.
  if (stored.size() < 2) return {};
  const char flag = stored.back();
  // Flag '0' follows the worldwide events switch and '1' the saints switch; an entry with any
  // other flag is not shown.
  const bool shown =
      (flag == '0' && settings.ShowWorldwideEvents) || (flag == '1' && settings.ShowSaints);
  return shown ? std::string(stored.substr(0, stored.size() - 2)) : std::string();
}

TodaySun TodaySunOf(const DaySun& sun) {
  // An hour of -1 stands for a day without sunrise or sunset. TodaySunLine tests for it and then
  // picks its text by SunAlwaysUp.
  return {sun.NoRiseOrSet ? -1 : sun.RiseHour, sun.RiseMinute, sun.SetHour, sun.SetMinute,
          sun.SunAlwaysUp};
}

bool ComputeDaySun(int32_t day, int32_t month, int32_t year, Region region,
                   const Location& place, DaySun& sun, AstroLibrary& library) {
  // The library gets copies, filled with the present values, in place of the fields of `sun`. They
  // are written back together after success, so a failed call leaves `sun` as it was.
  int16_t riseHour = static_cast<int16_t>(sun.RiseHour);
  int16_t riseMinute = static_cast<int16_t>(sun.RiseMinute);
  int16_t setHour = static_cast<int16_t>(sun.SetHour);
  int16_t setMinute = static_cast<int16_t>(sun.SetMinute);
  std::string length = sun.DayLengthText;
  bool none = sun.NoRiseOrSet, up = sun.SunAlwaysUp;
  if (!library.SUNRISESUNSET(static_cast<int16_t>(JanuaryFirstWeekday(year)),
                             static_cast<int16_t>(region), static_cast<int16_t>(day),
                             static_cast<int16_t>(month), year, place.Latitude, place.Longitude,
                             place.ZoneHours, riseHour, riseMinute, setHour, setMinute, length,
                             none, up))
    return false;
  // Read before `length` is moved into `sun` on the next line; after the move its content is no
  // longer defined.
  const int32_t seconds = DayLengthSecondsOf(length);
  sun = {riseHour, riseMinute, setHour, setMinute, std::move(length), none, up, seconds};
  return true;
}

// Turns a text such as "(12h 5m 30s)" into seconds: 12 * 3600 + 5 * 60 + 30 = 43530. All three
// parts must be there in this order, and anything that departs from the form gives -1, which no
// valid text can give.
int32_t DayLengthSecondsOf(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return -1;
  text = text.substr(1, text.size() - 2);
  int32_t total = 0;
  // Hours, minutes and seconds, each a number and its letter, a space between.
  for (const auto& [unit, scale] : {std::pair{'h', 3600}, std::pair{'m', 60}, std::pair{'s', 1}}) {
    const std::size_t at = text.find(unit);
    // Allows one or two digits before the letter. This also bounds the total, so it cannot
    // overflow; the parts are not held to 59, and "75m" counts as 4500 seconds.
    if (at == 0 || at == std::string_view::npos || at > 2) return -1;
    int32_t value = 0;
    for (const char c : text.substr(0, at)) {
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    total += value * scale;
    text.remove_prefix(at + 1);
    if (unit != 's') {
      if (text.empty() || text.front() != ' ') return -1;
      text.remove_prefix(1);
    }
  }
  // Characters left over after the seconds make the whole text invalid.
  return text.empty() ? total : -1;
}

std::string TodayDateLine(const TodayDate& today, int32_t hour, int32_t minute,
                          const Settings& settings) {
  return WeekdayShortName(today.DayOfWeek) + ", " +
         DayAndMonth(today.Date.Day(), today.Date.Month(), settings.DayMonthYear) + ", " +
         std::to_string(today.Date.Year()) + ", " + ClockText(settings.Clock24Hour, hour, minute) +
         WeekAndDay(today.Date.Day(), today.Date.Month(), today.Date.Year(),
                    LayOutMonth(today.Date.Month(), today.Date.Year()));
}

// The day's event goes before the stored text. DayEventNoticeText repeats this condition, so a
// change here has to be made there too, or notices and band will disagree.
std::string TodayEventsText(const TodayDate& today, const std::string& dayEventText,
                            const Settings& settings) {
  if (!dayEventText.empty() && (settings.ShowNationalEvents || settings.ShowChristianFestivals))
    return dayEventText;
  return DayTextOfDate(today.Date.Day(), today.Date.Month(), today.Date.Year(), settings);
}

std::string TodaySunLine(const TodaySun& sun, const Location& place, const Settings& settings) {
  std::string line = settings.ShowPosition ? place.LatitudeLabel : std::string();
  if (sun.RiseHour < 0) {
    line += " ";
    line += ConstantSunText(sun.SunAlwaysUp);
  } else {
    line += RiseAndSet(sun.RiseHour, sun.RiseMinute, sun.SetHour, sun.SetMinute,
                       settings.ShowPosition, settings.Clock24Hour);
  }
  if (settings.ShowPosition) line += " " + place.LongitudeLabel;
  return line;
}

std::string PressedDayDateLine(int32_t day, int32_t month, int32_t year, int32_t dayDifference,
                               const Settings& settings) {
  const MonthLayout layout = LayOutMonth(month, year);
  // Counts on from the weekday of the 1st: with a Friday (4), day 5 gives (4 + 5 - 1) % 7 = 1, a
  // Tuesday.
  return WeekdayShortName((layout.FirstWeekday + day - 1) % 7) + ", " +
         DayAndMonth(day, month, settings.DayMonthYear) + ", " + std::to_string(year) +
         WeekAndDay(day, month, year, layout) + " (" + std::to_string(dayDifference) + ")";
}

std::string PressedDayEventsText(int32_t day, int32_t month, int32_t year,
                                 const std::string& dayEventText, const Settings& settings) {
  // Checked before the event, so on a pressed 29 February the leap-year text wins; TodayEventsText
  // puts the event first.
  if (day == 29 && month == 2 && settings.ShowWorldwideEvents) return kLeapYearDayText;
  if (!dayEventText.empty() && (settings.ShowNationalEvents || settings.ShowChristianFestivals))
    return dayEventText;
  return DayTextOfDate(day, month, year, settings);
}

std::string PressedDaySunLine(const DaySun& sun, const Settings& settings) {
  if (sun.NoRiseOrSet) return ConstantSunText(sun.SunAlwaysUp);
  return RiseAndSet(sun.RiseHour, sun.RiseMinute, sun.SetHour, sun.SetMinute,
                    settings.ShowPosition, settings.Clock24Hour) +
         " " + sun.DayLengthText;
}

// Walks the month's phases, which must be in day order, past the days before today and past a
// phase of today whose minute has come. If one is left it is shown with today's month and year;
// otherwise the entry at kNextEntry is shown with its own full date.
std::string NextPhaseText(const MoonPhaseList& phases, const TodayDate& today, int32_t hour,
                          int32_t minute, const Settings& settings) {
  const bool clock24 = settings.Clock24Hour;
  // A negative count is taken as no phases, which leads straight to the kNextEntry entry.
  const int32_t count = phases.PhaseCount < 0 ? 0 : std::min(phases.PhaseCount, 5);
  int32_t i = 0;
  while (i < count && phases.PhaseDays[static_cast<size_t>(i)] < today.Date.Day()) ++i;
  if (i < count && phases.PhaseDays[static_cast<size_t>(i)] == today.Date.Day()) {
    const PhaseClock at = PhaseTimeOf(phases.PhaseTimes[static_cast<size_t>(i)], clock24);
    // Moves on in the very minute of the phase, the same minute in which DueNotices starts to
    // announce it.
    if (hour > at.Hour || (hour == at.Hour && minute >= at.Minute)) ++i;
  }

  if (i < count) {
    const auto k = static_cast<size_t>(i);
    const int32_t day = phases.PhaseDays[k];
    const int32_t weekday = WeekdayOf(day, today.Date.Month(), today.Date.Year(),
                                      JanuaryFirstWeekday(today.Date.Year()));
    const std::string d = std::to_string(day);
    return PhaseLabel(phases.PhaseKinds[k]) + WeekdayShortName(weekday) + ",  " +
           (settings.DayMonthYear ? d + "  " + MonthText(today.Date.Month())
                                  : MonthText(today.Date.Month()) + " " + d) +
           AtTime(phases.PhaseTimes[k], clock24);
  }

  const auto next = static_cast<size_t>(MoonPhaseList::kNextEntry);
  // The weekday below comes from this date's own year, because the phase after December's last one
  // falls in the next year.
  const CivilDate& date = phases.NextPhaseDate;
  const int32_t weekday =
      WeekdayOf(date.Day(), date.Month(), date.Year(), JanuaryFirstWeekday(date.Year()));
  return PhaseLabel(phases.PhaseKinds[next]) + WeekdayShortName(weekday) + "  " +
         std::to_string(date.Day()) + "  " + MonthText(date.Month()) +
         AtTime(phases.PhaseTimes[next], clock24);
}

int32_t PanelLineY(PanelLine line) {
  switch (line) {
    case PanelLine::TodayDate:
    case PanelLine::PressedDayDate: return 33;
    case PanelLine::TodaySun:
    case PanelLine::PressedDaySun: return 189;
    case PanelLine::NextPhase:
    case PanelLine::EventText: return 224;
  }
  return 0;
}

int32_t PanelLineX(PanelLine line, int32_t textWidth) {
  // Reduces the width to 0..255; adding 256 before the second remainder keeps a negative width
  // from giving a negative result. A width of 200 stays 200, and 300 becomes 44.
  const int32_t w = ((textWidth % 256) + 256) % 256;
  int32_t reference = 0, margin = 0;
  switch (line) {
    case PanelLine::TodayDate:
    case PanelLine::PressedDayDate: reference = 284; margin = 13; break;
    case PanelLine::TodaySun: reference = 287; margin = 10; break;
    case PanelLine::PressedDaySun:
    case PanelLine::NextPhase: reference = 288; margin = 10; break;
    // The events text is centred at any reduced width and has no margin case: a width of 87 gives
    // (287 - 87) / 2 = 100.
    case PanelLine::EventText: return (287 - w) / 2;
  }
  // Wide lines are centred and those under 100 start at the margin. For today's date a width of
  // 200 gives (284 - 200) / 2 = 42, while 300, reduced to 44, gives 13.
  return w >= 100 ? (reference - w) / 2 : margin;
}

int32_t EventsBandTextX(std::string_view text, int32_t textWidth) {
  // The leap-year text has a fixed place whatever its width. It is recognised by its content, so
  // it must arrive here unchanged.
  return text == kLeapYearDayText ? 108 : PanelLineX(PanelLine::EventText, textWidth);
}

void DrawTodayPanel(winsys::Surface& surface, TodayBands bands, const TodayDate& today,
                    int32_t hour, int32_t minute, const std::string& dayEventText,
                    const TodaySun& sun, const Location& place, const Settings& settings) {
  const bool dateBand = Has(bands, TodayBands::Date);
  const bool eventsBand = Has(bands, TodayBands::Events);
  const bool sunBand = Has(bands, TodayBands::Sun);
  // Needs a name: an unnamed object would be destroyed at the end of this statement and put the
  // old selection back before anything is drawn.
  const PanelDrawing drawing(surface);
  if (dateBand) DrawBand(surface, Band::Date, false);
  if (sunBand) DrawBand(surface, Band::Sun, false);
  if (eventsBand) DrawBand(surface, Band::Events, false);
  // Texts come after the bands because DrawBand fills its rectangle and would cover them.
  if (eventsBand) DrawEventsText(surface, TodayEventsText(today, dayEventText, settings));
  if (sunBand) DrawLine(surface, PanelLine::TodaySun, TodaySunLine(sun, place, settings));
  if (dateBand)
    DrawLine(surface, PanelLine::TodayDate, TodayDateLine(today, hour, minute, settings));
}

// Stops at the first library call that fails. After false, DayDifference may already belong to the
// new day while Sun and DayEventText are still those of the earlier one, so `info` describes a
// single day only after true.
bool ComputePressedDayInfo(int32_t day, int32_t month, int32_t year, const TodayDate& today,
                           const Settings& settings, const Location& place, PressedDayInfo& info,
                           AstroLibrary& library) {
  if (!library.DATEDIFFERENCE(today.Date.Day(), today.Date.Month(), today.Date.Year(), day, month,
                              year, info.DayDifference))
    return false;
  if (!ComputeDaySun(day, month, year, settings.Region, place, info.Sun, library)) return false;
  info.DayEventText = ComputeDayEvent(day, month, year, settings, place.ZoneHours, library);
  return true;
}

void DrawPressedDayPanel(winsys::Surface& surface, int32_t day, int32_t month, int32_t year,
                         bool lowerBands, bool sunLine, const PressedDayInfo& info,
                         const Settings& settings) {
  const PanelDrawing drawing(surface);
  DrawBand(surface, Band::Date, true);
  if (lowerBands) {
    DrawBand(surface, Band::Sun, true);
    DrawBand(surface, Band::Events, true);
    DrawEventsText(surface, PressedDayEventsText(day, month, year, info.DayEventText, settings));
  }
  // Separate from `lowerBands`, so the sun band can be drawn without its line. With `sunLine`
  // alone the text goes over whatever the surface already shows there.
  if (sunLine) DrawLine(surface, PanelLine::PressedDaySun, PressedDaySunLine(info.Sun, settings));
  DrawLine(surface, PanelLine::PressedDayDate,
           PressedDayDateLine(day, month, year, info.DayDifference, settings));
}

void DrawNextPhaseBand(winsys::Surface& surface, const MoonPhaseList& todaysMonthPhases,
                       const TodayDate& today, int32_t hour, int32_t minute,
                       const Settings& settings) {
  const PanelDrawing drawing(surface);
  // Covers the same rectangle as the events band, so whichever of the two is drawn last is the one
  // seen. The white text colour set next replaces PanelDrawing's black, which would not show on
  // this background.
  surface.FillRect(BandRect(Band::Events), winsys::Brush::Black());
  surface.SetTextColor(winsys::kWhite);
  surface.SetBkColor(winsys::kBlack);
  DrawLine(surface, PanelLine::NextPhase,
           NextPhaseText(todaysMonthPhases, today, hour, minute, settings));
}

}  // namespace orbicula
