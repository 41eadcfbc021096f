// The Position on Earth dialog offscreen, driven by control id and key as a
// user drives it, with the user-country dialog answered the same way.
#include "places/ui/position_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "places/city_table.h"
#include "places/location.h"
#include "places/place_list.h"
#include "places/position_input.h"
#include "places/ui/user_country_dialog.h"
#include "places/zone_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"
#include "winsys/automation.h"
#include "winsys/dialog.h"
#include "winsys/image.h"
#include "winsys/keys.h"
#include "winsys/message_box.h"
#include "winsys/sound.h"
#include "winsys/window.h"

namespace orbicula {
namespace {

namespace automation = winsys::automation;
namespace vk = winsys::vk;
namespace id = position_id;
using winsys::Dialog;

// Three numbers go with a city: its entry in the table, its id and its position in the sorted
// list. They differ: entry 0, Abilene, has the id 3294, and London stands at position 310. State
// and files keep ids; the list control wants positions, which PositionOf gives.
constexpr int32_t kTokyo = CityIdOfEntry(406);    // +09.0, World
constexpr int32_t kYork = CityIdOfEntry(311);     // +00.0, England
constexpr int32_t kAbilene = CityIdOfEntry(0);    // -06.0, U.S.A.
constexpr int32_t kMadrid = CityIdOfEntry(312);   // +01.0, Europe

// Stands in for the sound hardware: it reports no wave device, and plays nothing. Beep notes its
// code in the fixture's vector, which this struct only points to, so the fake must go out of use
// before that vector does.
struct FakeSound : winsys::SoundSystem {
  std::vector<unsigned>* beeps;
  explicit FakeSound(std::vector<unsigned>* b) : beeps(b) {}
  int WaveOutDeviceCount() override { return 0; }
  bool WaveOutDeviceCaps(int, winsys::WaveOutCaps&) override { return false; }
  bool PlaySoundAsync(const std::string&) override { return false; }
  void Beep(unsigned sound) override { beeps->push_back(sound); }
};

// Appends a word for each call into one vector, so that comparing it with an expected list checks
// the order of the steps, and the absence of others, as well as their presence.
struct RecordingEffects : PositionEffects {
  std::vector<std::string> calls;
  void RecomputeDayEvent() override { calls.push_back("day event"); }
  void RefreshMoonWindow() override { calls.push_back("moon window"); }
  void RefreshEventsWindow() override { calls.push_back("events window"); }
  void RecomputeTodaySun() override { calls.push_back("sun"); }
  void RepaintMainWindow() override { calls.push_back("main window"); }
};

// Each test prepares `state`, scripts the user's actions in a callback handed to Run, and then
// looks at what the dialog left behind: the state, the zone and settings files, the message boxes,
// the beeps and the effects. Tests that loop over cases call Reset at the top of each round, since
// the dialog writes straight into `state`.
class PositionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsys::SetSoundSystem(std::make_unique<FakeSound>(&beeps));
    // The hook answers each message box with OK at once and keeps the request, so an error box
    // neither blocks the test nor goes unnoticed. Tests count `boxes` to show that exactly one
    // error was reported.
    winsys::SetMessageBoxHook([this](const winsys::MessageBoxRequest& r) {
      boxes.push_back(r);
      return winsys::kIdOk;
    });
    Reset();
  }
  // The hook captures `this` and the fake points to `beeps`, while both are installed globally.
  // They are taken out here, before the fixture's members are destroyed.
  void TearDown() override {
    winsys::SetMessageBoxHook({});
    winsys::SetSoundSystem(nullptr);
  }

  // A fresh directory and London in effect, as a first run leaves it.
  void Reset() {
    // The directory is replaced first because ZonePath, used by the load below, is built from
    // `dir`.
    dir = std::make_unique<testing::TempDir>();
    state = ProgramState{};
    state.directory = dir->path().string();
    state.run.Today = TodayDate{{Year{1995}, Month{2}, Day{21}}, 1};
    // A failed ASSERT leaves only Reset, not the test that called it. The recorders are cleared
    // after the load, so a test starts counting from zero whatever the set-up did.
    ASSERT_EQ(LoadCurrentLocation(state.places, ZonePath()), LoadResult::Loaded);
    effects.calls.clear();
    boxes.clear();
    beeps.clear();
  }

  std::string ZonePath() const { return dir->File(kZoneFileName); }

  // A user place in the zone file, its name in the list.
  void GiveUserPlace(const std::string& name, Region region, bool current) {
    // 40 degrees 26 minutes north, 3 degrees 42 minutes west. The list position is stored in the
    // record, and it depends on where the name sorts: "Aardvark Farm" gets 0.
    UserPlaceRecord r{name, "40", "26", "3", "42", "+01.0", "N", "W", UserPlaceListPosition(name), region};
    ASSERT_TRUE(WriteZoneFile(r, ZonePath()));
    state.places.HasUserPlace = true;
    state.places.UserPlaceIndex = r.ListIndex;
    // The place in effect may have moved down one because of the new name. With "Aardvark Farm" at
    // 0, London goes from 310 to 311; a name that sorts after London leaves it at 310.
    state.places.CurrentLocation.ListIndex = PlaceListPosition(state.places.CurrentLocation.CityId, name);
    if (current) {
      // The id has to name the user's place before the load, and the zone file must already be
      // written, so that the load fills the coordinates and zone from that record rather than from
      // London.
      state.places.CurrentLocation.CityId = kUserPlaceCityId;
      state.places.CurrentLocation.ListIndex = r.ListIndex;
      state.settings.Region = region;
      ASSERT_EQ(LoadCurrentLocation(state.places, ZonePath()), LoadResult::Loaded);
    }
  }

