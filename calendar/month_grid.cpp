/*
 * Draws a month as a fixed six-row sheet and turns a pressed point back into the day shown there.
 * PrepareMonthGrid comes before drawing and settles whether a phase list is ready; DrawMonthGrid
 * then fills 42 cells in one running column and row count, from the previous month's tail to the
 * following month's start. A press goes the other way: GridCellAt finds the cell and
 * PressedDayOfCell repeats the drawing's day arithmetic. The two directions share only the layout
 * and the 32 by 16 pixel cell pitch, so a change to either must be made in both.
 */
#include "calendar/month_grid.h"

#include <algorithm>
#include <array>
#include <string>

namespace orbicula {

namespace {

using winsys::Brush;
using winsys::Pen;
using winsys::Point;
using winsys::Surface;

constexpr std::array<const char*, 7> kHeadings = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
constexpr std::array<int, 7> kHeadingX = {24, 56, 84, 120, 152, 182, 213};
constexpr int kHeadingY = 70;

// The week number at the right of a row, in the mark font and blue. One-digit
// numbers stand further right, by `oneDigitX`.
void DrawWeekNumber(Surface& surface, int32_t week, int rowY, int oneDigitX) {
  // Puts the grid font back on return; the next row's day numbers select no font of their own and
  // would otherwise come out in the mark font.
  winsys::SurfaceStateSaver saver(surface);
  saver.SelectFont(MarkFont());
  saver.SetTextColor(kGridBlue);
  surface.TextOut(week >= 10 ? 238 : oneDigitX, rowY + 2, std::to_string(week));
}

const char* PhaseMark(int32_t kind) {
  switch (kind) {
    case 0:
      return "nm";
    case 1:
      return "fq";
    case 2:
      return "fm";
    default:
      return "lq";
  }
}

void DrawPhaseMarks(Surface& surface, const MonthLayout& layout, const TodayDate& today,
                    const MoonPhaseList& phases) {
  surface.SelectFont(MarkFont());
  surface.SetTextColor(kPhaseMarkTeal);
  // Bounds the count so that the loop cannot index past the month's own entries, even if the list
  // reports a negative or too large number.
  const int32_t count = std::clamp(phases.PhaseCount, 0, MoonPhaseList::kNextEntry);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t day = phases.PhaseDays[static_cast<size_t>(k)];
    const int32_t kind = phases.PhaseKinds[static_cast<size_t>(k)];
    if (day < 1 || day > layout.DaysInMonth) continue;
    // Zero-based cell index: with FirstWeekday 2, day 15 gives cell 16, so column index 2 and row
    // index 2, and the mark goes to (77, 119), 12 pixels left of that day's text origin.
    const int32_t cell = layout.FirstWeekday + day - 1;
    int x = 13 + 32 * (cell % 7);
    const int y = 87 + 16 * (cell / 7);
    // The quarter marks sit a little right; a new moon's a little left,
    // unless it falls the day after today's number.
    if (kind == 1 || kind == 3) x += 2;
    // Today's box reaches 19 pixels right of its origin and the next cell's mark starts at 20, so
    // moving that mark 2 left would run it into the box.
    if (kind == 0 && day != today.Date.Day() + 1) x -= 2;
    surface.TextOut(x, y, PhaseMark(kind));
  }
}

}  // namespace

winsys::FontRequest GridFont() {
  return {"Times", 20, winsys::font::kNormal, 50, winsys::font::kDefaultQuality};
}

winsys::FontRequest MarkFont() {
  return {"Times", 12, winsys::font::kNormal, 49, winsys::font::kProofQuality};
}

winsys::FontRequest PanelFont() {
  return {"Helv", 12, winsys::font::kNormal, 50, winsys::font::kProofQuality};
}

Point CellOrigin(int32_t column, int32_t row) {
  return Point{25 + 32 * (column - 1), 87 + 16 * (row - 1)};
}

bool MonthGridNeedsPhases(const Settings& settings, bool moonWindowOpen) {
  return settings.ShowMoonPhases || moonWindowOpen;
}

