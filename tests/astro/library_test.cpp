// The library's calls on known dates and values, run through the program's
// binding against both builds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/astro_fixture.h"
#include "calendar/calendar_arithmetic.h"
#include "astro/calendar_rules.h"

namespace {

// One binding is shared by the tests. It is usable between SetUp, which loads the file, and
// TearDown, which releases it, so the helpers below may be called only from inside a test.
orbicula::AstroBinding& Lib() { return orbicula::testing::RealLibrary(); }

// The parameter is the file name, so each test runs once against each build with the same expected
// values.
class Library : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(Lib().LoadFile(GetParam())) << Lib().LoadError(); }
  void TearDown() override { Lib().Release(); }
};

// Test names may not contain a dot, so the suffix is cut off: the first seven characters of
// "ASTRO87.so" are "ASTRO87".
INSTANTIATE_TEST_SUITE_P(Builds, Library, ::testing::Values("ASTRO87.so", "ASTROSW.so"),
                         [](const auto& info) { return std::string(info.param).substr(0, 7); });

// The library takes this weekday as an argument. LocalTimeSummerRules shows the numbering: 6 for
// 1995, which began on a Sunday, and 0 for 1996, which began on a Monday.
int16_t JanuaryFirst(int year) { return static_cast<int16_t>(orbicula::JanuaryFirstWeekday(year)); }

// EXPECT is used because ASSERT cannot return from a function with a result; after a failed call
// the value may still be -1.
double Jd(double day, int month, int year) {
  double jd = -1;
  EXPECT_TRUE(Lib().GREGTOJUL(day, month, year, jd));
  return jd;
}

TEST_P(Library, GregorianToJulianDay) {
  struct Case { double day; int month, year; double jd; };
  // Day and month may run over: day 0 of March 2000 is 29 February, and month 13 of 1999 is
  // January 2000. The two dates of 1582 lie 11 days apart, so this direction counts by the
  // Gregorian rules even before the reform.
  const Case cases[] = {
      {1, 1, 2000, 2451544.5},  {1.5, 1, 2000, 2451545.0}, {29, 2, 2000, 2451603.5},
      {1, 3, 2000, 2451604.5},  {0, 3, 2000, 2451603.5},   {1, 13, 1999, 2451544.5},
      {1, 1, 1753, 2361330.5},  {31, 12, 2153, 2507791.5}, {15, 10, 1582, 2299160.5},
      {4, 10, 1582, 2299149.5},
  };
  for (const Case& c : cases) {
    // Exact comparison is possible because whole and half days have exact binary values.
    EXPECT_EQ(Jd(c.day, c.month, c.year), c.jd) << c.day << "." << c.month << "." << c.year;
  }
}

TEST_P(Library, JulianDayToCalendarDate) {
  struct Case { double jd; int day, month, year; double fraction; };
  // This direction does switch calendars: 2299159.5 gives 4 October 1582, while GREGTOJUL gives
  // 2299149.5 for that date. The two calls are therefore inverses only after the reform. The
  // fraction counts from midnight, so a whole Julian day, which is noon, gives 0.5.
  const Case cases[] = {
      {2299159.5, 4, 10, 1582, 0.0},  // Julian calendar before the reform
      {2451545.0, 1, 1, 2000, 0.5},
      {2451544.75, 1, 1, 2000, 0.25},
      {2440587.5, 1, 1, 1970, 0.0},
  };
  for (const Case& c : cases) {
    int16_t d = 0, m = 0, y = 0;
    double f = -1;
    ASSERT_TRUE(Lib().JULTOGREG(c.jd, d, m, y, f));
    EXPECT_EQ(d, c.day) << c.jd;
    EXPECT_EQ(m, c.month) << c.jd;
    EXPECT_EQ(y, c.year) << c.jd;
    EXPECT_EQ(f, c.fraction) << c.jd;
  }
}

TEST_P(Library, EveryDateOfTheRangeRoundTrips) {
  for (int year = 1753; year <= 2153; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= orbicula::DaysInMonth(month, year); ++day) {
        int16_t d = 0, m = 0, y = 0;
        double f = -1;
        Lib().JULTOGREG(Jd(day, month, year), d, m, y, f);
        // Besides the date, the fraction has to be exactly 0, since a whole day was put in; a tiny
        // rounding error could otherwise tip a date into the day before.
        ASSERT_TRUE(d == day && m == month && y == year && f == 0.0)
            << day << "." << month << "." << year << " came back as " << d << "." << m << "."
            << y << " + " << f;
      }
    }
  }
}