  // Runs the command, acting on the dialog with `act`; a dialog that act
  // left open is cancelled so that a failing test ends.
  bool Run(const std::function<void(Dialog&)>& act) {
    // The callback is registered before the dialog is opened, because RunPositionDialog returns
    // only when the dialog has closed. Capturing `act` by reference is sound for the same reason:
    // Run is still active when the callback runs. The result is true after Ok, Add or Delete and
    // false after Escape.
    automation::WhenModal([&] {
      Dialog* d = Dialog::ActiveModal();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->Caption(), "Your Position on Earth");
      act(*d);
      if (d->IsVisible()) d->PressKey(vk::kEscape);
    });
    return RunPositionDialog(nullptr, state, effects);
  }

  // The user-country dialog that follows Add: `region` chosen with O&k, or
  // Escape when none.
  static void AnswerUserCountry(std::optional<Region> region) {
    // Call this before clicking Add: the click opens the second dialog and does not return until
    // that is answered. `region` is captured by value since this function has long returned when
    // the callback runs.
    automation::WhenModal([region] {
      Dialog* d = Dialog::ActiveModal();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->Caption(), "Preferences");
      if (!region) {
        d->PressKey(vk::kEscape);
        return;
      }
      // The radio buttons have consecutive ids in the order of RegionNumber, so the region's
      // number is the offset from the first.
      d->Click(kFirstUserCountryId + RegionNumber(*region));
      d->Click(winsys::kIdOk);
    });
  }

  // Works only after New or Edit, as the fields are disabled while browsing. After Edit the name
  // is locked too. The hemisphere buttons are left as they are; a test that needs south or east
  // clicks them itself.
  static void TypePlace(Dialog& d, const std::string& name, const std::string& latD, const std::string& latM,
                        const std::string& lonD, const std::string& lonM, const std::string& zone) {
    d.TypeText(id::kName, name);
    d.TypeText(id::kLatitudeDegrees, latD);
    d.TypeText(id::kLatitudeMinutes, latM);
    d.TypeText(id::kLongitudeDegrees, lonD);
    d.TypeText(id::kLongitudeMinutes, lonM);
    d.TypeText(id::kZone, zone);
  }

  // Without `user` this is the position among the table cities alone. Once a user's place is
  // listed, cities sorting after it stand one further down, so tests either pass its name or add
  // the 1 themselves.
  static int PositionOf(int32_t cityId, std::optional<std::string_view> user = std::nullopt) {
    return PlaceListPosition(cityId, user);
  }

  // Reads the raw bytes and cuts at each CR LF, dropping the pair, so "a\r\nb\r\n" gives "a" and
  // "b". A complete record gives ten lines: name, four coordinate texts, zone, two hemisphere
  // letters, list position and region number.
  std::vector<std::string> ZoneLines() const {
    std::vector<std::string> lines;
    const std::string text = testing::ReadBytes(ZonePath());
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::unique_ptr<testing::TempDir> dir;
  // Handed to the dialog by reference, so a test's callback can see choices take effect while the
  // dialog is still open.
  ProgramState state;
  RecordingEffects effects;
  std::vector<winsys::MessageBoxRequest> boxes;
  std::vector<unsigned> beeps;
};

TEST_F(PositionDialogTest, OpensWithTheCurrentPlaceAndTheButtonsOfBrowsing) {
  // A recent slot holds the list position first and the city id second, both as 16-bit numbers.
  state.places.RecentPlaces[0] = {static_cast<int16_t>(PositionOf(kYork)), static_cast<int16_t>(kYork)};
  Run([](Dialog& d) {
    EXPECT_EQ(d.Count(id::kPlaceList), kCityCount);
    EXPECT_EQ(d.GetSelection(id::kPlaceList), 310);
    EXPECT_EQ(d.GetString(id::kPlaceList, 310).substr(0, 15), "London, England");
    EXPECT_EQ(d.GetText(id::kLatitudeDegrees), "51");
    EXPECT_EQ(d.GetText(id::kZone), "+00.0");
    EXPECT_EQ(d.IsChecked(id::kNorth), 1);
    EXPECT_EQ(d.IsChecked(id::kSouth), 0);
    EXPECT_EQ(d.IsChecked(id::kWest), 1);
    for (int button : {id::kNew, id::kOk, id::kCancel}) EXPECT_TRUE(d.IsEnabled(button)) << button;
    for (int off : {id::kEdit, id::kDelete, id::kAdd, id::kLatitudeDegrees, id::kNorth, id::kZone})
      EXPECT_FALSE(d.IsEnabled(off)) << off;
    EXPECT_FALSE(d.IsControlShown(id::kName));
    EXPECT_TRUE(d.IsControlShown(id::kRecentList));
    // Only the filled slot is listed; the empty ones add no blank rows.
    ASSERT_EQ(d.Count(id::kRecentList), 1);
    EXPECT_EQ(d.GetString(id::kRecentList, 0).substr(0, 13), "York, England");
    EXPECT_EQ(d.GetText(id::kDiagnostic), "");
    d.PressKey(vk::kEscape);
  });
}

// Typing into the city list chooses by all that was typed, blanks included,
// with case and accents folded; closed and dropped down alike. A pause
// longer than the desktop's typing interval (400 ms by default) starts anew.
constexpr int kTypingPause = 1000;

