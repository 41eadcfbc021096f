#include "calendar/day_event.h"

#include <gtest/gtest.h>

#include "calendar/calendar_arithmetic.h"
#include "tests/support/fake_seasons.h"

namespace orbicula {
namespace {

using testing::FakeSeasons;

enum Shown { kNone = 0, kChristian = 1, kNational = 2, kBoth = 3 };

struct Case {
  int32_t day, month, year, region;
  Shown shown;
  const char* text;
};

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
    FakeSeasons seasons;
    EXPECT_EQ(Event(c, seasons), c.text) << c.day << "." << c.month << "." << c.year
                                         << " region " << c.region << " shown " << c.shown;
  }
}

TEST(ComputeDayEvent, ChristmasByWhichKindsAreShown) {
  ExpectAll({
      {25, 12, 1995, kEngland, kBoth, "Christmas Day"},
      {25, 12, 1995, kEngland, kChristian, "Christmas Day"},
      {25, 12, 1995, kEngland, kNational, "Christmas Day"},
      {25, 12, 1995, kEngland, kNone, ""},
      {25, 12, 1995, kEurope, kNone, "Christmas Day"},
  });
}

TEST(ComputeDayEvent, NewYear) {
  for (int32_t region = 0; region <= 8; ++region)
    ExpectAll({{1, 1, 1995, region, kNational, "New Year's Day"}});
  ExpectAll({
      {3, 1, 2000, kEngland, kBoth, "New Year Holiday"},   // 1 January a Saturday
      {4, 1, 2000, kScotland, kBoth, "New Year Bank Holiday"},
      {3, 1, 2000, kScotland, kBoth, "New Year Holiday"},
      {2, 1, 1995, kEngland, kBoth, "New Year Holiday"},   // 1 January a Sunday
      {3, 1, 1995, kScotland, kBoth, "New Year Bank Holiday"},
      {2, 1, 1996, kEngland, kBoth, ""},                   // 1 January a Monday
      {2, 1, 1996, kScotland, kBoth, "New Year Bank Holiday"},
      {1, 1, 1995, kEngland, kChristian, ""},
  });
}

TEST(ComputeDayEvent, EuropeAlwaysShowsChristianFestivalsAndNothingElse) {
  ExpectAll({
      {14, 4, 1995, kEurope, kNone, "Good Friday"},
      {6, 1, 1995, kEurope, kNone, "The Epiphany"},
      {8, 9, 1995, kEurope, kNone, "The Immaculate Conception"},
      {1, 1, 1995, kEurope, kNone, ""},
      {1, 5, 1995, kEurope, kNone, ""},
      {1, 5, 1995, kEurope, kNational, "Labour Day"},
      {26, 3, 1995, kEurope, kNational, "European Summer Time Begins (2:00 am)"},
      {24, 9, 1995, kEurope, kNational, "European Summer Time Ends (2:00 am)"},
      {26, 12, 1995, kEurope, kNational, "Christmas Holiday"},
  });
}

TEST(ComputeDayEvent, SummerTimeDays) {
  ExpectAll({
      // 26 March 1995: last Sunday of March and Mothering Sunday.
      {26, 3, 1995, kEngland, kBoth, "British Summer Time Begins (1:00 am)"},
      {26, 3, 1995, kEire, kBoth, "British Summer Time Begins (1:00 am)"},
      {26, 3, 1995, kWorld, kBoth, "European Summer Time Begins (2:00 am)"},
      {26, 3, 1995, kUnitedStates, kBoth, ""},
      // 22 October 1995 is the fourth Sunday of October, 29 October the last.
      {22, 10, 1995, kEngland, kBoth, "British Summer Time Ends (1:00 am)"},
      {22, 10, 1995, kWorld, kBoth, "British Summer Time Ends (1:00 am)"},
      {22, 10, 1995, kUnitedStates, kBoth, ""},
      {29, 10, 1995, kUnitedStates, kBoth, "Daylight Saving Time Ends (2:00 am)"},
      {29, 10, 1995, kWorld, kBoth, "Daylight Saving Time Ends (2:00 am)"},
      {2, 4, 1995, kCanada, kBoth, "Daylight Saving Time Begins (2:00 am)"},
      {2, 4, 1995, kEngland, kBoth, ""},
  });
}

TEST(ComputeDayEvent, EasterMondayAndGoodFriday) {
  ExpectAll({
      {17, 4, 1995, kEngland, kBoth, "Easter Monday"},
      {17, 4, 1995, kWorld, kBoth, "Easter Monday"},
      {17, 4, 1995, kScotland, kBoth, ""},
      {17, 4, 1995, kUnitedStates, kBoth, ""},
      {17, 4, 1995, kScotland, kChristian, ""},
  });
  for (int32_t region = 0; region <= 8; ++region) {
    const bool shows = region <= kEire || region == kEurope;
    ExpectAll({{14, 4, 1995, region, kNational, shows ? "Good Friday" : ""}});
  }
}

