// The day panel's drawing through the recording surface: which bands each
// flag redraws, their rectangles and colours, and where each text lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar_arithmetic.h"
#include "calendar/day_panel.h"
#include "calendar/month_grid.h"
#include "platform/recording_surface.h"

namespace orbicula {
namespace {

using winsys::Brush;
using winsys::DrawCall;
using winsys::RecordingSurface;

// Yellow fills the date and sun bands, green the events band.
const Brush kYellow = Brush::Solid(winsys::Rgb(255, 255, 128));
const Brush kGreen = Brush::Solid(winsys::Rgb(0, 255, 128));

struct Shape {
  std::vector<int> box;
  Brush brush;
  friend bool operator==(const Shape&, const Shape&) = default;
};

// Checks the black outline while gathering, and keeps the order of drawing, so comparing with a
// list of shapes also tests which band is drawn first.
std::vector<Shape> Rectangles(const RecordingSurface& s) {
  std::vector<Shape> shapes;
  for (const DrawCall& call : s.CallsNamed("Rectangle")) {
    EXPECT_EQ(call.state.pen, winsys::Pen::Black()) << call.ToString();
    shapes.push_back({call.args, call.state.brush});
  }
  return shapes;
}

struct Placed {
  int x, y;
  std::string text;
  friend bool operator==(const Placed&, const Placed&) = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "(" << p.x << ", " << p.y << ", \"" << p.text << "\")";
}

// Font, colour and background mode are checked for each text as it is collected, so a caller
// compares only places and words. White text, as in the next phase band, has to be asked for
// through the color argument.
std::vector<Placed> Texts(const RecordingSurface& s, winsys::Color color = winsys::kBlack) {
  std::vector<Placed> texts;
  for (const DrawCall& call : s.CallsNamed("TextOut")) {
    EXPECT_EQ(call.state.font, PanelFont());
    EXPECT_EQ(call.state.textColor, color);
    EXPECT_EQ(call.state.bkMode, winsys::BkMode::Transparent);
    texts.push_back({call.args[0], call.args[1], call.text});
  }
  return texts;
}

// Every character 4 pixels wide, but texts ending in a western longitude
// 300 wide, to show that only the width's low eight bits count.
int Width(std::string_view text) {
  // The low eight bits of 300 are 44, which is under the 100 pixels from which a line is centred;
  // PlacementOfShortAndWideLines relies on this.
  return text.ends_with("W]") ? 300 : 4 * static_cast<int>(text.size());
}

void UseWidths(RecordingSurface& s) {
  s.SetWidthFunction([](const winsys::FontRequest&, std::string_view text) { return Width(text); });
}

// The tests that call this never select a pen, brush, font or colour themselves, so the values
// here are those a new surface starts with.
void ExpectStateRestored(const RecordingSurface& s) {
  EXPECT_EQ(s.State().pen, winsys::Pen::Black());
  EXPECT_EQ(s.State().brush, Brush::White());
  EXPECT_EQ(s.State().font, winsys::FontRequest{});
  EXPECT_EQ(s.State().textColor, winsys::kBlack);
  EXPECT_EQ(s.State().bkColor, winsys::kWhite);
  EXPECT_EQ(s.State().bkMode, winsys::BkMode::Opaque);
}

Settings Plain() {
  Settings s;  // 12-hour clock, day first, all kinds of events, position shown
  return s;
}

const TodayDate kSunday26March1995{{Year{1995}, Month{3}, Day{26}}, kSunday};
const TodaySun kSun{6, 51, 19, 23, false};

Location London() {
  Location l;
  // The literals are split after \xB0 because a hexadecimal escape takes in every hex digit that
  // follows; the 3 of 30 would otherwise become part of it.
  l.LatitudeLabel =
      "[51\xB0"
      "30'N]";
  l.LongitudeLabel =
      "[000\xB0"
      "07'E]";
  return l;
}

TEST(TodayPanelDrawing, EachFlagItsBand) {
  const std::string date = "Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280";
  const std::string sun =
      "[51\xB0"
      "30'N] Sunrise: 6:51 am, Sunset: 7:23 pm [000\xB0"
      "07'E]";
  // At 4 pixels a character the date's 49 characters take 196, so it starts at (284 - 196) / 2 =
  // 44. The sun line's 54 take 216 and start at 35, and this event's 36 take 144 and start at 71;
  // the halves are cut off.
  const std::string event = "British Summer Time Begins (1:00 am)";
  // Centred on 284 (date), 287 (sun) and 287 (events).
  const int dateX = (284 - Width(date)) / 2, sunX = (287 - Width(sun)) / 2,
            eventX = (287 - Width(event)) / 2;
  // The expected order is part of the test: rectangles come as date, sun, events, but texts as
  // events, sun, date.
  struct Case {
    bool date, events, sun;
    std::vector<Shape> shapes;
    std::vector<Placed> texts;
  } cases[] = {
      {true,
       true,
       true,
       {{{-1, 30, 286, 50}, kYellow},
        {{-1, 186, 286, 206}, kYellow},
        {{-1, 221, 286, 241}, kGreen}},
       {{eventX, 224, event}, {sunX, 189, sun}, {dateX, 33, date}}},
      {true, false, false, {{{-1, 30, 286, 50}, kYellow}}, {{dateX, 33, date}}},
      {false, true, false, {{{-1, 221, 286, 241}, kGreen}}, {{eventX, 224, event}}},
      {false, false, true, {{{-1, 186, 286, 206}, kYellow}}, {{sunX, 189, sun}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date ? "date " : "") + (c.events ? "events " : "") +
                 (c.sun ? "sun" : ""));
    RecordingSurface s;
    UseWidths(s);
    const TodayBands bands = (c.date ? TodayBands::Date : TodayBands::None) |
                             (c.events ? TodayBands::Events : TodayBands::None) |
                             (c.sun ? TodayBands::Sun : TodayBands::None);
    DrawTodayPanel(s, bands, kSunday26March1995, 14, 5, event, kSun, London(),
                   Plain());
    EXPECT_EQ(Rectangles(s), c.shapes);
    EXPECT_EQ(Texts(s), c.texts);
    ExpectStateRestored(s);
  }
}

TEST(TodayPanelDrawing, PlacementOfShortAndWideLines) {
  Settings s = Plain();
  // These settings are shared by the blocks below, so their order matters: the position is hidden
  // for the first block and shown again in the second, while national events and Christian
  // festivals stay off to the end.
  s.ShowPosition = false;
  s.ShowNationalEvents = s.ShowChristianFestivals = false;
  {
    // 29 February's day text stands at 108; a short sun line at the margin.
    RecordingSurface r;
    UseWidths(r);
    DrawTodayPanel(r, TodayBands::Events | TodayBands::Sun,
                   TodayDate{{Year{1996}, Month{2}, Day{29}}, kThursday}, 9, 0, "", kSun, London(),
                   s);
    const std::string sun = "Sunrise: 6:51 am, Sunset: 7:23 pm";
    // Below 256 the width's low eight bits are the width itself. The line has 33 characters, so
    // 132 pixels, and the expression below picks the centred place, (287 - 132) / 2 = 77.
    ASSERT_LT(Width(sun), 256);
    EXPECT_EQ(Texts(r),
              (std::vector<Placed>{{108, 224, "Leap Year Day"},
                                   {Width(sun) >= 100 ? (287 - Width(sun)) / 2 : 10, 189, sun}}));
  }
  {
    // Wider than 255 pixels: 300 counts as 44, under 100, so the margin.
    RecordingSurface r;
    UseWidths(r);
    s.ShowPosition = true;
    Location west = London();
    west.LongitudeLabel =
        "[000\xB0"
        "07'W]";
    DrawTodayPanel(r, TodayBands::Events | TodayBands::Sun, kSunday26March1995, 9, 0, "", kSun, west, s);
    const std::vector<Placed> texts = Texts(r);
    // The event text comes first and the sun line second, so texts[1] is the line whose width
    // wraps.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].x, 10) << texts[1];
    EXPECT_EQ(texts[1].y, 189);
  }
  {
    // Nothing to show: the band's background only.
    RecordingSurface r;
    UseWidths(r);
    Settings none = s;
    // With these two also off, all four kinds of events are off, so 26 March has no text to give.
    none.ShowWorldwideEvents = none.ShowSaints = false;
    DrawTodayPanel(r, TodayBands::Events, kSunday26March1995, 9, 0, "", kSun, London(), none);
    EXPECT_TRUE(Texts(r).empty());
    EXPECT_EQ(Rectangles(r).size(), 1u);
  }
}

TEST(PressedDayPanelDrawing, DoubleFramesAndTexts) {
  PressedDayInfo info;
  info.DayDifference = 10;
  info.Sun = {6, 31, 19, 41, "(13h 10m 02s)", false, false};
  // With no festival in DayEventText, the band falls back on the text of the day of the year: 31 +
  // 28 + 31 + 5 = 95 for 5 April 1995.
  info.DayEventText = "";
  const std::string date = "Wed, 5 Apr, 1995, Week: 14, Day: 95-270 (10)";
  // The leading blank counts in the width: 48 characters make 192 pixels, so the line starts at
  // (288 - 192) / 2 = 48. The date's 44 characters make 176 and start at 54.
  const std::string sun = " Sunrise: 6:31 am, Sunset: 7:41 pm (13h 10m 02s)";
  const std::string event = "Income Tax Year Ends (United Kingdom)";  // entry 95
  // Centred on 284 (date), 288 (sun) and 287 (events).
  const int dateX = (284 - Width(date)) / 2, sunX = (288 - Width(sun)) / 2,
            eventX = (287 - Width(event)) / 2;
  // Each band has two frames, the inner one 2 pixels inside the outer on every side. The last case
  // shows that the two flags are independent: without lower, the sun text is still written but no
  // sun band is drawn under it.
  struct Case {
    bool lower, sun;
    std::vector<Shape> shapes;
    std::vector<Placed> texts;
  } cases[] = {
      {true,
       true,
       {{{-1, 30, 286, 50}, kYellow},
        {{1, 32, 284, 48}, kYellow},
        {{-1, 186, 286, 206}, kYellow},
        {{1, 188, 284, 204}, kYellow},
        {{-1, 221, 286, 241}, kGreen},
        {{1, 223, 284, 239}, kGreen}},
       {{eventX, 224, event}, {sunX, 189, sun}, {dateX, 33, date}}},
      {false,
       false,
       {{{-1, 30, 286, 50}, kYellow}, {{1, 32, 284, 48}, kYellow}},
       {{dateX, 33, date}}},
      {false,
       true,
       {{{-1, 30, 286, 50}, kYellow}, {{1, 32, 284, 48}, kYellow}},
       {{sunX, 189, sun}, {dateX, 33, date}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lower ? "lower " : "") + (c.sun ? "sun" : ""));
    RecordingSurface s;
    UseWidths(s);
    DrawPressedDayPanel(s, 5, 4, 1995, c.lower, c.sun, info, Plain());
    EXPECT_EQ(Rectangles(s), c.shapes);
    EXPECT_EQ(Texts(s), c.texts);
    ExpectStateRestored(s);
  }
}

TEST(PressedDayPanelDrawing, LeapYearDayOverAFestival) {
  PressedDayInfo info;
  info.DayEventText = "Ash Wednesday";  // not in 1996, but it shows the order
  RecordingSurface s;
  UseWidths(s);
  DrawPressedDayPanel(s, 29, 2, 1996, true, false, info, Plain());
  const std::vector<Placed> texts = Texts(s);
  ASSERT_EQ(texts.size(), 2u);
  // The leap day's text is drawn although DayEventText is filled, so it takes precedence over the
  // festival. The second text is the date.
  EXPECT_EQ(texts[0], (Placed{108, 224, "Leap Year Day"}));
}

TEST(NextPhaseBandDrawing, WhiteOnBlack) {
  MoonPhaseList april;
  // Four phases belong to April; the entry after them, day 6, is the first phase of May, whose
  // date is NextPhaseDate. On the 12th at 10:00 the 8th has passed, so the entry for the 15th is
  // expected.
  april.PhaseCount = 4;
  april.PhaseDays = {8, 15, 22, 29, 6, 0};
  april.PhaseKinds = {1, 2, 3, 0, 1, 0};
  april.PhaseTimes = {"1:35 pm", "12:08 pm", "3:18 pm", "5:36 pm", "9:44 pm", ""};
  april.NextPhaseDate = CivilDate{Year{1995}, Month{5}, Day{6}};
  RecordingSurface s;
  UseWidths(s);
  DrawNextPhaseBand(s, april, TodayDate{{Year{1995}, Month{4}, Day{12}}, kWednesday}, 10, 0,
                    Plain());
  const std::vector<DrawCall> fills = s.CallsNamed("FillRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].args, (std::vector<int>{-1, 221, 286, 241}));
  EXPECT_EQ(fills[0].state.brush, Brush::Black());
  // 39 characters make 156 pixels, so the text starts at (288 - 156) / 2 = 66.
  const std::string text = "Full Moon:  Sat,  15  Apr  at  12:08 pm";
  EXPECT_EQ(Texts(s, winsys::kWhite), (std::vector<Placed>{{(288 - Width(text)) / 2, 224, text}}));
  ExpectStateRestored(s);

  // A short text starts at the margin.
  RecordingSurface shortText;
  // 99 is the largest width that still goes to the margin; from 100 on, a line is centred.
  shortText.SetWidthFunction([](const winsys::FontRequest&, std::string_view) { return 99; });
  DrawNextPhaseBand(shortText, april, TodayDate{{Year{1995}, Month{4}, Day{12}}, kWednesday}, 10, 0,
                    Plain());
  EXPECT_EQ(shortText.CallsNamed("TextOut").at(0).args[0], 10);
}

}  // namespace
}  // namespace orbicula
