// The two builds of the library: what they export, what the software build's
// arithmetic is made of, and that both give the same outputs bit for bit.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "calendar/calendar_arithmetic.h"
#include "astro/calendar_rules.h"

namespace {

// Runs the command through the shell and returns its standard output. A failed popen gives an
// empty string and the exit status is not looked at, so a caller has to check that the output
// holds what it needs. The unique_ptr closes the pipe with pclose on each way out.
std::string Capture(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  std::array<char, 65536> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

// Held as a set because nm lists symbols in its own order; comparing sets reports an extra export
// as well as a missing one.
const std::set<std::string> kExports = {
    "EPHEMERISTIME", "GREGTOJUL", "JULTOGREG", "CALCNEXTMOONPHASES", "CALCMOONSFRACTION",
    "LOCAL_TIME",    "FIRSTEQUINOX", "FLMOON", "SUNRISESUNSET", "DATEDIFFERENCE", "WEP"};

TEST(Builds, ExportExactlyTheElevenNames) {
  for (const char* file : {"ASTRO87.so", "ASTROSW.so"}) {
    const std::string listing =
        Capture(std::string("nm -D --defined-only ") + ORBICULA_BIN_DIR + "/" + file);
    // An empty listing means the tool or the library was not found, which is a different failure
    // from a wrong export list.
    ASSERT_FALSE(listing.empty()) << file;
    std::set<std::string> names;
    std::istringstream lines(listing);
    // A defined symbol is printed as three fields, address, type letter and name, so reading three
    // words at a time keeps step with the lines.
    std::string address, type, name;
    while (lines >> address >> type >> name) names.insert(name);
    EXPECT_EQ(names, kExports) << file;
  }
}

TEST(Builds, SoftwareArithmeticUsesNoFloatingPointInstructions) {
  // Without the raw bytes the mnemonic follows the address directly, which the pattern below
  // relies on. The search for known functions then guards against passing on a listing that lacks
  // the code to be checked.
  const std::string listing = Capture(std::string("objdump -d --no-show-raw-insn ") + ASTRO_CORESW_FILE);
  // Every topic's object is in the listing.
  for (const char* function : {"GregToJul", "EphemerisTime", "LocalTime", "FlMoon", "FirstEquinox",
                               "SunriseSunset"})
    ASSERT_NE(listing.find(function), std::string::npos) << function << " not found in " << ASTRO_CORESW_FILE;
  // x87 mnemonics all begin with f; SSE, AVX and MMX show their registers.
  const std::regex fpu(R"(^\s*[0-9a-f]+:\s+(f[a-z0-9]+)\b|%[xyz]mm[0-9]+|%mm[0-9]\b|%st\b)");
  std::istringstream lines(listing);
  std::string line;
  int found = 0;
  while (std::getline(lines, line)) {
    // The first alternative is anchored to the address and the colon, so only a mnemonic can match
    // its leading f and a function name in an operand cannot. The register alternatives may match
    // anywhere in the line.
    if (std::regex_search(line, fpu)) {
      ADD_FAILURE() << line;
      // Ten offending lines are enough to see the cause; a core built with the wrong flags could
      // otherwise print thousands.
      if (++found == 10) break;
    }
  }
  EXPECT_EQ(found, 0);
}

// Both builds loaded side by side.
struct Build {
  // Owned by this object and null when loading failed. A copy would close the same handle a second
  // time, so a Build has to stay where it was made.
  void* handle = nullptr;
  explicit Build(const char* file) {
    // RTLD_LOCAL keeps the two libraries' equal export names apart, and RTLD_NOW makes an
    // unresolved symbol fail here and not in the middle of a comparison.
    handle = dlopen((std::string(ORBICULA_BIN_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~Build() {
    if (handle) dlclose(handle);
  }
  // The cast cannot check the signature, so the caller has to pair each name with its own _fn
  // type. The pointer is usable only while this Build lives, and a name that is not exported gives
  // null.
  template <class Fn> Fn Get(const char* name) const { return reinterpret_cast<Fn>(dlsym(handle, name)); }
};

class BothBuilds : public ::testing::Test {
 protected:
  Build hw{"ASTRO87.so"}, sw{"ASTROSW.so"};
  // A failed ASSERT in SetUp skips the test body, so no symbol is looked up through a null handle.
  void SetUp() override {
    ASSERT_NE(hw.handle, nullptr) << dlerror();
    ASSERT_NE(sw.handle, nullptr) << dlerror();
  }
};

// Comparing bit patterns is stricter than ==, which takes 0.0 and -0.0 as equal, and it also works
// for NaN, which is not equal to itself.
uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

int16_t JanuaryFirst(int year) { return static_cast<int16_t>(orbicula::JanuaryFirstWeekday(year)); }

TEST_F(BothBuilds, DayNumbersOfEveryDayAgree) {
  auto g1 = hw.Get<GREGTOJUL_fn>("GREGTOJUL"), g2 = sw.Get<GREGTOJUL_fn>("GREGTOJUL");
  auto j1 = hw.Get<JULTOGREG_fn>("JULTOGREG"), j2 = sw.Get<JULTOGREG_fn>("JULTOGREG");
  for (int year = 1753; year <= 2153; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= orbicula::DaysInMonth(month, year); ++day) {
        // A moment of the day too, so that the fractions are compared.
        const double moment = day + (day * 37 % 24) / 24.0 + (day * 13 % 60) / 1440.0;
        double a, b;
        g1(moment, month, year, &a);
        g2(moment, month, year, &b);
        ASSERT_EQ(Bits(a), Bits(b)) << day << "." << month << "." << year;
        int16_t d1, m1, y1, d2, m2, y2;
        double f1, f2;
        // Both builds get the same input, since a and b have just been shown to be identical.
        j1(a, &d1, &m1, &y1, &f1);
        j2(a, &d2, &m2, &y2, &f2);
        ASSERT_TRUE(d1 == d2 && m1 == m2 && y1 == y2 && Bits(f1) == Bits(f2))
            << day << "." << month << "." << year;
      }
    }
  }
}

TEST_F(BothBuilds, MonthPhaseListsAgree) {
  auto c1 = hw.Get<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  auto c2 = sw.Get<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  struct Setting { int16_t region; double zone; bool clock24; };
  // Regions are mixed with negative, half-hour and extreme zones and both clock styles, because
  // each of them can change the printed time or move a phase to another day.
  const Setting settings[] = {{8, 0, true}, {0, 0, false}, {5, -5, false}, {6, 1, true},
                              {8, 5.5, true}, {7, -10, false}, {8, 12, true}};
  for (const bool approximate : {false, true}) {
    for (const Setting& s : settings) {
      for (int year = 1753; year <= 2153; ++year) {
        const int16_t w = JanuaryFirst(year);
        for (int month = 1; month <= 12; ++month) {
          // Outputs start from the same values on both sides, so a field written by one build and
          // left alone by the other shows up in the comparison, as do array entries past the
          // count.
          struct Out {
            AstroPhaseInts days{}, kinds{};
            int32_t count = -1;
            int16_t nd = -1, nm = -1, ny = -1;
            AstroPhaseTexts times{};
          } a, b;
          c1(s.region, month, year, w, s.zone, s.clock24, approximate, a.days, a.kinds, &a.count,
             &a.nd, &a.nm, &a.ny, a.times);
          c2(s.region, month, year, w, s.zone, s.clock24, approximate, b.days, b.kinds, &b.count,
             &b.nd, &b.nm, &b.ny, b.times);
          ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0)
              << month << "/" << year << " region " << s.region << " zone " << s.zone
              << (approximate ? " approximate" : " full");
        }
      }
    }
  }
}

TEST_F(BothBuilds, SunriseAndSunsetAgreeAtManyPlaces) {
  auto s1 = hw.Get<SUNRISESUNSET_fn>("SUNRISESUNSET");
  auto s2 = sw.Get<SUNRISESUNSET_fn>("SUNRISESUNSET");
  // Longitude counts positive to the west while the zone counts positive to the east: 73.98 goes
  // with zone -5 and -151.2 with zone 10.
  struct Place { double latitude, longitude, zone; int16_t region; };
  const Place places[] = {
      {51.5, 0.1167, 0, 0},     {40.75, 73.98, -5, 5},   {-33.87, -151.2, 10, 8},
      {69.65, -18.95, 1, 6},    {64.1, 21.9, 0, 8},      {78.22, -15.65, 1, 8},
      {-77.85, -166.67, 12, 8}, {0.0, 0.0, 0, 8},        {-54.8, 68.3, -3, 8},
      {35.18, -136.92, 9, 8},   {61.22, 149.9, -10, 5},  {-41.29, -174.78, 12, 8},
      {55.75, -37.62, 3, 6},    {19.43, 99.13, -6, 8},   {-22.9, 43.2, -3, 8},
      {62.45, 114.35, -7, 7},   {1.35, -103.82, 8, 8},   {-12.97, -77.04, 0, 8},
      {89.5, 0, 0, 8},          {-89.5, 45, 5.5, 8},     {66.56, -25.7, 2, 6},
      {-66.56, -110.5, 7, 8},
  };
  // Both ends of the range, plus 2000, a leap century year, and 2100, which is not one.
  for (const int year : {1753, 1860, 1995, 2000, 2001, 2100, 2153}) {
    const int16_t w = JanuaryFirst(year);
    for (const Place& p : places) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= orbicula::DaysInMonth(month, year); ++day) {
          // Some days leave the hours and the text unwritten; these starting values then compare
          // equal, and a build that writes where the other does not is caught.
          struct Out {
            int16_t rh = -1, rm = -1, sh = -1, sm = -1;
            char text[256] = "x";
            uint8_t none = 7, up = 7;
          } a, b;
          s1(w, p.region, day, month, year, p.latitude, p.longitude, p.zone, &a.rh, &a.rm, &a.sh,
             &a.sm, a.text, &a.none, &a.up);
          s2(w, p.region, day, month, year, p.latitude, p.longitude, p.zone, &b.rh, &b.rm, &b.sh,
             &b.sm, b.text, &b.none, &b.up);
          ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0)
              << day << "." << month << "." << year << " at " << p.latitude << " " << p.longitude
              << ": " << a.text << " / " << b.text;
        }
      }
    }
  }
}

