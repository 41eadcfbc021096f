// The user-country dialog driven by key and control id.
#include "places/ui/user_country_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/control_groups.h"
#include "places/ui/world_zones_dialog.h"
#include "winsys/automation.h"
#include "winsys/dialog.h"
#include "winsys/keys.h"

namespace orbicula {
namespace {

namespace automation = winsys::automation;
namespace vk = winsys::vk;
using winsys::Dialog;

// Runs the dialog for `region`, acting on it with `act`; returns the result
// and the buttons that were checked when it opened.
int RunDialog(Settings& settings, const std::function<void(Dialog&)>& act, std::vector<uint16_t>* opened = nullptr) {
  automation::WhenModal([&] {
    Dialog* d = Dialog::ActiveModal();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), "Preferences");
    if (opened)
      for (int id = kFirstUserCountryId; id <= kLastUserCountryId; ++id) opened->push_back(d->IsChecked(id));
    act(*d);
  });
  return RunUserCountryDialog(nullptr, CountryChoiceOf(settings.Region), settings);
}

TEST(UserCountryDialog, OpensWithTheRegionCheckedAndOkTakesTheChoice) {
  Settings settings;
  settings.Region = Region::Europe;
  std::vector<uint16_t> opened;
  EXPECT_EQ(RunDialog(settings, [](Dialog& d) {
              d.Click(kFirstUserCountryId + RegionNumber(Region::Canada));
              d.PressKey(vk::kReturn);  // no default button: Enter is Ok
            }, &opened),
            winsys::kIdOk);
  EXPECT_EQ(opened, (std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(settings.Region, Region::Canada);
}

TEST(UserCountryDialog, WorldGivesRegion8ByTheFallback) {
  Settings settings;
  settings.Region = Region::UnitedStates;
  RunDialog(settings, [](Dialog& d) {
    d.Click(kFirstUserCountryId + RegionNumber(Region::World));
    d.Click(winsys::kIdOk);
  });
  EXPECT_EQ(settings.Region, Region::World);
}

TEST(UserCountryDialog, EscapeKeepsTheRegion) {
  Settings settings;
  settings.Region = Region::Scotland;
  EXPECT_EQ(RunDialog(settings, [](Dialog& d) {
              d.Click(kFirstUserCountryId + RegionNumber(Region::World));
              d.PressKey(vk::kEscape);
            }),
            winsys::kIdCancel);
  EXPECT_EQ(settings.Region, Region::Scotland);
}

// The arrow keys move through the nine buttons and check the one reached.
TEST(UserCountryDialog, TheArrowKeysChooseWithinTheGroup) {
  Settings settings;
  settings.Region = Region::England;
  RunDialog(settings, [](Dialog& d) {
    d.SetFocus(kFirstUserCountryId);
    d.PressKey(vk::kDown);
    d.PressKey(vk::kDown);
    d.PressKey(vk::kReturn);
  });
  EXPECT_EQ(settings.Region, Region::Scotland);
}

}  // namespace
}  // namespace orbicula