TEST(ComputeDayEvent, ChristmasHolidays) {
  ExpectAll({
      // Christmas 1994 on a Sunday.
      {26, 12, 1994, kEngland, kBoth, "Boxing Day"},
      {27, 12, 1994, kEngland, kBoth, "Holiday Tuesday"},
      {26, 12, 1994, kUnitedStates, kBoth, "Christmas Holiday"},
      {26, 12, 1994, kEire, kBoth, "St. Stephen's Holiday"},
      {27, 12, 1994, kEire, kBoth, "Holiday Tuesday"},
      {26, 12, 1994, kWorld, kBoth, ""},
      // Christmas 1993 on a Saturday.
      {27, 12, 1993, kEngland, kBoth, "Boxing Day"},
      {28, 12, 1993, kEngland, kBoth, "Holiday Tuesday"},
      {27, 12, 1993, kCanada, kBoth, "Christmas Holiday"},
      {27, 12, 1993, kUnitedStates, kBoth, "Christmas Holiday"},
      // Christmas 1995 on a Monday: no U.S.A. holiday after it.
      {26, 12, 1995, kUnitedStates, kBoth, ""},
      {26, 12, 1995, kCanada, kBoth, "Christmas Holiday"},
      // Christmas 1998 on a Friday: Canada keeps 26 December.
      {26, 12, 1998, kCanada, kBoth, "Christmas Holiday"},
      {28, 12, 1998, kCanada, kBoth, ""},
      {28, 12, 1998, kEngland, kBoth, "Boxing Day"},
  });
}

TEST(ComputeDayEvent, RegionsOwnDays) {
  ExpectAll({
      {23, 4, 1995, kEngland, kBoth, "St. George's Day"},
      {1, 3, 1995, kWales, kBoth, "St David's Day"},
      {30, 11, 1995, kScotland, kBoth, "St. Andrew's Day"},
      {7, 8, 1995, kScotland, kBoth, "August Bank Holiday"},
      {28, 8, 1995, kScotland, kBoth, ""},
      {28, 8, 1995, kEngland, kBoth, "August Bank Holiday"},
      {12, 7, 1995, kNorthernIreland, kBoth, "Orangeman's Day"},
      {17, 3, 1995, kNorthernIreland, kBoth, "St. Patrick's Day"},
      {17, 3, 1995, kEire, kBoth, "St. Patrick's Day"},
      {5, 6, 1995, kEire, kNational, "June Bank Holiday"},
      {30, 10, 1995, kEire, kBoth, "October Bank Holiday"},
      {16, 1, 1995, kUnitedStates, kBoth, "Martin Luther King Day"},
      {20, 2, 1995, kUnitedStates, kBoth, "George Washington's Birthday"},
      {12, 2, 1995, kUnitedStates, kBoth, "Abraham Lincoln's Birthday"},
      {14, 5, 1995, kUnitedStates, kBoth, "Mother's Day"},
      {29, 5, 1995, kUnitedStates, kBoth, "Memorial Day"},
      {18, 6, 1995, kUnitedStates, kBoth, "Father's Day"},
      {4, 9, 1995, kUnitedStates, kBoth, "Labor Day"},
      {9, 10, 1995, kUnitedStates, kBoth, "Columbus Day"},
      {10, 11, 1995, kUnitedStates, kBoth, "Veterans' Day"},  // 11 November a Saturday
      {23, 11, 1995, kUnitedStates, kBoth, "Thanksgiving Day"},
      {13, 3, 1995, kCanada, kBoth, "Commonwealth Day"},
      {27, 3, 1995, kCanada, kBoth, "Victoria Day"},          // in March
      {3, 7, 1995, kCanada, kBoth, "Canada Day"},             // 1 July a Saturday
      {9, 10, 1995, kCanada, kBoth, "Thanksgiving Day"},
      {11, 11, 1995, kCanada, kBoth, "Remembrance Day"},
      {24, 9, 1995, kWorld, kBoth, "European Summer Time Ends (2:00 am)"},
      {28, 2, 1995, kEngland, kBoth, "Shrove Tuesday"},
      {28, 2, 1995, kNorthernIreland, kBoth, ""},
      {26, 3, 1995, kEngland, kNational, "British Summer Time Begins (1:00 am)"},
      {19, 3, 1995, kEngland, kBoth, ""},
      {1, 5, 1995, kEngland, kBoth, "May Day Bank Holiday"},
      {29, 5, 1995, kEngland, kBoth, "Spring Bank Holiday"},
      {18, 6, 1995, kEngland, kBoth, "Father's Day"},
      {18, 6, 1995, kEurope, kBoth, ""},
  });
  // Mothering Sunday on a day that is not the summer-time change.
  ExpectAll({{10, 3, 1996, kEngland, kNational, ""},
             {17, 3, 1996, kEngland, kNational, "Mother's Day"}});
}

