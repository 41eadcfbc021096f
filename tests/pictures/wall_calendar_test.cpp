#include "pictures/wall_calendar.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/recording_surface.h"
#include "tests/support/astro_fixture.h"

namespace orbicula::pictures {
namespace {

using winsys::DrawCall;
using winsys::RecordingSurface;

Location London() {
  Location place;  // the default CityId is London's
  place.Latitude = 51.5;
  place.Longitude = 0.12;
  place.ZoneHours = 0;
  return place;
}

class WallCalendarTest : public orbicula::testing::LibraryTest {
 protected:
  static WallCalendar Build(int32_t year, Settings settings = Settings{}) {
    WallCalendar c;
    EXPECT_TRUE(BuildWallCalendar(year, settings, London(), "London, England", Library(), c));
    return c;
  }
};

// Every text a page writes, one after another with a blank between them:
// an event wrapped over two lines of its cell reads whole again.
std::string PageTexts(const WallCalendar& c, int page, winsys::Size paper = {5953, 8419}) {
  RecordingSurface surface(paper);
  DrawWallCalendarPage(surface, c, page);
  std::string texts;
  for (const DrawCall& call : surface.Calls())
    if (call.op == "TextOut") texts += call.text + " ";
  return texts;
}

TEST_F(WallCalendarTest, TheYearsEventsPhasesAndWeeks) {
  const WallCalendar c = Build(2027);
  int events = 0;
  for (const WallMonth& m : c.Months)
    for (const auto& day : m.Events) events += static_cast<int>(day.size());
  EXPECT_EQ(events, 28);
  // 28 March: summer time begins on Easter Sunday, both in the cell.
  EXPECT_EQ(c.Months[2].Events[28], (std::vector<std::string>{"BST Begins", "Easter Sunday"}));
  EXPECT_EQ(c.Months[0].Events[1].front(), "New Year's Day");
  // January 2027 starts on a Friday: five rows, the first in week 53 of
  // 2026, whose Monday (28 December) gives the sun.
  const WallMonth& january = c.Months[0];
  EXPECT_EQ(january.Rows, 5);
  ASSERT_EQ(january.Weeks.size(), 5u);
  EXPECT_EQ(january.Weeks[0].Number, 53);
  EXPECT_EQ(january.Weeks[1].Number, 1);
  EXPECT_EQ(january.Weeks[0].Sunrise, "8:06 am");
  EXPECT_EQ(c.Months[5].Phases.size(), 4u);
  EXPECT_EQ(c.Months[5].Phases[2].Kind, 2);
  EXPECT_EQ(c.Months[5].Phases[2].Time, "01:42 am");
  // February 2027 begins on a Monday and fills four rows.
  EXPECT_EQ(c.Months[1].Rows, 4);
}

TEST_F(WallCalendarTest, EveryWeekHasItsMondaysSunAtTheCalendarsEnds) {
  // 1 January 1753 was a Monday, so no row's Monday lies before the years
  // the library knows.
  for (const int32_t year : {kFirstYear, kLastYear}) {
    const WallCalendar c = Build(year);
    EXPECT_EQ(c.Months[0].Layout.FirstWeekday, 0);
    for (const WallMonth& m : c.Months)
      for (const WallWeek& w : m.Weeks) EXPECT_FALSE(w.Sunrise.empty()) << year << " " << m.Month;
  }
}

TEST_F(WallCalendarTest, EveryEventIsWrittenOnItsMonthsPage) {
  Settings twentyFour;
  twentyFour.Clock24Hour = true;
  const WallCalendar c = Build(2027, twentyFour);
  for (int month = 1; month <= 12; ++month) {
    const std::string texts = PageTexts(c, month);
    const WallMonth& m = c.Months[static_cast<size_t>(month - 1)];
    EXPECT_NE(texts.find(WallCalendarPageTitle(c, month)), std::string::npos);
    for (const auto& day : m.Events)
      for (const std::string& event : day) EXPECT_NE(texts.find(event), std::string::npos) << event;
    for (const WallPhase& phase : m.Phases) EXPECT_NE(texts.find(phase.Time), std::string::npos);
    EXPECT_NE(texts.find("Sunrise"), std::string::npos);
  }
  EXPECT_NE(PageTexts(c, 0).find("December"), std::string::npos);
  EXPECT_EQ(WallCalendarPageTitle(c, 0), "2027");
  EXPECT_EQ(WallCalendarPageTitle(c, 10), "October 2027");
}

TEST_F(WallCalendarTest, ThePageFollowsThePaper) {
  const WallCalendar c = Build(2027);
  for (const winsys::Size paper : {winsys::Size{5953, 8419}, winsys::Size{6120, 7920},
                                   winsys::Size{2480, 3508}}) {
    RecordingSurface surface(paper);
    DrawWallCalendarPage(surface, c, 5);
    for (const DrawCall& call : surface.Calls()) {
      if (call.op != "TextOut" && call.op != "FillRect" && call.op != "LineTo") continue;
      if (call.op == "FillRect" && call.args[2] == paper.cx) continue;  // the white page
      EXPECT_GE(call.args[0], 0) << call.ToString();
      EXPECT_LE(call.args[0], paper.cx) << call.ToString();
      EXPECT_GE(call.args[1], 0) << call.ToString();
      EXPECT_LE(call.args[1], paper.cy) << call.ToString();
    }
  }
}

TEST(MoonSymbol, QuartersAreHalfLit) {
  struct Case {
    int32_t kind;
    int pies;
    winsys::Color fill;
  };
  const Case cases[] = {{0, 0, winsys::Rgb(45, 45, 60)}, {1, 1, winsys::Rgb(45, 45, 60)},
                        {2, 0, winsys::kWhite}, {3, 1, winsys::Rgb(45, 45, 60)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RecordingSurface surface;
    DrawMoonSymbol(surface, 10, 20, 30, c.kind);
    const std::vector<DrawCall> ellipses = surface.CallsNamed("Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].state.brush.color, c.fill);
    const std::vector<DrawCall> pies = surface.CallsNamed("Pie");
    ASSERT_EQ(static_cast<int>(pies.size()), c.pies);
    if (c.pies == 1) {
      EXPECT_EQ(pies[0].state.brush.color, winsys::kWhite);
      // First quarter: from the bottom round by the right to the top.
      const int startY = pies[0].args[5];
      EXPECT_EQ(startY, c.kind == 1 ? 50 : 20);
    }
  }
}

}  // namespace
}  // namespace orbicula::pictures
