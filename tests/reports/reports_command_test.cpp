#include "reports/reports_command.h"

#include <gtest/gtest.h>

namespace orbicula {
namespace {

// The dialog's region field: the region's name, padded to the longest.
TEST(ReportsRegionText, NamesPaddedToTen) {
  struct Row {
    Region region;
    const char* text;
  };
  for (const Row& r : {Row{Region::England, "England   "}, Row{Region::NorthernIreland, "N. Ireland"},
                       Row{Region::UnitedStates, "U.S.A.    "}, Row{Region::World, "World     "}})
    EXPECT_EQ(ReportsRegionText(r.region), r.text);
  for (const Region r : kAllRegions) EXPECT_EQ(ReportsRegionText(r).size(), 10u);
}

}  // namespace
}  // namespace orbicula