TEST_F(PositionDialogTest, TypingChoosesByTheWholePrefix) {
  Run([](Dialog& d) {
    // Letters are sent as virtual-key codes, which for A to Z equal the capital letters' character
    // codes. That is why the names here are typed in capitals although the search ignores case.
    auto type = [&](const std::string& keys) {
      for (char k : keys) d.PressKey(k == ' ' ? vk::kSpace : k);
    };
    auto chosen = [&] { return d.GetString(id::kPlaceList, d.GetSelection(id::kPlaceList)); };
    d.SetFocus(id::kPlaceList);
    type("NEW YORK");
    EXPECT_FALSE(d.IsDroppedDown(id::kPlaceList)) << "the blank did not drop the list";
    EXPECT_EQ(chosen().substr(0, 8), "New York");
    // Without the pause "CA" would be added to the prefix "NEW YORK", and no city begins with
    // that.
    automation::Wait(kTypingPause);
    type("CA");
    // The accented letter counts as a plain A. The literal is in two pieces because a hex escape
    // takes every hex digit after it, and the d would be read as part of the character code.
    EXPECT_EQ(chosen().substr(0, 5), "C\xe1" "diz");

    d.ShowDropDown(id::kPlaceList, true);
    automation::Wait(kTypingPause);
    type("NEW YORK");
    EXPECT_TRUE(d.IsDroppedDown(id::kPlaceList));
    // With the list dropped down, Return just closes it and keeps the choice, and the dialog stays
    // open. With the list closed the same key presses Ok, as
    // OkRunsTheStepsAfterOkAndSavesTheSettings relies on.
    d.PressKey(vk::kReturn);
    automation::ProcessMessages();
    EXPECT_FALSE(d.IsDroppedDown(id::kPlaceList));
    EXPECT_EQ(chosen().substr(0, 8), "New York");
    d.PressKey(vk::kEscape);
  });
}

// Each drop-down drops its list just below the box, at the box's width, into
// the rest of its template rectangle (which includes the dropped-down part):
// as many whole rows as fit there, however many items there are, with a
// scroll bar. Where the screen ends below the box, the list opens above it.
TEST_F(PositionDialogTest, TheDropDownListsOpenBelowTheirBoxesWithinTheirRectangles) {
  struct Case {
    int id;
    int heightUnits;  // the template rectangle's height, the list included
    int recentPlaces;
    bool atScreenBottom;
  };
  // The recent list is tried with five places and with two, since its height must come from the
  // rectangle and not from the number of items.
  const Case cases[] = {
      {id::kPlaceList, 99, 0, false},
      {id::kRecentList, 57, 5, false},
      {id::kRecentList, 57, 2, false},
      {id::kPlaceList, 99, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " with " << c.recentPlaces << " recent places"
                                      << (c.atScreenBottom ? ", at the screen's bottom" : ""));
    Reset();
    for (int slot = 0; slot < c.recentPlaces; ++slot) {
      // Consecutive table entries give different cities, so no slot repeats another.
      const int32_t city = CityIdOfEntry(300 + slot);
      state.places.RecentPlaces[slot] = {static_cast<int16_t>(PositionOf(city)),
                                         static_cast<int16_t>(city)};
    }
    Run([&](Dialog& d) {
      if (c.atScreenBottom) {
        const winsys::Rect at = d.WindowRect();
        // The distance from the box's lower edge to the bottom of the screen. Moving the dialog
        // down by 20 less leaves 20 pixels under the box: with a screen 768 high and the box
        // ending at 300, it moves by 448 and the box ends at 748.
        const int below = winsys::GetSystemMetric(winsys::SystemMetric::ScreenHeight) -
                          d.ControlRect(c.id).bottom;
        d.MoveTo(at.left, at.top + below - 20);
        automation::ProcessMessages();
      }
      // Measured after the move, because the list is compared with where the box is now.
      const winsys::Rect box = d.ControlRect(c.id);
      // What the template rectangle leaves for the list once the closed box is taken off. A
      // vertical unit is an eighth of the base height: with a base of 16 pixels, 99 units are 198
      // pixels, and a box 24 high leaves 174.
      const int room = winsys::DialogUnitsToPixels(0, 0, 0, c.heightUnits, d.BaseUnits()).Height() -
                       box.Height();
      d.ShowDropDown(c.id, true);
      automation::ProcessMessages();
      const Dialog::DroppedList list = d.DroppedListOf(c.id);
      EXPECT_EQ(list.rect.left, box.left);
      EXPECT_EQ(list.rect.Width(), box.Width());
      if (c.atScreenBottom)
        EXPECT_EQ(list.rect.bottom, box.top) << "directly above the box";
      else
        EXPECT_EQ(list.rect.top, box.bottom) << "directly below the box";
      ASSERT_GT(list.rowHeight, 0);
      EXPECT_LE(list.rect.Height(), room) << "within the rectangle";
      // Together with the check above this pins the height to the largest whole number of rows.
      // With 174 pixels of room and rows of 16, a list of 160 passes both; 144 would leave space
      // for one more row and fail here.
      EXPECT_GT(list.rect.Height() + list.rowHeight, room) << "no room left for another row";
      EXPECT_GE(list.rect.Height() / list.rowHeight, 4);
      // The rows counted are those that hold an item, so two recent places give 2 even though the
      // list is tall enough for more.
      EXPECT_EQ(list.rows, std::min(d.Count(c.id), list.rect.Height() / list.rowHeight));
      EXPECT_TRUE(list.scrollBar);
      d.ShowDropDown(c.id, false);
      automation::ProcessMessages();
      // A closed list reports no rows, which shows that it really went away.
      EXPECT_EQ(d.DroppedListOf(c.id).rows, 0);
      d.PressKey(vk::kEscape);
    });
  }
}