TEST_P(Library, DateDifference) {
  int32_t days = 0;
  // Second date minus first: 31 days of January and 29 of February 2000 make 60, and swapping the
  // dates turns the sign.
  Lib().DATEDIFFERENCE(1, 1, 2000, 1, 3, 2000, days);
  EXPECT_EQ(days, 60);
  Lib().DATEDIFFERENCE(1, 3, 2000, 1, 1, 2000, days);
  EXPECT_EQ(days, -60);
  Lib().DATEDIFFERENCE(25, 12, 1995, 1, 1, 1996, days);
  EXPECT_EQ(days, 7);
}

TEST_P(Library, EphemerisTime) {
  struct Case { int year; double seconds; double tolerance; };
  const Case cases[] = {
      {1753, 14, 0},      {1800, 13.7, 0},  {1872, -1.02, 0}, {1900, -2.72, 0},
      {1995, 61, 0},      {2000, 66, 0},    {2001, 128.2, 0.05}, {2153, 399.3, 0.05},
      {1752, 14, 0},      {-5, 14, 0},  // before the table: the 1753 value
  };
  for (const Case& c : cases) {
    double dt = 0;
    ASSERT_TRUE(Lib().EPHEMERISTIME(c.year, dt));
    // A tolerance of 0 asks for the exact value; the two years with a tolerance are compared
    // approximately.
    if (c.tolerance == 0) EXPECT_EQ(dt, c.seconds) << c.year;
    else EXPECT_NEAR(dt, c.seconds, c.tolerance) << c.year;
  }
}

TEST_P(Library, LocalTimeSummerRules) {
  // 1995: 1 January a Sunday. Change days: British 26 March / 22 October,
  // U.S.A. 2 April / 29 October, European 26 March / 24 September.
  struct Case { int region, day, month, hour; int outDay, outMonth, outHour; };
  // An hour goes in and the hour with summer time comes out. Region 0 changes at 1: on 26 March 0
  // stays 0 and 1 becomes 2, and on 22 October 0 still becomes 1 while 1 stays. Regions 5 and 6
  // change at 2. When the added hour reaches 24, as with 23 on 31 July, day and month carry to 1
  // August, hour 0.
  const Case cases[] = {
      {0, 26, 3, 0, 26, 3, 0},   {0, 26, 3, 1, 26, 3, 2},   {0, 22, 10, 0, 22, 10, 1},
      {0, 22, 10, 1, 22, 10, 1}, {0, 29, 10, 5, 29, 10, 5}, {4, 26, 3, 1, 26, 3, 2},
      {5, 2, 4, 1, 2, 4, 1},     {5, 2, 4, 2, 2, 4, 3},     {5, 29, 10, 1, 29, 10, 2},
      {5, 29, 10, 2, 29, 10, 2}, {5, 22, 10, 0, 22, 10, 1}, {6, 26, 3, 1, 26, 3, 1},
      {6, 26, 3, 2, 26, 3, 3},   {6, 24, 9, 1, 24, 9, 2},   {6, 24, 9, 2, 24, 9, 2},
      {6, 22, 10, 0, 22, 10, 0}, {7, 15, 7, 12, 15, 7, 12}, {8, 15, 7, 12, 15, 7, 12},
      {8, 15, 7, 24, 16, 7, 0},  {7, 31, 7, 24, 1, 8, 0},   {0, 31, 7, 23, 1, 8, 0},
      {0, 15, 7, 23, 16, 7, 0},  {8, 31, 12, 24, 1, 13, 0},  // no year carry
      {-3, 26, 3, 1, 26, 3, 2},  {9, 15, 7, 12, 15, 7, 12},  // out of range: British, none
  };
  for (const Case& c : cases) {
    // The call changes these in place, so the case itself is copied and stays available for the
    // messages.
    int16_t d = c.day, m = c.month, h = c.hour;
    ASSERT_TRUE(Lib().LOCAL_TIME(1995, c.region, 6, d, m, h));
    EXPECT_EQ(d, c.outDay) << "region " << c.region << " " << c.day << "." << c.month << " "
                           << c.hour;
    EXPECT_EQ(m, c.outMonth) << "region " << c.region << " " << c.day << "." << c.month;
    EXPECT_EQ(h, c.outHour) << "region " << c.region << " " << c.day << "." << c.month << " "
                            << c.hour;
  }
  // 1996 (1 January a Monday): British change days 31 March and 27 October.
  int16_t d = 31, m = 3, h = 1;
  // The October change is on the fourth Sunday and not simply the last: 22 October in 1995, which
  // had a fifth Sunday on the 29th, and 27 October in 1996.
  Lib().LOCAL_TIME(1996, 0, 0, d, m, h);
  EXPECT_EQ(h, 2);
  d = 27, m = 10, h = 0;
  Lib().LOCAL_TIME(1996, 0, 0, d, m, h);
  EXPECT_EQ(h, 1);
  d = 27, m = 10, h = 1;
  Lib().LOCAL_TIME(1996, 0, 0, d, m, h);
  EXPECT_EQ(h, 1);
}

