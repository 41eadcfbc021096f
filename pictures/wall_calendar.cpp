/*
 * Gathers a year's events, moon phases and weekly sun times into a WallCalendar, then paints it
 * one page at a time. BuildWallCalendar does all the library calls and turns times into text, so
 * drawing needs only the finished calendar and a surface. DrawWallCalendarPage sets up the surface
 * and hands over to a month page or the overview, both laid out in points through PageScale. The
 * footer prints ClockNote, which building leaves at its default, so a caller wanting a note sets
 * it after BuildWallCalendar, which replaces the whole of `out`.
 */
#include "pictures/wall_calendar.h"

#include <algorithm>
#include <cmath>

#include "calendar/events_list.h"
#include "calendar/moon_phases.h"
#include "pictures/picture_text.h"

namespace orbicula::pictures {

using winsys::Brush;
using winsys::Pen;
using winsys::Rect;
using winsys::Surface;

namespace {

constexpr winsys::Color kInk = winsys::Rgb(30, 30, 30);
constexpr winsys::Color kSoft = winsys::Rgb(110, 110, 110);
constexpr winsys::Color kRule = winsys::Rgb(150, 150, 150);
constexpr winsys::Color kOutside = winsys::Rgb(240, 240, 240);
constexpr winsys::Color kHeader = winsys::Rgb(225, 230, 240);
constexpr winsys::Color kHoliday = winsys::Rgb(180, 20, 30);
constexpr winsys::Color kMoonDark = winsys::Rgb(45, 45, 60);

// Index 0 is Monday, the same count as the grid columns and Layout.FirstWeekday, so column 6 is
// Sunday.
constexpr const char* kWeekdayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
constexpr const char* kWeekdayInitials[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// "                New Year's Day:  Fri" -> "New Year's Day".
std::string EventName(const std::string& label) {
  const std::size_t first = label.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string name = label.substr(first);
  // The last colon is the one that counts, so a name with a colon of its own keeps it; a label
  // without any is kept whole.
  if (const std::size_t colon = name.rfind(':'); colon != std::string::npos) name.erase(colon);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Points to device units: a page of any size and resolution, the layout
// measured as on A4 portrait (Letter's shorter height scales it down).
struct PageScale {
  double pt = 1;
  int operator()(double points) const { return static_cast<int>(std::lround(points * pt)); }
};

// 595 by 842 points is A4. The smaller ratio wins so that both directions fit: Letter, 612 by 792,
// gives min(1.029, 0.941) = 0.941. The floor of 0.01 keeps the scale above zero for an empty
// device.
PageScale ScaleOf(winsys::Size device) {
  return PageScale{std::max(0.01, std::min(device.cx / 595.0, device.cy / 842.0))};
}

// The date of row `row`'s Monday: in the month, or in the month before.
CivilDate RowMonday(const WallMonth& m, int32_t year, int row) {
  // With the 1st on a Thursday, FirstWeekday is 3 and row 0 gives 1 - 3 = -2; row 1 gives 5. A
  // result of 0 or less counts back from the end of the month before, where 0 is its last day:
  // with 31 days there, -2 becomes the 29th.
  const int32_t day = 1 - m.Layout.FirstWeekday + 7 * row;
  if (day >= 1) return CivilDate{Year{year}, Month{m.Month}, Day{day}};
  // January's first row can begin in December, so the year steps back too.
  if (m.Month == 1)
    return CivilDate{Year{year - 1}, Month{12}, Day{m.Layout.PreviousMonthDays + day}};
  return CivilDate{Year{year}, Month{m.Month - 1}, Day{m.Layout.PreviousMonthDays + day}};
}

}  // namespace

// Everything is collected in a local calendar and moved to `out` at the very end, so a failure on
// the way returns false and leaves `out` as it was.
bool BuildWallCalendar(int32_t year, const Settings& settings, const Location& place,
                       const std::string& placeText, AstroLibrary& library, WallCalendar& out,
                       const SunClock& clock) {
  WallCalendar c;
  c.Year = year;
  c.Place = placeText;
  c.Region = RegionName(settings.Region);
  const int32_t januaryFirst = JanuaryFirstWeekday(year);
  const EventList events = BuildEventList(year, settings.Region, januaryFirst, place.ZoneHours, library);
  for (int32_t month = 1; month <= 12; ++month) {
    WallMonth& m = c.Months[static_cast<size_t>(month - 1)];
    m.Month = month;
    m.Layout = LayOutMonth(month, year);
    // Rounds up to whole weeks: 31 days from a Saturday give (5 + 31 + 6) / 7 = 6 rows, 28 days
    // from a Monday (0 + 28 + 6) / 7 = 4.
    m.Rows = (m.Layout.FirstWeekday + m.Layout.DaysInMonth + 6) / 7;
    // Events is indexed by the day itself, so slot 0 stays empty; entries with a day outside 1..31
    // are passed over.
    for (int i = 0; i < events.Count; ++i) {
      const EventEntry& e = events.Entries[static_cast<size_t>(i)];
      if (e.Month == month && e.Day >= 1 && e.Day <= 31)
        m.Events[static_cast<size_t>(e.Day)].push_back(EventName(e.Label));
    }
    MoonPhaseList phases;
    if (!ComputeMonthPhases(month, year, settings.Region, place.ZoneHours, settings.Clock24Hour,
                            settings.ApproximatePhases, phases, library))
      return false;
    // The clamp keeps a bad count from running the index below 0 or up to kNextEntry.
    for (int i = 0; i < std::clamp<int>(phases.PhaseCount, 0, MoonPhaseList::kNextEntry); ++i)
      m.Phases.push_back({phases.PhaseDays[static_cast<size_t>(i)],
                          phases.PhaseKinds[static_cast<size_t>(i)],
                          phases.PhaseTimes[static_cast<size_t>(i)]});
    for (int row = 0; row < m.Rows; ++row) {
      WallWeek week;
      week.Number = m.Layout.WeekNumbers[static_cast<size_t>(row)];
      const CivilDate monday = RowMonday(m, year, row);
      // A Monday before kFirstYear gets no sun calculation; its texts stay empty, and the month
      // page then draws the week number alone.
      if (monday.Year() >= kFirstYear) {
        DaySun sun;
        if (!ComputeDaySun(monday.Day(), monday.Month(), monday.Year(), settings.Region, place, sun,
                           library))
          return false;
        // The clock gets the Monday's own date, which may lie in the previous month or year, and
        // runs before the texts are made so that they show its times.
        if (clock) sun = clock(monday.Year(), monday.Month(), monday.Day(), sun);
        // A week gets either the polar text or the two times; DrawMonthPage looks at NoRiseOrSet
        // first and at Sunrise after it.
        if (sun.NoRiseOrSet) {
          week.NoRiseOrSet = sun.SunAlwaysUp ? "Sun up all day" : "Sun down all day";
        } else {
          week.Sunrise = ClockText(settings.Clock24Hour, sun.RiseHour, sun.RiseMinute);
          week.Sunset = ClockText(settings.Clock24Hour, sun.SetHour, sun.SetMinute);
        }
      }
      m.Weeks.push_back(std::move(week));
    }
  }
  out = std::move(c);
  return true;
}

// A page outside 1..12 is titled with the year alone, matching DrawWallCalendarPage, which draws
// the overview for it.
std::string WallCalendarPageTitle(const WallCalendar& calendar, int page) {
  if (page < 1 || page > 12) return std::to_string(calendar.Year);
  std::string name;
  MonthName(page, name);
  return name + " " + std::to_string(calendar.Year);
}

void DrawMoonSymbol(Surface& surface, int x, int y, int size, int32_t kind) {
  const int r = x + size, b = y + size, cx = x + size / 2;
  // The dark outline is what makes the white disc of a full moon show on white paper.
  const Pen pen = surface.SelectPen(Pen::Solid(kMoonDark, std::max(1, size / 14)));
  const Brush brush = surface.SelectBrush(Brush::Solid(kind == 2 ? winsys::kWhite : kMoonDark));
  surface.Ellipse(x, y, r, b);
  if (kind == 1 || kind == 3) {
    // The lit half: the right one at first quarter, the left at last.
    surface.SelectBrush(Brush::White());
    // Pie runs counter-clockwise from its first radial point to its second, as GDI does by
    // default: from bottom to top it sweeps the right half, from top to bottom the left.
    if (kind == 1) surface.Pie(x, y, r, b, cx, b, cx, y);
    else surface.Pie(x, y, r, b, cx, y, cx, b);
  }
  surface.SelectBrush(brush);
  surface.SelectPen(pen);
}

namespace {

void DrawHeading(Surface& surface, const WallCalendar& c, const PageScale& P, int page) {
  const winsys::Size device = surface.DeviceSize();
  surface.SetTextColor(kInk);
  surface.SelectFont(SerifFont(P(page == 0 ? 44 : 34), true));
  surface.TextOut(P(30), P(24), WallCalendarPageTitle(c, page));
  surface.SelectFont(SansFont(P(9)));
  surface.SetTextColor(kSoft);
  TextRight(surface, device.cx - P(30), P(30), c.Place);
  TextRight(surface, device.cx - P(30), P(43), "Events of " + c.Region);
}

void DrawFooter(Surface& surface, const WallCalendar& c, const PageScale& P, const std::string& text) {
  const winsys::Size device = surface.DeviceSize();
  surface.SelectFont(SansFont(P(7)));
  surface.SetTextColor(kSoft);
  surface.TextOut(P(30), device.cy - P(30), text);
  surface.TextOut(P(30), device.cy - P(21), c.ClockNote);
}

void DrawMonthPage(Surface& surface, const WallCalendar& c, const WallMonth& m, const PageScale& P) {
  const winsys::Size device = surface.DeviceSize();
  DrawHeading(surface, c, P, m.Month);

  const int left = P(30), right = device.cx - P(30);
  const int weekWidth = P(56);
  const int headerTop = P(86), gridTop = headerTop + P(16), gridBottom = device.cy - P(40);
  // At least one row, since the cell height is divided by it.
  const int rows = std::max(1, m.Rows);
  // Whole-number division leaves a remainder at the right and bottom. On A4 at one unit a point,
  // (565 - 30 - 56) / 7 = 68, so the grid ends at columnX(7) = 562 and not at 565. Fills and rules
  // therefore take their edges from columnX and cellHeight, never from `right` or `gridBottom`.
  const int cellWidth = (right - left - weekWidth) / 7;
  const int cellHeight = (gridBottom - gridTop) / rows;
  auto columnX = [&](int column) { return left + weekWidth + cellWidth * column; };

  surface.FillRect(Rect{left, headerTop, columnX(7), gridTop}, Brush::Solid(kHeader));
  surface.SelectFont(SansFont(P(9), true));
  surface.SetTextColor(kInk);
  // The metrics are those of the selected font, so the header font has to be selected before this
  // centres its text in the strip.
  const int headerText = headerTop + (P(16) - surface.GetTextMetrics().height) / 2;
  TextCentred(surface, left + weekWidth / 2, headerText, "Week");
  for (int d = 0; d < 7; ++d)
    TextCentred(surface, columnX(d) + cellWidth / 2, headerText, kWeekdayNames[d]);

  const int pad = P(4);
  for (int row = 0; row < rows; ++row) {
    const int top = gridTop + row * cellHeight;
    // The week: its number and the sun on its Monday.
    if (row < static_cast<int>(m.Weeks.size())) {
      const WallWeek& w = m.Weeks[static_cast<size_t>(row)];
      surface.SelectFont(SansFont(P(10), true));
      surface.SetTextColor(kInk);
      surface.TextOut(left + pad, top + pad, std::to_string(w.Number));
      surface.SelectFont(SansFont(P(7)));
      surface.SetTextColor(kSoft);
      const int line = surface.GetTextMetrics().height;
      int y = top + pad + P(16);
      if (!w.NoRiseOrSet.empty()) {
        for (const std::string& text : WrapText(surface, w.NoRiseOrSet, weekWidth - 2 * pad)) {
          surface.TextOut(left + pad, y, text);
          y += line;
        }
      } else if (!w.Sunrise.empty()) {
        surface.TextOut(left + pad, y, "Sunrise");
        surface.TextOut(left + pad, y + line, w.Sunrise);
        // Counted in half lines: the labels and times stand at 0, 1, 2.5 and 3.5 lines, which
        // leaves half a line between sunrise and sunset.
        surface.TextOut(left + pad, y + 5 * line / 2, "Sunset");
        surface.TextOut(left + pad, y + 7 * line / 2, w.Sunset);
      }
    }
    for (int column = 0; column < 7; ++column) {
      const int x = columnX(column);
      // With FirstWeekday 3, columns 0 to 2 of row 0 give -2 to 0 and are shaded as outside the
      // month, and column 3 gives the 1st. The check also keeps `day` a valid index into Events.
      const int day = 1 - m.Layout.FirstWeekday + 7 * row + column;
      if (day < 1 || day > m.Layout.DaysInMonth) {
        surface.FillRect(Rect{x, top, x + cellWidth, top + cellHeight}, Brush::Solid(kOutside));
        continue;
      }
      const std::vector<std::string>& events = m.Events[static_cast<size_t>(day)];
      surface.SelectFont(SansFont(P(16), true));
      surface.SetTextColor(column == 6 || !events.empty() ? kHoliday : kInk);
      surface.TextOut(x + pad, top + P(2), std::to_string(day));
      // The moon phase of the day at the top right, its time below it.
      for (const WallPhase& phase : m.Phases) {
        if (phase.Day != day) continue;
        const int size = P(11);
        DrawMoonSymbol(surface, x + cellWidth - pad - size, top + pad, size, phase.Kind);
        surface.SelectFont(SansFont(P(7)));
        surface.SetTextColor(kSoft);
        TextRight(surface, x + cellWidth - pad, top + pad + size + P(1), phase.Time);
      }
      surface.SelectFont(SansFont(P(8)));
      surface.SetTextColor(kInk);
      const int line = surface.GetTextMetrics().height;
      // Starts below the day number and the moon's time, which begins 4 + 11 + 1 = 16 points down
      // in a 7 point font.
      int y = top + P(27);
      for (const std::string& event : events) {
        for (const std::string& text : WrapText(surface, event, cellWidth - 2 * pad)) {
          // A line that would cross the cell's lower edge is left out. The break ends only this
          // event, but y never goes back, so later events find no room either.
          if (y + line > top + cellHeight) break;
          surface.TextOut(x + pad, y, text);
          y += line;
        }
        y += line / 4;
      }
    }
  }

  // The rules over the cells.
  surface.SelectPen(Pen::Solid(kRule, std::max(1, P(0.5))));
  surface.SelectBrush(Brush::Null());
  // The grid's true lower edge, a whole number of cells. The rules come after the cells because
  // the shading of outside days would paint over them.
  const int bottom = gridTop + rows * cellHeight;
  for (int row = 0; row <= rows; ++row) HorizontalLine(surface, left, columnX(7), gridTop + row * cellHeight);
  VerticalLine(surface, left, headerTop, bottom);
  for (int column = 0; column <= 7; ++column) VerticalLine(surface, columnX(column), headerTop, bottom);
  HorizontalLine(surface, left, columnX(7), headerTop);

  DrawFooter(surface, c, P,
             "Weeks from Monday with their ISO numbers; sunrise and sunset of each week's Monday; "
             "moon phases at local time.");
}

void DrawOverviewPage(Surface& surface, const WallCalendar& c, const PageScale& P) {
  const winsys::Size device = surface.DeviceSize();
  DrawHeading(surface, c, P, 0);
  const int left = P(30), top = P(96);
  const int blockWidth = (device.cx - 2 * left) / 3;
  const int blockHeight = (device.cy - top - P(40)) / 4;
  // Eight columns, one for the week number and seven for the days, with 14 points kept free before
  // the next block: on A4 at one unit a point, (178 - 14) / 8 = 20.
  const int column = (blockWidth - P(14)) / 8;
  for (int index = 0; index < 12; ++index) {
    const WallMonth& m = c.Months[static_cast<size_t>(index)];
    // Months run across, then down: index 4, May, stands in the second column of the second row.
    const int bx = left + (index % 3) * blockWidth, by = top + (index / 3) * blockHeight;
    std::string name;
    MonthName(m.Month, name);
    surface.SelectFont(SerifFont(P(15), true));
    surface.SetTextColor(kInk);
    surface.TextOut(bx, by, name);
    surface.SelectFont(SansFont(P(8), true));
    const int row = P(18);
    const int headY = by + P(22);
    surface.SetTextColor(kSoft);
    TextCentred(surface, bx + column / 2, headY, "Wk");
    for (int d = 0; d < 7; ++d) {
      surface.SetTextColor(d == 6 ? kHoliday : kInk);
      TextCentred(surface, bx + column * (d + 1) + column / 2, headY, kWeekdayInitials[d]);
    }
    for (int r = 0; r < m.Rows; ++r) {
      // Row 0 below headY is the weekday heading, so the weeks start one row further down.
      const int y = headY + row * (r + 1);
      surface.SelectFont(SansFont(P(8)));
      surface.SetTextColor(kSoft);
      // The smaller week numbers stand on the middle of their row.
      TextCentred(surface, bx + column / 2, y + P(1.5), std::to_string(m.Layout.WeekNumbers[static_cast<size_t>(r)]));
      for (int d = 0; d < 7; ++d) {
        const int day = 1 - m.Layout.FirstWeekday + 7 * r + d;
        if (day < 1 || day > m.Layout.DaysInMonth) continue;
        const bool marked = !m.Events[static_cast<size_t>(day)].empty();
        surface.SelectFont(SansFont(P(10), marked));
        surface.SetTextColor(marked || d == 6 ? kHoliday : kInk);
        const int cx = bx + column * (d + 1) + column / 2;
        TextCentred(surface, cx, y, std::to_string(day));
        for (const WallPhase& phase : m.Phases)
          if (phase.Day == day && phase.Kind == 2) {
            // Full moons ringed.
            surface.SelectPen(Pen::Solid(kMoonDark, std::max(1, P(0.5))));
            surface.SelectBrush(Brush::Null());
            const int half = P(8);
            // The lower edge is measured from the same rounded top, so the box stays 2 * half both
            // ways and the ring stays a circle.
            surface.Ellipse(cx - half, y - P(2.5), cx + half, y - P(2.5) + 2 * half);
          }
      }
    }
  }
  DrawFooter(surface, c, P, "Red: Sundays and the days of the region's events. Ringed: full moons.");
}

}  // namespace

// Each setting's former value is kept here and put back at the end, so the page functions may
// change pen, brush, font and text colour freely.
void DrawWallCalendarPage(Surface& surface, const WallCalendar& calendar, int page) {
  const winsys::Size device = surface.DeviceSize();
  const PageScale P = ScaleOf(device);
  const Pen pen = surface.SelectPen(Pen::Black());
  const Brush brush = surface.SelectBrush(Brush::Null());
  const winsys::FontRequest font = surface.SelectFont(SansFont(P(10)));
  const winsys::Color text = surface.SetTextColor(kInk);
  // Transparent, so that texts do not paint a background box over the shaded header strip.
  const winsys::BkMode mode = surface.SetBkMode(winsys::BkMode::Transparent);
  surface.FillRect(Rect{0, 0, device.cx, device.cy}, Brush::White());
  if (page >= 1 && page <= 12) DrawMonthPage(surface, calendar, calendar.Months[static_cast<size_t>(page - 1)], P);
  else DrawOverviewPage(surface, calendar, P);
  surface.SetBkMode(mode);
  surface.SetTextColor(text);
  surface.SelectFont(font);
  surface.SelectBrush(brush);
  surface.SelectPen(pen);
}

}  // namespace orbicula::pictures
