// The month calendar grid of the main window: seven columns Monday first,
// always six rows, the neighbouring months' days in grey, weekends in red,
// today in blue on a yellow box, ISO week numbers at the right of each row
// and two-letter moon-phase marks beside the day numbers. Also the mapping
// of a pressed point back to a cell and a day, and the frame drawn around a
// pressed cell. Coordinates are pixels of the main window's client area.
#ifndef ORBICULA_CALENDAR_MONTH_GRID_H
#define ORBICULA_CALENDAR_MONTH_GRID_H

#include <cstdint>

#include "base/astro_library.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/moon_phases.h"
#include "platform/civil_date.h"
#include "platform/surface.h"

namespace orbicula {

// ----- The three fonts of the calendar windows -----

// "Times", 20: month name, year, weekday headings and day numbers.
winsys::FontRequest GridFont();
// "Times", 12, fixed pitch, proof quality: week numbers and phase marks.
winsys::FontRequest MarkFont();
// "Helv", 12, proof quality: the day panel, events and moon-phases windows.
winsys::FontRequest PanelFont();

// ----- Colours -----

inline constexpr winsys::Color kGridGray = winsys::Rgb(128, 128, 128);  // other months' days
inline constexpr winsys::Color kGridRed = winsys::Rgb(255, 0, 0);       // Saturday, Sunday
inline constexpr winsys::Color kGridBlue = winsys::Rgb(0, 0, 255);      // today, week numbers
inline constexpr winsys::Color kTodayBoxYellow = winsys::Rgb(255, 255, 128);
inline constexpr winsys::Color kPhaseMarkTeal = winsys::Rgb(0, 128, 128);

// ----- Cell geometry -----

// Column 1..7 (Monday..Sunday), row 1..6. The text origin of the cell.
winsys::Point CellOrigin(int32_t column, int32_t row);

// Draws the grid area (-1, 49)-(270, 187) for one month: heading, day
// numbers, today's box (when the shown month is today's), week numbers when
// settings.ShowWeekNumbers, and, when settings.ShowMoonPhases and `phases`
// is given, the marks of the month's phases ("nm", "fq", "fm", "lq").
// `phases` is the displayed month's list from ComputeMonthPhases, or null
// when it was not computed. Reads ShowWeekNumbers and ShowMoonPhases only.
// Leaves pen, brush, font, text colour and background mode as it found them.
void DrawMonthGrid(winsys::Surface& surface, int32_t month, int32_t year, const MonthLayout& layout,
                   const TodayDate& today, const Settings& settings, const MoonPhaseList* phases);

// Whether the grid's phase list is needed: the marks are shown or the
// moon-phases window (which reads the same list) is open.
bool MonthGridNeedsPhases(const Settings& settings, bool moonWindowOpen);

// What the grid works out before it is drawn: view.DisplayedMonthFirstWeekday
// from the layout and, when MonthGridNeedsPhases, the displayed month's
// phases (CALCNEXTMOONPHASES for the place's zone) into view.MonthPhases with
// view.MonthPhasesReady set. Otherwise, or when the call cannot be made,
// MonthPhasesReady is cleared; without the need no call is made. Draw with
// MonthGridPhases(view) afterwards.
void PrepareMonthGrid(ViewState& view, const MonthLayout& layout, const Settings& settings,
                      double zoneHours, bool moonWindowOpen, AstroLibrary& library);

// The phase list DrawMonthGrid takes: view.MonthPhases when it is ready.
inline const MoonPhaseList* MonthGridPhases(const ViewState& view) {
  return view.MonthPhasesReady ? &view.MonthPhases : nullptr;
}

// For the cell of `day` whose text origin is `origin`: when day.month.year
// is today, draws today's box (x - 2, y + 2)-(x + 19, y + 18), black border
// and light yellow fill, sets the text colour to blue and returns true.
// Otherwise draws nothing and returns false. The pen and brush are left as
// they were.
bool MarkToday(winsys::Surface& surface, int32_t day, int32_t month, int32_t year,
               const TodayDate& today, winsys::Point origin);

// ----- Pressing on the grid -----

// Column 1..7 and row 1..6 of a point of the grid; column 0 left or right of
// the columns, row 0 above or below the rows, and row -1 anywhere in the
// date band (y 30..50).
struct GridCell {
  int32_t Column = 0;
  int32_t Row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
GridCell GridCellAt(int32_t x, int32_t y);

// Whether a pointer moving with the button held has left the area of the
// grid and the date band (y < 34, y > 185, x > 235 or x < 10): the press
// then ends as if the button were released.
bool LeavesPressArea(int32_t x, int32_t y);

// What a press on the grid landed on: a day's cell, the date-and-clock band
// above the grid, or neither (beside or between the cells). Only a day's
// cell has a date.
class PressedDay {
 public:
  enum class Place { Nowhere, DateBand, GridDay };

  constexpr PressedDay() = default;  // nowhere
  static constexpr PressedDay InDateBand() { return PressedDay{Place::DateBand, CivilDate{}}; }
  static constexpr PressedDay OnDay(CivilDate date) { return PressedDay{Place::GridDay, date}; }

  constexpr Place Where() const { return where_; }
  constexpr bool IsDay() const { return where_ == Place::GridDay; }
  // The cell's day; the empty date unless IsDay().
  constexpr const CivilDate& Date() const { return date_; }

  friend constexpr bool operator==(const PressedDay&, const PressedDay&) = default;

 private:
  constexpr PressedDay(Place where, CivilDate date) : where_(where), date_(date) {}
  Place where_ = Place::Nowhere;
  CivilDate date_;
};

// The day a cell of the displayed month's grid shows: a day of the previous
// month before the 1st (December of the year before for January, so
// December 1752 at January 1753), of the following month after the last
// day. Row -1 is the date band, column or row 0 nowhere.
PressedDay PressedDayOfCell(GridCell cell, int32_t displayedMonth, int32_t displayedYear);

// The corner (x0, y0) of a pressed cell's frame: (32 column - 21, 16 row + 73).
winsys::Point PressedFrameCorner(GridCell cell);

// Draws the frame around the pressed cell whose corner is `corner` with
// `pen` (the black pen to show it, the white pen to erase it): the top and
// bottom edges from x0 + 12 to x0 + 32 and the left and right sides with
// their gaps. The surface's pen is put back afterwards.
void DrawPressedCellFrame(winsys::Surface& surface, winsys::Point corner, const winsys::Pen& pen);

}  // namespace orbicula

#endif
