/*
 * Checks how texts become a place on earth: number parsing, the coordinates, labels and zone built
 * from them, and the loading of the current location. SetLocationFromTexts does the conversion for
 * table cities and user places alike, with north and west positive. LoadCurrentLocation picks the
 * source by CityId: a table id reads the city table, -1 reads the zone file, and other ids are
 * replaced by London. The loading tests share a fixture that supplies a scratch directory and the
 * path of the zone file, which each test writes only if it needs one.
 */
#include "places/location.h"

#include <gtest/gtest.h>

#include <cmath>

#include "places/city_table.h"
#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(IntegerFromText, Rules) {
  // Leading blanks and one sign are allowed, but a tab, a trailing blank or a gap after the sign
  // makes the whole text read 0. Values beyond 32 bits also give 0 and are not clamped, so
  // 2147483648 reads 0 while 2147483647 is kept. A caller can't tell a bad text from a real "0".
  const std::pair<const char*, int32_t> cases[] = {
      {"12", 12},   {"  12", 12}, {"+5", 5},  {"-5", -5},   {"0", 0},      {"007", 7},
      {"12 ", 0},   {"1.5", 0},   {"", 0},    {"+", 0},     {"- 5", 0},    {"abc", 0},
      {"5x", 0},    {"\t5", 0},   {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", 0},          {"99999999999999999999", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(IntegerFromText(text), value) << '"' << text << '"';
}

TEST(RealFromText, Rules) {
  // Digits may be missing on one side of the point but not on both, and exponents are not read.
  // Bad trailing characters spoil the whole number: "+05.5abc" is 0, not 5.5.
  const std::pair<const char*, double> cases[] = {
      {"5", 5},       {"5.", 5},      {".5", 0.5},       {"+05.5", 5.5},   {"-06.0", -6},
      {"  -3.5", -3.5}, {"+12.0", 12}, {"-11.5", -11.5}, {"+05.5abc", 0},  {"1e3", 0},
      {".", 0},       {"+", 0},       {"", 0},           {"- 3", 0},       {"1.2.3", 0},
      {"5 ", 0},      {"-00.0", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(RealFromText(text), value) << '"' << text << '"';
  // -0.0 compares equal to 0, so the loop above can't see the sign; signbit can.
  EXPECT_FALSE(std::signbit(RealFromText("-00.0")));
}

// Starts from a fresh Location each time, so nothing carries over from one case to the next.
Location FromTexts(const char* latDeg, const char* latMin, const char* ns, const char* lonDeg,
                   const char* lonMin, const char* we, const char* zone) {
  Location loc;
  SetLocationFromTexts(loc, latDeg, latMin, ns, lonDeg, lonMin, we, zone);
  return loc;
}

// Index 0 is the name entry and is skipped; 1 to 7 stand in the order that SetLocationFromTexts
// takes its texts.
Location FromTable(int n) {
  const CityEntryTexts e = CityEntry(CityIdOfEntry(n));
  return FromTexts(e[1].c_str(), e[2].c_str(), e[3].c_str(), e[4].c_str(), e[5].c_str(), e[6].c_str(),
                   e[7].c_str());
}

TEST(SetLocationFromTexts, TableRows) {
  const Location abilene = FromTable(0);
  // Degrees plus minutes over 60: 32 + 27 / 60 = 32.45.
  EXPECT_DOUBLE_EQ(abilene.Latitude, 32.45);
  EXPECT_DOUBLE_EQ(abilene.Longitude, 99 + 43 / 60.0);
  EXPECT_DOUBLE_EQ(abilene.ZoneHours, -6.0);
  EXPECT_EQ(abilene.ZoneText, "-06.0");
  // \xB0 is the degree sign in Windows-1252. The literal is split after it because the digits of
  // the minutes would otherwise be read as part of the hex escape.
  EXPECT_EQ(abilene.LatitudeLabel, "[32\xB0" "27'N]");
  // Longitude degrees are filled with zeros to three places, latitude degrees and all minutes to
  // two.
  EXPECT_EQ(abilene.LongitudeLabel, "[099\xB0" "43'W]");

  EXPECT_EQ(FromTable(110).LongitudeLabel, "[082\xB0" "00'W]");  // Zanesville

  const Location london = FromTable(237);
  EXPECT_DOUBLE_EQ(london.Latitude, 51.5);
  EXPECT_NEAR(london.Longitude, 0.1167, 1e-4);
  EXPECT_EQ(london.LatitudeLabel, "[51\xB0" "30'N]");
  EXPECT_EQ(london.LongitudeLabel, "[000\xB0" "07'W]");
  EXPECT_EQ(london.ZoneText, "+00.0");

  const Location francistown = FromTable(419);  // south and east are negative
  EXPECT_DOUBLE_EQ(francistown.Latitude, -(21 + 13 / 60.0));
  EXPECT_DOUBLE_EQ(francistown.Longitude, -27.5);
  EXPECT_EQ(francistown.LatitudeLabel, "[21\xB0" "13'S]");
  EXPECT_EQ(francistown.LongitudeLabel, "[027\xB0" "30'E]");
  EXPECT_DOUBLE_EQ(francistown.ZoneHours, 2.0);

  const Location nagoya = FromTable(379);
  EXPECT_EQ(nagoya.LongitudeLabel, "[136\xB0" "55'E]");
  EXPECT_DOUBLE_EQ(nagoya.Longitude, -(136 + 55 / 60.0));

  // The places of the sunrise examples come out of the table as given there.
  EXPECT_DOUBLE_EQ(FromTable(72).Latitude, 40.75);
  // 73 degrees 59 minutes is 73.9833, hence the tolerance around the rounded 73.98.
  EXPECT_NEAR(FromTable(72).Longitude, 73.98, 0.01);
  EXPECT_DOUBLE_EQ(FromTable(349).Latitude, 64.1);
  EXPECT_DOUBLE_EQ(FromTable(349).Longitude, 21.9);
}

TEST(SetLocationFromTexts, UserTexts) {
  struct Case {
    const char* latDeg;
    const char* latMin;
    const char* ns;
    const char* lonDeg;
    const char* lonMin;
    const char* we;
    const char* latLabel;
    const char* lonLabel;
  };
  // Short texts are filled with zeros on the left, even when they are no numbers, so "x" becomes
  // "0x" or "00x". The hemisphere letter has to be a capital: for "n" or an empty text the label
  // ends after the minute mark, without letter or closing bracket.
  const Case cases[] = {
      {"5", "3", "N", "5", "3", "W", "[05\xB0" "03'N]", "[005\xB0" "03'W]"},
      {"45", "30", "S", "123", "45", "E", "[45\xB0" "30'S]", "[123\xB0" "45'E]"},
      {"12", "7", "N", "12", "7", "W", "[12\xB0" "07'N]", "[012\xB0" "07'W]"},
      // Labels take the texts as typed, cut to two or three characters.
      {"123", "456", "N", "1234", "567", "W", "[12\xB0" "45'N]", "[123\xB0" "56'W]"},
      {"x", "y", "N", "x", "y", "W", "[0x\xB0" "0y'N]", "[00x\xB0" "0y'W]"},
      // Only the last character decides the hemisphere; others add nothing.
      {"10", "0", "xS", "10", "0", "xE", "[10\xB0" "00'S]", "[010\xB0" "00'E]"},
      {"10", "0", "n", "10", "0", "", "[10\xB0" "00'", "[010\xB0" "00'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latLabel);
    const Location loc = FromTexts(c.latDeg, c.latMin, c.ns, c.lonDeg, c.lonMin, c.we, "+01.0");
    EXPECT_EQ(loc.LatitudeLabel, c.latLabel);
    EXPECT_EQ(loc.LongitudeLabel, c.lonLabel);
  }
  const Location s = FromTexts("10", "30", "S", "20", "15", "E", "+01.0");
  EXPECT_DOUBLE_EQ(s.Latitude, -10.5);
  EXPECT_DOUBLE_EQ(s.Longitude, -20.25);
  // Texts that are no numbers read 0; a zero south latitude stays a plain 0.
  const Location zero = FromTexts("x", "", "S", "1 ", "", "E", "+00.0");
  // The south sign must not turn 0 into -0.0. This comparison would accept either, so the signbit
  // checks below settle it.
  EXPECT_EQ(zero.Latitude, 0);
  EXPECT_FALSE(std::signbit(zero.Latitude));
  EXPECT_FALSE(std::signbit(zero.Longitude));
  // Minutes above 59 are used unchanged.
  EXPECT_DOUBLE_EQ(FromTexts("10", "90", "N", "0", "0", "W", "+00.0").Latitude, 11.5);
}

TEST(SetLocationFromTexts, Zone) {
  struct Case {
    const char* zone;
    const char* text;
    double hours;
  };
  // The text and the hours are taken separately. ZoneText keeps the first five characters, while
  // ZoneHours is parsed from the full text, so "+05.5abc" shows "+05.5" but counts as 0 hours. A
  // short "+1" is not padded.
  const Case cases[] = {
      {"+05.5", "+05.5", 5.5},  {"-06.0", "-06.0", -6},   {"+12.0", "+12.0", 12},
      {"-11.5", "-11.5", -11.5}, {"+05.5abc", "+05.5", 0}, {"+1", "+1", 1},
  };
  for (const Case& c : cases) {
    const Location loc = FromTexts("1", "0", "N", "1", "0", "W", c.zone);
    EXPECT_EQ(loc.ZoneText, c.text) << c.zone;
    EXPECT_EQ(loc.ZoneHours, c.hours) << c.zone;
  }
}

// GoogleTest builds a new fixture object for each test, so a zone file written by one test is not
// seen by the next.
class LoadCurrentLocationTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Only the path is formed here; no file exists until a test writes it. The member must stay
  // below dir, since members are initialised in the order they are declared.
  std::filesystem::path zone = dir / "ORBICULA.ZON";
};

TEST_F(LoadCurrentLocationTest, TableCityNeedsNoZoneFile) {
  PlaceState state;  // the defaults: London, no user place
  EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::Loaded);
  EXPECT_EQ(state.CurrentLocation.CityId, 5190);
  // The place's position in the sorted list, counted from 0, when no user place is in it.
  EXPECT_EQ(state.CurrentLocation.ListIndex, 310);
  EXPECT_DOUBLE_EQ(state.CurrentLocation.Latitude, 51.5);
  EXPECT_EQ(state.CurrentLocation.LatitudeLabel, "[51\xB0" "30'N]");
  EXPECT_EQ(state.CurrentLocation.LongitudeLabel, "[000\xB0" "07'W]");
  // Loading a table city must not create a zone file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(zone));

  state.CurrentLocation.CityId = CityIdOfEntry(419);
  // A zone that differs from the table's, to show which of the two wins.
  state.CurrentLocation.ZoneText = "+09.9";
  EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::Loaded);
  EXPECT_EQ(state.CurrentLocation.ZoneText, "+02.0");  // the settings file's copy is replaced
  EXPECT_DOUBLE_EQ(state.CurrentLocation.Longitude, -27.5);
}

TEST_F(LoadCurrentLocationTest, UserPlaceComesFromTheZoneFile) {
  // The lines are name, latitude degrees and minutes, longitude degrees and minutes, zone, N or S,
  // W or E, list index and region. The hemisphere letters come after the zone here, unlike in the
  // arguments of SetLocationFromTexts.
  WriteBytes(zone, "Home\r\n5\r\n3\r\n123\r\n45\r\n-05.5\r\nS\r\nE\r\n77\r\n6\r\n");
  PlaceState state;
  state.HasUserPlace = true;
  state.CurrentLocation.CityId = -1;
  state.CurrentLocation.ListIndex = 77;
  EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::Loaded);
  const Location& loc = state.CurrentLocation;
  EXPECT_EQ(loc.CityId, -1);
  EXPECT_EQ(loc.ListIndex, 77);
  // South makes 5 degrees 3 minutes into -(5 + 3 / 60) = -5.05, and east makes 123 degrees 45
  // minutes into -123.75.
  EXPECT_DOUBLE_EQ(loc.Latitude, -5.05);
  EXPECT_DOUBLE_EQ(loc.Longitude, -123.75);
  EXPECT_EQ(loc.LatitudeLabel, "[05\xB0" "03'S]");
  EXPECT_EQ(loc.LongitudeLabel, "[123\xB0" "45'E]");
  EXPECT_EQ(loc.ZoneText, "-05.5");
  EXPECT_DOUBLE_EQ(loc.ZoneHours, -5.5);
}