// The zone check looks at the first five characters only; what passes is
// written as typed.
TEST_F(PositionDialogTest, TheZoneTextAcceptanceTable) {
  struct Case {
    const char* zone;
    bool accepted;
  };
  // The limits are +12.0 and -11.5: the next half hour beyond either is refused. The other
  // refusals are a missing sign, a one-digit hour, a fraction other than a half, and a text that
  // is too short.
  const Case cases[] = {
      {"+12.0", true},  {"-11.5", true},  {"+12.5", false}, {"-12.0", false},
      {"+13.0", false}, {"01.0", false},  {"+1.00", false}, {"+01.3", false},
      {"+01", false},   {"+05.5abc", true},
  };
  for (const Case& c : cases) {
    Reset();
    const bool ok = Run([&](Dialog& d) {
      d.Click(id::kNew);
      TypePlace(d, "Home", "51", "30", "0", "7", c.zone);
      // Registered only when the zone passes, as a refused zone never leads to the user-country
      // dialog and the answer would be left waiting. Escape there still keeps the new place, so
      // Run returns true.
      if (c.accepted) AnswerUserCountry(std::nullopt);
      d.Click(id::kAdd);
      if (!c.accepted) {
        EXPECT_TRUE(d.IsVisible()) << c.zone;
        EXPECT_EQ(d.FocusedId(), id::kZone) << c.zone;
        d.PressKey(vk::kEscape);
      }
    });
    EXPECT_EQ(ok, c.accepted) << c.zone;
    if (c.accepted) {
      ASSERT_GE(ZoneLines().size(), 6u);
      // The zone is the sixth line. The file gets the text as typed while the state keeps its
      // first five characters: "+05.5abc" in the file, "+05.5" in ZoneText.
      EXPECT_EQ(ZoneLines()[5], c.zone);
      EXPECT_EQ(state.places.CurrentLocation.ZoneText, std::string(c.zone).substr(0, 5));
      EXPECT_TRUE(boxes.empty()) << c.zone;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.zone;
      EXPECT_EQ(boxes[0].text, "Invalid zone entered!");
      EXPECT_FALSE(ZoneFileExists(ZonePath())) << c.zone;
      EXPECT_EQ(state.places.CurrentLocation.CityId, kLondonCityId);
    }
  }
  // "+05.5abc" is no number as a whole: the zone counts 0 hours.
  EXPECT_EQ(state.places.CurrentLocation.ZoneHours, 0.0);
}

// The first check that fails names its field: the box, the stop beep and the
// focus, and the dialog stays as it was.
TEST_F(PositionDialogTest, InputErrorsInTheirOrder) {
  struct Case {
    const char *name, *latD, *latM, *lonD, *lonM, *zone;
    const char* message;  // null: accepted
    int focus;
  };
  // The first row has all six fields wrong and the later ones put the fields right from the front,
  // so each message also proves that its check comes before those of the fields still wrong.
  const Case cases[] = {
      {"", "91", "60", "360", "60", "x", "You must give your city a name", id::kName},
      {"Home", "91", "60", "360", "60", "x", "Latitude degrees must be between 0 and 90", id::kLatitudeDegrees},
      {"Home", "90", "0", "0", "0", "+00.0", "Latitude degrees must be between 0 and 90", id::kLatitudeDegrees},
      {"Home", "", "0", "0", "0", "+00.0", "Latitude degrees must be between 0 and 90", id::kLatitudeDegrees},
      {"Home", "10", "60", "360", "60", "x", "Latitude minutes must be between 0 and 59", id::kLatitudeMinutes},
      {"Home", "10", "0", "360", "60", "x", "Longitude degrees must be between 0 and 359", id::kLongitudeDegrees},
      {"Home", "10", "0", "359", "", "x", "Longitude minutes must be between 0 and 59", id::kLongitudeMinutes},
      {"Home", "10", "0", "359", "59", "x", "Invalid zone entered!", id::kZone},
      {"Home", "abc", "0", "359", "59", "+00.0", nullptr, 0},  // not a number: 0
  };
  for (const Case& c : cases) {
    Reset();
    Run([&](Dialog& d) {
      d.Click(id::kNew);
      TypePlace(d, c.name, c.latD, c.latM, c.lonD, c.lonM, c.zone);
      if (!c.message) AnswerUserCountry(std::nullopt);
      d.Click(id::kAdd);
      // An accepted place has ended the dialog, so the checks of the open form below are for
      // refused input only.
      if (!c.message) return;
      EXPECT_EQ(d.FocusedId(), c.focus) << c.message;
      // The form is still in its entry state: Add can be pressed again, Ok cannot, and no row was
      // added to the city list.
      EXPECT_TRUE(d.IsEnabled(id::kAdd));
      EXPECT_FALSE(d.IsEnabled(id::kOk));
      EXPECT_EQ(d.Count(id::kPlaceList), kCityCount);
      d.PressKey(vk::kEscape);
    });
    if (!c.message) {
      EXPECT_TRUE(boxes.empty());
      // The degrees are kept as typed although they count as 0, so the file shows "abc" and not a
      // number.
      EXPECT_EQ(ZoneLines()[1], "abc");
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "Input error");
    EXPECT_EQ(boxes[0].style, winsys::mb::kOk | winsys::mb::kIconStop);
    // One beep, with the same code as the icon of the box.
    EXPECT_EQ(beeps, std::vector<unsigned>{winsys::mb::kIconStop});
  }
}