TEST_P(Library, SeasonStarts) {
  struct Case { double zone; int year, season, region; int day, month, hour, minute; };
  // The four entries for the June solstice of 1995 and the September equinox show how zone and
  // region add up. 20:37 in zone 0 becomes 21:37 with British summer time and 20:37 - 5 + 1 =
  // 16:37 for New York; 12:09 becomes 12:09 + 1 + 1 = 14:09 in region 6.
  const Case cases[] = {
      {0, 1995, 0, 8, 21, 3, 2, 20},   {0, 1995, 1, 8, 21, 6, 20, 37},
      {0, 1995, 2, 8, 23, 9, 12, 9},   {0, 1995, 3, 8, 22, 12, 8, 17},
      {0, 1995, 1, 0, 21, 6, 21, 37},  {-5, 1995, 1, 5, 21, 6, 16, 37},
      {1, 1995, 2, 6, 23, 9, 14, 9},   {0, 2000, 0, 8, 20, 3, 7, 25},
      {0, 2000, 1, 8, 21, 6, 1, 36},   {0, 2000, 2, 8, 22, 9, 17, 12},
      {0, 2000, 3, 8, 21, 12, 13, 25}, {0, 2001, 0, 8, 20, 3, 13, 13},
  };
  for (const Case& c : cases) {
    int16_t d = 0, m = 0, y = 0, h = 0, mi = 0;
    ASSERT_TRUE(Lib().FIRSTEQUINOX(c.zone, c.year, c.season, JanuaryFirst(c.year), c.region, d, m,
                                 y, h, mi));
    EXPECT_EQ(d, c.day) << c.year << " season " << c.season;
    EXPECT_EQ(m, c.month) << c.year << " season " << c.season;
    EXPECT_EQ(y, c.year) << c.year << " season " << c.season;
    EXPECT_EQ(h, c.hour) << c.year << " season " << c.season;
    EXPECT_EQ(mi, c.minute) << c.year << " season " << c.season;
  }
}

TEST_P(Library, PhaseInstants) {
  struct Case { int lunation, phase; bool approximate; int dayNumber; double fraction; };
  // The day number is a whole Julian day, which begins at noon, and the fraction runs on from
  // there: 0.26038 is about 18:15. Ephemeris time is not taken off yet.
  const Case cases[] = {
      {1237, 0, false, 2451550, 0.26038}, {1237, 0, true, 2451550, 0.25456},
      {0, 0, false, 2415021, 0.07672},    {1237, 2, false, 2451564, 0.69567},
      {1237, 1, false, 2451558, 0.06574}, {1237, 3, false, 2451571, 0.83243},
  };
  for (const Case& c : cases) {
    int32_t n = 0;
    double f = -1;
    ASSERT_TRUE(Lib().FLMOON(c.lunation, c.phase, c.approximate, n, f));
    EXPECT_EQ(n, c.dayNumber) << c.lunation << "/" << c.phase;
    EXPECT_NEAR(f, c.fraction, 0.00001) << c.lunation << "/" << c.phase;
    // A fraction outside this range would mean that the day number is off by one.
    EXPECT_TRUE(f >= 0 && f < 1);
  }
}