TEST(ComputeDayEvent, LaterStepsReplaceEarlierOnes) {
  ExpectAll({
      // 1 May 1997: Ascension Day (Christian) and nothing national in England...
      {8, 5, 1997, kEngland, kBoth, "Ascension Day"},
      // ...but 1 May 2008, Ascension Day and Labour Day in Europe: Labour Day.
      {1, 5, 2008, kEurope, kBoth, "Labour Day"},
      // Whit Monday 5 June 1995 is the Eire June Bank Holiday.
      {5, 6, 1995, kEire, kBoth, "June Bank Holiday"},
      // Advent Sunday 1 December 1996 stays for the Christian row.
      {1, 12, 1996, kEngland, kBoth, "Advent Sunday"},
  });
}

TEST(ComputeDayEvent, SeasonTextsInBothClocks) {
  // 1995 with the fixed starts of FakeSeasons.
  struct SeasonCase { int32_t day, month, region; const char* text12; const char* text24; };
  for (const SeasonCase& c : {
           SeasonCase{21, 3, kEngland, "Spring Begins (2:20 am)", "Spring Begins (02:20)"},
           SeasonCase{21, 6, kEngland, "Summer Begins (8:37 pm)", "Summer Begins (20:37)"},
           SeasonCase{23, 9, kEngland, "Autumn Begins (12:09 pm)", "Autumn Begins (12:09)"},
           SeasonCase{23, 9, kUnitedStates, "Fall Begins (12:09 pm)", "Fall Begins (12:09)"},
           SeasonCase{22, 12, kWorld, "Winter Begins (8:17 am)", "Winter Begins (08:17)"},
       }) {
    FakeSeasons seasons;
    const Case day{c.day, c.month, 1995, c.region, kNational, ""};
    EXPECT_EQ(Event(day, seasons, false), c.text12);
    EXPECT_EQ(Event(day, seasons, true), c.text24);
  }
}

TEST(ComputeDayEvent, SeasonAfterMidnightIsTwelveAmInEverySeason) {
  FakeSeasons seasons;
  for (SeasonStart& s : seasons.Starts) {
    s.Hour = 0;
    s.Minute = 40;
  }
  const char* prefixes[4] = {"Spring", "Summer", "Autumn", "Winter"};
  const int32_t months[4] = {3, 6, 9, 12};
  for (int i = 0; i < 4; ++i) {
    const Case day{seasons.Starts[i].Day, months[i], 1995, kEngland, kNational, ""};
    EXPECT_EQ(Event(day, seasons), std::string(prefixes[i]) + " Begins (12:40 am)");
  }
}

TEST(ComputeDayEvent, SeasonMonthIsFixedAndTheLibraryDayIsUsed) {
  FakeSeasons seasons;
  seasons.Starts[1] = SeasonStart{22, 7, 1995, 0, 5};  // a month other than June is ignored
  EXPECT_EQ(Event({22, 6, 1995, kEngland, kNational, ""}, seasons), "Summer Begins (12:05 am)");
  EXPECT_EQ(Event({22, 7, 1995, kEngland, kNational, ""}, seasons), "");
}

TEST(ComputeDayEvent, AsksForTheSeasonsOnlyWithNationalEvents) {
  FakeSeasons seasons;
  Event({5, 5, 1995, kCanada, kChristian, ""}, seasons);
  EXPECT_TRUE(seasons.Calls.empty());

  Settings s;
  s.Region = kCanada;
  ComputeDayEvent(5, 5, 1995, s, -3.5, seasons);
  ASSERT_EQ(seasons.Calls.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seasons.Calls[i].Season, i);
    EXPECT_EQ(seasons.Calls[i].Year, 1995);
    EXPECT_EQ(seasons.Calls[i].ZoneHours, -3.5);
    EXPECT_EQ(seasons.Calls[i].JanuaryFirstWeekday, JanuaryFirstWeekday(1995));
    EXPECT_EQ(seasons.Calls[i].Region, kCanada);
  }
}

TEST(SeasonText, HourForms) {
  struct Case { int32_t hour, minute; const char* text12; const char* text24; };
  for (const Case& c : {Case{0, 0, "X (12:00 am)", "X (00:00)"}, Case{11, 59, "X (11:59 am)", "X (11:59)"},
                        Case{12, 17, "X (12:17 pm)", "X (12:17)"}, Case{15, 24, "X (3:24 pm)", "X (15:24)"},
                        Case{7, 5, "X (7:05 am)", "X (07:05)"}}) {
    EXPECT_EQ(SeasonText("X (", c.hour, c.minute, false), c.text12);
    EXPECT_EQ(SeasonText("X (", c.hour, c.minute, true), c.text24);
  }
}

}  // namespace
}  // namespace orbicula