// Pasted text that the zone file cannot keep as one line of Windows-1252
// gets the "Input error" box at its field, and nothing is written: a line
// break would shift every later line of the file, a character outside the
// set would be kept as "?", and digits beyond any value in range would read
// as 0.
TEST_F(PositionDialogTest, PastedTextTheZoneFileCannotHoldIsRefused) {
  struct Case {
    int field;
    std::string utf8;  // pasted into `field`; the other fields hold a valid place
    const char* message;
  };
  // The cases keep bare pointers into this string, so it must live as long as they do.
  const std::string lat = "Latitude degrees must be between 0 and 90";
  const Case cases[] = {
      {id::kName, "Pl\nace", kNameControlCharacters},
      {id::kName, "Pl\r\nace", kNameControlCharacters},
      {id::kName, "Tab\there", kNameControlCharacters},
      {id::kName, "One\x01", kNameControlCharacters},
      {id::kName, "Del\x7F", kNameControlCharacters},
      {id::kName, "\xC5\x81\xC3\xB3" "d\xC5\xBA", kNameForeignCharacters},  // Lodz with its marks
      {id::kName, "Smile \xF0\x9F\x98\x80", kNameForeignCharacters},
      {id::kLatitudeDegrees, "\xEF\xBC\x95\xEF\xBC\x91", lat.c_str()},  // full-width 51
      {id::kLatitudeDegrees, std::string(100, '5'), lat.c_str()},             // 79 kept
      {id::kLatitudeDegrees, "5\t", lat.c_str()},
      {id::kLongitudeMinutes, "7\n", "Longitude minutes must be between 0 and 59"},
      {id::kZone, "+01.0\nrest", "Invalid zone entered!"},
  };
  for (const Case& c : cases) {
    Reset();
    Run([&](Dialog& d) {
      d.Click(id::kNew);
      // A valid place goes in first, so the one pasted field is the only possible cause of the
      // message. The paste replaces the text typed there.
      TypePlace(d, "Home", "51", "30", "0", "7", "+01.0");
      d.PasteText(c.field, c.utf8);
      d.Click(id::kAdd);
      EXPECT_EQ(d.FocusedId(), c.field) << c.message;
      EXPECT_TRUE(d.IsEnabled(id::kAdd)) << c.message;
      EXPECT_EQ(d.Count(id::kPlaceList), kCityCount) << c.message;
      d.PressKey(vk::kEscape);
    });
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "Input error");
    EXPECT_FALSE(ZoneFileExists(ZonePath())) << c.message;
    EXPECT_EQ(state.places.CurrentLocation.CityId, kLondonCityId) << c.message;
  }

  // What Windows-1252 has is kept as it is.
  Reset();
  Run([&](Dialog& d) {
    d.Click(id::kNew);
    TypePlace(d, "x", "50", "56", "6", "57", "+01.0");
    d.PasteText(id::kName, "K\xC3\xB6ln \xE2\x82\xAC");  // with the euro sign
    AnswerUserCountry(Region::Europe);
    d.Click(id::kAdd);
    d.Click(id::kOk);
  });
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(ZoneLines().size(), 10u);
  // The paste arrives as UTF-8 and is stored as Windows-1252: the two bytes of the o with umlaut
  // become F6, and the three of the euro sign become 80.
  EXPECT_EQ(ZoneLines()[0], "K\xF6ln \x80");
}

TEST_F(PositionDialogTest, CancelAfterAnotherZonePutsEverythingBack) {
  // A copy and not a reference, because the dialog changes the location in place.
  const Location before = state.places.CurrentLocation;
  // Set apart from the region that Tokyo brings, World, so that a region left unrestored would
  // show.
  state.settings.Region = Region::England;
  Run([&](Dialog& d) {
    d.ChooseItem(id::kPlaceList, PositionOf(kTokyo));
    EXPECT_EQ(d.GetText(id::kZone), "+09.0");
    EXPECT_EQ(d.IsChecked(id::kEast), 1);
    EXPECT_EQ(d.IsChecked(id::kWest), 0);
    // In effect at once, while the dialog is open.
    EXPECT_EQ(state.places.CurrentLocation.ZoneHours, 9.0);
    EXPECT_EQ(state.settings.Region, Region::World);
    d.Click(id::kCancel);
  });
  const Location& after = state.places.CurrentLocation;
  EXPECT_EQ(after.CityId, before.CityId);
  EXPECT_EQ(after.ListIndex, before.ListIndex);
  EXPECT_EQ(after.ZoneText, "+00.0");
  EXPECT_EQ(after.ZoneHours, before.ZoneHours);
  EXPECT_EQ(after.Latitude, before.Latitude);
  EXPECT_EQ(after.Longitude, before.Longitude);
  EXPECT_EQ(after.LatitudeLabel, before.LatitudeLabel);
  EXPECT_EQ(after.LongitudeLabel, before.LongitudeLabel);
  EXPECT_EQ(state.settings.Region, Region::England);
  // Cancel repaints the main window and recomputes nothing. The settings file is not created
  // either, as the next check shows.
  EXPECT_EQ(effects.calls, std::vector<std::string>{"main window"});
  EXPECT_FALSE(std::filesystem::exists(dir->File(kSettingsFileName)));
}

TEST_F(PositionDialogTest, OkRunsTheStepsAfterOkAndSavesTheSettings) {
  // With the moon window marked as open, its refresh appears among the steps below; the events
  // window is not marked, and its refresh is absent.
  state.run.MoonWindowOpen = true;
  EXPECT_TRUE(Run([&](Dialog& d) {
    d.ChooseItem(id::kPlaceList, PositionOf(kTokyo));
    d.PressKey(vk::kReturn);
  }));
  EXPECT_EQ(effects.calls, (std::vector<std::string>{"day event", "moon window", "sun", "main window"}));
  EXPECT_EQ(state.places.RecentPlaces[0].CityId, kTokyo);
  EXPECT_EQ(state.places.RecentPlaces[0].ListIndex, PositionOf(kTokyo));
  // Read back into fresh objects, so the values below can only have come from the file.
  Settings read;
  PlaceState places;
  ASSERT_TRUE(ReadSettingsIfPresent(state.directory, read, places));
  EXPECT_EQ(places.CurrentLocation.CityId, kTokyo);
  EXPECT_EQ(places.CurrentLocation.ZoneText, "+09.0");
  EXPECT_EQ(read.Region, Region::World);
  EXPECT_EQ(places.RecentPlaces[0].CityId, kTokyo);

  // Chosen again, the place keeps its slot.
  state.places.RecentPlaces[1] = {static_cast<int16_t>(PositionOf(kYork)), static_cast<int16_t>(kYork)};
  Run([&](Dialog& d) {
    // Item 1 is York's slot. Choosing a place that is already among the recent ones does not move
    // it to the front: Tokyo stays in slot 0 and York in slot 1.
    d.ChooseItem(id::kRecentList, 1);
    EXPECT_EQ(d.GetSelection(id::kPlaceList), PositionOf(kYork));
    d.Click(id::kOk);
  });
  EXPECT_EQ(state.places.CurrentLocation.CityId, kYork);
  EXPECT_EQ(state.places.RecentPlaces[0].CityId, kTokyo);
  EXPECT_EQ(state.places.RecentPlaces[1].CityId, kYork);
}

