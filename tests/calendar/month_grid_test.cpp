// The month grid through the recording surface: frame, heading, the days of
// the three months in their cells and colours, today's box, week numbers,
// phase marks; pressing on the grid and the pressed cell's frame.
#include "calendar/month_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/recording_surface.h"
#include "tests/support/astro_fixture.h"

namespace orbicula {
namespace {

using winsys::Color;
using winsys::DrawCall;
using winsys::RecordingSurface;

// One recorded TextOut call with the colour and font selected at that moment, so the tests can
// tell texts apart by style as well as by place.
struct Text {
  int x = 0, y = 0;
  std::string text;
  Color color;
  winsys::FontRequest font;
};

// Keeps the order of drawing, which the heading, week number and phase tests rely on when they
// index the result. Each text is also checked for a transparent background here, so every test
// that reads texts through this helper covers that too.
std::vector<Text> TextsOut(const RecordingSurface& surface) {
  std::vector<Text> texts;
  for (const DrawCall& call : surface.CallsNamed("TextOut")) {
    EXPECT_EQ(call.state.bkMode, winsys::BkMode::Transparent) << call.ToString();
    texts.push_back({call.args[0], call.args[1], call.text, call.state.textColor, call.state.font});
  }
  return texts;
}

// The texts in the grid font below the heading, by their position.
std::map<std::pair<int, int>, Text> DayTexts(const RecordingSurface& surface) {
  // Keyed by position, so two texts drawn at the same point count once; a size of 42 therefore
  // means 42 different places. The limit of 87 is the top of row 1 and shuts out the month, year
  // and weekday headings, which share the grid font but lie at 50, 51 and 70.
  std::map<std::pair<int, int>, Text> days;
  for (const Text& t : TextsOut(surface))
    if (t.font == GridFont() && t.y >= 87) days[{t.x, t.y}] = t;
  return days;
}

// Week numbers and phase marks share the mark font, so the colour is what separates them:
// kGridBlue for week numbers, kPhaseMarkTeal for phases.
std::vector<Text> MarkTexts(const RecordingSurface& surface, Color color) {
  std::vector<Text> marks;
  for (const Text& t : TextsOut(surface))
    if (t.font == MarkFont() && t.color == color) marks.push_back(t);
  return marks;
}

TodayDate Today(int32_t day, int32_t month, int32_t year) {
  return {CivilDate{Year{year}, Month{month}, Day{day}}, 0};
}

// Takes year, month, day, the reverse of the order Today takes; all are plain int32_t, so a mix-up
// would compile.
PressedDay OnDay(int32_t year, int32_t month, int32_t day) {
  return PressedDay::OnDay(CivilDate{Year{year}, Month{month}, Day{day}});
}

Settings Showing(bool weekNumbers, bool moonPhases) {
  Settings s;
  s.ShowWeekNumbers = weekNumbers;
  s.ShowMoonPhases = moonPhases;
  return s;
}

// Draws one month on a fresh surface, with week numbers on and phases off unless told otherwise.
// The caller owns the surface and must keep the pointer for as long as it uses a reference to it.
std::unique_ptr<RecordingSurface> Draw(int32_t month, int32_t year, const TodayDate& today,
                                       const Settings& settings = Showing(true, false),
                                       const MoonPhaseList* phases = nullptr) {
  auto surface = std::make_unique<RecordingSurface>();
  DrawMonthGrid(*surface, month, year, LayOutMonth(month, year), today, settings, phases);
  return surface;
}

// The text expected in the cell of a day number.
void ExpectDay(const std::map<std::pair<int, int>, Text>& days, int column, int row, int number,
               Color color) {
  const winsys::Point origin = CellOrigin(column, row);
  // One-digit numbers stand 8 further right than two-digit ones, so the key to look up depends on
  // the number itself.
  const int x = number < 10 ? origin.x + 8 : origin.x;
  const auto it = days.find({x, origin.y});
  // A fatal failure leaves only this helper; the calling test goes on with its next day.
  ASSERT_NE(it, days.end()) << "no day at column " << column << ", row " << row;
  std::string expected = std::to_string(number);
  // Sunday numbers of the displayed month carry a trailing space, grey ones do not: 1 August 1999
  // is "1 ", while 7 March 2010, shown under February, is "7".
  if (column == 7 && color != kGridGray) expected += ' ';
  EXPECT_EQ(it->second.text, expected) << "column " << column << ", row " << row;
  EXPECT_EQ(it->second.color, color) << "column " << column << ", row " << row;
}

TEST(MonthGrid, FrameHeadingAndFonts) {
  // Today lies in April, so March gets no today's box and exactly two rectangles remain: the frame
  // and the heading bar.
  const auto drawn = Draw(3, 1995, Today(26, 4, 1995));
  const RecordingSurface& s = *drawn;
  const std::vector<DrawCall> shapes = s.CallsNamed("Rectangle");
  ASSERT_EQ(shapes.size(), 2u) << s.Transcript();
  EXPECT_EQ(shapes[0].args, (std::vector<int>{-1, 49, 270, 187}));
  EXPECT_EQ(shapes[0].state.pen, winsys::Pen::Black());
  EXPECT_EQ(shapes[0].state.brush, winsys::Brush::White());
  EXPECT_EQ(shapes[1].args, (std::vector<int>{23, 71, 235, 89}));
  EXPECT_EQ(shapes[1].state.pen, winsys::Pen::White());
  EXPECT_EQ(shapes[1].state.brush, winsys::Brush::Solid(winsys::Rgb(192, 192, 192)));
  EXPECT_TRUE(s.CallsNamed("LineTo").empty()) << "1995 is no leap year";

  const std::vector<Text> texts = TextsOut(s);
  // The checks below index the first nine texts: month, year and seven weekday headings, drawn
  // before anything else.
  ASSERT_GE(texts.size(), 9u);
  EXPECT_EQ(texts[0].text, "March");
  EXPECT_EQ(std::make_pair(texts[0].x, texts[0].y), std::make_pair(24, 50));
  EXPECT_EQ(texts[1].text, "1995");
  EXPECT_EQ(std::make_pair(texts[1].x, texts[1].y), std::make_pair(198, 51));
  const char* headings[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  // The headings are not evenly spaced (the steps are 32, 28, 36, 32, 30 and 31), so their places
  // are listed rather than computed.
  const int headingX[] = {24, 56, 84, 120, 152, 182, 213};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(texts[2 + i].text, headings[i]);
    EXPECT_EQ(texts[2 + i].x, headingX[i]);
    EXPECT_EQ(texts[2 + i].y, 70);
    EXPECT_EQ(texts[2 + i].color, winsys::kBlack);
  }
  for (int i = 0; i < 9; ++i) EXPECT_EQ(texts[i].font, GridFont()) << texts[i].text;

  EXPECT_EQ(GridFont(), (winsys::FontRequest{"Times", 20, 400, 50, winsys::font::kDefaultQuality}));
  EXPECT_EQ(MarkFont(), (winsys::FontRequest{"Times", 12, 400, 49, winsys::font::kProofQuality}));
  EXPECT_EQ(PanelFont(), (winsys::FontRequest{"Helv", 12, 400, 50, winsys::font::kProofQuality}));

  // Everything the drawing selected is put back.
  EXPECT_EQ(s.State().pen, winsys::Pen::Black());
  EXPECT_EQ(s.State().brush, winsys::Brush::White());
  EXPECT_EQ(s.State().font, winsys::FontRequest{});
  EXPECT_EQ(s.State().textColor, winsys::kBlack);
  EXPECT_EQ(s.State().bkMode, winsys::BkMode::Opaque);
}

// The years cover both sides of the century rule: 2000 divides by 400 and is a leap year, 1900 and
// 2100 do not and are common years.
TEST(MonthGrid, LineUnderALeapYear) {
  for (const auto& [year, leap] :
       {std::pair{2000, true}, {1996, true}, {1900, false}, {2100, false}}) {
    const auto drawn = Draw(6, year, Today(1, 1, 1995));
    const RecordingSurface& s = *drawn;
    const std::vector<DrawCall> lines = s.CallsNamed("LineTo");
    if (!leap) {
      EXPECT_TRUE(lines.empty()) << year;
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << year;
    // The recorded arguments are the start point followed by the end point. The line starts at x
    // 198, where the year's text starts.
    EXPECT_EQ(lines[0].args, (std::vector<int>{198, 69, 234, 69})) << year;
    EXPECT_EQ(lines[0].state.pen, winsys::Pen::Black()) << year;
  }
}

// February 2010 begins on a Monday: no leading days; rows 5 and 6 are the
// grey days 1 to 14 of March.
TEST(MonthGrid, MonthBeginningOnMonday) {
  const auto drawn = Draw(2, 2010, Today(1, 1, 2010));
  const RecordingSurface& s = *drawn;
  const auto days = DayTexts(s);
  // 28 days of February and 14 of March fill the 6 by 7 cells.
  EXPECT_EQ(days.size(), 42u);
  for (int d = 1; d <= 28; ++d) {
    // With no leading days, day d sits at index d - 1: the 28th gives column 27 % 7 + 1 = 7 and
    // row 27 / 7 + 1 = 4. Columns 6 and 7 are red.
    const int column = (d - 1) % 7 + 1;
    ExpectDay(days, column, (d - 1) / 7 + 1, d, column >= 6 ? kGridRed : winsys::kBlack);
  }
  // Grey wins over the weekend red: 6 and 7 March fall in columns 6 and 7 and are still grey.
  for (int d = 1; d <= 14; ++d) ExpectDay(days, (d - 1) % 7 + 1, (d - 1) / 7 + 5, d, kGridGray);
}

// August 1999: 31 days from Sunday fill all six rows, after six grey days of
// July (26 to 31); row 6 ends with 1 to 5 September.
TEST(MonthGrid, MonthFillingSixRows) {
  const auto drawn = Draw(8, 1999, Today(1, 1, 2010));
  const RecordingSurface& s = *drawn;
  const auto days = DayTexts(s);
  // 6 days of July, 31 of August and 5 of September make 42.
  EXPECT_EQ(days.size(), 42u);
  for (int column = 1; column <= 6; ++column) {
    // The days 26 to 31 all have two digits, so the x of the cell is used without the shift of 8.
    // The literal 87 pins the top of row 1 independently of CellOrigin.
    const auto it = days.find({CellOrigin(column, 1).x, 87});
    ASSERT_NE(it, days.end());
    EXPECT_EQ(it->second.text, std::to_string(25 + column));
    EXPECT_EQ(it->second.color, kGridGray);
  }
  ExpectDay(days, 7, 1, 1, kGridRed);
  ExpectDay(days, 1, 2, 2, winsys::kBlack);
  ExpectDay(days, 6, 2, 7, kGridRed);
  ExpectDay(days, 5, 3, 13, winsys::kBlack);
  ExpectDay(days, 1, 6, 30, winsys::kBlack);
  ExpectDay(days, 2, 6, 31, winsys::kBlack);
  for (int d = 1; d <= 5; ++d) ExpectDay(days, d + 2, 6, d, kGridGray);
}

TEST(MonthGrid, TodaysBoxOnlyInTodaysMonth) {
  struct Case {
    TodayDate today;
    int column, row;  // of today's cell, 0 when not shown
  } cases[] = {
      {Today(26, 3, 1995), 7, 4},                              // a Sunday
      {Today(5, 3, 1995), 7, 1},                               // one digit
      {Today(15, 3, 1995), 3, 3}, {Today(26, 4, 1995), 0, 0},  // another month
      {Today(26, 3, 1996), 0, 0},                              // another year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.today.Date.Day()) + "." + std::to_string(c.today.Date.Month()) +
                 "." + std::to_string(c.today.Date.Year()));
    const auto drawn = Draw(3, 1995, c.today);
    const RecordingSurface& s = *drawn;
    std::vector<DrawCall> boxes;
    // The frame and the heading bar are rectangles too, with white and grey brushes; the pale
    // yellow fill picks out today's box.
    for (const DrawCall& call : s.CallsNamed("Rectangle"))
      if (call.state.brush == winsys::Brush::Solid(winsys::Rgb(255, 255, 128)))
        boxes.push_back(call);
    const std::vector<Text> blue = MarkTexts(s, kGridBlue);
    int blueDays = 0;
    // Blue week numbers do not disturb this count, because DayTexts keeps only texts in the grid
    // font.
    for (const auto& [at, t] : DayTexts(s)) blueDays += t.color == kGridBlue;
    if (c.column == 0) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(blueDays, 0);
      continue;
    }
    const winsys::Point o = CellOrigin(c.column, c.row);
    ASSERT_EQ(boxes.size(), 1u);
    // The box is placed from the cell's origin, not from the number, so it is the same for the 5th
    // as for the 26th although the 5 is drawn 8 further right.
    EXPECT_EQ(boxes[0].args, (std::vector<int>{o.x - 2, o.y + 2, o.x + 19, o.y + 18}));
    EXPECT_EQ(boxes[0].state.pen, winsys::Pen::Black());
    EXPECT_EQ(blueDays, 1);
    // Blue replaces the Sunday red, but the trailing space of column 7 stays: the 26th is expected
    // as "26 ".
    ExpectDay(DayTexts(s), c.column, c.row, c.today.Date.Day(), kGridBlue);
    // The day after today is in its own colour again.
    const auto& days = DayTexts(s);
    // After a Sunday the next day is in column 1 of the following row: the 26th at column 7, row 4
    // leads to the 27th at column 1, row 5.
    const winsys::Point next =
        c.column == 7 ? CellOrigin(1, c.row + 1) : CellOrigin(c.column + 1, c.row);
    // The shift for one digit depends on the next day's number, not on today's.
    const auto it = days.find({c.today.Date.Day() + 1 < 10 ? next.x + 8 : next.x, next.y});
    ASSERT_NE(it, days.end());
    EXPECT_NE(it->second.color, kGridBlue);
  }
}

// The expected numbers agree with ISO 8601, where a week belongs to the year holding its Thursday.
// So 1 January 2005, a Saturday, is in week 53 of the year before, and the row beginning on 30
// December 1996 is already week 1.
TEST(MonthGrid, WeekNumbers) {
  struct Case {
    int32_t month, year;
    std::vector<std::string> weeks;
  } cases[] = {
      {1, 2005, {"53", "1", "2", "3", "4", "5"}}, {1, 2006, {"52", "1", "2", "3", "4", "5"}},
      {2, 2010, {"5", "6", "7", "8", "9", "10"}}, {12, 1996, {"48", "49", "50", "51", "52", "1"}},
      {1, 2010, {"53", "1", "2", "3", "4", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    const auto drawn = Draw(c.month, c.year, Today(1, 1, 1990));
    const RecordingSurface& s = *drawn;
    // Week numbers are drawn from the top row down, one for each of the six rows, even when a row
    // lies wholly in the next month.
    const std::vector<Text> weeks = MarkTexts(s, kGridBlue);
    const MonthLayout layout = LayOutMonth(c.month, c.year);
    ASSERT_EQ(weeks.size(), 6u);
    for (int row = 1; row <= 6; ++row) {
      const Text& w = weeks[static_cast<size_t>(row - 1)];
      EXPECT_EQ(w.text, c.weeks[static_cast<size_t>(row - 1)]) << "row " << row;
      EXPECT_EQ(w.y, 87 + 16 * (row - 1) + 2) << "row " << row;
      // One-digit numbers: 243 after a Sunday of the month, 242 after a
      // Sunday of the following month.
      const bool trailingRow = row * 7 > layout.FirstWeekday + layout.DaysInMonth;
      EXPECT_EQ(w.x, w.text.size() == 2 ? 238 : trailingRow ? 242 : 243) << "row " << row;
    }
  }
  EXPECT_TRUE(
      MarkTexts(*Draw(1, 2005, Today(1, 1, 1990), Showing(false, false)), kGridBlue).empty());
}

TEST(MonthGrid, PhaseMarks) {
  MoonPhaseList march;  // March 1995 begins on a Wednesday
  march.PhaseCount = 5;
  // The sixth entry, day 8, is beyond PhaseCount; drawing it would add a sixth mark and fail the
  // size check below.
  march.PhaseDays = {1, 9, 17, 24, 31, 8};
  // Kinds 0 to 3 are drawn as nm, fq, fm and lq.
  march.PhaseKinds = {0, 1, 2, 3, 0, 1};
  const struct Case {
    int32_t todayDay;
    std::vector<std::tuple<int, int, std::string>> marks;
  } cases[] = {
      // x = 13 + 32 (column - 1), y = 87 + 16 (row - 1); quarters 2 right,
      // a new moon 2 left unless it is the day after today's number.
      {12,
       {{75, 87, "nm"}, {111, 103, "fq"}, {141, 119, "fm"}, {143, 135, "lq"}, {139, 151, "nm"}}},
      {30,
       {{75, 87, "nm"}, {111, 103, "fq"}, {141, 119, "fm"}, {143, 135, "lq"}, {141, 151, "nm"}}},
  };
  for (const Case& c : cases) {
    // Today is in April while March is drawn, which shows that only the day number of today counts
    // for a new moon's place. For the 31st, in column 5, x is 13 + 128 = 141: it moves to 139 when
    // today is the 12th and stays at 141 when it is the 30th.
    const auto drawn = Draw(3, 1995, Today(c.todayDay, 4, 1995), Showing(false, true), &march);
    const RecordingSurface& s = *drawn;
    const std::vector<Text> marks = MarkTexts(s, kPhaseMarkTeal);
    ASSERT_EQ(marks.size(), c.marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
      const auto& [x, y, text] = c.marks[i];
      EXPECT_EQ(marks[i].text, text) << i;
      EXPECT_EQ(marks[i].x, x) << i << " today " << c.todayDay;
      EXPECT_EQ(marks[i].y, y) << i;
    }
  }
  // Marks need both the setting and a list: either one alone leaves the grid without them.
  EXPECT_TRUE(
      MarkTexts(*Draw(3, 1995, Today(1, 1, 1995), Showing(true, false), &march), kPhaseMarkTeal)
          .empty());
  EXPECT_TRUE(
      MarkTexts(*Draw(3, 1995, Today(1, 1, 1995), Showing(true, true), nullptr), kPhaseMarkTeal)
          .empty());
  // The second argument tells whether the moon-phases window is open; either reason is enough to
  // need the phases.
  EXPECT_TRUE(MonthGridNeedsPhases(Showing(false, true), false));
  EXPECT_TRUE(MonthGridNeedsPhases(Showing(false, false), true));
  EXPECT_FALSE(MonthGridNeedsPhases(Showing(true, false), false));
}

// The phases are asked of the library only when the marks are shown or the
// moon-phases window is open.
TEST(MonthGrid, PhasesPreparedOnlyWhenNeeded) {
  // Counts the calls and checks the arguments as they arrive, so the test sees both whether the
  // library is asked and what it is asked. It fills in a single phase, a full moon on the 17th.
  struct Library : testing::FakeAstroLibrary {
    int calls = 0;
    bool CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year, int16_t YearStartWeekday,
                            double ZoneHours, bool, bool, AstroPhaseInts& PhaseDays,
                            AstroPhaseInts& PhaseKinds, int32_t& PhaseCount, int16_t&, int16_t&,
                            int16_t&, AstroPhaseTexts&) override {
      ++calls;
      EXPECT_EQ(Region, RegionNumber(orbicula::Region::Europe));
      EXPECT_EQ(Month, 3);
      EXPECT_EQ(Year, 1995);
      // 1 January 1995 was a Sunday, which is 6 when Monday is 0.
      EXPECT_EQ(YearStartWeekday, 6);
      EXPECT_EQ(ZoneHours, 1.0);
      PhaseCount = 1;
      PhaseDays[0] = 17;
      PhaseKinds[0] = 2;
      return true;
    }
  };
  const MonthLayout layout = LayOutMonth(3, 1995);
  for (const auto& [marks, window, asked] :
       {std::tuple{true, false, true}, {false, true, true}, {false, false, false}}) {
    Library library;
    ViewState view;
    view.DisplayedMonth = 3;
    view.DisplayedYear = 1995;
    // Set beforehand so that the case without a request proves the flag is cleared, not merely
    // left alone.
    view.MonthPhasesReady = true;
    Settings settings = Showing(true, marks);
    settings.Region = Region::Europe;
    PrepareMonthGrid(view, layout, settings, 1.0, window, library);
    EXPECT_EQ(library.calls, asked ? 1 : 0);
    EXPECT_EQ(view.MonthPhasesReady, asked);
    // The first weekday is stored in every case, whether or not phases are wanted; March 1995
    // begins on a Wednesday, so it is 2.
    EXPECT_EQ(view.DisplayedMonthFirstWeekday, 2);
    // The result points into the view itself, so it must not outlive the view; null stands for a
    // list that is not ready.
    EXPECT_EQ(MonthGridPhases(view), asked ? &view.MonthPhases : nullptr);
    if (asked) {
      EXPECT_EQ(view.MonthPhases.PhaseDays[0], 17);
    }
  }
  // A library that cannot be reached leaves the list not ready.
  testing::FakeAstroLibrary none;
  ViewState view;
  view.MonthPhasesReady = true;
  PrepareMonthGrid(view, layout, Showing(true, true), 0, false, none);
  EXPECT_FALSE(view.MonthPhasesReady);
}

// Columns are 32 wide from x 11 and rows 16 high from y 89. The point (202, 168) gives (202 - 11)
// / 32 + 1 = 6 and (168 - 89) / 16 + 1 = 5, and one pixel more each way is cell (7, 6). Column 0
// means beside the days, row 0 above or below them, and row -1 the date band, which holds at y 30
// and 50 but not at 29 or 51.
TEST(GridPress, CellOfAPoint) {
  struct Case {
    int x, y;
    GridCell cell;
  } cases[] = {
      {5, 95, {0, 1}},    {10, 95, {0, 1}},   {11, 89, {1, 1}},   {42, 104, {1, 1}},
      {43, 105, {2, 2}},  {202, 168, {6, 5}}, {203, 169, {7, 6}}, {234, 184, {7, 6}},
      {235, 100, {0, 1}}, {100, 60, {3, 0}},  {100, 88, {3, 0}},  {100, 185, {3, 0}},
      {100, 30, {3, -1}}, {100, 40, {3, -1}}, {5, 40, {0, -1}},   {260, 50, {0, -1}},
      {100, 29, {3, 0}},  {100, 51, {3, 0}},  {107, 40, {4, -1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridCellAt(c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
}

// The area runs from x 10 to 235 and y 34 to 185, edges included. It is a pixel wider than the day
// columns on each side, so a point can be inside it and still have column 0.
TEST(GridPress, MovingOutOfTheArea) {
  for (const auto& [x, y] : {std::pair{10, 34}, {235, 185}, {100, 40}, {10, 120}})
    EXPECT_FALSE(LeavesPressArea(x, y)) << x << ", " << y;
  for (const auto& [x, y] : {std::pair{9, 100}, {236, 100}, {100, 33}, {100, 186}})
    EXPECT_TRUE(LeavesPressArea(x, y)) << x << ", " << y;
}

// The expected dates follow from (row - 1) * 7 + column - first weekday. In March 1995 the first
// weekday is 2, so cell (1, 1) gives -1, which counts back from 28 February to the 27th, and cell
// (6, 5) gives 32, one day past the 31st, or 1 April. The date band is recognised even in column
// 0, whereas column 0 beside a row of days is nowhere.
TEST(GridPress, DayOfACell) {
  struct Case {
    GridCell cell;
    int32_t month, year;
    PressedDay day;
  } cases[] = {
      {GridCellAt(5, 95), 3, 1995, PressedDay{}},
      {GridCellAt(100, 60), 3, 1995, PressedDay{}},
      {GridCellAt(100, 40), 3, 1995, PressedDay::InDateBand()},
      {GridCellAt(5, 40), 3, 1995, PressedDay::InDateBand()},
      {{1, 1}, 3, 1995, OnDay(1995, 2, 27)},
      {{3, 1}, 3, 1995, OnDay(1995, 3, 1)},
      {{7, 4}, 3, 1995, OnDay(1995, 3, 26)},
      {{6, 5}, 3, 1995, OnDay(1995, 4, 1)},
      {{7, 6}, 3, 1995, OnDay(1995, 4, 9)},
      // January 1753 begins on a Monday, so its first cell is its own 1st;
      // January 1754 shows 31 December 1753 there.
      {{1, 1}, 1, 1753, OnDay(1753, 1, 1)},
      {{1, 1}, 1, 1754, OnDay(1753, 12, 31)},
      {{1, 1}, 1, 2006, OnDay(2005, 12, 26)},
      {{7, 6}, 12, 2026, OnDay(2027, 1, 10)},
      {{7, 6}, 2, 2010, OnDay(2010, 3, 14)},
      {{1, 1}, 3, 1996, OnDay(1996, 2, 26)},
  };
  for (const Case& c : cases) {
    const PressedDay d = PressedDayOfCell(c.cell, c.month, c.year);
    EXPECT_EQ(d, c.day) << "cell (" << c.cell.Column << ", " << c.cell.Row << ") of " << c.month
                        << "/" << c.year << ": " << d.Date().Day() << "." << d.Date().Month() << "."
                        << d.Date().Year();
  }
}

TEST(GridPress, OnlyADaysCellCarriesADate) {
  const PressedDay places[] = {PressedDay{}, PressedDay::InDateBand(), OnDay(1995, 3, 26),
                               OnDay(1995, 3, 27)};
  // Each place equals itself and no other, so equality has to compare the kind of place and, for
  // days, the date as well.
  for (std::size_t i = 0; i < std::size(places); ++i)
    for (std::size_t j = 0; j < std::size(places); ++j)
      EXPECT_EQ(places[i] == places[j], i == j) << i << " " << j;
  EXPECT_EQ(PressedDay{}.Where(), PressedDay::Place::Nowhere);
  EXPECT_EQ(PressedDay::InDateBand().Where(), PressedDay::Place::DateBand);
  for (const PressedDay& elsewhere : {PressedDay{}, PressedDay::InDateBand()}) {
    EXPECT_FALSE(elsewhere.IsDay());
    // Date() may be called on a place that is no day and then gives a default CivilDate, so
    // IsDay() is what tells the two apart.
    EXPECT_EQ(elsewhere.Date(), CivilDate{});
  }
  EXPECT_TRUE(OnDay(1995, 3, 26).IsDay());
  EXPECT_EQ(OnDay(1995, 3, 26).Date(), (CivilDate{Year{1995}, Month{3}, Day{26}}));
}

TEST(GridPress, FrameOfAPressedCell) {
  // The corner is the first point that GridCellAt assigns to the cell: for (7, 6) it is 11 + 6 *
  // 32 = 203 and 89 + 5 * 16 = 169.
  EXPECT_EQ(PressedFrameCorner({1, 1}), (winsys::Point{11, 89}));
  EXPECT_EQ(PressedFrameCorner({7, 6}), (winsys::Point{203, 169}));
  for (const winsys::Pen& pen : {winsys::Pen::Black(), winsys::Pen::White()}) {
    RecordingSurface s;
    // A colour the frame does not use, so the last check can tell a restored pen from one left
    // behind by the drawing.
    s.SelectPen(winsys::Pen::Solid(winsys::Rgb(1, 2, 3)));
    s.Clear();
    // The frame does not start at the corner's x of 11: its left side is 12 further right, at 23,
    // and its right side at 43, where the next column begins. The same six lines are expected with
    // either pen.
    DrawPressedCellFrame(s, PressedFrameCorner({1, 1}), pen);
    std::vector<std::vector<int>> lines;
    for (const DrawCall& call : s.CallsNamed("LineTo")) {
      EXPECT_EQ(call.state.pen, pen);
      lines.push_back(call.args);
    }
    // Top, right side down to its gap; the rest of the right side, bottom,
    // left side up to its gap; the left side's top.
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{23, 89, 43, 89},
                                                    {43, 89, 43, 92},
                                                    {43, 102, 43, 104},
                                                    {43, 104, 23, 104},
                                                    {23, 104, 23, 101},
                                                    {23, 91, 23, 89}}));
    EXPECT_EQ(s.State().pen, winsys::Pen::Solid(winsys::Rgb(1, 2, 3)));
  }
}

}  // namespace
}  // namespace orbicula
