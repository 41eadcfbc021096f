/*
 * Checks that a run of check boxes and a bit set turn into each other, bit 0 standing for the
 * first id, and that a region becomes a one-bit button choice and back. The helpers are handed a
 * map-backed dialog, so they need no window, just Check and IsChecked.
 */
#include "base/control_groups.h"

#include <gtest/gtest.h>

#include <map>

namespace orbicula {
namespace {

struct FakeDialog {
  std::map<int, uint16_t> checks;
  void Check(int id, uint16_t state) { checks[id] = state; }
  uint16_t IsChecked(int id) const {
    // Uses find, since operator[] would add an entry and upset the comparisons of the whole map.
    auto it = checks.find(id);
    return it == checks.end() ? 0 : it->second;
  }
};

TEST(ControlGroups, SetsGoInAndOutByBit) {
  FakeDialog d;
  d.checks[811] = 1;  // a mark already there stays: only set bits are touched
  CheckGroupFromSet(d, 810, 817, 0b10000101);
  EXPECT_EQ(d.checks, (std::map<int, uint16_t>{{810, 1}, {811, 1}, {812, 1}, {817, 1}}));
  EXPECT_EQ(SetFromGroup(d, 810, 817), 0b10000111);
  EXPECT_EQ(SetFromGroup(d, 811, 812), 0b11);
  // At most sixteen controls.
  FakeDialog wide;
  CheckGroupFromSet(wide, 1, 30, 0xFFFF);
  EXPECT_EQ(wide.checks.size(), 16u);
  // Id 17 would be bit 16, past the end of the set, so reading passes over it.
  wide.checks[17] = 1;
  EXPECT_EQ(SetFromGroup(wide, 1, 30), 0xFFFF);
}

TEST(ControlGroups, RegionOfTheCountryButtons) {
  for (Region r : kAllRegions) EXPECT_EQ(RegionOfCountryChoice(CountryChoiceOf(r)), r);
  EXPECT_EQ(CountryChoiceOf(Region::World), 256);
  EXPECT_EQ(RegionOfCountryChoice(0), Region::World);
  EXPECT_EQ(RegionOfCountryChoice(0b1010000), Region::Eire);  // the lowest bit wins
  EXPECT_EQ(RegionOfCountryChoice(256 | 128), Region::Canada);
}

}  // namespace
}  // namespace orbicula
