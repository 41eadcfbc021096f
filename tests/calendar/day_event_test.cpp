/*
 * Checks which text a day gets for a region, the kinds of events shown and the clock in use. Most
 * tables pass through ExpectAll to Event, which turns a row into Settings and calls
 * ComputeDayEvent with a FakeSeasons, whose season starts are fixed and which records the
 * questions put to it. A day has a single text, so the tables also settle which event wins when
 * several fall together. The later tests compare DayEventOf with ComputeDayEvent and check the
 * season texts directly.
 */
#include "calendar/day_event.h"

#include <gtest/gtest.h>

#include <optional>

#include "calendar/calendar_arithmetic.h"
#include "tests/support/fake_seasons.h"

namespace orbicula {
namespace {

using testing::FakeSeasons;

// The values are bits: kBoth is kChristian and kNational together, and Event tests each bit by
// itself.
enum Shown { kNone = 0, kChristian = 1, kNational = 2, kBoth = 3 };

// One row of a table; an empty text means that the day must show no event.
struct Case {
  int32_t day, month, year;
  Region region;
  Shown shown;
  const char* text;
};

// The caller keeps ownership of seasons, so a test can alter Starts beforehand and read Calls
// afterwards. The row's text is not used here; comparing is left to the caller.
std::string Event(const Case& c, FakeSeasons& seasons, bool clock24 = false) {
  Settings s;
  s.Region = c.region;
  s.ShowChristianFestivals = (c.shown & kChristian) != 0;
  s.ShowNationalEvents = (c.shown & kNational) != 0;
  s.Clock24Hour = clock24;
  return ComputeDayEvent(c.day, c.month, c.year, s, 0.0, seasons);
}

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // A new FakeSeasons for each row keeps recorded calls from piling up across rows.
    FakeSeasons seasons;
    // All rows fail at this same source line, so the message has to carry the date, region and
    // kinds to identify the row.
    EXPECT_EQ(Event(c, seasons), c.text) << c.day << "." << c.month << "." << c.year
                                         << " region " << RegionNumber(c.region) << " shown " << c.shown;
  }
}

TEST(ComputeDayEvent, ChristmasByWhichKindsAreShown) {
  // Either kind alone is enough for Christmas Day. With both off the text disappears, except in
  // Europe, where the Christian festivals do not depend on their setting.
  ExpectAll({
      {25, 12, 1995, Region::England, kBoth, "Christmas Day"},
      {25, 12, 1995, Region::England, kChristian, "Christmas Day"},
      {25, 12, 1995, Region::England, kNational, "Christmas Day"},
      {25, 12, 1995, Region::England, kNone, ""},
      {25, 12, 1995, Region::Europe, kNone, "Christmas Day"},
  });
}

TEST(ComputeDayEvent, NewYear) {
  // 1 January 1995 is a Sunday, so this also shows that the day keeps its own name in every region
  // when the holiday moves to Monday.
  for (const Region region : kAllRegions)
    ExpectAll({{1, 1, 1995, region, kNational, "New Year's Day"}});
  // Scotland has a second day after the New Year holiday. In 2000 the two fall on 3 and 4 January;
  // in 1996, when 1 January is a Monday, only the Scottish day on the 2nd remains.
  ExpectAll({
      {3, 1, 2000, Region::England, kBoth, "New Year Holiday"},   // 1 January a Saturday
      {4, 1, 2000, Region::Scotland, kBoth, "New Year Bank Holiday"},
      {3, 1, 2000, Region::Scotland, kBoth, "New Year Holiday"},
      {2, 1, 1995, Region::England, kBoth, "New Year Holiday"},   // 1 January a Sunday
      {3, 1, 1995, Region::Scotland, kBoth, "New Year Bank Holiday"},
      {2, 1, 1996, Region::England, kBoth, ""},                   // 1 January a Monday
      {2, 1, 1996, Region::Scotland, kBoth, "New Year Bank Holiday"},
      {1, 1, 1995, Region::England, kChristian, ""},
  });
}