// A letter typed in the place list moves to the next name that begins with
// it; the letters typed quickly one after another spell the name's start.
TEST_F(PositionDialogTest, TypingANameChoosesFromTheList) {
  Run([&](Dialog& d) {
    d.SetFocus(id::kPlaceList);
    d.PressKey('Y');
    EXPECT_EQ(d.GetString(id::kPlaceList, d.GetSelection(id::kPlaceList)).substr(0, 11), "Yellowknife");
    EXPECT_EQ(state.places.CurrentLocation.CityId, CityIdOfEntry(409));
    EXPECT_EQ(state.settings.Region, Region::Canada);
    // Follows the Y without a pause, so the two spell YO and pass over Yellowknife.
    d.PressKey('O');
    EXPECT_EQ(d.GetString(id::kPlaceList, d.GetSelection(id::kPlaceList)).substr(0, 8), "Yokohama");
    EXPECT_EQ(state.places.CurrentLocation.CityId, CityIdOfEntry(408));
    // York comes right after Yokohama in the list although their table entries are 311 and 408:
    // the list is ordered by name, the table is not.
    d.PressKey(vk::kDown);
    EXPECT_EQ(state.places.CurrentLocation.CityId, kYork);
    d.Click(id::kOk);
  });
  EXPECT_EQ(state.places.CurrentLocation.ListIndex, PositionOf(kYork));
}

// A new place that sorts before the recent places moves them down one, so
// the recent list still leads to the same cities.
TEST_F(PositionDialogTest, AddingAPlaceBeforeTheRecentOnesKeepsThemPointingAtTheirCities) {
  const int32_t recent[] = {kYork, kMadrid, kAbilene};
  for (int i = 0; i < 3; ++i)
    state.places.RecentPlaces[i] = {static_cast<int16_t>(PositionOf(recent[i])), static_cast<int16_t>(recent[i])};
  EXPECT_TRUE(Run([&](Dialog& d) {
    d.Click(id::kNew);
    EXPECT_EQ(d.FocusedId(), id::kLatitudeDegrees);
    EXPECT_EQ(d.GetText(id::kHint), kPositionHint);
    EXPECT_TRUE(d.IsControlShown(id::kName));
    EXPECT_FALSE(d.IsControlShown(id::kRecentList));
    TypePlace(d, "Aardvark Farm", "12", "5", "123", "4", "-03.0");
    d.Click(id::kSouth);
    d.Click(id::kEast);
    EXPECT_EQ(d.IsChecked(id::kWest), 0);
    EXPECT_EQ(d.IsChecked(id::kSouth), 1);  // the pairs do not clear each other
    // The answer must be waiting before Add is clicked, and its region goes into the last line of
    // the record.
    AnswerUserCountry(Region::UnitedStates);
    d.Click(id::kAdd);
  }));
  const Location& here = state.places.CurrentLocation;
  EXPECT_EQ(here.CityId, kUserPlaceCityId);
  EXPECT_EQ(here.ListIndex, 0);
  // The labels pad the minutes to two digits, so the typed 5 shows as 05, while the file below
  // keeps "5". The literal is split so that the digits are not taken into the hex escape.
  EXPECT_EQ(here.LatitudeLabel, "[12\xB0" "05'S]");
  EXPECT_EQ(here.LongitudeLabel, "[123\xB0" "04'E]");
  EXPECT_TRUE(state.places.HasUserPlace);
  EXPECT_EQ(state.settings.Region, Region::UnitedStates);
  EXPECT_EQ(ZoneLines(), (std::vector<std::string>{"Aardvark Farm", "12", "5", "123", "4", "-03.0", "S", "E", "0", "5"}));
  ASSERT_EQ(state.places.RecentPlaces[0].CityId, kUserPlaceCityId);
  // The new place takes slot 0 and pushes the three others to slots 1 to 3. PositionOf, given no
  // user name, returns the old position; the new name at 0 puts each city one further down, hence
  // the + 1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.places.RecentPlaces[i + 1].ListIndex, PositionOf(recent[i]) + 1);

  // Opened again: each recent item still chooses its own city.
  for (int i = 0; i < 3; ++i) {
    Run([&](Dialog& d) {
      EXPECT_EQ(d.Count(id::kPlaceList), kCityCount + 1);
      EXPECT_EQ(d.GetString(id::kRecentList, 0), "Aardvark Farm");
      d.ChooseItem(id::kRecentList, i + 1);
      EXPECT_EQ(state.places.CurrentLocation.CityId, recent[i]);
      // Cancel puts the location back, so each round starts with the user's place in effect.
      d.Click(id::kCancel);
    });
  }
}