TEST_F(LoadCurrentLocationTest, MissingZoneFileLeavesTheLocation) {
  PlaceState state;
  // -1 alone sends the loader to the zone file; HasUserPlace is left at its default here.
  state.CurrentLocation.CityId = -1;
  state.CurrentLocation.Latitude = 12;
  EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::ZoneFileMissing);
  // The old latitude shows that a failed load doesn't leave a half-filled location behind.
  EXPECT_EQ(state.CurrentLocation.Latitude, 12);
  std::filesystem::create_directory(zone);  // a directory of that name is no zone file
  EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::ZoneFileMissing);
}

TEST_F(LoadCurrentLocationTest, UnknownCityIdFallsBackToLondon) {
  // 3295 falls between two table ids, and -2 shows that only -1 means the user place, not every
  // negative id.
  for (int32_t id : {0, 3295, 99999, -2}) {
    SCOPED_TRACE(id);
    PlaceState state;
    state.CurrentLocation.CityId = id;
    // A stale index that has to be replaced along with the id, or the list would point at another
    // place than the one loaded.
    state.CurrentLocation.ListIndex = 12;
    EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::UnknownCityReplaced);
    EXPECT_EQ(state.CurrentLocation.CityId, 5190);
    EXPECT_EQ(state.CurrentLocation.ListIndex, 310);
    EXPECT_EQ(state.CurrentLocation.LatitudeLabel, "[51\xB0" "30'N]");
  }
  // A user place that sorts before London moves it to 311.
  WriteBytes(zone, "Aachen\r\n50\r\n46\r\n6\r\n5\r\n+01.0\r\nN\r\nE\r\n0\r\n6\r\n");
  PlaceState state;
  // With a user place present, London's index depends on the name in the zone file: "Aachen" sorts
  // first and pushes London from 310 to 311.
  state.HasUserPlace = true;
  state.CurrentLocation.CityId = 0;
  EXPECT_EQ(LoadCurrentLocation(state, zone), LoadResult::UnknownCityReplaced);
  EXPECT_EQ(state.CurrentLocation.ListIndex, 311);
}

TEST_F(LoadCurrentLocationTest, PlaceName) {
  // Table names keep one trailing blank, while the user's name below comes back exactly as its
  // line in the zone file.
  EXPECT_EQ(PlaceName(CityIdOfEntry(506), zone), "Cork, Eire ");
  // Without a zone file the user place has no name, which is reported as no value and not as an
  // empty text.
  EXPECT_EQ(PlaceName(-1, zone), std::nullopt);
  WriteBytes(zone, "My own place\r\n1\r\n2\r\n3\r\n4\r\n+01.0\r\nN\r\nW\r\n5\r\n0\r\n");
  EXPECT_EQ(PlaceName(-1, zone), "My own place");
}

}  // namespace
}  // namespace orbicula
