/*
 * Checks the table of zones row by row, first its order and its share of rows per column, then the
 * name and zone texts made from chosen rows.
 */
#include "places/world_zones.h"

#include <gtest/gtest.h>

#include <string>

namespace orbicula {
namespace {

using Kind = WorldZoneRow::Kind;

TEST(WorldZones, EighteenRowsInEachOfFourColumns) {
  const auto rows = WorldZoneRows();
  ASSERT_EQ(rows.size(), 72u);
  int count[5] = {};
  int previous = 1;
  for (const WorldZoneRow& r : rows) {
    // Columns may not go back, so with the counts below the rows come as four blocks of 18.
    ASSERT_GE(r.column, previous) << r.name;
    previous = r.column;
    ++count[r.column];
    const bool zoned = r.kind == Kind::Country || r.kind == Kind::City;
    EXPECT_EQ(std::string(r.zone).empty(), !zoned) << r.name;
  }
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(count[c], 18) << c;
  EXPECT_STREQ(rows.front().name, "Australia");
  EXPECT_STREQ(rows.back().name, "Venezuela");
}

TEST(WorldZones, CellTexts) {
  const auto rows = WorldZoneRows();
  struct Case {
    size_t row;
    const char* name;
    const char* zone;
  };
  // Rows count from 0: 57 is 3 * 18 + 3, the fourth row of column 4. Negative zones carry a
  // leading blank, positive ones do not.
  const Case cases[] = {
      {0, " Australia", ""}, {1, " Perth", "+08.0"},   {2, " Adelaide", "+09.5"},
      {6, " Brazil", " -03.0"}, {25, " India", "+05.5"}, {57, " New York", ""},
      {66, " Los Angeles", " -08.0"}, {71, " Venezuela", " -04.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorldZoneNameCell(rows[c.row]), c.name);
    EXPECT_EQ(WorldZoneZoneCell(rows[c.row]), c.zone) << c.name;
  }
}

}  // namespace
}  // namespace orbicula