TEST_F(BothBuilds, SeasonsPhasesAndOtherExportsAgree) {
  auto e1 = hw.Get<FIRSTEQUINOX_fn>("FIRSTEQUINOX"), e2 = sw.Get<FIRSTEQUINOX_fn>("FIRSTEQUINOX");
  auto t1 = hw.Get<EPHEMERISTIME_fn>("EPHEMERISTIME");
  auto t2 = sw.Get<EPHEMERISTIME_fn>("EPHEMERISTIME");
  // One year beyond the range on each side.
  for (int year = 1752; year <= 2154; ++year) {
    double a, b;
    t1(year, &a);
    t2(year, &b);
    ASSERT_EQ(Bits(a), Bits(b)) << year;
    for (int season = 0; season < 4; ++season) {
      for (const double zone : {0.0, -5.0, 5.5, 12.0}) {
        int16_t x[5], y[5];
        e1(zone, year, season, JanuaryFirst(year), 0, &x[0], &x[1], &x[2], &x[3], &x[4]);
        e2(zone, year, season, JanuaryFirst(year), 0, &y[0], &y[1], &y[2], &y[3], &y[4]);
        ASSERT_EQ(std::memcmp(x, y, sizeof x), 0) << year << " season " << season;
      }
    }
  }
  auto f1 = hw.Get<FLMOON_fn>("FLMOON"), f2 = sw.Get<FLMOON_fn>("FLMOON");
  auto m1 = hw.Get<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  auto m2 = sw.Get<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  // Lunation 0 falls at the start of 1900 and a year has about 12.37 of them, so -1900 reaches
  // back to about 1746 and 3200 forward to about 2158, past both ends of the range.
  for (int lunation = -1900; lunation <= 3200; ++lunation) {
    for (int phase = 0; phase < 4; ++phase) {
      for (const uint8_t approximate : {0, 1}) {
        int32_t n1, n2;
        double x1, x2;
        f1(lunation, phase, approximate, &n1, &x1);
        f2(lunation, phase, approximate, &n2, &x2);
        ASSERT_TRUE(n1 == n2 && Bits(x1) == Bits(x2)) << lunation << "/" << phase;
        double q1, q2;
        // The phase just computed serves as the moment, which puts the fraction near its extremes
        // at new and full moon.
        m1(n1 + x1, &q1);
        m2(n1 + x1, &q2);
        ASSERT_EQ(Bits(q1), Bits(q2)) << n1 + x1;
      }
    }
  }
  auto l1 = hw.Get<LOCAL_TIME_fn>("LOCAL_TIME"), l2 = sw.Get<LOCAL_TIME_fn>("LOCAL_TIME");
  auto d1 = hw.Get<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  auto d2 = sw.Get<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  for (int16_t region = 0; region <= 8; ++region) {
    for (int16_t month = 1; month <= 12; ++month) {
      // Day 31 is passed for the short months too, so the builds also have to agree on dates that
      // do not exist.
      for (int16_t day = 1; day <= 31; ++day) {
        for (int16_t hour = 0; hour <= 24; ++hour) {
          // Day, month and hour are changed in place, so each call needs fresh copies. Hour 24 is
          // included because it has to carry into the next day.
          int16_t a[3] = {day, month, hour}, b[3] = {day, month, hour};
          l1(2024, region, 0, &a[0], &a[1], &a[2]);
          l2(2024, region, 0, &b[0], &b[1], &b[2]);
          ASSERT_EQ(std::memcmp(a, b, sizeof a), 0);
        }
      }
    }
  }
  int32_t x, y;
  d1(1, 1, 1753, 31, 12, 2153, &x);
  d2(1, 1, 1753, 31, 12, 2153, &y);
  EXPECT_EQ(x, y);
  // 400 Gregorian years are 146097 days, which leads to 1 January 2153; 364 more reach 31
  // December.
  EXPECT_EQ(x, 146461);
  auto w1 = hw.Get<WEP_fn>("WEP"), w2 = sw.Get<WEP_fn>("WEP");
  EXPECT_EQ(w1(0), 1);
  EXPECT_EQ(w2(0), 1);
}