void PrepareMonthGrid(ViewState& view, const MonthLayout& layout, const Settings& settings,
                      double zoneHours, bool moonWindowOpen, AstroLibrary& library) {
  view.DisplayedMonthFirstWeekday = layout.FirstWeekday;
  // Assigned whether or not the phases are needed, so a list left from another month is not taken
  // for this one.
  view.MonthPhasesReady = MonthGridNeedsPhases(settings, moonWindowOpen) &&
                          ComputeMonthPhases(view.DisplayedMonth, view.DisplayedYear,
                                             settings.Region, zoneHours, settings.Clock24Hour,
                                             settings.ApproximatePhases, view.MonthPhases, library);
}

bool MarkToday(Surface& surface, int32_t day, int32_t month, int32_t year, const TodayDate& today,
               Point origin) {
  if (day != today.Date.Day() || month != today.Date.Month() || year != today.Date.Year())
    return false;
  {
    winsys::SurfaceStateSaver saver(surface);
    saver.SelectPen(Pen::Black());
    saver.SelectBrush(Brush::Solid(kTodayBoxYellow));
    surface.Rectangle(origin.x - 2, origin.y + 2, origin.x + 19, origin.y + 18);
  }
  // Set after the saver's block has ended, so the blue stays selected for the number the caller
  // draws next.
  surface.SetTextColor(kGridBlue);
  return true;
}

void DrawMonthGrid(Surface& surface, int32_t month, int32_t year, const MonthLayout& layout,
                   const TodayDate& today, const Settings& settings, const MoonPhaseList* phases) {
  winsys::SurfaceStateSaver saver(surface);
  saver.SelectPen(Pen::Black());
  saver.SelectBrush(Brush::White());
  saver.SelectFont(GridFont());
  saver.SetTextColor(winsys::kBlack);
  saver.SetBkMode(winsys::BkMode::Transparent);

  // Wipes the previous month's drawing, so it must come before all the text.
  surface.Rectangle(-1, 49, 270, 187);

  std::string name;
  MonthName(month, name);
  surface.TextOut(24, 50, name);
  surface.TextOut(198, 51, std::to_string(year));

  surface.SelectPen(Pen::White());
  surface.SelectBrush(Brush::LightGray());
  surface.Rectangle(23, 71, 235, 89);
  surface.SelectPen(Pen::Black());
  if (IsLeapYear(year)) {
    surface.MoveTo(198, 69);
    surface.LineTo(234, 69);
  }
  for (size_t i = 0; i < kHeadings.size(); ++i)
    surface.TextOut(kHeadingX[i], kHeadingY, kHeadings[i]);

  // The previous month's last days in the first row.
  surface.SetTextColor(kGridGray);
  // These days need no one-digit shift: at most six are shown, all from the end of a month.
  for (int32_t column = 1; column <= layout.FirstWeekday; ++column) {
    const Point origin = CellOrigin(column, 1);
    surface.TextOut(origin.x, origin.y, std::to_string(layout.FirstCellDay + column - 1));
  }

  int32_t column = layout.FirstWeekday + 1;
  int32_t row = 1;
  for (int32_t day = 1; day <= layout.DaysInMonth; ++day) {
    const Point origin = CellOrigin(column, row);
    // Chosen afresh for each day, which also ends the blue left by MarkToday. The box has to be
    // drawn before the number, or its fill would cover it.
    surface.SetTextColor(column >= 6 ? kGridRed : winsys::kBlack);
    MarkToday(surface, day, month, year, today, origin);
    std::string text = std::to_string(day);
    if (column == 7) text += ' ';
    surface.TextOut(day < 10 ? origin.x + 8 : origin.x, origin.y, text);
    if (column == 7) {
      if (settings.ShowWeekNumbers)
        DrawWeekNumber(surface, layout.WeekNumbers[static_cast<size_t>(row - 1)], origin.y, 243);
      column = 1;
      ++row;
    } else {
      ++column;
    }
  }

  // The following month's first days up to the end of row 6, placed as the
  // month's own days are.
  surface.SetTextColor(kGridGray);
  // Column and row carry on from the loop above: with FirstWeekday 3 and 30 days, the 1st lands in
  // row 5, column 6. Up to 14 days can follow, hence the one-digit test.
  for (int32_t day = 1; row <= 6; ++day) {
    const Point origin = CellOrigin(column, row);
    surface.TextOut(day < 10 ? origin.x + 8 : origin.x, origin.y, std::to_string(day));
    if (column == 7) {
      if (settings.ShowWeekNumbers)
        DrawWeekNumber(surface, layout.WeekNumbers[static_cast<size_t>(row - 1)], origin.y, 242);
      column = 1;
      ++row;
    } else {
      ++column;
    }
  }

  // Comes last because it leaves its own font and colour selected; the saver at the top of this
  // function restores both.
  if (settings.ShowMoonPhases && phases != nullptr) DrawPhaseMarks(surface, layout, today, *phases);
}

