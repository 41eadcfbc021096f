// Today's summer-time law chosen in Preferences: the main window, its day
// texts and the events window on the zone's clock, checked day by day
// against the C library's reading of the same zone files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "calendar/calendar_arithmetic.h"
#include "calendar/day_panel.h"
#include "calendar/moon_phases.h"
#include "calendar/events_list.h"
#include "calendar/ui/events_window.h"
#include "dialogs/preferences.h"
#include "places/city_table.h"
#include "tests/app/app_fixture.h"
#include "winsys/keys.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;

// Returns the first match; rfind with position 0 compares only the start of the name. The loop has
// no end of its own, so the name must begin an entry of the table.
int32_t CityIdStartingWith(const std::string& name) {
  for (int32_t id = kFirstCityId;; id += 8)
    if (TablePlaceName(id).rfind(name, 0) == 0) return id;
}

// The C library's clock in `zone` at an instant.
struct SystemZone {
  // Changes TZ for the whole process as long as the object lives, the program's own code included.
  // tzset is needed because localtime_r need not read a changed TZ by itself.
  explicit SystemZone(const char* zone) {
    if (const char* tz = std::getenv("TZ")) saved = tz, had = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~SystemZone() {
    if (had) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
  }
  std::tm At(std::time_t t) const {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
  }
  std::string saved;
  // Tells a TZ that was not set from one set to an empty string, so that the destructor restores
  // the right one of the two.
  bool had = false;
};

class ZoneLawWindowTest : public MainWindowTest {
 protected:
  // Settings and place have to be in before Start, which opens the window with them.
  void StartAt(int32_t cityId, Region region, bool law) {
    settings.UseZoneLaw = law;
    settings.Region = region;
    places.CurrentLocation.CityId = cityId;
    places.CurrentLocation.ListIndex = 0;
    now = winsys::MakeTime(2027, 1, 1, 12, 0, 0);
    Start();
  }

  // Days of 2027 whose sunrise or sunset in the window differs from the
  // standard-time sun put on the zone's clock by the C library.
  int DaysThatDiffer(const char* zone) {
    const SystemZone system(zone);
    const Location& place = state.places.CurrentLocation;
    // East is positive. New York's -5 gives -18000, and subtracting it below adds the 5 hours that
    // lead from standard time to UTC.
    const auto zoneSeconds = static_cast<std::time_t>(place.ZoneHours * 3600);
    int differ = 0;
    for (std::time_t day = 1798761600; day < 1830297600; day += 86400) {  // 2027 in UTC
      std::tm date{};
      gmtime_r(&day, &date);
      Tick(winsys::MakeTime(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, 12, 0, 0));
      DaySun standard;
      // Region::World brings no summer time, so the result is plain standard time and any shift
      // comes from the C library alone.
      if (!ComputeDaySun(date.tm_mday, date.tm_mon + 1, date.tm_year + 1900, Region::World, place,
                         standard, library))
        return -1;
      // Takes a standard time to UTC and reads it on the zone's clock, as minutes since midnight.
      // London on 28 October: 6:46 standard is 6:46 UTC, the clock shows 7:46, and the result is
      // 466.
      const auto clock = [&](int hour, int minute) {
        const std::tm t = system.At(day + hour * 3600 + minute * 60 - zoneSeconds);
        return t.tm_hour * 60 + t.tm_min;
      };
      const TodaySun& shown = window->Sun();
      if (shown.RiseHour * 60 + shown.RiseMinute != clock(standard.RiseHour, standard.RiseMinute) ||
          shown.SetHour * 60 + shown.SetMinute != clock(standard.SetHour, standard.SetMinute)) {
        // Does not stop the loop, so one run lists every day that differs.
        ADD_FAILURE() << zone << " " << date.tm_mon + 1 << "-" << date.tm_mday << ": sunrise "
                      << shown.RiseHour << ":" << shown.RiseMinute;
        ++differ;
      }
    }
    return differ;
  }

