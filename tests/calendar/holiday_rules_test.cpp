#include <gtest/gtest.h>

#include <set>

#include "calendar/holiday_rules.h"

namespace orbicula::detail {
namespace {

// A holiday that no rule names would silently drop out of both views; a
// rule naming a region that keeps no such holiday shows it where it is not
// kept, which only the New Year holiday and the Christian festivals do on
// the day panels.
TEST(HolidayRules, EveryHolidayIsShownAndOnlyWhereItIsKept) {
  std::set<Holiday> shown;
  for (const DayPanelRule& rule : DayPanelRules()) {
    shown.insert(rule.Id);
    if (!rule.Regions || rule.Kind == DayKind::Christian || rule.Id == Holiday::NewYearHoliday)
      continue;
    for (const Region r : kAllRegions)
      EXPECT_TRUE(!rule.Regions->Has(r) || RuleOf(rule.Id).KeptIn.Has(r)) << rule.Text;
  }
  for (const ListEntryRule& rule : ListEntryRules()) {
    shown.insert(rule.Id);
    if (!rule.Regions) continue;
    for (const Region r : kAllRegions)
      EXPECT_TRUE(!rule.Regions->Has(r) || RuleOf(rule.Id).KeptIn.Has(r)) << rule.Label;
  }
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(Holiday::Count));
}

}  // namespace
}  // namespace orbicula::detail