TEST(ComputeDayEvent, EuropeAlwaysShowsChristianFestivalsAndNothingElse) {
  // The kNone rows show that the Christian festivals come without their setting, while 1 May stays
  // empty until national events are turned on.
  ExpectAll({
      {14, 4, 1995, Region::Europe, kNone, "Good Friday"},
      {6, 1, 1995, Region::Europe, kNone, "The Epiphany"},
      {8, 9, 1995, Region::Europe, kNone, "The Immaculate Conception"},
      {1, 1, 1995, Region::Europe, kNone, ""},
      {1, 5, 1995, Region::Europe, kNone, ""},
      {1, 5, 1995, Region::Europe, kNational, "Labour Day"},
      {26, 3, 1995, Region::Europe, kNational, "European Summer Time Begins (2:00 am)"},
      {24, 9, 1995, Region::Europe, kNational, "European Summer Time Ends (2:00 am)"},
      {26, 12, 1995, Region::Europe, kNational, "Christmas Holiday"},
  });
}

TEST(ComputeDayEvent, SummerTimeDays) {
  // World takes in the changes of several groups. On 26 March, when British and European summer
  // time begin together, it shows the European text; in October it shows the British end on the
  // 22nd and the American one on the 29th.
  ExpectAll({
      // 26 March 1995: last Sunday of March and Mothering Sunday.
      {26, 3, 1995, Region::England, kBoth, "British Summer Time Begins (1:00 am)"},
      {26, 3, 1995, Region::Eire, kBoth, "British Summer Time Begins (1:00 am)"},
      {26, 3, 1995, Region::World, kBoth, "European Summer Time Begins (2:00 am)"},
      {26, 3, 1995, Region::UnitedStates, kBoth, ""},
      // 22 October 1995 is the fourth Sunday of October, 29 October the last.
      {22, 10, 1995, Region::England, kBoth, "British Summer Time Ends (1:00 am)"},
      {22, 10, 1995, Region::World, kBoth, "British Summer Time Ends (1:00 am)"},
      {22, 10, 1995, Region::UnitedStates, kBoth, ""},
      {29, 10, 1995, Region::UnitedStates, kBoth, "Daylight Saving Time Ends (2:00 am)"},
      {29, 10, 1995, Region::World, kBoth, "Daylight Saving Time Ends (2:00 am)"},
      {2, 4, 1995, Region::Canada, kBoth, "Daylight Saving Time Begins (2:00 am)"},
      {2, 4, 1995, Region::England, kBoth, ""},
  });
}

TEST(ComputeDayEvent, EasterMondayAndGoodFriday) {
  // 17 April is the day after Easter Sunday 1995. Scotland and the United States have no text for
  // it even with both kinds on.
  ExpectAll({
      {17, 4, 1995, Region::England, kBoth, "Easter Monday"},
      {17, 4, 1995, Region::World, kBoth, "Easter Monday"},
      {17, 4, 1995, Region::Scotland, kBoth, ""},
      {17, 4, 1995, Region::UnitedStates, kBoth, ""},
      {17, 4, 1995, Region::Scotland, kChristian, ""},
  });
  // Only national events are switched on, so the British Isles must show Good Friday without the
  // Christian setting. Europe shows it because its festivals ignore that setting.
  for (const Region region : kAllRegions) {
    const bool shows = InBritishIsles(region) || region == Region::Europe;
    ExpectAll({{14, 4, 1995, region, kNational, shows ? "Good Friday" : ""}});
  }
}

TEST(ComputeDayEvent, ChristmasHolidays) {
  // The moved days follow the weekday of Christmas. In 1993 it is a Saturday and the 26th a
  // Sunday, so Boxing Day goes to Monday the 27th and a further holiday to Tuesday the 28th. In
  // 1998 the 26th is a Saturday, and England moves Boxing Day to Monday the 28th.
  ExpectAll({
      // Christmas 1994 on a Sunday.
      {26, 12, 1994, Region::England, kBoth, "Boxing Day"},
      {27, 12, 1994, Region::England, kBoth, "Holiday Tuesday"},
      {26, 12, 1994, Region::UnitedStates, kBoth, "Christmas Holiday"},
      {26, 12, 1994, Region::Eire, kBoth, "St. Stephen's Holiday"},
      {27, 12, 1994, Region::Eire, kBoth, "Holiday Tuesday"},
      {26, 12, 1994, Region::World, kBoth, ""},
      // Christmas 1993 on a Saturday.
      {27, 12, 1993, Region::England, kBoth, "Boxing Day"},
      {28, 12, 1993, Region::England, kBoth, "Holiday Tuesday"},
      {27, 12, 1993, Region::Canada, kBoth, "Christmas Holiday"},
      {27, 12, 1993, Region::UnitedStates, kBoth, "Christmas Holiday"},
      // Christmas 1995 on a Monday: no U.S.A. holiday after it.
      {26, 12, 1995, Region::UnitedStates, kBoth, ""},
      {26, 12, 1995, Region::Canada, kBoth, "Christmas Holiday"},
      // Christmas 1998 on a Friday: Canada keeps 26 December.
      {26, 12, 1998, Region::Canada, kBoth, "Christmas Holiday"},
      {28, 12, 1998, Region::Canada, kBoth, ""},
      {28, 12, 1998, Region::England, kBoth, "Boxing Day"},
  });
}