TEST_P(Library, MoonFraction) {
  struct Case { double jd, fraction; };
  // The first three moments are the new moon, full moon and first quarter of lunation 1237 from
  // PhaseInstants, so the fraction has to come out near 0, 1 and one half.
  const Case cases[] = {
      {2451550.26038, 0.000}, {2451564.69567, 1.000}, {2451558.06574, 0.502},
      {2451545.0, 0.229},
  };
  for (const Case& c : cases) {
    double f = -1;
    ASSERT_TRUE(Lib().CALCMOONSFRACTION(c.jd, f));
    EXPECT_NEAR(f, c.fraction, 0.0005) << c.jd;
  }
}

// Entries 0 to 4 hold the month's phases, of which there can be five. Entry 5 holds the first
// phase after the month, whatever the count is, and nextDay, nextMonth and nextYear give its date.
struct PhaseList {
  int32_t count = -1;
  AstroPhaseInts days{}, kinds{};
  AstroPhaseTexts times{};
  int16_t nextDay = 0, nextMonth = 0, nextYear = 0;
};

PhaseList Phases(int region, int month, int year, double zone, bool clock24, bool approximate) {
  PhaseList p;
  EXPECT_TRUE(Lib().CALCNEXTMOONPHASES(region, month, year, JanuaryFirst(year), zone, clock24,
                                     approximate, p.days, p.kinds, p.count, p.nextDay,
                                     p.nextMonth, p.nextYear, p.times));
  return p;
}

// The count is asserted before the entries are read, so a wrong count gives one clear message. An
// empty times list leaves the texts unchecked.
void ExpectPhases(const PhaseList& p, const std::vector<int>& days, const std::vector<int>& kinds,
                  const std::vector<std::string>& times) {
  ASSERT_EQ(p.count, static_cast<int>(days.size()));
  for (size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(p.days[i], days[i]) << "entry " << i + 1;
    EXPECT_EQ(p.kinds[i], kinds[i]) << "entry " << i + 1;
    if (!times.empty()) {
      EXPECT_EQ(std::string(p.times[i]), times[i]) << "entry " << i + 1;
    }
  }
}

TEST_P(Library, MonthPhaseLists) {
  PhaseList jan2000 = Phases(8, 1, 2000, 0, true, false);
  // The first time ties in with PhaseInstants: 0.26038 of a day after noon is 18:14:57, and taking
  // off the 66 seconds EphemerisTime gives for 2000 leaves 18:13:51, shown as 18:13.
  ExpectPhases(jan2000, {6, 14, 21, 28}, {0, 1, 2, 3}, {"18:13", "13:33", "04:40", "07:57"});
  EXPECT_EQ(jan2000.days[5], 5);
  EXPECT_EQ(jan2000.kinds[5], 0);
  EXPECT_EQ(std::string(jan2000.times[5]), "13:03");
  EXPECT_EQ(jan2000.nextDay, 5);
  EXPECT_EQ(jan2000.nextMonth, 2);
  EXPECT_EQ(jan2000.nextYear, 2000);

  PhaseList jul1995 = Phases(0, 7, 1995, 0, false, false);
  ExpectPhases(jul1995, {5, 12, 19, 27}, {1, 2, 3, 0},
               {"09:02 pm", "11:48 am", "12:09 pm", "04:12 pm"});
  EXPECT_EQ(jul1995.days[5], 4);
  EXPECT_EQ(jul1995.kinds[5], 1);
  EXPECT_EQ(std::string(jul1995.times[5]), "04:16 am");
  EXPECT_EQ(jul1995.nextMonth, 8);

  PhaseList feb1995 = Phases(8, 2, 1995, 0, true, false);
  ExpectPhases(feb1995, {7, 15, 22}, {1, 2, 3}, {});
  EXPECT_EQ(feb1995.nextDay, 1);
  EXPECT_EQ(feb1995.nextMonth, 3);
  // March 1995 fills all five entries, with a new moon on the 1st and another on the 31st.
  ExpectPhases(Phases(8, 3, 1995, 0, true, false), {1, 9, 17, 23, 31}, {0, 1, 2, 3, 0}, {});

  PhaseList dec1999 = Phases(8, 12, 1999, 0, true, false);
  // The phase after December has to move the year on as well as the month.
  EXPECT_EQ(dec1999.nextMonth, 1);
  EXPECT_EQ(dec1999.nextYear, 2000);
}