// List positions from a settings file written by hand: CityId decides what
// the lists show and lead to.
TEST_F(PositionDialogTest, ListPositionsFollowTheCityIds) {
  // Wrong on purpose: London belongs at 310. The slot below does the same for York, claiming
  // position 0.
  state.places.CurrentLocation.ListIndex = 5;
  state.places.RecentPlaces[0] = {0, static_cast<int16_t>(kYork)};
  Run([&](Dialog& d) {
    EXPECT_EQ(d.GetSelection(id::kPlaceList), 310);
    d.ChooseItem(id::kRecentList, 0);
    EXPECT_EQ(state.places.CurrentLocation.CityId, kYork);
    d.Click(id::kOk);
  });
  // Ok stores the positions worked out from the ids, so the wrong numbers are gone from both the
  // location and the recent slot.
  EXPECT_EQ(state.places.CurrentLocation.ListIndex, PositionOf(kYork));
  EXPECT_EQ(state.places.RecentPlaces[0].ListIndex, PositionOf(kYork));
  EXPECT_EQ(state.places.RecentPlaces[1].CityId, kEmptyRecentSlot) << "York is not listed twice";
}

TEST_F(PositionDialogTest, NewIsDisabledWhileAUserPlaceExists) {
  // The place exists while London stays in effect. That alone is enough to disable New, since
  // there is room for one user place.
  GiveUserPlace("Madrid Flat", Region::Europe, false);
  Run([](Dialog& d) {
    EXPECT_EQ(d.Count(id::kPlaceList), kCityCount + 1);
    for (int off : {id::kNew, id::kEdit, id::kDelete, id::kAdd}) EXPECT_FALSE(d.IsEnabled(off)) << off;
    EXPECT_TRUE(d.IsEnabled(id::kOk));
    // A click on a disabled button must do nothing: the name field, which New would show, stays
    // hidden.
    d.Click(id::kNew);
    EXPECT_FALSE(d.IsControlShown(id::kName));
    d.PressKey(vk::kEscape);
  });
  // With the user's place in effect: Edit, Ok and Cancel; never Delete.
  Reset();
  GiveUserPlace("Madrid Flat", Region::Europe, true);
  Run([](Dialog& d) {
    EXPECT_TRUE(d.IsEnabled(id::kEdit));
    for (int off : {id::kNew, id::kDelete, id::kAdd}) EXPECT_FALSE(d.IsEnabled(off)) << off;
    EXPECT_EQ(d.GetText(id::kLatitudeDegrees), "40");
    EXPECT_EQ(d.GetText(id::kZone), "+01.0");
    d.PressKey(vk::kEscape);
  });
}

// The region kept with the user's place comes with choosing it, not with
// opening the dialog.
TEST_F(PositionDialogTest, TheUserPlacesRegionAppliesWhenItIsChosen) {
  // The region differs from the England set below, so the moment of the change can be seen.
  GiveUserPlace("Madrid Flat", Region::UnitedStates, false);
  state.settings.Region = Region::England;
  const int user = state.places.UserPlaceIndex;
  Run([&](Dialog& d) {
    EXPECT_EQ(state.settings.Region, Region::England);
    d.ChooseItem(id::kPlaceList, user);
    EXPECT_EQ(state.settings.Region, Region::UnitedStates);
    EXPECT_EQ(state.places.CurrentLocation.CityId, kUserPlaceCityId);
    EXPECT_TRUE(d.IsEnabled(id::kEdit));
    // Delete is available here because London was in effect when the dialog opened and gives a
    // city to go back to. When the user's place was already in effect, Delete stays disabled.
    EXPECT_TRUE(d.IsEnabled(id::kDelete));
    d.Click(id::kOk);
  });
  EXPECT_EQ(state.settings.Region, Region::UnitedStates);
  EXPECT_EQ(state.places.CurrentLocation.ZoneText, "+01.0");
  EXPECT_EQ(state.places.CurrentLocation.Latitude, 40 + 26 / 60.0);
}

TEST_F(PositionDialogTest, EditRewritesTheUserPlaceInItsSlot) {
  GiveUserPlace("Madrid Flat", Region::Europe, true);
  const int user = state.places.UserPlaceIndex;
  EXPECT_TRUE(Run([&](Dialog& d) {
    d.Click(id::kEdit);
    EXPECT_EQ(d.GetText(id::kName), "Madrid Flat");
    EXPECT_FALSE(d.IsEnabled(id::kName));
    EXPECT_TRUE(d.IsEnabled(id::kLatitudeDegrees));
    for (int off : {id::kNew, id::kOk, id::kEdit, id::kDelete}) EXPECT_FALSE(d.IsEnabled(off)) << off;
    EXPECT_EQ(d.FocusedId(), id::kLatitudeDegrees);
    // Just the zone is retyped; Edit filled the other fields from the record, and they are written
    // back unchanged.
    d.TypeText(id::kZone, "+02.0");
    AnswerUserCountry(Region::Eire);
    d.Click(id::kAdd);
  }));
  // The ninth line is the same list position as before, and the last is the number of the region
  // chosen again on the way, 4 for Eire.
  EXPECT_EQ(ZoneLines(), (std::vector<std::string>{"Madrid Flat", "40", "26", "3", "42", "+02.0", "N", "W",
                                                   std::to_string(user), "4"}));
  EXPECT_EQ(state.places.CurrentLocation.ListIndex, user);
  EXPECT_EQ(state.places.CurrentLocation.ZoneHours, 2.0);
  Run([](Dialog& d) {
    EXPECT_EQ(d.Count(id::kPlaceList), kCityCount + 1);  // not listed twice
    d.PressKey(vk::kEscape);
  });
}