TEST(ComputeDayEvent, RegionsOwnDays) {
  // One date can differ by region: 9 October 1995 is Columbus Day in the United States and
  // Thanksgiving Day in Canada. Mothering Sunday, 21 days before Easter, is 26 March in 1995 and
  // gives way to the summer-time text, so the 1996 rows at the end test it on 17 March instead.
  ExpectAll({
      {23, 4, 1995, Region::England, kBoth, "St. George's Day"},
      {1, 3, 1995, Region::Wales, kBoth, "St David's Day"},
      {30, 11, 1995, Region::Scotland, kBoth, "St. Andrew's Day"},
      {7, 8, 1995, Region::Scotland, kBoth, "August Bank Holiday"},
      {28, 8, 1995, Region::Scotland, kBoth, ""},
      {28, 8, 1995, Region::England, kBoth, "August Bank Holiday"},
      {12, 7, 1995, Region::NorthernIreland, kBoth, "Orangeman's Day"},
      {17, 3, 1995, Region::NorthernIreland, kBoth, "St. Patrick's Day"},
      {17, 3, 1995, Region::Eire, kBoth, "St. Patrick's Day"},
      {5, 6, 1995, Region::Eire, kNational, "June Bank Holiday"},
      {30, 10, 1995, Region::Eire, kBoth, "October Bank Holiday"},
      {16, 1, 1995, Region::UnitedStates, kBoth, "Martin Luther King Day"},
      {20, 2, 1995, Region::UnitedStates, kBoth, "George Washington's Birthday"},
      {12, 2, 1995, Region::UnitedStates, kBoth, "Abraham Lincoln's Birthday"},
      {14, 5, 1995, Region::UnitedStates, kBoth, "Mother's Day"},
      {29, 5, 1995, Region::UnitedStates, kBoth, "Memorial Day"},
      {18, 6, 1995, Region::UnitedStates, kBoth, "Father's Day"},
      {4, 9, 1995, Region::UnitedStates, kBoth, "Labor Day"},
      {9, 10, 1995, Region::UnitedStates, kBoth, "Columbus Day"},
      {10, 11, 1995, Region::UnitedStates, kBoth, "Veterans' Day"},  // 11 November a Saturday
      {23, 11, 1995, Region::UnitedStates, kBoth, "Thanksgiving Day"},
      {13, 3, 1995, Region::Canada, kBoth, "Commonwealth Day"},
      {27, 3, 1995, Region::Canada, kBoth, "Victoria Day"},          // in March
      {3, 7, 1995, Region::Canada, kBoth, "Canada Day"},             // 1 July a Saturday
      {9, 10, 1995, Region::Canada, kBoth, "Thanksgiving Day"},
      {11, 11, 1995, Region::Canada, kBoth, "Remembrance Day"},
      {24, 9, 1995, Region::World, kBoth, "European Summer Time Ends (2:00 am)"},
      {28, 2, 1995, Region::England, kBoth, "Shrove Tuesday"},
      {28, 2, 1995, Region::NorthernIreland, kBoth, ""},
      {26, 3, 1995, Region::England, kNational, "British Summer Time Begins (1:00 am)"},
      {19, 3, 1995, Region::England, kBoth, ""},
      {1, 5, 1995, Region::England, kBoth, "May Day Bank Holiday"},
      {29, 5, 1995, Region::England, kBoth, "Spring Bank Holiday"},
      {18, 6, 1995, Region::England, kBoth, "Father's Day"},
      {18, 6, 1995, Region::Europe, kBoth, ""},
  });
  // Mothering Sunday on a day that is not the summer-time change.
  ExpectAll({{10, 3, 1996, Region::England, kNational, ""},
             {17, 3, 1996, Region::England, kNational, "Mother's Day"}});
}

