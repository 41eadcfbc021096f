// The texts of the day information panel: the day texts, today's and the
// pressed day's date, events and sun lines, the next moon phase and the
// horizontal placement of the lines.
#include "calendar/day_panel.h"

#include <gtest/gtest.h>

#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "tests/support/fake_seasons.h"

namespace orbicula {
namespace {

// Each kind has its own bit, so a table row can combine them: kWorldwide | kSaints is 4 + 8 = 12,
// and kAll is 1 + 2 + 4 + 8 = 15.
enum Kinds { kNoKinds = 0, kChristian = 1, kNational = 2, kWorldwide = 4, kSaints = 8, kAll = 15 };

// Sets all four switches, on or off, so that no row depends on their defaults in Settings; the
// region and the formats keep theirs.
Settings WithKinds(int kinds) {
  Settings s;
  s.ShowChristianFestivals = (kinds & kChristian) != 0;
  s.ShowNationalEvents = (kinds & kNational) != 0;
  s.ShowWorldwideEvents = (kinds & kWorldwide) != 0;
  s.ShowSaints = (kinds & kSaints) != 0;
  return s;
}

// Tests of the date lines leave `position` at its default; the sun line tests pass it, because it
// changes how both sun lines begin.
Settings Formats(bool clock24, bool dayMonthYear, bool position = true) {
  Settings s;
  s.Clock24Hour = clock24;
  s.DayMonthYear = dayMonthYear;
  s.ShowPosition = position;
  return s;
}

// Derives the weekday from the date, so the two agree. A test that needs them to disagree has to
// build the record by hand, as TodayTakesTheWeekdayFromTheClock does.
TodayDate Today(int32_t day, int32_t month, int32_t year) {
  return {CivilDate{Year{year}, Month{month}, Day{day}},
          WeekdayOf(day, month, year, JanuaryFirstWeekday(year))};
}

// Runs the festival calculator with the row's own switches. The region goes into a copy, so the
// caller's settings can be passed on unchanged to the panel functions, and the fixed season starts
// keep the result independent of the astronomy library.
std::string Festival(int32_t day, int32_t month, int32_t year, Region region, const Settings& s) {
  testing::FakeSeasons seasons;
  Settings withRegion = s;
  withRegion.Region = region;
  return ComputeDayEvent(day, month, year, withRegion, 0.0, seasons);
}

// A stored text ends in a blank and a digit that sorts it: the entries ending in 0 appear below
// under kWorldwide, those ending in 1 under kSaints. Entry 115 has two blanks before its digit,
// and only one of them belongs to the ending.
TEST(DayTexts, StoredAsListed) {
  EXPECT_EQ(StoredDayText(1), "New Year's Day 0");
  EXPECT_EQ(StoredDayText(4), "Independence Day (Myanmar/Burma - 1948) 0");
  EXPECT_EQ(StoredDayText(115), "Liberation Day (Italy)  0");
  EXPECT_EQ(StoredDayText(217), "Dedication of the Basilica of St. Mary Magior 1");
  EXPECT_EQ(StoredDayText(342), "The Immaculate Conception 1");
  EXPECT_EQ(StoredDayText(365), "New Year's Eve 0");
  // Numbers on either side of 1 to 365 give an empty text instead of reading outside the table.
  EXPECT_EQ(StoredDayText(0), "");
  EXPECT_EQ(StoredDayText(366), "");
  for (int32_t n = 1; n <= kDayTextCount; ++n) {
    const std::string_view text = StoredDayText(n);
    // Three characters are the least an entry can have: one of text, then the blank and the digit.
    // ASSERT stops at the first entry that is shorter.
    ASSERT_GE(text.size(), 3u) << n;
    EXPECT_TRUE(text.ends_with(" 0") || text.ends_with(" 1")) << n << ": " << text;
  }
}

// The table is laid out for a 365-day year, so 29 February shares entry 59 with the 28th and later
// leap year days move back by one. 1 March is 31 + 28 + 1 = 60 in every year, and 31 December
// 1996, the 366th day, still gets 365.
TEST(DayTexts, EntryOfADate) {
  struct Case {
    int32_t day, month, year, number;
  } cases[] = {
      {1, 1, 1995, 1},     {28, 2, 1996, 59},  {29, 2, 1996, 59},   {1, 3, 1996, 60},
      {1, 3, 1995, 60},    {2, 3, 1995, 61},   {31, 12, 1996, 365}, {31, 12, 1995, 365},
      {1, 3, 1900, 60},    {1, 3, 2000, 60},   {31, 12, 2000, 365},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayTextNumber(c.day, c.month, c.year), c.number)
        << c.day << "." << c.month << "." << c.year;
}

// The digit at the end of the entry decides which switch shows it, and a switch that is off gives
// an empty text, not another entry. On 29 February the worldwide switch brings "Leap Year Day",
// which goes before the saint of entry 59 when both are on.
TEST(DayTexts, WhichKindIsShown) {
  struct Case {
    int32_t day, month, year;
    int kinds;
    const char* text;
  } cases[] = {
      {1, 1, 1995, kWorldwide, "New Year's Day"},
      {1, 1, 1995, kSaints, ""},
      {3, 1, 1995, kSaints, "St. Genevieve"},
      {3, 1, 1995, kWorldwide, ""},
      {3, 1, 1995, kChristian | kNational, ""},
      {29, 2, 1996, kSaints, "St. Hilarus"},  // entry 59, 28 February's
      {29, 2, 1996, kWorldwide, "Leap Year Day"},
      {29, 2, 1996, kWorldwide | kSaints, "Leap Year Day"},
      {29, 2, 1996, kChristian | kNational, ""},
      {1, 3, 1996, kAll, "St. David - Patron Saint of Wales"},  // entry 60, not 61
      {1, 3, 1995, kAll, "St. David - Patron Saint of Wales"},
      {25, 4, 1995, kWorldwide, "Liberation Day (Italy) "},  // the second blank stays
      {31, 12, 1996, kWorldwide, "New Year's Eve"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayTextOfDate(c.day, c.month, c.year, WithKinds(c.kinds)), c.text)
        << c.day << "." << c.month << "." << c.year << " kinds " << c.kinds;
}

// The events band of both panels, with the festival calculator's own text.
TEST(EventsBand, FestivalOrDayText) {
  // The 1 January rows separate the two sources: with kNational the text can only be the
  // festival's, since entry 1 is a worldwide text; with kWorldwide it comes from entry 1; with
  // kSaints neither source applies and the band stays empty.
  struct Case {
    int32_t day, month, year;
    Region region;
    int kinds;
    const char* today;
    const char* pressed;
  } cases[] = {
      {1, 1, 1995, Region::England, kAll, "New Year's Day", "New Year's Day"},
      {1, 1, 1995, Region::England, kNational, "New Year's Day", "New Year's Day"},
      {1, 1, 1995, Region::England, kWorldwide, "New Year's Day", "New Year's Day"},  // entry 1
      {1, 1, 1995, Region::England, kSaints, "", ""},
      // Europe always has its Christian festivals computed, but the panels
      // show them only when one of the two kinds is chosen.
      {16, 4, 1995, Region::Europe, kWorldwide, "National Day (Denmark)", "National Day (Denmark)"},
      {16, 4, 1995, Region::Europe, kChristian, "Easter Sunday", "Easter Sunday"},
      {17, 4, 1995, Region::Scotland, kAll, "National Day (Syria)", "National Day (Syria)"},
      // Shrove Tuesday on 29 February 2028: only the pressed panel puts
      // "Leap Year Day" before the festival.
      {29, 2, 2028, Region::England, kAll, "Shrove Tuesday", "Leap Year Day"},
      {29, 2, 2028, Region::England, kNational | kSaints, "Shrove Tuesday", "Shrove Tuesday"},
      {29, 2, 2028, Region::England, kSaints, "St. Hilarus", "St. Hilarus"},
      {29, 2, 2028, Region::England, kWorldwide, "Leap Year Day", "Leap Year Day"},
  };
  for (const Case& c : cases) {
    const Settings s = WithKinds(c.kinds);
    // The same switches serve the calculator and the panels, so a festival has to pass both. The
    // Easter 1995 row for Europe with kWorldwide shows the second check: the calculator returns a
    // festival, yet the panels fall back to the day text.
    const std::string festival = Festival(c.day, c.month, c.year, c.region, s);
    EXPECT_EQ(TodayEventsText(Today(c.day, c.month, c.year), festival, s), c.today)
        << c.day << "." << c.month << "." << c.year << " kinds " << c.kinds;
    // Differs from today's panel in one row only: on 29 February 2028 with all kinds on, the leap
    // day text wins here and the festival wins there. Without kWorldwide both show the festival.
    EXPECT_EQ(PressedDayEventsText(c.day, c.month, c.year, festival, s), c.pressed)
        << c.day << "." << c.month << "." << c.year << " kinds " << c.kinds;
  }
}

// The day pair is the day of the year and the days left: 26 March 1995 is 31 + 28 + 26 = 85, and
// 365 - 85 = 280. Weeks at the turn of the year can belong to the neighbouring year: Sunday 1
// January 2006 is in week 52, Tuesday 31 December 1996 in week 1. The 12-hour clock writes hours
// without a leading zero and hour 0 as 12 am; the 24-hour clock pads to two digits.
TEST(DateBand, Today) {
  struct Case {
    int32_t day, month, year, hour, minute;
    bool clock24, dayMonthYear;
    const char* line;
  } cases[] = {
      {26, 3, 1995, 14, 5, false, true, "Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280"},
      {26, 3, 1995, 14, 5, true, false, "Sun, Mar 26, 1995, 14:05, Week: 12, Day: 85-280"},
      {26, 3, 1995, 0, 7, false, false, "Sun, Mar 26, 1995, 12:07 am, Week: 12, Day: 85-280"},
      {26, 3, 1995, 0, 7, true, true, "Sun, 26 Mar, 1995, 00:07, Week: 12, Day: 85-280"},
      {1, 1, 2006, 12, 0, false, true, "Sun, 1 Jan, 2006, 12:00 pm, Week: 52, Day: 1-364"},
      {31, 12, 1996, 23, 59, true, true, "Tue, 31 Dec, 1996, 23:59, Week: 1, Day: 366-0"},
      {1, 1, 1753, 9, 5, false, true, "Mon, 1 Jan, 1753, 9:05 am, Week: 1, Day: 1-364"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TodayDateLine(Today(c.day, c.month, c.year), c.hour, c.minute,
                            Formats(c.clock24, c.dayMonthYear)),
              c.line);
}

TEST(DateBand, TodayTakesTheWeekdayFromTheClock) {
  // The record's weekday is used as it is (26 March 1995 was a Sunday).
  TodayDate today{{Year{1995}, Month{3}, Day{26}}, kWednesday};
  // The wrong weekday reaches only the name at the front; the week and the day pair still follow
  // the date.
  EXPECT_EQ(TodayDateLine(today, 9, 0, Formats(true, true)),
            "Wed, 26 Mar, 1995, 09:00, Week: 12, Day: 85-280");
}

// The difference is printed as given, with its sign, and is not worked out from the date; the last
// row passes 1 without any today at all. 1 January 2005, a Saturday, falls in week 53 of the year
// before.
TEST(DateBand, PressedDay) {
  struct Case {
    int32_t day, month, year, difference;
    bool dayMonthYear;
    const char* line;
  } cases[] = {
      {5, 4, 1995, 10, true, "Wed, 5 Apr, 1995, Week: 14, Day: 95-270 (10)"},
      {5, 4, 1995, 10, false, "Wed, Apr 5, 1995, Week: 14, Day: 95-270 (10)"},
      {23, 3, 1995, -3, true, "Thu, 23 Mar, 1995, Week: 12, Day: 82-283 (-3)"},
      {1, 1, 2005, 0, true, "Sat, 1 Jan, 2005, Week: 53, Day: 1-364 (0)"},
      {29, 2, 1996, 0, false, "Thu, Feb 29, 1996, Week: 9, Day: 60-306 (0)"},
      {31, 12, 2153, 1, true, "Mon, 31 Dec, 2153, Week: 1, Day: 365-0 (1)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PressedDayDateLine(c.day, c.month, c.year, c.difference,
                                 Formats(false, c.dayMonthYear)),
              c.line);
}

// Fills in the labels only, which is enough for formatting lines; a test that computes the sun
// must add the coordinates.
Location London() {
  Location l;
  // The literal is split after the degree sign because a hex escape takes in every hex digit that
  // follows: unsplit, the 30 would become part of it.
  l.LatitudeLabel = "[51\xB0" "30'N]";
  l.LongitudeLabel = "[000\xB0" "07'W]";
  return l;
}

// A rise hour of -1 means the sun neither rises nor sets, and the last field then tells above from
// below. That text keeps its leading blank when the position is off; with the position on, the
// blank separates it from the latitude label.
TEST(SunBand, Today) {
  struct Case {
    TodaySun sun;
    bool clock24, position;
    const char* line;
  } cases[] = {
      {{6, 40, 19, 23, true}, false, true,
       "[51\xB0" "30'N] Sunrise: 6:40 am, Sunset: 7:23 pm [000\xB0" "07'W]"},
      {{6, 40, 19, 23, true}, true, false, "Sunrise: 06:40, Sunset: 19:23"},
      {{0, 5, 12, 0, true}, false, false, "Sunrise: 12:05 am, Sunset: 12:00 pm"},
      {{-1, 0, 0, 0, true}, false, false, " Sun constantly above the horizon!"},
      {{-1, 0, 0, 0, false}, true, false, " Sun constantly below the horizon!"},
      {{-1, 0, 0, 0, true}, false, true,
       "[51\xB0" "30'N] Sun constantly above the horizon! [000\xB0" "07'W]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TodaySunLine(c.sun, London(), Formats(c.clock24, true, c.position)), c.line);
}

TEST(SunBand, PressedDay) {
  const DaySun june{4, 43, 21, 21, "(16h 38m 24s)", false, true};
  // The copies keep June's times and day length, so these rows also prove that NoRiseOrSet
  // outranks the times.
  DaySun midnightSun = june;
  midnightSun.NoRiseOrSet = true;
  DaySun polarNight = midnightSun;
  polarNight.SunAlwaysUp = false;
  struct Case {
    DaySun sun;
    bool clock24, position;
    const char* line;
  } cases[] = {
      {june, false, true, " Sunrise: 4:43 am, Sunset: 9:21 pm (16h 38m 24s)"},
      {june, true, false, "Sunrise: 04:43, Sunset: 21:21 (16h 38m 24s)"},
      {midnightSun, false, true, "Sun constantly above the horizon!"},
      {polarNight, true, false, "Sun constantly below the horizon!"},
  };
  // Here the position setting adds no labels, only a blank before "Sunrise"; the constant sun
  // texts have no leading blank, unlike today's line.
  for (const Case& c : cases)
    EXPECT_EQ(PressedDaySunLine(c.sun, Formats(c.clock24, true, c.position)), c.line);
}

// July 1995 at Greenwich under British Summer Time, as the library lists it.
MoonPhaseList July1995(bool clock24) {
  // The first PhaseCount slots hold this month's phases in order, and the sixth slot holds the
  // first phase of the following month. Kinds run 0 new moon, 1 first quarter, 2 full moon, 3 last
  // quarter.
  MoonPhaseList l;
  l.PhaseCount = 4;
  l.PhaseDays = {5, 12, 19, 27, 0, 4};
  l.PhaseKinds = {1, 2, 3, 0, 0, 1};
  // The times must be in the form of the clock that the settings name, because NextPhaseText reads
  // them according to that setting.
  if (clock24)
    l.PhaseTimes = {"21:02", "11:48", "12:09", "16:12", "", "04:16"};
  else
    l.PhaseTimes = {"09:02 pm", "11:48 am", "12:09 pm", "04:12 pm", "", "04:16 am"};
  // Slot six stores just a day number, so the month and the year come from this date.
  l.NextPhaseDate = CivilDate{Year{1995}, Month{8}, Day{4}};
  return l;
}

// A phase counts as next only while it lies strictly ahead: on 5 July at 21:01 the 21:02 first
// quarter is still shown, at 21:02 the full moon takes its place. The leading zero of "09:02 pm"
// is dropped on the 12-hour clock.
TEST(NextPhase, ChoosesByDayAndTime) {
  struct Case {
    int32_t day, hour, minute;
    bool clock24, dayMonthYear;
    const char* text;
  } cases[] = {
      {1, 9, 0, false, true, "First Quarter:  Wed,  5  Jul  at  9:02 pm"},
      {5, 21, 1, false, true, "First Quarter:  Wed,  5  Jul  at  9:02 pm"},
      {5, 21, 2, false, true, "Full Moon:  Wed,  12  Jul  at  11:48 am"},
      {5, 21, 2, true, true, "Full Moon:  Wed,  12  Jul  at  11:48"},
      {5, 21, 1, true, false, "First Quarter:  Wed,  Jul 5  at  21:02"},
      {12, 11, 47, false, false, "Full Moon:  Wed,  Jul 12  at  11:48 am"},
      // 12:09 pm is 12:09, not 0:09.
      {19, 12, 8, false, true, "Last Quarter:  Wed,  19  Jul  at  12:09 pm"},
      {19, 12, 9, false, true, "New Moon:  Thu,  27  Jul  at  4:12 pm"},
      {27, 16, 11, true, true, "New Moon:  Thu,  27  Jul  at  16:12"},
      // After the month's last phase: the first of August, day first, no comma.
      {27, 16, 12, false, true, "First Quarter:  Fri  4  Aug  at  4:16 am"},
      {27, 16, 12, false, false, "First Quarter:  Fri  4  Aug  at  4:16 am"},
      {31, 0, 0, true, false, "First Quarter:  Fri  4  Aug  at  04:16"},
  };
  for (const Case& c : cases) {
    Settings s = Formats(c.clock24, c.dayMonthYear);
    EXPECT_EQ(NextPhaseText(July1995(c.clock24), Today(c.day, 7, 1995), c.hour, c.minute, s),
              c.text)
        << "day " << c.day << " " << c.hour << ":" << c.minute << " clock24 " << c.clock24;
  }
}

TEST(NextPhase, MidnightAndNoonOnTheTwelveHourClock) {
  MoonPhaseList l;
  l.PhaseCount = 2;
  l.PhaseDays = {10, 17, 0, 0, 0, 1};
  l.PhaseKinds = {0, 1, 0, 0, 0, 2};
  l.PhaseTimes = {"12:20 am", "12:30 pm", "", "", "", "07:00 am"};
  l.NextPhaseDate = CivilDate{Year{1995}, Month{4}, Day{1}};
  const Settings s = Formats(false, true);
  // 12:20 am lies before 09:00, so the new moon has passed.
  EXPECT_EQ(NextPhaseText(l, Today(10, 3, 1995), 9, 0, s),
            "First Quarter:  Fri,  17  Mar  at  12:30 pm");
  // One minute before the new moon, which therefore is still ahead.
  EXPECT_EQ(NextPhaseText(l, Today(10, 3, 1995), 0, 19, s),
            "New Moon:  Fri,  10  Mar  at  12:20 am");
  // If 12:30 pm were read as 0:30, the phase would already have passed at 11:59.
  EXPECT_EQ(NextPhaseText(l, Today(17, 3, 1995), 11, 59, s),
            "First Quarter:  Fri,  17  Mar  at  12:30 pm");
  // If 12:30 pm were read as 24:30, the phase would still seem to be ahead at this time.
  EXPECT_EQ(NextPhaseText(l, Today(17, 3, 1995), 12, 30, s),
            "Full Moon:  Sat  1  Apr  at  7:00 am");
}

// The weekday shows which year was used: 6 January is a Thursday in 2000 but a Wednesday in 1999.
TEST(NextPhase, FollowingMonthInTheNextYear) {
  MoonPhaseList l;  // December 1999 at Greenwich
  l.PhaseCount = 4;
  l.PhaseDays = {7, 15, 22, 29, 0, 6};
  l.PhaseKinds = {0, 1, 2, 3, 0, 0};
  l.PhaseTimes = {"22:32", "12:50", "17:31", "14:04", "", "18:13"};
  l.NextPhaseDate = CivilDate{Year{2000}, Month{1}, Day{6}};
  EXPECT_EQ(NextPhaseText(l, Today(30, 12, 1999), 8, 0, Formats(true, true)),
            "New Moon:  Thu  6  Jan  at  18:13");
}

// Widths are cut to their low eight bits before centring, so 356 counts as 100 and 256 as 0. Date,
// sun and phase lines whose cut width is below 100 go to a fixed x, 13 or 10. Event texts are
// centred at small widths too: 300 becomes 44, and (287 - 44) / 2 gives 121.
TEST(Placement, LowEightBitsOfTheWidth) {
  struct Case {
    PanelLine line;
    int32_t width, x;
  } cases[] = {
      {PanelLine::TodayDate, 99, 13},       {PanelLine::TodayDate, 100, 92},
      {PanelLine::TodayDate, 255, 14},      {PanelLine::TodayDate, 256, 13},
      {PanelLine::TodayDate, 356, 92},      {PanelLine::PressedDayDate, 201, 41},
      {PanelLine::TodaySun, 99, 10},        {PanelLine::TodaySun, 101, 93},
      {PanelLine::PressedDaySun, 101, 93},  {PanelLine::PressedDaySun, 100, 94},
      {PanelLine::NextPhase, 260, 10},      {PanelLine::NextPhase, 200, 44},
      {PanelLine::EventText, 50, 118},      {PanelLine::EventText, 300, 121},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelLineX(c.line, c.width), c.x) << c.width;
  // The leap day text has its own centring, 5 pixels further right than another text of equal
  // width; one extra blank at the end is enough to lose it.
  EXPECT_EQ(EventsBandTextX(kLeapYearDayText, 80), 108);
  EXPECT_EQ(EventsBandTextX("Leap Year Day ", 80), (287 - 80) / 2);
  EXPECT_EQ(PanelLineY(PanelLine::TodayDate), 33);
  EXPECT_EQ(PanelLineY(PanelLine::PressedDaySun), 189);
  EXPECT_EQ(PanelLineY(PanelLine::NextPhase), 224);
}

// The sun state through the real library, loaded from the build's bin/.
class LibrarySun : public testing::LibraryTest {};

TEST_F(LibrarySun, LondonInJune) {
  Location london = London();
  london.Latitude = 51.5;
  // Longitude counts positive to the west: 7 minutes west is 7 / 60 = 0.1167.
  london.Longitude = 0.1167;
  DaySun sun;
  ASSERT_TRUE(ComputeDaySun(21, 6, 1995, Region::England, london, sun, Library()));
  EXPECT_EQ(PressedDaySunLine(sun, Formats(false, true)),
            " Sunrise: 4:43 am, Sunset: 9:21 pm (16h 38m 24s)");
  EXPECT_EQ(TodaySunLine(TodaySunOf(sun), london, Formats(true, true, false)),
            "Sunrise: 04:43, Sunset: 21:21");
}

TEST_F(LibrarySun, MidnightSunAndPolarNight) {
  Location north;
  north.Latitude = 69.65;
  // East is negative: 18 degrees 57 minutes is 18.95.
  north.Longitude = -18.95;
  north.ZoneHours = 1;
  north.LatitudeLabel = "[69\xB0" "39'N]";
  north.LongitudeLabel = "[018\xB0" "57'E]";
  DaySun june, december;
  ASSERT_TRUE(ComputeDaySun(21, 6, 1995, Region::Europe, north, june, Library()));
  ASSERT_TRUE(ComputeDaySun(21, 12, 1995, Region::Europe, north, december, Library()));
  // TodaySunOf turns the NoRiseOrSet flag into the rise hour of -1 that TodaySunLine looks for.
  EXPECT_EQ(TodaySunOf(june).RiseHour, -1);
  EXPECT_EQ(TodaySunLine(TodaySunOf(june), north, Formats(false, true, false)),
            " Sun constantly above the horizon!");
  EXPECT_EQ(TodaySunLine(TodaySunOf(december), north, Formats(false, true)),
            "[69\xB0" "39'N] Sun constantly below the horizon! [018\xB0" "57'E]");
  EXPECT_EQ(PressedDaySunLine(june, Formats(false, true)), "Sun constantly above the horizon!");
}

// A sunset after local midnight: the library writes the times but no day
// length; the panels show constant daylight.
TEST_F(LibrarySun, SunsetAfterMidnight) {
  Location reykjavik;
  reykjavik.Latitude = 64.1;
  reykjavik.Longitude = 21.9;
  DaySun sun;
  ASSERT_TRUE(ComputeDaySun(21, 6, 1995, Region::World, reykjavik, sun, Library()));
  // The flag decides the text, so the times that were written stay out of both lines.
  EXPECT_TRUE(sun.NoRiseOrSet);
  EXPECT_EQ(PressedDaySunLine(sun, Formats(false, true)), "Sun constantly above the horizon!");
  EXPECT_EQ(TodaySunLine(TodaySunOf(sun), reykjavik, Formats(false, true, false)),
            " Sun constantly above the horizon!");
}

// Phase times as the library writes them, on both clocks.
TEST(PhaseTimeOf, BothClocks) {
  struct Row {
    const char* text;
    bool clock24;
    int32_t hour, minute;
  };
  // For pm 12 is added unless the hour is 12 already, so 09:02 pm is 21:02 and 12:08 pm stays
  // 12:08; 12 am becomes 0. An empty text, as in an unused slot, reads as 0:00.
  for (const Row& r : {Row{"18:13", true, 18, 13}, Row{"00:05", true, 0, 5},
                       Row{"12:08 pm", false, 12, 8}, Row{"12:30 am", false, 0, 30},
                       Row{"09:02 pm", false, 21, 2}, Row{"09:02 am", false, 9, 2},
                       Row{"", false, 0, 0}}) {
    const PhaseClock at = PhaseTimeOf(r.text, r.clock24);
    EXPECT_EQ(at.Hour, r.hour) << r.text;
    EXPECT_EQ(at.Minute, r.minute) << r.text;
  }
}

// The library's day length in seconds, and nothing from a text of another
// form.
TEST(DayLengthSecondsOf, TheLibrarysForm) {
  struct Row {
    const char* text;
    int32_t seconds;
  };
  // 16h 38m 24s is 57600 + 2280 + 24 = 59904. A rejected text gives -1 because 0 is a valid
  // length. The match is strict: a missing bracket, blank, number or seconds part, or one blank
  // too many at the end, is enough to reject.
  for (const Row& r : {Row{"(16h 38m 24s)", 59904}, Row{"(7h 50m 23s)", 28223},
                       Row{"(0h 0m 0s)", 0}, Row{"(23h 59m 59s)", 86399}, Row{"", -1},
                       Row{"(16h 38m)", -1}, Row{"16h 38m 24s", -1}, Row{"(16h 38m 24s) ", -1},
                       Row{"(h 38m 24s)", -1}, Row{"(1x6h 38m 24s)", -1}, Row{"(16h38m 24s)", -1}})
    EXPECT_EQ(DayLengthSecondsOf(r.text), r.seconds) << r.text;
}

}  // namespace
}  // namespace orbicula