  std::vector<std::string> SummerRows() {
    automation::KeyPress(*window, winsys::vk::F(3));
    automation::ProcessMessages();
    EventsWindow* events = window->EventsListWindow();
    std::vector<std::string> rows;
    if (events == nullptr) return rows;
    for (int i = 0; i < events->List().Count; ++i) {
      const EventEntry& e = events->List().Entries[static_cast<size_t>(i)];
      // Picks the rows by the text "ST ", as in "DST Begins". Only the leading blanks of the label
      // are cut; the padding of the date stays, hence the trailing blanks in the expected strings.
      if (e.Label.find("ST ") != std::string::npos)
        rows.push_back(e.Label.substr(e.Label.find_first_not_of(' ')) + e.DateText);
    }
    return rows;
  }
};

TEST_F(ZoneLawWindowTest, LondonEveryDayOf2027) {
  StartAt(kLondonCityId, Region::England, true);
  EXPECT_EQ(DaysThatDiffer("Europe/London"), 0);
  // The clock goes back on 31 October: the day's text moves with it.
  Tick(winsys::MakeTime(2027, 10, 24, 9, 0, 0));
  // The almanac's own rule ends summer time on this day, a week early, so an empty text shows that
  // the law has replaced it.
  EXPECT_EQ(window->DayEventText(), "");
  Tick(winsys::MakeTime(2027, 10, 31, 9, 0, 0));
  EXPECT_EQ(window->DayEventText(), "British Summer Time Ends (1:00 am)");
}

TEST_F(ZoneLawWindowTest, NewYorkEveryDayOf2027AndItsEventsWindow) {
  StartAt(CityIdStartingWith("New York"), Region::UnitedStates, true);
  EXPECT_EQ(DaysThatDiffer("America/New_York"), 0);
  EXPECT_EQ(SummerRows(), (std::vector<std::string>{
                              "DST Begins:  Sun   14  March          ",
                              "DST Ends:  Sun   07  November       "}));
}

// The moon-phases window of a month whose clock changes: every phase at
// the standard time the library gives, put on the zone's clock.
TEST_F(ZoneLawWindowTest, NewYorksMoonPhasesOnTheLaw) {
  settings.UseZoneLaw = true;
  settings.Region = Region::UnitedStates;
  // The times are taken apart below by position as HH:MM, which needs the 24-hour form.
  settings.Clock24Hour = true;
  places.CurrentLocation.CityId = CityIdStartingWith("New York");
  places.CurrentLocation.ListIndex = 0;
  for (const auto& [month, day] : {std::pair{3, 20}, std::pair{11, 15}}) {
    now = winsys::MakeTime(2027, month, day, 12, 0, 0);
    Start();
    automation::KeyPress(*window, winsys::vk::F(2));
    automation::ProcessMessages();
    ASSERT_TRUE(state.view.MonthPhasesReady);
    const MoonPhaseList& shown = state.view.MonthPhases;
    MoonPhaseList standard;
    ASSERT_TRUE(ComputeMonthPhases(month, 2027, Region::World, -5, true, false, standard, library));
    ASSERT_EQ(shown.PhaseCount, standard.PhaseCount);
    const SystemZone system("America/New_York");
    for (int i = 0; i < standard.PhaseCount; ++i) {
      const auto k = static_cast<size_t>(i);
      const int minutes = std::stoi(standard.PhaseTimes[k].substr(0, 2)) * 60 +
                          std::stoi(standard.PhaseTimes[k].substr(3, 2));
      // Days since 1 January plus the time, then 5 hours from New York's standard time to UTC. A
      // phase at 10:00 on 20 March is day 79, so 78 days on, at 15:00 UTC, which the summer clock
      // shows as 11:00.
      const std::time_t at = 1798761600 + (DayOfYear(standard.PhaseDays[k], month, 2027) - 1) * 86400 +
                             minutes * 60 + 5 * 3600;
      const std::tm t = system.At(at);
      char text[8];
      std::snprintf(text, sizeof text, "%02d:%02d", t.tm_hour, t.tm_min);
      EXPECT_EQ(shown.PhaseTimes[k], text) << month << "-" << standard.PhaseDays[k];
      // The day is checked too, because the extra hour can carry a phase past midnight: 23:30
      // standard becomes 0:30 on the next day.
      EXPECT_EQ(shown.PhaseDays[k], t.tm_mday);
    }
    // The window has to be gone before the library is released and the next round calls Start
    // again.
    window.reset();
    automation::ProcessMessages();
    library.Release();
  }
}

TEST_F(ZoneLawWindowTest, TheAlmanacsRulesStayTheDefault) {
  StartAt(kLondonCityId, Region::England, false);
  Tick(winsys::MakeTime(2027, 10, 28, 9, 0, 0));
  // By the almanac's rule summer time is already over on 28 October, so the window shows the
  // standard time, an hour less than with the law.
  EXPECT_EQ(window->Sun().RiseHour, 6);
  EXPECT_EQ(window->Sun().RiseMinute, 46);
  Tick(winsys::MakeTime(2027, 10, 24, 9, 0, 0));
  EXPECT_EQ(window->DayEventText(), "British Summer Time Ends (1:00 am)");
}

TEST_F(ZoneLawWindowTest, ThePreferencesBoxSwitchesTheWindowAndTheFile) {
  StartAt(kLondonCityId, Region::England, false);
  Tick(winsys::MakeTime(2027, 10, 28, 9, 0, 0));
  std::string note;
  // The handler has to be in place before F7 is pressed. It reads the note before clicking OK,
  // while the dialog is still open.
  OnDialog([&](winsys::Dialog& d) {
    EXPECT_FALSE(d.IsChecked(preferences_id::kFirstLaterChoice));
    note = d.GetText(preferences_id::kClockNote);
    d.Click(preferences_id::kFirstLaterChoice);
    d.Click(winsys::kIdOk);
  });
  automation::KeyPress(*window, winsys::vk::F(7));
  automation::ProcessMessages();
  EXPECT_EQ(note,
            "Time zone of this place: Europe/London. In 2027 the almanac's clock is wrong on 7 "
            "days: 24 Oct-30 Oct.");
  EXPECT_TRUE(state.settings.UseZoneLaw);
  // Index 34 counts from 0. at() throws if the file has fewer lines, so a missing entry fails the
  // test.
  EXPECT_EQ(SettingsLines().at(34), "1");
  EXPECT_EQ(window->Sun().RiseHour, 7) << "sunrise at 7:46 by the clock on the wall";
  EXPECT_EQ(window->Sun().RiseMinute, 46);
}

}  // namespace
}  // namespace orbicula::testing_app
