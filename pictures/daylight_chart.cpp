/*
 * Computes the sun's times for each day of a year and draws them as a chart, days across and hours
 * up. ComputeDaylightYear gathers the days and the season starts; DrawDaylightChart turns the days
 * into minutes with DayLightOf and paints in layers: night, daylight, grid, curves, markers, frame
 * and key. Days are indexed from 0 at 1 January, so an index is the day of the year minus one.
 * Positions in the plot come from DayX and MinuteY, which keeps bands, curves and markers aligned.
 * The last two functions word the captions.
 */
#include "pictures/daylight_chart.h"

#include <algorithm>
#include <cstdlib>

#include "calendar/calendar_arithmetic.h"
#include "pictures/picture_text.h"

namespace orbicula::pictures {

using winsys::Brush;
using winsys::Pen;
using winsys::Rect;
using winsys::Surface;

namespace {

constexpr int kDayMinutes = 24 * 60;
// From one day to the next a rise or set moves by minutes, an hour at a
// summer-time change; more than this is the clock wrapping past midnight.
constexpr int kLargestStep = 120;

constexpr winsys::Color kGrid = winsys::Rgb(140, 140, 150);
constexpr winsys::Color kFrame = winsys::Rgb(40, 40, 40);

// "(16h 38m 24s)" -> "16h 38m".
std::string ShortDayLength(const DaySun& sun) {
  if (sun.NoRiseOrSet) return sun.SunAlwaysUp ? "24h" : "0h";
  std::string text = sun.DayLengthText;
  if (!text.empty() && text.front() == '(') text.erase(0, 1);
  // Cuts after the first "m", which drops the seconds and the closing bracket. A text without an
  // "m" keeps its end.
  if (const std::size_t m = text.find('m'); m != std::string::npos) text.erase(m + 1);
  return text;
}

// The bands of the day a column fills with daylight, in minutes.
std::vector<std::pair<int, int>> LightParts(const DayLight& d) {
  if (d.AlwaysUp) return {{0, kDayMinutes}};
  if (d.AlwaysDown || d.Rise < 0 || d.Set < 0) return {};
  if (d.Set >= d.Rise) return {{d.Rise, d.Set}};
  return {{0, d.Set}, {d.Rise, kDayMinutes}};
}

// "03:00" .. "24:00", or "midnight", "3 am" .. "noon" .. "9 pm".
std::string HourLabel(int hour, bool clock24Hour) {
  // Hour 24 is the top of the scale and is spelled out here. On the 12-hour clock both 0 and 24
  // read "midnight", and 15 reads "3 pm".
  if (clock24Hour) return hour == 24 ? "24:00" : ClockText(true, hour, 0);
  if (hour % 12 == 0) return hour == 12 ? "noon" : "midnight";
  return std::to_string(hour % 12) + (hour < 12 ? " am" : " pm");
}

}  // namespace

// Works on a local result and moves it to `out` at the end, so when a day cannot be computed,
// `out` is unchanged and false is returned.
bool ComputeDaylightYear(int32_t year, Region region, const Location& place, AstroLibrary& library,
                         DaylightYear& out, const SunClock& clock) {
  DaylightYear result;
  result.Year = year;
  const int32_t januaryFirst = JanuaryFirstWeekday(year);
  for (int32_t month = 1; month <= 12; ++month) {
    for (int32_t day = 1; day <= DaysInMonth(month, year); ++day) {
      DaySun sun;
      if (!ComputeDaySun(day, month, year, region, place, sun, library)) return false;
      // An optional `clock` replaces the day's record with its own version. The season starts
      // below do not pass through it.
      result.Days.push_back(clock ? clock(year, month, day, sun) : sun);
    }
  }
  for (int32_t season = 0; season < kSeasonCount; ++season)
    result.Seasons[static_cast<size_t>(season)] =
        LibrarySeasonStart(library, place.ZoneHours, year, season, januaryFirst, region);
  out = std::move(result);
  return true;
}

// Left edge of a day's column, rounded down. Index `days` gives the plot's right edge, and a
// column ends where the next begins, so rounding leaves no gaps: 730 units for 365 days make 2
// each.
int ChartLayout::DayX(int index, int days) const {
  return Plot.left + static_cast<int>(static_cast<int64_t>(Plot.Width()) * index / std::max(1, days));
}

// Midnight at the start of the day is at the bottom and 24:00 at the top, rounded to the nearest
// unit. With a height of 480, minute 360 gives (345600 + 1440) / 2880, so 120 above the bottom.
int ChartLayout::MinuteY(int minutes) const {
  const int m = std::clamp(minutes, 0, kDayMinutes);
  return Plot.bottom -
         static_cast<int>((static_cast<int64_t>(Plot.Height()) * m * 2 + kDayMinutes) / (2 * kDayMinutes));
}

// Margins grow with the unit: at unit 2 a device of 1000 by 600 gets a plot from 116, 100 to 964,
// 480. On a device too small for the margins the plot still keeps one unit each way.
ChartLayout LayOutChart(winsys::Size device, int unit) {
  const int u = std::max(1, unit);
  ChartLayout layout;
  layout.Unit = u;
  layout.Plot = Rect{58 * u, 50 * u, std::max(59 * u, device.cx - 18 * u),
                     std::max(51 * u, device.cy - 60 * u)};
  return layout;
}

// Without a rise or set only the two flags are filled, and Rise and Set keep their defaults.
// Otherwise the times become minutes since midnight, 5:30 being 330, held within 0 to 1440.
DayLight DayLightOf(const DaySun& sun) {
  DayLight d;
  if (sun.NoRiseOrSet) {
    d.AlwaysUp = sun.SunAlwaysUp;
    d.AlwaysDown = !sun.SunAlwaysUp;
    return d;
  }
  d.Rise = std::clamp(sun.RiseHour * 60 + sun.RiseMinute, 0, kDayMinutes);
  d.Set = std::clamp(sun.SetHour * 60 + sun.SetMinute, 0, kDayMinutes);
  return d;
}

// Splits the days into stretches that can be drawn as one line, each a list of day indexes.
// Minutes of 1430, 1436, 3 and 5 give the runs 0, 1 and 2, 3, as the step of 1433 is above the
// limit. A negative minute stands for no time and ends a run.
std::vector<std::vector<int>> CurveRuns(const std::vector<DayLight>& days, bool rise) {
  std::vector<std::vector<int>> runs;
  std::vector<int> run;
  int previous = -1;
  for (int i = 0; i < static_cast<int>(days.size()); ++i) {
    const int minutes = rise ? days[static_cast<size_t>(i)].Rise : days[static_cast<size_t>(i)].Set;
    const bool breaks = minutes < 0 || (previous >= 0 && std::abs(minutes - previous) > kLargestStep);
    if (breaks && !run.empty()) {
      runs.push_back(std::move(run));
      // A vector that was moved from has no guaranteed content, so it is cleared before reuse.
      run.clear();
    }
    if (minutes >= 0) run.push_back(i);
    // Storing a negative minute too lets the first day after a gap start a run without being
    // compared with the day before the gap.
    previous = minutes;
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

void DrawDaylightChart(Surface& surface, const DaylightYear& year, const ChartText& text, int unit) {
  const winsys::Size device = surface.DeviceSize();
  const ChartLayout layout = LayOutChart(device, unit);
  const int u = layout.Unit;
  const Rect plot = layout.Plot;
  const int days = static_cast<int>(year.Days.size());
  const int thin = std::max(1, u / 2);

  std::vector<DayLight> light;
  light.reserve(year.Days.size());
  for (const DaySun& sun : year.Days) light.push_back(DayLightOf(sun));

  // The surface's former settings are kept and put back at the end, so the caller's later drawing
  // is unaffected.
  const Pen oldPen = surface.SelectPen(Pen::Solid(kFrame, u));
  const Brush oldBrush = surface.SelectBrush(Brush::Null());
  const winsys::FontRequest oldFont = surface.SelectFont(SansFont(15 * u, true));
  const winsys::Color oldText = surface.SetTextColor(winsys::kBlack);
  const winsys::BkMode oldMode = surface.SetBkMode(winsys::BkMode::Transparent);

  surface.FillRect(Rect{0, 0, device.cx, device.cy}, Brush::White());
  surface.TextOut(plot.left, 8 * u, text.Title);

  // Night everywhere, then each day's light.
  surface.FillRect(plot, Brush::Solid(kChartNight));
  for (int i = 0; i < days; ++i) {
    // Each column reaches a pixel into the next, so that smoothed edges
    // leave no seams of night between the days.
    const int x0 = layout.DayX(i, days), x1 = std::min(plot.right, layout.DayX(i + 1, days) + u);
    // MinuteY falls as the time rises, so the later minute gives the rectangle's top.
    for (const auto& [from, to] : LightParts(light[static_cast<size_t>(i)]))
      if (to > from) surface.FillRect(Rect{x0, layout.MinuteY(to), x1, layout.MinuteY(from)},
                                      Brush::Solid(kChartDay));
  }

  // Hours up the side, every three.
  surface.SelectFont(SansFont(10 * u));
  // Measured after the small font is selected; the season labels, "Today" and the key use the same
  // font and rely on this height.
  const int labelHeight = surface.GetTextMetrics().height;
  surface.SelectPen(Pen::Solid(kGrid, thin));
  for (int hour = 0; hour <= 24; hour += 3) {
    const int y = layout.MinuteY(hour * 60);
    // No grid line at 0 and 24, where the frame runs.
    if (hour > 0 && hour < 24) HorizontalLine(surface, plot.left, plot.right - 1, y);
    TextRight(surface, plot.left - 5 * u, y - labelHeight / 2, HourLabel(hour, text.Clock24Hour));
  }

  // Months: a line and a tick at each first day, the name under the month.
  const int32_t y0 = year.Year;
  for (int32_t month = 1; month <= 12 && days > 0; ++month) {
    // Index of the month's first day: 1 March is day 60 in a common year, so 59, and 60 in a leap
    // year. December ends at `days`, as no month follows it.
    const int first = DayOfYear(1, month, y0) - 1;
    const int next = month == 12 ? days : DayOfYear(1, month + 1, y0) - 1;
    const int x = layout.DayX(first, days);
    surface.SelectPen(Pen::Solid(kGrid, thin));
    if (month > 1) VerticalLine(surface, x, plot.top, plot.bottom - 1);
    surface.SelectPen(Pen::Solid(kFrame, thin));
    VerticalLine(surface, x, plot.bottom, plot.bottom + 5 * u);
    std::string name;
    MonthAbbreviation(month, name);
    TextCentred(surface, (x + layout.DayX(next, days)) / 2, plot.bottom + 7 * u, name);
  }

  // The curves, as steps: each day's minute held across its column, so a
  // summer-time change shows as the hour's jump it is.
  for (const bool rise : {true, false}) {
    surface.SelectPen(Pen::Solid(rise ? kSunriseColor : kSunsetColor, 2 * u));
    for (const std::vector<int>& run : CurveRuns(light, rise)) {
      auto minutes = [&](int i) {
        return rise ? light[static_cast<size_t>(i)].Rise : light[static_cast<size_t>(i)].Set;
      };
      // The first LineTo below only repeats this point. Each later day begins with an upright step
      // at the shared column edge and then runs level, which works because the indexes in a run
      // are consecutive.
      surface.MoveTo(layout.DayX(run.front(), days), layout.MinuteY(minutes(run.front())));
      for (const int i : run) {
        const int y = layout.MinuteY(minutes(i));
        surface.LineTo(layout.DayX(i, days), y);
        surface.LineTo(layout.DayX(i + 1, days), y);
      }
    }
  }

  // Solstices and equinoxes with their dates and day lengths above the plot.
  const int dayCenter = (layout.DayX(1, days) - layout.DayX(0, days)) / 2;
  for (const SeasonStart& s : year.Seasons) {
    // A season without a usable date, or dated in another year, gets no marker.
    if (s.Date.Year() != y0 || s.Date.Month() < 1 || days == 0) continue;
    const int index = DayOfYear(s.Date.Day(), s.Date.Month(), y0) - 1;
    if (index < 0 || index >= days) continue;
    const int x = layout.DayX(index, days) + dayCenter;
    surface.SelectPen(Pen::Solid(kSeasonColor, u));
    VerticalLine(surface, x, plot.top - 4 * u, plot.bottom - 1);
    std::string month;
    MonthAbbreviation(s.Date.Month(), month);
    const std::string label = std::to_string(s.Date.Day()) + " " + month + ": " +
                              ShortDayLength(year.Days[static_cast<size_t>(index)]);
    const int width = surface.GetTextExtent(label).cx;
    // Centred on the line but kept inside the plot: with a plot from 116 to 964 and a width of 80,
    // a marker at 950 puts the label at 884, not 910. The inner max keeps the upper bound from
    // dropping below the lower one, which std::clamp requires.
    const int left = std::clamp(x - width / 2, plot.left, std::max(plot.left, plot.right - width));
    surface.SetTextColor(kSeasonColor);
    surface.TextOut(left, plot.top - 5 * u - labelHeight, label);
  }

  // Any value outside 1 to `days` means no line for today.
  if (text.TodayDayOfYear >= 1 && text.TodayDayOfYear <= days) {
    const int x = layout.DayX(text.TodayDayOfYear - 1, days) + dayCenter;
    surface.SelectPen(Pen::Solid(kTodayColor, u));
    VerticalLine(surface, x, plot.top, plot.bottom + 5 * u);
    surface.SetTextColor(kTodayColor);
    const int width = surface.GetTextExtent("Today").cx;
    surface.TextOut(std::clamp(x - width / 2, 0, std::max(0, device.cx - width)),
                    plot.bottom + 8 * u + labelHeight, "Today");
  }

  // Drawn after the bands, grid and markers so that the frame lies over their ends; the null brush
  // leaves the inside as painted.
  surface.SelectPen(Pen::Solid(kFrame, u));
  surface.SelectBrush(Brush::Null());
  surface.Rectangle(plot.left, plot.top, plot.right, plot.bottom);

  // The key along the bottom.
  surface.SetTextColor(winsys::kBlack);
  const int keyY = device.cy - 6 * u - labelHeight;
  int x = plot.left;
  // Each call moves x past its own label, so the order of the calls is the order of the key, and x
  // ends where the clock's note may begin.
  auto swatch = [&](winsys::Color color, const char* label) {
    surface.FillRect(Rect{x, keyY + labelHeight / 4, x + 12 * u, keyY + labelHeight * 3 / 4},
                     Brush::Solid(color));
    x += 15 * u;
    surface.TextOut(x, keyY, label);
    x += surface.GetTextExtent(label).cx + 12 * u;
  };
  swatch(kChartNight, "Night");
  swatch(kChartDay, "Daylight");
  swatch(kSunriseColor, "Sunrise");
  swatch(kSunsetColor, "Sunset");
  swatch(kSeasonColor, "Equinoxes, solstices");
  if (text.TodayDayOfYear > 0) swatch(kTodayColor, "Today");
  // The clock's note at the key's end, or a line higher where the key
  // leaves no room for it.
  if (!text.ClockNote.empty()) {
    const int width = surface.GetTextExtent(text.ClockNote).cx;
    TextRight(surface, plot.right, x + width <= plot.right ? keyY : keyY - labelHeight - 2 * u,
              text.ClockNote);
  }

  surface.SetBkMode(oldMode);
  surface.SetTextColor(oldText);
  surface.SelectFont(oldFont);
  surface.SelectBrush(oldBrush);
  surface.SelectPen(oldPen);
}

std::string PicturePlaceText(const std::string& name, const Location& place, Region region) {
  auto unbracketed = [](const std::string& label) {
    // Brackets go only as a pair. The length test comes first because front() and back() must not
    // be called on an empty string.
    if (label.size() >= 2 && label.front() == '[' && label.back() == ']')
      return label.substr(1, label.size() - 2);
    return label;
  };
  return name + " (" + unbracketed(place.LatitudeLabel) + ", " + unbracketed(place.LongitudeLabel) +
         ", " + place.ZoneText + ", " + RegionName(region) + ")";
}

// Today's law takes precedence over the region; only without it does the region's summer-time
// group decide the wording.
std::string ClockNoteOf(Region region, bool todaysLaw, const std::string& zoneName) {
  if (todaysLaw) return "Clock: " + zoneName + " (today's law)";
  if (SummerTimeGroupOf(region) == SummerTimeGroup::None) return "Clock: standard time, no summer time";
  return std::string("Clock: ") + RegionName(region) + " summer time, as the almanac keeps it";
}

}  // namespace orbicula::pictures
