// Position on Earth in the running program: the command's three ways in,
// what Ok changes in the main window and the settings file, and its place
// in the first-run sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "places/city_table.h"
#include "places/place_list.h"
#include "places/position_core.h"
#include "places/ui/user_country_dialog.h"
#include "tests/app/app_fixture.h"
#include "winsys/dialog.h"
#include "winsys/keys.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;
namespace vk = winsys::vk;
namespace id = position_id;
using winsys::Dialog;

// A city's id and its position in the place list are two numbers: the dialog's list takes the
// position, the state keeps the id, and the settings file has both.
constexpr int32_t kTokyo = CityIdOfEntry(406);

class PositionCommandTest : public MainWindowTest {};

TEST_F(PositionCommandTest, TheKeyTheMenuAndTheToolbarOpenTheDialog) {
  Start();
  const toolbar::ToolButton* button = window->Toolbar()->Core().ButtonFor(tool_id::kPositionOnEarth);
  ASSERT_NE(button, nullptr);
  const winsys::Rect b = button->Bounds();
  const std::function<void()> ways[] = {
      [this] { automation::KeyPress(*window, vk::F(8)); },
      [this] { window->PostSystemCommand(menu_id::kPositionOnEarth); },
      [&] { automation::Click(*window->Toolbar(), automation::Button::Left, {(b.left + b.right) / 2, (b.top + b.bottom) / 2}); },
  };
  for (const auto& way : ways) {
    // The handler is set before the dialog opens, since it is what answers the dialog; Escape then
    // ends it. Three equal names at the end show one dialog for each way.
    OnDialog([](Dialog& d) { d.PressKey(vk::kEscape); });
    way();
    automation::ProcessMessages();
  }
  EXPECT_EQ(dialogs, std::vector<std::string>(3, "EARTH_POSITION"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PositionCommandTest, OkTakesTheNewPlaceIntoTheWindowAndTheSettingsFile) {
  Start();
  // A copy, because the window's own figures are replaced when the new place is taken.
  const TodaySun london = window->Sun();
  OnDialog([](Dialog& d) {
    d.ChooseItem(id::kPlaceList, PlaceListPosition(kTokyo));
    d.Click(winsys::kIdOk);
  });
  automation::KeyPress(*window, vk::F(8));
  automation::ProcessMessages();
  EXPECT_EQ(state.places.CurrentLocation.CityId, kTokyo);
  EXPECT_NE(window->Sun().RiseHour, london.RiseHour) << "sunrise in Tokyo, nine hours east";
  const std::vector<std::string> lines = SettingsLines();
  // The count is asserted before the lines are read by index. The zone text is spread over the
  // first five lines, which joined read +09.0.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kSettingsLineCount));
  EXPECT_EQ(lines[0] + lines[1] + lines[2] + lines[3] + lines[4], "+09.0");
  EXPECT_EQ(lines[19], "8") << "Tokyo's region, World";
  EXPECT_EQ(lines[21], std::to_string(PlaceListPosition(kTokyo)));
  EXPECT_EQ(lines[22], std::to_string(kTokyo));
  EXPECT_EQ(lines[25], std::to_string(kTokyo)) << "the most recent place";
}

// A first run: the welcome dialog, Position on Earth, and Preferences only
// because the place chosen is the user's own.
TEST_F(PositionCommandTest, TheFirstRunAddsAUserPlaceThenAsksForPreferences) {
  // The handlers are nested in the order the dialogs open: each sets the one for the next dialog
  // before the action that leads to it. Closing the welcome leads to Position on Earth, Add to the
  // country, and Ok there to Preferences.
  OnDialog([this](Dialog& welcome) {
    OnDialog([this](Dialog& d) {
      d.Click(id::kNew);
      d.TypeText(id::kName, "Home");
      d.TypeText(id::kLatitudeDegrees, "52");
      d.TypeText(id::kLatitudeMinutes, "12");
      d.TypeText(id::kLongitudeDegrees, "0");
      d.TypeText(id::kLongitudeMinutes, "7");
      d.TypeText(id::kZone, "+00.0");
      OnDialog([this](Dialog& country) {
        OnDialog([](Dialog& preferences) { preferences.PressKey(vk::kEscape); });
        // The region buttons are numbered on from the first, so the id is the first one plus the
        // region's number.
        country.Click(kFirstUserCountryId + RegionNumber(Region::Wales));
        country.Click(winsys::kIdOk);
      });
      d.Click(id::kAdd);
    });
    welcome.PressKey(vk::kEscape);
  });
  // Without a settings file the start counts as a first run.
  Start(/*writeSettingsFirst=*/false);
  automation::ProcessMessages();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"WELCOME", "EARTH_POSITION", "USER_COUNTRY", "PREFERENCES"}));
  EXPECT_EQ(state.places.CurrentLocation.CityId, kUserPlaceCityId);
  EXPECT_EQ(state.settings.Region, Region::Wales);
  EXPECT_EQ(Lines(ReadFile(Path("ORBICULA.ZON")))[0], "Home");
  EXPECT_EQ(SettingsLines()[23], "1") << "HasUserPlace";
}

}  // namespace
}  // namespace orbicula::testing_app
