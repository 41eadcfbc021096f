/*
 * Checks the built-in city table through its public lookups: the eight texts of an entry, the
 * entry number at the end of its name, its IANA zone, its region and its display name. Tests work
 * with entry numbers from 0 to kCityCount - 1 and turn them into city ids with CityIdOfEntry,
 * since the lookups take ids. Some tests walk the whole table to check its format, others pin
 * single rows, spellings and zones. Ids outside the table are passed in as well, and must give
 * empty texts or no region rather than a neighbouring entry.
 */
#include "places/city_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace orbicula {
namespace {

// Ids start at 3294 and rise by 8 for each entry, so n = 237 becomes 3294 + 8 * 237 = 5190, which
// is London.
std::string EntryText(int n, int field) { return CityEntry(CityIdOfEntry(n))[field]; }

// Cuts the entry at the first pair of blanks, dropping the padding and the number. Single blanks
// inside a name survive, so "New York, N.Y. - USA" comes back whole. TablePlaceName makes the same
// cut but keeps one blank.
std::string BareName(int n) {
  std::string entry = EntryText(n, CityField::NameEntry);
  return entry.substr(0, entry.find("  "));
}

// Accepts "0" and "27" but not "", "07", "+7" or " 7". Degrees and minutes are stored without
// padding or sign; the hemisphere letter carries the direction.
bool IsPlainDecimal(const std::string& s) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return s == "0" || s[0] != '0';
}

TEST(CityTable, EveryEntryHasTheTableFormat) {
  // Zones are compared as text, so the spelling counts too: a sign, two digits, a point and one
  // digit. "+1.0" would fail although its value is right.
  const std::set<std::string> zones = {"-10.0", "-09.0", "-08.0", "-07.0", "-06.0", "-05.0", "-04.0",
                                       "-03.0", "+00.0", "+01.0", "+02.0", "+03.0", "+03.5", "+04.0",
                                       "+05.5", "+07.0", "+08.0", "+09.0", "+09.5", "+10.0", "+12.0"};
  for (int n = 0; n < kCityCount; ++n) {
    SCOPED_TRACE("entry " + std::to_string(n));
    const CityEntryTexts e = CityEntry(CityIdOfEntry(n));
    const std::string& name = e[CityField::NameEntry];
    EXPECT_GE(name.size(), 38u);
    EXPECT_LE(name.size(), 59u);
    // Three digits and the terminating zero; the highest entry number, 548, still fits.
    char number[4];
    std::snprintf(number, sizeof number, "%03d", n);
    EXPECT_EQ(name.substr(name.size() - 3), number);
    // These two blanks guarantee that even the longest name has a pair of blanks for BareName and
    // TablePlaceName to stop at.
    EXPECT_EQ(name.substr(name.size() - 5, 2), "  ");
    EXPECT_NE(name[0], ' ');
    EXPECT_EQ(CityNumberFromName(name), n);

    // The form is checked apart from the range because std::stoi below is lenient: it reads both
    // "07" and "7x" as 7.
    EXPECT_TRUE(IsPlainDecimal(e[CityField::LatitudeDegrees])) << e[CityField::LatitudeDegrees];
    EXPECT_TRUE(IsPlainDecimal(e[CityField::LatitudeMinutes])) << e[CityField::LatitudeMinutes];
    EXPECT_TRUE(IsPlainDecimal(e[CityField::LongitudeDegrees])) << e[CityField::LongitudeDegrees];
    EXPECT_TRUE(IsPlainDecimal(e[CityField::LongitudeMinutes])) << e[CityField::LongitudeMinutes];
    EXPECT_LT(std::stoi(e[CityField::LatitudeDegrees]), 90);
    // Longitude may be exactly 180, while latitude has to stay below 90.
    EXPECT_LE(std::stoi(e[CityField::LongitudeDegrees]), 180);
    EXPECT_LT(std::stoi(e[CityField::LatitudeMinutes]), 60);
    EXPECT_LT(std::stoi(e[CityField::LongitudeMinutes]), 60);
    EXPECT_TRUE(e[CityField::NorthSouth] == "N" || e[CityField::NorthSouth] == "S") << e[CityField::NorthSouth];
    EXPECT_TRUE(e[CityField::WestEast] == "W" || e[CityField::WestEast] == "E") << e[CityField::WestEast];
    EXPECT_TRUE(zones.count(e[CityField::Zone])) << e[CityField::Zone];
  }
}