// Every phase of every month of the range, in both accuracies, against a
// plain walk through all phases from lunation to lunation.
TEST_P(Library, EveryMonthListsExactlyItsPhases) {
  for (const bool approximate : {false, true}) {
    // The civil date of each phase, walking the phases in order from 1752.
    struct Found { int day, month, year, kind; };
    std::vector<Found> all;
    // 12.3685 lunations a year times -148 years is about -1830, and two fewer make sure the walk
    // begins before the first month needed.
    for (int lunation = static_cast<int>(12.3685 * (1752 - 1900)) - 2;; ++lunation) {
      bool past = false;
      for (int kind = 0; kind < 4; ++kind) {
        int32_t n = 0;
        double f = 0;
        Lib().FLMOON(lunation, kind, approximate, n, f);
        int16_t d, m, y;
        double unused;
        // This first conversion only finds the year, which the ephemeris time correction needs;
        // the final date comes from the second conversion.
        Lib().JULTOGREG(n, d, m, y, unused);
        double dt = 0;
        Lib().EPHEMERISTIME(y, dt);
        // Universal time of the phase, as a Julian day counted from midnight.
        const double ut = n + f + 0.5 - (approximate ? 0.0 : dt / 86400.0);
        Lib().JULTOGREG(std::floor(ut), d, m, y, unused);
        all.push_back({d, m, y, kind});
        // The walk goes on past 2154 because the loops below read the list without a bounds check
        // and need the first phase after December 2153.
        past = y > 2154;
      }
      if (past) break;
    }
    // Moves only forward through the months, as the phases are in order of time; that saves a
    // search from the start for each month.
    size_t next = 0;
    for (int year = 1753; year <= 2153; ++year) {
      for (int month = 1; month <= 12; ++month) {
        while (all[next].year < year || (all[next].year == year && all[next].month < month)) ++next;
        const PhaseList p = Phases(8, month, year, 0, true, approximate);
        std::vector<int> days, kinds;
        size_t i = next;
        for (; all[i].year == year && all[i].month == month; ++i) {
          days.push_back(all[i].day);
          kinds.push_back(all[i].kind);
        }
        SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year) +
                     (approximate ? " approximate" : " full"));
        ExpectPhases(p, days, kinds, {});
        // The loop above stopped at the first phase outside the month, which is the one the
        // library has to report as the next.
        ASSERT_EQ(p.days[5], all[i].day);
        ASSERT_EQ(p.kinds[5], all[i].kind);
        ASSERT_EQ(p.nextMonth, all[i].month);
        ASSERT_EQ(p.nextYear, all[i].year);
      }
    }
  }
}

// The starting values are ones a normal call does not give, so a test can tell which outputs the
// library left alone.
struct Sun {
  int16_t riseHour = -7, riseMinute = -7, setHour = -7, setMinute = -7;
  std::string text = "untouched";
  bool noRiseOrSet = false, sunAlwaysUp = false;
};

Sun Sunrise(int day, int month, int year, double latitude, double longitude, double zone,
            int region) {
  Sun s;
  EXPECT_TRUE(Lib().SUNRISESUNSET(JanuaryFirst(year), region, day, month, year, latitude,
                                longitude, zone, s.riseHour, s.riseMinute, s.setHour,
                                s.setMinute, s.text, s.noRiseOrSet, s.sunAlwaysUp));
  return s;
}

TEST_P(Library, SunriseAndSunset) {
  struct Case {
    int day, month, year;
    double latitude, longitude, zone;
    int region;
    int rise[2], set[2];
    const char* text;
    bool sunAlwaysUp;
  };
  // The text is the length of the day: 4:43 to 21:21 is 16 h 38 min. sunAlwaysUp is also set on
  // the two long days here although the sun sets, so it can be read as "always up" only together
  // with noRiseOrSet.
  const Case cases[] = {
      {21, 6, 1995, 51.5, 0.1167, 0, 0, {4, 43}, {21, 21}, "(16h 38m 24s)", true},
      {21, 12, 1995, 51.5, 0.1167, 0, 0, {8, 3}, {15, 53}, "(7h 49m 48s)", false},
      {21, 6, 1995, -33.87, -151.2, 10, 8, {7, 0}, {16, 54}, "(9h 53m 53s)", false},
      {16, 6, 1995, 64.1, 21.9, 0, 8, {2, 58}, {23, 59}, "(21h 1m 26s)", true},
  };
  for (const Case& c : cases) {
    const Sun s = Sunrise(c.day, c.month, c.year, c.latitude, c.longitude, c.zone, c.region);
    SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.day) + "." +
                 std::to_string(c.month));
    EXPECT_FALSE(s.noRiseOrSet);
    EXPECT_EQ(s.sunAlwaysUp, c.sunAlwaysUp);
    EXPECT_EQ(s.riseHour, c.rise[0]);
    EXPECT_EQ(s.riseMinute, c.rise[1]);
    EXPECT_EQ(s.setHour, c.set[0]);
    EXPECT_EQ(s.setMinute, c.set[1]);
    EXPECT_EQ(s.text, c.text);
  }
  // New York before summer time; the set instant lies 3.6 ms above a whole
  // second, so the last digit may come out one higher.
  const Sun ny = Sunrise(21, 3, 1995, 40.75, 73.98, -5, 5);
  EXPECT_EQ(ny.riseHour, 5);
  EXPECT_EQ(ny.riseMinute, 58);
  EXPECT_EQ(ny.setHour, 18);
  EXPECT_EQ(ny.setMinute, 9);
  EXPECT_TRUE(ny.text == "(12h 10m 19s)" || ny.text == "(12h 10m 20s)") << ny.text;
}