TEST(ComputeDayEvent, LaterStepsReplaceEarlierOnes) {
  // The clashes follow from the feasts' distance from Easter. Ascension Day is 39 days after it,
  // so Easter on 23 March 2008 puts it on 1 May; Whit Monday is 50 days after it, which is 5 June
  // in 1995.
  ExpectAll({
      // 1 May 1997: Ascension Day (Christian) and nothing national in England...
      {8, 5, 1997, Region::England, kBoth, "Ascension Day"},
      // ...but 1 May 2008, Ascension Day and Labour Day in Europe: Labour Day.
      {1, 5, 2008, Region::Europe, kBoth, "Labour Day"},
      // Whit Monday 5 June 1995 is the Eire June Bank Holiday.
      {5, 6, 1995, Region::Eire, kBoth, "June Bank Holiday"},
      // Advent Sunday 1 December 1996 stays for the Christian row.
      {1, 12, 1996, Region::England, kBoth, "Advent Sunday"},
  });
}

TEST(ComputeDayEvent, SeasonTextsInBothClocks) {
  // 1995 with the fixed starts of FakeSeasons.
  struct SeasonCase { int32_t day, month; Region region; const char* text12; const char* text24; };
  // Both texts of a row come from the same start, so 20:37 must read 8:37 pm on the other clock.
  // The two rows for 23 September differ in region only, which turns Autumn into Fall.
  for (const SeasonCase& c : {
           SeasonCase{21, 3, Region::England, "Spring Begins (2:20 am)", "Spring Begins (02:20)"},
           SeasonCase{21, 6, Region::England, "Summer Begins (8:37 pm)", "Summer Begins (20:37)"},
           SeasonCase{23, 9, Region::England, "Autumn Begins (12:09 pm)", "Autumn Begins (12:09)"},
           SeasonCase{23, 9, Region::UnitedStates, "Fall Begins (12:09 pm)", "Fall Begins (12:09)"},
           SeasonCase{22, 12, Region::World, "Winter Begins (8:17 am)", "Winter Begins (08:17)"},
       }) {
    FakeSeasons seasons;
    // Season starts count as national events, so this kind alone must bring them out. The text
    // stays empty because the expected texts are in SeasonCase.
    const Case day{c.day, c.month, 1995, c.region, kNational, ""};
    EXPECT_EQ(Event(day, seasons, false), c.text12);
    EXPECT_EQ(Event(day, seasons, true), c.text24);
  }
}

TEST(ComputeDayEvent, SeasonAfterMidnightIsTwelveAmInEverySeason) {
  FakeSeasons seasons;
  // Only the time is replaced; the dates of the four starts stay, and the loop below reads its
  // days from them.
  for (SeasonStart& s : seasons.Starts) {
    s.Hour = 0;
    s.Minute = 40;
  }
  // Prefixes and months run in the order of Starts, spring first, so one index serves all three.
  const char* prefixes[4] = {"Spring", "Summer", "Autumn", "Winter"};
  const int32_t months[4] = {3, 6, 9, 12};
  for (int i = 0; i < 4; ++i) {
    const Case day{seasons.Starts[i].Date.Day(), months[i], 1995, Region::England, kNational, ""};
    EXPECT_EQ(Event(day, seasons), std::string(prefixes[i]) + " Begins (12:40 am)");
  }
}

TEST(ComputeDayEvent, SeasonMonthIsFixedAndTheLibraryDayIsUsed) {
  FakeSeasons seasons;
  seasons.Starts[1] =
      SeasonStart{{Year{1995}, Month{7}, Day{22}}, 0, 5};  // a month other than June is ignored
  // Day 22 and the time 0:05 come from the altered start, but the month stays June. 22 July
  // therefore shows nothing, although the start names it.
  EXPECT_EQ(Event({22, 6, 1995, Region::England, kNational, ""}, seasons), "Summer Begins (12:05 am)");
  EXPECT_EQ(Event({22, 7, 1995, Region::England, kNational, ""}, seasons), "");
}