GridCell GridCellAt(int32_t x, int32_t y) {
  GridCell cell;
  // The lower bound matters because division truncates towards zero: x = 5 would otherwise count
  // as column 1. The 224 pixels from 11 to 234 make exactly seven columns.
  if (x >= 11 && x <= 234) cell.Column = (x - 11) / 32 + 1;
  if (y >= 89 && y <= 184)
    cell.Row = (y - 89) / 16 + 1;
  else if (y >= 30 && y <= 50)
    cell.Row = -1;
  return cell;
}

bool LeavesPressArea(int32_t x, int32_t y) { return y < 34 || y > 185 || x > 235 || x < 10; }

PressedDay PressedDayOfCell(GridCell cell, int32_t displayedMonth, int32_t displayedYear) {
  // Tested before the zero check, since a point in the band may lie beside the columns and have
  // column 0.
  if (cell.Row == -1) return PressedDay::InDateBand();
  if (cell.Column == 0 || cell.Row == 0) return PressedDay{};
  const MonthLayout layout = LayOutMonth(displayedMonth, displayedYear);
  // Day number counted from the 1st, zero or negative before it. With FirstWeekday 4, row 1,
  // column 3 gives -1, which is the 30th of a 31-day previous month.
  const int32_t n = (cell.Row - 1) * 7 + cell.Column - layout.FirstWeekday;
  int32_t day = n, month = displayedMonth, year = displayedYear;
  if (n <= 0) {
    day = n + layout.PreviousMonthDays;
    if (--month == 0) month = 12, --year;
  } else if (n > layout.DaysInMonth) {
    day = n - layout.DaysInMonth;
    if (++month == 13) month = 1, ++year;
  }
  return PressedDay::OnDay(CivilDate{Year{year}, Month{month}, Day{day}});
}

// The top left pixel of the area GridCellAt assigns to the cell: (11, 89) for column 1, row 1.
Point PressedFrameCorner(GridCell cell) { return Point{32 * cell.Column - 21, 16 * cell.Row + 73}; }

// Erasing retraces the same lines, so the corner must be the one the frame was shown with.
void DrawPressedCellFrame(Surface& surface, Point corner, const Pen& pen) {
  winsys::SurfaceStateSaver saver(surface);
  saver.SelectPen(pen);
  const int x0 = corner.x;
  const int y0 = corner.y;
  surface.MoveTo(x0 + 12, y0);
  surface.LineTo(x0 + 32, y0);
  surface.LineTo(x0 + 32, y0 + 3);
  surface.MoveTo(x0 + 32, y0 + 13);
  surface.LineTo(x0 + 32, y0 + 15);
  surface.LineTo(x0 + 12, y0 + 15);
  surface.LineTo(x0 + 12, y0 + 12);
  surface.MoveTo(x0 + 12, y0 + 2);
  surface.LineTo(x0 + 12, y0);
}

}  // namespace orbicula
