// The daylight chart: one year at one place, the days across and the hours
// of the day up, night shaded and daylight light, the sunrise and sunset
// curves (with the clock's summer-time steps), the solstices and equinoxes
// with their dates and day lengths, month ticks and today. Drawn on any
// surface: the chart window, and orbicula-cli's SVG and PNG files.
#ifndef ORBICULA_PICTURES_DAYLIGHT_CHART_H
#define ORBICULA_PICTURES_DAYLIGHT_CHART_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/astro_library.h"
#include "base/place_state.h"
#include "base/region.h"
#include "calendar/day_panel.h"
#include "calendar/seasons.h"
#include "platform/surface.h"

namespace orbicula::pictures {

// Turns a day's sun as the library gives it into the clock that is shown:
// the identity for the almanac's own summer-time rule, or today's law.
using SunClock = std::function<DaySun(int32_t year, int32_t month, int32_t day, const DaySun& sun)>;

struct DaylightYear {
  int32_t Year = 0;
  std::vector<DaySun> Days;  // 1 January at [0]
  std::array<SeasonStart, kSeasonCount> Seasons{};
};

// One SUNRISESUNSET call a day of `year` at `place`, the summer time of
// `region` applied by the library, then `clock` when given; and the four
// season starts. False when the library cannot be reached.
bool ComputeDaylightYear(int32_t year, Region region, const Location& place, AstroLibrary& library,
                         DaylightYear& out, const SunClock& clock = {});

struct ChartText {
  std::string Title;      // "Daylight 2027: London, England (51°30'N, 000°07'W)"
  std::string ClockNote;  // "Clock: England summer time"; empty for none
  bool Clock24Hour = false;
  int32_t TodayDayOfYear = 0;  // the day marked as today; 0 for none
};

// The chart's pieces in device units, for `device` and `unit` (device units
// per pixel of the chart's own layout).
struct ChartLayout {
  winsys::Rect Plot;  // minute 0 at the bottom edge, 24:00 at the top
  int Unit = 1;
  // x of the left edge of day `index` (0 = 1 January) of `days`; index
  // `days` gives the right edge of the last day.
  int DayX(int index, int days) const;
  // y of a clock time in minutes after midnight, 0..1440.
  int MinuteY(int minutes) const;
};
ChartLayout LayOutChart(winsys::Size device, int unit);

// The colours tests and readers of the SVG find the curves by.
inline constexpr winsys::Color kChartNight = winsys::Rgb(38, 48, 84);
inline constexpr winsys::Color kChartDay = winsys::Rgb(255, 236, 168);
inline constexpr winsys::Color kSunriseColor = winsys::Rgb(230, 120, 0);
inline constexpr winsys::Color kSunsetColor = winsys::Rgb(196, 30, 58);
inline constexpr winsys::Color kSeasonColor = winsys::Rgb(40, 120, 200);
inline constexpr winsys::Color kTodayColor = winsys::Rgb(0, 150, 60);

// What the chart draws for one day: the minutes of the light parts of the
// day (one part, two when the sun sets after midnight, none in polar night,
// all of it in polar day) and the curve points.
struct DayLight {
  int Rise = -1;  // minutes after midnight, -1 without a sunrise
  int Set = -1;
  bool AlwaysUp = false;
  bool AlwaysDown = false;
};
DayLight DayLightOf(const DaySun& sun);

// The chart's curves as runs of consecutive days with a rise (or set): a run
// ends at a day without one and where the curve would jump by more than two
// hours from one day to the next (the clock wrapping past midnight), so that
// polar days and nights never draw spikes. Each run is the day indexes of
// the time `minutes` (Rise or Set).
std::vector<std::vector<int>> CurveRuns(const std::vector<DayLight>& days, bool rise);

void DrawDaylightChart(winsys::Surface& surface, const DaylightYear& year, const ChartText& text,
                       int unit);

// "London, England (51°30'N, 000°07'W, +00.0, England)": the place as the
// pictures name it, `name` as the place list has it.
std::string PicturePlaceText(const std::string& name, const Location& place, Region region);

// How the pictures' clock times are kept: by the almanac's summer-time rule
// of the region, or by today's law in the named zone.
std::string ClockNoteOf(Region region, bool todaysLaw, const std::string& zoneName);

}  // namespace orbicula::pictures

#endif