TEST_P(Library, DaysWithoutSunriseOrSunset) {
  // Midnight sun and polar night: only the two flags are written.
  for (const auto& [month, alwaysUp] : {std::pair{6, true}, std::pair{12, false}}) {
    const Sun s = Sunrise(21, month, 1995, 69.65, -18.95, 1, 0);
    EXPECT_TRUE(s.noRiseOrSet);
    EXPECT_EQ(s.sunAlwaysUp, alwaysUp);
    EXPECT_EQ(s.riseHour, -7);
    EXPECT_EQ(s.riseMinute, -7);
    EXPECT_EQ(s.setHour, -7);
    EXPECT_EQ(s.setMinute, -7);
    EXPECT_EQ(s.text, "untouched");
  }
  // A sunset after local midnight: the times are written, the text is not.
  const Sun late = Sunrise(21, 6, 1995, 64.1, 21.9, 0, 8);
  EXPECT_TRUE(late.noRiseOrSet);
  EXPECT_EQ(late.setHour, 0);
  EXPECT_EQ(late.setMinute, 2);
  EXPECT_EQ(late.text, "untouched");
}

TEST_P(Library, MeaninglessArgumentsDoNotTrapOrOverrun) {
  // Division by zero, roots of negatives and huge values must come back
  // as numbers, and the phase arrays must never be written past entry 6.
  Sun pole = Sunrise(21, 6, 1995, 90, 0, 0, 8);
  (void)pole;
  Sun nan = Sunrise(21, 6, 1995, std::nan(""), std::nan(""), std::nan(""), 8);
  (void)nan;
  Sun garbage = Sunrise(-300, 99, 40000, 1e300, -1e300, 1e10, 77);
  (void)garbage;
  for (int month : {0, 13, -5, 1000, 70000}) {
    // The guard stands behind the whole list, so a write running past its end changes the pattern.
    struct Guarded {
      PhaseList p;
      int32_t guard = 0x5a5a5a5a;
    } g;
    Lib().CALCNEXTMOONPHASES(3, month, 99999, 9, 1e6, false, false, g.p.days, g.p.kinds,
                           g.p.count, g.p.nextDay, g.p.nextMonth, g.p.nextYear, g.p.times);
    EXPECT_EQ(g.guard, 0x5a5a5a5a);
    EXPECT_LE(g.p.count, 64);
  }
  int16_t d = 0, m = 0, y = 0, h = 0, mi = 0;
  Lib().FIRSTEQUINOX(0, 1995, 17, 6, 8, d, m, y, h, mi);
  double jd = 0;
  // The smallest int is written as a difference because 2147483648 alone does not fit an int.
  Lib().GREGTOJUL(1e300, 2147483647, -2147483647 - 1, jd);
  double f = 0;
  Lib().JULTOGREG(std::nan(""), d, m, y, f);
  Lib().JULTOGREG(1e300, d, m, y, f);
  int32_t n = 0;
  Lib().FLMOON(2147483647, 2147483647, false, n, f);
  int32_t days = 0;
  Lib().DATEDIFFERENCE(0, 0, 0, 2147483647, 2147483647, 2147483647, days);
  // The results above are not compared; getting here without a trap is what the test asks for.
  SUCCEED();
}

}  // namespace