TEST_F(PositionDialogTest, DeleteRemovesTheUserPlaceAndGoesBackToTheCityInEffect) {
  GiveUserPlace("Aardvark Farm", Region::Europe, false);  // list position 0
  const int london = state.places.CurrentLocation.ListIndex;
  ASSERT_EQ(london, 311);
  // The place to be deleted is in slot 0 and London in slot 1, so the test sees both the removal
  // and the closing of the gap.
  state.places.RecentPlaces[0] = {0, kUserPlaceCityId};
  state.places.RecentPlaces[1] = {static_cast<int16_t>(london), static_cast<int16_t>(kLondonCityId)};
  EXPECT_TRUE(Run([&](Dialog& d) {
    d.ChooseItem(id::kPlaceList, 0);
    d.Click(id::kDelete);
  }));
  const Location& here = state.places.CurrentLocation;
  EXPECT_FALSE(state.places.HasUserPlace);
  EXPECT_EQ(here.CityId, kLondonCityId);
  // With the row at 0 gone, London moves from 311 back to 310, in the location and in the recent
  // slot, which is now the first.
  EXPECT_EQ(here.ListIndex, 310);
  EXPECT_EQ(state.settings.Region, Region::England);
  EXPECT_EQ(state.places.RecentPlaces[0].CityId, kLondonCityId);
  EXPECT_EQ(state.places.RecentPlaces[0].ListIndex, 310);
  EXPECT_EQ(state.places.RecentPlaces[1].ListIndex, kEmptyRecentSlot);
  EXPECT_TRUE(ZoneFileExists(ZonePath()));  // the file stays
}

TEST_F(PositionDialogTest, TheDiagnosticLineShowsTheCityIdInTheDiagnosticYearOnly) {
  // The second round, one year later, shows that the line stays empty outside the diagnostic year.
  // Cancel at the end of the first leaves the same place in effect for both.
  for (int32_t year : {kDiagnosticYear, kDiagnosticYear + 1}) {
    state.run.Today.Date = CivilDate{Year{year}, Month{2}, Day{21}};
    Run([&](Dialog& d) {
      d.ChooseItem(id::kPlaceList, PositionOf(kAbilene));
      EXPECT_EQ(d.GetText(id::kDiagnostic), year == kDiagnosticYear ? "3294" : "") << year;
      d.Click(id::kCancel);
    });
  }
}

TEST_F(PositionDialogTest, AZoneFileThatCannotBeWrittenKeepsNothingOfThePlace) {
  // Outside the callback so that the limit stays on until the dialog is over, and optional so that
  // it begins only when the user-country dialog is up, just before the zone file is written.
  std::optional<testing::FullDisk> full;
  EXPECT_FALSE(Run([&](Dialog& d) {
    d.Click(id::kNew);
    TypePlace(d, "Home", "51", "30", "0", "7", "+00.0");
    automation::WhenModal([&] {
      full.emplace(8);
      Dialog::ActiveModal()->Click(winsys::kIdOk);
    });
    d.Click(id::kAdd);
  }));
  // Asked before the reset, which ends the limit, and guarded by `full` in case the second dialog
  // never came up. The limit is lifted before any check so that later writes work again.
  const bool active = full && full->Active();
  full.reset();
  if (!active) GTEST_SKIP() << "no file size limit";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Disk error");
  EXPECT_NE(boxes[0].text.find("ORBICULA.ZON"), std::string::npos);
  EXPECT_FALSE(state.places.HasUserPlace);
  EXPECT_EQ(state.places.CurrentLocation.CityId, kLondonCityId);
  // No half-written file is left behind, and the effects are those of a Cancel.
  EXPECT_FALSE(ZoneFileExists(ZonePath()));
  EXPECT_EQ(effects.calls, std::vector<std::string>{"main window"});
}

// Without its zone file the user's place cannot be shown: the box says so and
// the dialog goes on with the table cities.
TEST_F(PositionDialogTest, AMissingZoneFileIsReportedAndTheTableStaysUsable) {
  GiveUserPlace("Madrid Flat", Region::Europe, true);
  // Removed after the place was put in effect, so the state still says that a user place exists
  // and the dialog finds out only when it needs the file.
  std::filesystem::remove(ZonePath());
  Run([&](Dialog& d) {
    EXPECT_EQ(d.Count(id::kPlaceList), kCityCount);
    EXPECT_TRUE(d.IsEnabled(id::kNew));
    // London is shown instead of the user's place, and New is enabled, so the user can enter the
    // place again.
    EXPECT_EQ(d.GetSelection(id::kPlaceList), 310);
    d.Click(id::kCancel);
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kZoneFileMissingMessage);
  EXPECT_EQ(boxes[0].caption, "Fatal Error");
  EXPECT_EQ(state.places.CurrentLocation.CityId, kUserPlaceCityId);  // Cancel put it back
}

// The picture of the dialog, for a person to hold against the template:
// written where ORBICULA_SNAPSHOT_DIR names.
TEST_F(PositionDialogTest, TheDialogIsDrawnAtItsTemplateSize) {
  state.places.RecentPlaces[0] = {static_cast<int16_t>(PositionOf(kYork)), static_cast<int16_t>(kYork)};
  const char* out = std::getenv("ORBICULA_SNAPSHOT_DIR");
  Run([&](Dialog& d) {
    // Without the variable no picture is written, and the size checks below still run.
    if (out) d.Snapshot().SavePng(std::string(out) + "/earth_position_browsing.png");
    const winsys::DialogBaseUnits base = d.BaseUnits();
    // The template's size in dialog units. With base units of 8 by 16 pixels, 204 by 161 becomes
    // 408 by 322: a horizontal unit is a quarter of the base width, a vertical one an eighth of
    // the base height.
    const winsys::Rect client = winsys::DialogUnitsToPixels(0, 0, 204, 161, base);
    EXPECT_EQ(d.ClientSize().cx, client.Width());
    EXPECT_EQ(d.ClientSize().cy, client.Height());
    d.Click(id::kNew);
    // Taken after New has swapped the recent list for the name field, to show that the window
    // keeps its width.
    winsys::Image shot = d.Snapshot();
    EXPECT_EQ(shot.Width(), client.Width());
    if (out) shot.SavePng(std::string(out) + "/earth_position_new.png");
    d.PressKey(vk::kEscape);
  });
}

}  // namespace
}  // namespace orbicula