// The rows whose values are given outright (the generator's FIXED_ROWS), as
// the table holds them.
TEST(CityTable, StatedRows) {
  // The values are kept as text because the table is text: Reykjavic's latitude minutes are "6",
  // and "06" would be a mismatch.
  struct Row {
    int n;
    const char* name;
    const char* latDeg;
    const char* latMin;
    const char* ns;
    const char* lonDeg;
    const char* lonMin;
    const char* we;
    const char* zone;
  };
  const Row rows[] = {
      {0, "Abilene, Tex - USA", "32", "27", "N", "99", "43", "W", "-06.0"},
      {72, "New York, N.Y. - USA", "40", "45", "N", "73", "59", "W", "-05.0"},
      {111, "Dartmouth, England", "50", "21", "N", "3", "35", "W", "+00.0"},
      {237, "London, England", "51", "30", "N", "0", "7", "W", "+00.0"},
      {349, "Reykjavic, Iceland", "64", "6", "N", "21", "54", "W", "+00.0"},
      {379, "Nagoya, Japan", "35", "10", "N", "136", "55", "E", "+09.0"},
      {409, "Yellowknife, Canada", "62", "27", "N", "114", "21", "W", "-07.0"},
      {419, "Francistown, Botswana", "21", "13", "S", "27", "30", "E", "+02.0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CityEntryTexts e = CityEntry(CityIdOfEntry(r.n));
    EXPECT_EQ(BareName(r.n), r.name);
    EXPECT_EQ(e[CityField::LatitudeDegrees], r.latDeg);
    EXPECT_EQ(e[CityField::LatitudeMinutes], r.latMin);
    EXPECT_EQ(e[CityField::NorthSouth], r.ns);
    EXPECT_EQ(e[CityField::LongitudeDegrees], r.lonDeg);
    EXPECT_EQ(e[CityField::LongitudeMinutes], r.lonMin);
    EXPECT_EQ(e[CityField::WestEast], r.we);
    EXPECT_EQ(e[CityField::Zone], r.zone);
  }
  // The example name entry, blanks and all.
  EXPECT_EQ(EntryText(0, CityField::NameEntry), "Abilene, Tex - USA                           000");
  // Zanesville: longitude minutes "0".
  EXPECT_EQ(BareName(110), "Zanesville, Oh - USA");
  EXPECT_EQ(EntryText(110, CityField::LongitudeDegrees), "82");
  EXPECT_EQ(EntryText(110, CityField::LongitudeMinutes), "0");
  EXPECT_EQ(EntryText(110, CityField::WestEast), "W");
  // York and Madrid close and open their groups.
  EXPECT_EQ(BareName(311), "York, England");
  EXPECT_EQ(BareName(312), "Madrid, Spain");
}

TEST(CityTable, NamesKeepTheTablesSpellingAndWindows1252) {
  // The bytes are Windows-1252. "C\xE1" "diz" is split because a hex escape takes in every hex
  // digit that follows, and the "d" of "diz" is one; the "s" after \xFC is not, so that name needs
  // no split.
  const std::pair<int, const char*> names[] = {
      {3, "Alburquerque, N.M. - USA"}, {101, "Tallahasse, Fla - USA"},
      {120, "Epson, England"},         {221, "Cromer, England"},
      {309, "Cromer, England"},        {324, "Stuttgart, Gemany"},
      {349, "Reykjavic, Iceland"},     {364, "D\xFCsseldorf, Germany"},
      {366, "Klobenz, Germany"},       {372, "Gorky, Russia"},
      {378, "Titograd, Montenegro"},   {385, "Tehran, Iraq"},
      {399, "Bahrain, Saudi Arabia"},  {464, "Caernarvon, Scotland"},
      {534, "C\xE1" "diz, Spain"},     {535, "San Sebasti\xE1n, Spain"},
      {547, "La Garfagnana, Italy"},   {548, "Monte Amiata, Italy"},
  };
  for (const auto& [n, name] : names) EXPECT_EQ(BareName(n), name) << n;
  // Only those three names carry characters beyond ASCII.
  int nonAscii = 0;
  for (int n = 0; n < kCityCount; ++n) {
    // The cast matters where char is signed: 0xFC would then be -4 and never reach 0x80. The count
    // is of bytes, one for each accented letter in this encoding, so the same names in UTF-8 would
    // give 6 instead of 3.
    for (char c : EntryText(n, CityField::NameEntry)) nonAscii += static_cast<unsigned char>(c) >= 0x80;
  }
  EXPECT_EQ(nonAscii, 3);
}

// Zones the world time-zone table and the clock rules imply for table
// cities: southern summers, zones without summer time, half hours, a
// negative summer time (Dublin's winter clock), zone lines inside states.
TEST(CityTable, ZonesAreStandardWinterOffsets) {
  // Each zone is the offset without summer time, even where January falls in summer: Adelaide is
  // listed as +09.5, not the +10.5 its clocks show then.
  const std::pair<int, const char*> zones[] = {
      {5, "-09.0"},    // Anchorage
      {39, "-07.0"},   // El Paso keeps mountain time inside Texas
      {40, "-06.0"},   // Evansville keeps central time inside Indiana
      {43, "-05.0"},   // Fort Wayne
      {50, "-10.0"},   // Honolulu
      {62, "-08.0"},   // Los Angeles
      {78, "-07.0"},   // Phoenix, no summer time
      {367, "+03.0"},  // Moscow
      {368, "+05.5"},  // Tashkent: UTC+5 is not a table zone, +05.5 is the nearest
      {369, "+10.0"},  // Vladivostok
      {381, "-03.0"},  // Sao Paulo
      {385, "+03.5"},  // Tehran
      {391, "-04.0"},  // Santiago, summer time in January
      {398, "-04.0"},  // Caracas
      {404, "+05.5"},  // Delhi
      {410, "-07.0"},  // Calgary
      {415, "-08.0"},  // Vancouver
      {417, "-07.0"},  // Dawson Creek, no summer time
      {426, "+01.0"},  // Marrakech
      {436, "+07.0"},  // Bangkok
      {437, "+09.5"},  // Adelaide, summer time in January
      {440, "+09.5"},  // Darwin
      {441, "+08.0"},  // Perth
      {443, "+10.0"},  // Melbourne
      {444, "+12.0"},  // Wellington
      {505, "+00.0"},  // Dublin
      {354, "+00.0"},  // Lisbon
      {346, "+02.0"},  // Helsinki
  };
  for (const auto& [n, zone] : zones) EXPECT_EQ(EntryText(n, CityField::Zone), zone) << BareName(n);
}

TEST(CityTable, EveryEntryHasItsIanaZone) {
  EXPECT_EQ(CityZoneName(CityIdOfEntry(237)), "Europe/London");
  EXPECT_EQ(CityZoneName(CityIdOfEntry(72)), "America/New_York");
  EXPECT_EQ(CityZoneName(CityIdOfEntry(437)), "Australia/Adelaide");
  EXPECT_EQ(CityZoneName(CityIdOfEntry(505)), "Europe/Dublin");
  for (int32_t n = 0; n < kCityCount; ++n) {
    const std::string_view zone = CityZoneName(CityIdOfEntry(n));
    // An empty name has to stop the test here, because the character check below finds nothing
    // wrong in an empty text and would pass.
    ASSERT_FALSE(zone.empty()) << n;
    EXPECT_EQ(zone.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_+-/"),
              std::string_view::npos) << n;
  }
  // An id just below the table, one just past it and the user place's -1 give an empty name, not a
  // default zone.
  for (int32_t id : {-1, 3293, CityIdOfEntry(kCityCount)}) EXPECT_EQ(CityZoneName(id), "") << id;
}

TEST(CityTable, IdsOutsideTheTableGiveEmptyEntries) {
  // 3295 and 3301 lie between the ids of entries 0 and 1, 3294 and 3302. A range check alone would
  // accept them, so a lookup also has to reject ids that are off the step of 8. One past the end
  // is 3294 + 8 * 549 = 7686.
  for (int32_t id : {-1, 0, 3293, 3295, 3301, CityIdOfEntry(kCityCount), 99999}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(IsTableCityId(id));
    for (const std::string& s : CityEntry(id)) EXPECT_EQ(s, "");
    EXPECT_EQ(TablePlaceName(id), "");
  }
  EXPECT_TRUE(IsTableCityId(3294));
  EXPECT_TRUE(IsTableCityId(CityIdOfEntry(kCityCount - 1)));
}

TEST(CityNumberFromName, ReadsTheLastThreeCharacters) {
  // Each of the last three characters keeps its place value even when it is no digit: "9x9" is 900
  // + 0 + 9 = 909. Short texts are read as if filled with zeros on the left, so "5" is 005.
  const std::pair<std::string, int> cases[] = {
      {EntryText(311, CityField::NameEntry), 311},  // York
      {EntryText(312, CityField::NameEntry), 312},  // Madrid
      {"Anywhere  007", 7},
      {"Anywhere  9x9", 909},  // a character that is not a digit counts 0
      {"Anywhere  abc", 0},
      {"12", 12},              // missing leading characters count 0
      {"5", 5},
      {"", 0},
  };
  for (const auto& [text, n] : cases) EXPECT_EQ(CityNumberFromName(text), n) << text;
  // The way from a name back to its id: "311" at the end of York's entry gives 3294 + 8 * 311 =
  // 5782.
  EXPECT_EQ(CityIdOfEntry(CityNumberFromName(EntryText(311, CityField::NameEntry))), 5782);
  EXPECT_EQ(CityIdOfEntry(CityNumberFromName(EntryText(312, CityField::NameEntry))), 5790);
}

TEST(RegionOfCity, GroupBoundaries) {
  // Both entry numbers are inclusive. A region can own more than one run of entries: 6 and 8 each
  // appear twice in the groups.
  struct Boundary {
    int first, last, region;
    const char* firstName;
    const char* lastName;
  };
  const Boundary groups[] = {
      {0, 110, 5, "Abilene, Tex - USA", "Zanesville, Oh - USA"},
      {111, 311, 0, "Dartmouth, England", "York, England"},
      {312, 378, 6, "Madrid, Spain", "Titograd, Montenegro"},
      {379, 408, 8, "Nagoya, Japan", "Yokohama, Japan"},
      {409, 418, 7, "Yellowknife, Canada", "Quebec, Canada"},
      {419, 452, 8, "Francistown, Botswana", "Hiroshima, Japan"},
      {453, 483, 2, "Forfar, Scotland", "Troon, Scotland"},
      {484, 495, 1, "Abergavenny, Wales", "Wrexham, Wales"},
      {496, 504, 3, "Armagh, N.Ireland", "Lisburn, N.Ireland"},
      {505, 519, 4, "Dublin, Eire", "Dundalk, Eire"},
      {520, 548, 6, "Marseille, France", "Monte Amiata, Italy"},
  };
  // Holds the entry at which the next group must start. Together with the final comparison against
  // kCityCount it proves that the groups cover the table with no gap or overlap: after 0 to 110
  // the next has to begin at 111.
  int next = 0;
  for (const Boundary& g : groups) {
    SCOPED_TRACE(g.firstName);
    EXPECT_EQ(g.first, next);
    next = g.last + 1;
    EXPECT_EQ(BareName(g.first), g.firstName);
    EXPECT_EQ(BareName(g.last), g.lastName);
    // ASSERT ends the test at the first wrong entry; a shifted boundary could otherwise report up
    // to 201 failures for the largest group.
    for (int n = g.first; n <= g.last; ++n) ASSERT_EQ(RegionOfCity(CityIdOfEntry(n)), RegionFromNumber(g.region)) << n;
  }
  EXPECT_EQ(next, kCityCount);
  // Neighbouring ids on either side of a group boundary, so a boundary that is off by one entry
  // shows here.
  EXPECT_EQ(RegionOfCity(5782), Region::England);  // York
  EXPECT_EQ(RegionOfCity(5790), Region::Europe);   // Madrid
  // An unknown id has no region at all. Number 0 could not stand for that, as it is England's.
  EXPECT_EQ(RegionOfCity(-1), std::nullopt);
  EXPECT_EQ(RegionOfCity(CityIdOfEntry(kCityCount)), std::nullopt);
}

TEST(TablePlaceName, EndsAfterTheFirstBlankThatABlankFollows) {
  // The cut falls after the first blank of the padding, so one blank stays at the end of the name.
  EXPECT_EQ(TablePlaceName(CityIdOfEntry(506)), "Cork, Eire ");
  EXPECT_EQ(TablePlaceName(3294), "Abilene, Tex - USA ");
  // "Bishop Auckland, England" has a single blank inside its name.
  EXPECT_EQ(TablePlaceName(CityIdOfEntry(138)), "Bishop Auckland, England ");

  std::size_t longest = 0;
  std::set<int> longestEntries;
  for (int n = 0; n < kCityCount; ++n) {
    const std::string name = TablePlaceName(CityIdOfEntry(n));
    // A longer name makes the entries collected so far obsolete. The next check then adds the new
    // one, since longest has just been set to its size, and ties join it.
    if (name.size() > longest) {
      longest = name.size();
      longestEntries.clear();
    }
    if (name.size() == longest) longestEntries.insert(n);
  }
  // The 28 characters include the trailing blank, so the longest bare name has 27.
  EXPECT_EQ(longest, 28u);
  EXPECT_EQ(longestEntries, (std::set<int>{31, 134, 139, 543}));
}

}  // namespace
}  // namespace orbicula
