// The wall calendar: a year overview page, then one page a month with a
// large Monday-first grid and its ISO weeks, every event of the region in
// its day's cell, the moon phases with their local times, and sunrise and
// sunset on each week's Monday. Drawn on any page surface (the printer,
// orbicula-cli's PDF file); every size follows the page.
#ifndef ORBICULA_PICTURES_WALL_CALENDAR_H
#define ORBICULA_PICTURES_WALL_CALENDAR_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/astro_library.h"
#include "base/place_state.h"
#include "base/settings.h"
#include "calendar/calendar_arithmetic.h"
#include "pictures/daylight_chart.h"
#include "platform/surface.h"

namespace orbicula::pictures {

inline constexpr int kWallCalendarPages = 13;

struct WallPhase {
  int32_t Day = 0;
  int32_t Kind = 0;  // 0 new moon, 1 first quarter, 2 full moon, 3 last quarter
  std::string Time;  // as the moon-phases window writes it: "01:42 am", "18:13"
};

// A row of the grid: its ISO week and the sun on its Monday (which may lie
// in the month before).
struct WallWeek {
  int32_t Number = 0;
  std::string Sunrise;  // "8:06 am"; empty when the day has none
  std::string Sunset;
  std::string NoRiseOrSet;  // "Sun up all day" / "Sun down all day"
};

struct WallMonth {
  int32_t Month = 0;
  MonthLayout Layout;
  int Rows = 0;
  std::array<std::vector<std::string>, 32> Events;  // by day of the month
  std::vector<WallPhase> Phases;
  std::vector<WallWeek> Weeks;
};

struct WallCalendar {
  int32_t Year = 0;
  std::string Place;      // "London, England (51°30'N, 000°07'W, +00.0)"
  std::string Region;     // "England"
  std::string ClockNote;  // how the times are kept
  std::array<WallMonth, 12> Months;
};

// The year's texts: the region's events list, the phases of each month and
// the Mondays' sun. False when the library cannot be reached.
bool BuildWallCalendar(int32_t year, const Settings& settings, const Location& place,
                       const std::string& placeText, AstroLibrary& library, WallCalendar& out,
                       const SunClock& clock = {});

// Page 0 is the year overview, pages 1..12 the months.
void DrawWallCalendarPage(winsys::Surface& surface, const WallCalendar& calendar, int page);

// The four principal phases as small pictures: `kind` as in WallPhase,
// inside the square of side `size` at (x, y).
void DrawMoonSymbol(winsys::Surface& surface, int x, int y, int size, int32_t kind);

// The page name, "January 2027"; "2027" for the overview.
std::string WallCalendarPageTitle(const WallCalendar& calendar, int page);

}  // namespace orbicula::pictures

#endif