// Arguments at and beyond the edges: zeros, subnormals, infinities, NaNs,
// huge values, and the moments that make an intermediate exactly zero. The
// software build runs its formulas unpacked and falls back to packed SoftReal
// where a value leaves the normal range; both must still agree bit for bit.
TEST_F(BothBuilds, SpecialArgumentsAgree) {
  const double inf = __builtin_inf(), nan = __builtin_nan("");
  // Includes the smallest subnormal (2^-1074), the smallest normal number (2^-1022), both signs of
  // zero, infinity and NaN, and 2147483648.0, which is one more than a 32-bit integer holds.
  const double reals[] = {0.0,   -0.0,      0x1p-1074, -0x1p-1074, 0x1p-1022, 1e-300, -1.0,
                          1.0,   90.0,      -90.0,     180.0,      1e300,     -1e300, inf,
                          -inf,  nan,       -nan,      2415020.0,  2415020.5, 2451545.0, 1e9,
                          -1e9,  2147483648.0};
  auto g1 = hw.Get<GREGTOJUL_fn>("GREGTOJUL"), g2 = sw.Get<GREGTOJUL_fn>("GREGTOJUL");
  auto j1 = hw.Get<JULTOGREG_fn>("JULTOGREG"), j2 = sw.Get<JULTOGREG_fn>("JULTOGREG");
  auto m1 = hw.Get<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  auto m2 = sw.Get<CALCMOONSFRACTION_fn>("CALCMOONSFRACTION");
  auto e1 = hw.Get<FIRSTEQUINOX_fn>("FIRSTEQUINOX"), e2 = sw.Get<FIRSTEQUINOX_fn>("FIRSTEQUINOX");
  auto s1 = hw.Get<SUNRISESUNSET_fn>("SUNRISESUNSET");
  auto s2 = sw.Get<SUNRISESUNSET_fn>("SUNRISESUNSET");
  auto c1 = hw.Get<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  auto c2 = sw.Get<CALCNEXTMOONPHASES_fn>("CALCNEXTMOONPHASES");
  for (const double x : reals) {
    for (const int month : {-5, 0, 1, 3, 13}) {
      for (const int year : {-4713, 0, 1995, 2147483647}) {
        // The same odd starting value on both sides makes a result that only one build writes
        // visible.
        double a = -7, b = -7;
        g1(x, month, year, &a);
        g2(x, month, year, &b);
        ASSERT_EQ(Bits(a), Bits(b)) << x << " " << month << " " << year;
      }
    }
    int16_t d1[3] = {}, d2[3] = {};
    double f1 = -7, f2 = -7;
    j1(x, &d1[0], &d1[1], &d1[2], &f1);
    j2(x, &d2[0], &d2[1], &d2[2], &f2);
    ASSERT_TRUE(std::memcmp(d1, d2, sizeof d1) == 0 && Bits(f1) == Bits(f2)) << x;
    double q1 = -7, q2 = -7;
    m1(x, &q1);
    m2(x, &q2);
    ASSERT_EQ(Bits(q1), Bits(q2)) << x;
    for (const int year : {1995, 0, -30000, 2147483647}) {
      int16_t a[5] = {}, b[5] = {};
      e1(x, year, 1, 6, 0, &a[0], &a[1], &a[2], &a[3], &a[4]);
      e2(x, year, 1, 6, 0, &b[0], &b[1], &b[2], &b[3], &b[4]);
      ASSERT_EQ(std::memcmp(a, b, sizeof a), 0) << x << " " << year;
    }
    struct Phases {
      AstroPhaseInts days = {}, kinds = {};
      AstroPhaseTexts times = {};
      int32_t count = -1;
      int16_t day = -1, month = -1, year = -1;
    };
    for (const int month : {0, 1, 12, 13}) {
      Phases a, b;
      c1(8, month, 1995, 6, x, 0, 0, a.days, a.kinds, &a.count, &a.day, &a.month, &a.year, a.times);
      c2(8, month, 1995, 6, x, 0, 0, b.days, b.kinds, &b.count, &b.day, &b.month, &b.year, b.times);
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << x << " " << month;
    }
    // Each pair is used twice, first as latitude and longitude, then as longitude and zone at a
    // fixed latitude, so a special value meets every other one in all three places.
    for (const double y : reals) {
      struct Out {
        int16_t rh = -1, rm = -1, sh = -1, sm = -1;
        char text[256] = "x";
        uint8_t none = 7, up = 7;
      } a, b, c, d;
      s1(6, 8, 21, 6, 1995, x, y, 1.0, &a.rh, &a.rm, &a.sh, &a.sm, a.text, &a.none, &a.up);
      s2(6, 8, 21, 6, 1995, x, y, 1.0, &b.rh, &b.rm, &b.sh, &b.sm, b.text, &b.none, &b.up);
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "latitude " << x << " longitude " << y;
      s1(6, 8, 21, 12, 1995, 51.5, x, y, &c.rh, &c.rm, &c.sh, &c.sm, c.text, &c.none, &c.up);
      s2(6, 8, 21, 12, 1995, 51.5, x, y, &d.rh, &d.rm, &d.sh, &d.sm, d.text, &d.none, &d.up);
      ASSERT_EQ(std::memcmp(&c, &d, sizeof c), 0) << "longitude " << x << " zone " << y;
    }
  }
  auto f1 = hw.Get<FLMOON_fn>("FLMOON"), f2 = sw.Get<FLMOON_fn>("FLMOON");
  for (const int32_t lunation : {INT32_MIN, -1000000, -1, 0, 1, 1000000, 1 << 30, INT32_MAX}) {
    // Phases run from 0 to 3; -1 and 4 lie just outside.
    for (int phase = -1; phase <= 4; ++phase) {
      for (const uint8_t approximate : {0, 1}) {
        int32_t n1 = -7, n2 = -7;
        double x1 = -7, x2 = -7;
        f1(lunation, phase, approximate, &n1, &x1);
        f2(lunation, phase, approximate, &n2, &x2);
        ASSERT_TRUE(n1 == n2 && Bits(x1) == Bits(x2)) << lunation << "/" << phase;
      }
    }
  }
  auto d1 = hw.Get<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  auto d2 = sw.Get<DATEDIFFERENCE_fn>("DATEDIFFERENCE");
  for (const int year : {INT32_MIN, -4713, 0, 1995, INT32_MAX}) {
    for (const int month : {-1, 0, 2, 3, 14}) {
      int32_t a = -7, b = -7;
      // Day 0 and months such as -1 or 14 are not real dates. No particular answer is expected,
      // only the same one from both builds.
      d1(0, month, year, 31, 12, 1995, &a);
      d2(0, month, year, 31, 12, 1995, &b);
      ASSERT_EQ(a, b) << year << " " << month;
      d1(5, 3, 1995, 5, 3, 1995, &a);
      d2(5, 3, 1995, 5, 3, 1995, &b);
      ASSERT_EQ(a, b);
    }
  }
}

}  // namespace