TEST(ComputeDayEvent, AsksForTheSeasonsOnlyWithNationalEvents) {
  FakeSeasons seasons;
  // The returned text is dropped on purpose, because this test looks at the recorded calls.
  Event({5, 5, 1995, Region::Canada, kChristian, ""}, seasons);
  EXPECT_TRUE(seasons.Calls.empty());

  Settings s;
  s.Region = Region::Canada;
  // The settings left at their defaults must include national events, or no calls would be
  // recorded. 5 May is no season day, so the four questions are asked whatever the date; -3.5
  // shows that a negative, fractional zone arrives unchanged.
  ComputeDayEvent(5, 5, 1995, s, -3.5, seasons);
  // This must be an ASSERT: the loop indexes four entries and would read past the end of a shorter
  // list.
  ASSERT_EQ(seasons.Calls.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seasons.Calls[i].Season, i);
    EXPECT_EQ(seasons.Calls[i].Year, 1995);
    EXPECT_EQ(seasons.Calls[i].ZoneHours, -3.5);
    EXPECT_EQ(seasons.Calls[i].JanuaryFirstWeekday, JanuaryFirstWeekday(1995));
    EXPECT_EQ(seasons.Calls[i].Region, RegionNumber(Region::Canada));
  }
}

// The event says which holiday it names; a season start's text on another
// clock comes from the same panel text.
TEST(DayEventOf, NamesTheHolidayBesideItsText) {
  struct Row {
    int32_t day, month;
    Region region;
    // Empty on a day without an event. The id does not vary with the region: the United States row
    // reads Fall but still carries AutumnBegins.
    std::optional<Holiday> id;
    const char* text;
  };
  const Row rows[] = {
      {25, 12, Region::England, Holiday::ChristmasDay, "Christmas Day"},
      {21, 3, Region::England, Holiday::SpringBegins, "Spring Begins (2:20 am)"},
      {22, 12, Region::Canada, Holiday::WinterBegins, "Winter Begins (8:17 am)"},
      {23, 9, Region::UnitedStates, Holiday::AutumnBegins, "Fall Begins (12:09 pm)"},
      {5, 5, Region::England, std::nullopt, ""},
  };
  for (const Row& r : rows) {
    FakeSeasons seasons;
    Settings s;
    s.Region = r.region;
    const DayEvent e = DayEventOf(r.day, r.month, 1995, s, 0.0, seasons);
    EXPECT_EQ(e.Id, r.id) << r.text;
    EXPECT_EQ(e.Text, r.text);
    // Ties both entry points together, so that the panel text cannot drift from the text delivered
    // with the id.
    EXPECT_EQ(e.Text, ComputeDayEvent(r.day, r.month, 1995, s, 0.0, seasons));
  }
  EXPECT_EQ(SeasonEventText(Holiday::AutumnBegins, Region::Eire, 0, 5, false),
            "Autumn Begins (12:05 am)");
  EXPECT_EQ(SeasonEventText(Holiday::AutumnBegins, Region::UnitedStates, 0, 5, false),
            "Fall Begins (12:05 am)");
  EXPECT_EQ(SeasonEventText(Holiday::SummerBegins, Region::World, 21, 37, true),
            "Summer Begins (21:37)");
  // A holiday that is not a season start gives an empty text, whatever time is passed.
  EXPECT_EQ(SeasonEventText(Holiday::ChristmasDay, Region::England, 12, 0, true), "");
}

TEST(SeasonText, HourForms) {
  struct Case { int32_t hour, minute; const char* text12; const char* text24; };
  // The prefix brings the opening bracket, and SeasonText adds the time and the closing one. The
  // rows cover both sides of noon and midnight: hour 0 reads 12 am, 12 stays 12 pm, and 15 becomes
  // 3 pm.
  for (const Case& c : {Case{0, 0, "X (12:00 am)", "X (00:00)"}, Case{11, 59, "X (11:59 am)", "X (11:59)"},
                        Case{12, 17, "X (12:17 pm)", "X (12:17)"}, Case{15, 24, "X (3:24 pm)", "X (15:24)"},
                        Case{7, 5, "X (7:05 am)", "X (07:05)"}}) {
    EXPECT_EQ(SeasonText("X (", c.hour, c.minute, false), c.text12);
    EXPECT_EQ(SeasonText("X (", c.hour, c.minute, true), c.text24);
  }
}

}  // namespace
}  // namespace orbicula
