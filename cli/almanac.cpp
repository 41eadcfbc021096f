/*
 * Turns command-line options into a ready almanac of settings, place, clock and library, and makes
 * texts and phase lists from it. SetUp reads the stored settings, lays the options over them and
 * picks the place; LoadPlace completes it, and ChooseClock, which needs the place, may add a zone
 * law. With a law in a.Clock, the library is asked for standard time and LawClock converts the
 * answer; without one, the region's summer-time rules apply. Bad options end in Usage, other
 * failures in Fail.
 */
#include "cli/almanac.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "base/run_state.h"
#include "base/weekday.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/moon_phases.h"
#include "calendar/seasons.h"
#include "cli/city_choice.h"
#include "cli/user_folder.h"
#include "places/city_table.h"
#include "places/place_clock.h"
#include "places/position_input.h"
#include "places/zone_file.h"
#include "platform/cp1252.h"

namespace orbicula::cli {
namespace {

constexpr const char* kOwnPlaceName = "Own place";

// Sets the id, list position and region together so that they agree. The position depends on the
// name of the user-defined place, if there is one, so a.places must already hold the stored
// settings. A city without a region gets World.
void ChooseTableCity(int32_t cityId, Almanac& a) {
  Location& place = a.places.CurrentLocation;
  place.CityId = cityId;
  const std::optional<std::string> user = UserPlaceName(a);
  place.ListIndex = PlaceListPosition(
      cityId, user ? std::optional<std::string_view>(*user) : std::nullopt);
  a.settings.Region = RegionOfCity(cityId).value_or(Region::World);
}

// The city --city names, or a usage error that lists the candidates or the
// nearest names.
int32_t CityOfText(const std::string& text) {
  // Names are compared in Windows-1252. A text that cannot be converted counts as no match and
  // brings no nearest names.
  const std::optional<std::string> typed = cp1252::FromUtf8(text);
  const CityMatch match = typed ? FindCity(*typed) : CityMatch{};
  if (match.CityIds.size() == 1) return match.CityIds.front();
  std::string message;
  if (match.CityIds.empty()) {
    message = "no city name starts with \"" + text + "\" (orbicula-cli cities lists them)";
    if (!match.Nearest.empty()) {
      message += "\nNearest names:";
      for (int32_t id : match.Nearest)
        message += "\n  " + std::to_string(id) + "  " + cp1252::ToUtf8(CityName(id));
    }
  } else {
    message = "\"" + text + "\" names " + std::to_string(match.CityIds.size()) +
              " cities; give more of the name or --city-id:";
    for (int32_t id : match.CityIds)
      message += "\n  " + std::to_string(id) + "  " + cp1252::ToUtf8(CityName(id));
  }
  // Usage does not return, so no value is needed after it.
  Usage(message);
}

// The first one present wins: city text, then latitude, then city id. With none of them, the place
// from the stored settings stays.
void ChoosePlace(const Options& o, Almanac& a) {
  if (o.CityText) {
    ChooseTableCity(CityOfText(*o.CityText), a);
    return;
  }
  if (o.Latitude) {
    Location& place = a.places.CurrentLocation;
    place.CityId = kUserPlaceCityId;
    place.ListIndex = 0;
    // Longitude and zone are dereferenced without a test, so options that hold a latitude must
    // hold these two as well.
    SetLocationFromTexts(place, (*o.Latitude)[0], (*o.Latitude)[1], (*o.Latitude)[2],
                         (*o.Longitude)[0], (*o.Longitude)[1], (*o.Longitude)[2], *o.Zone);
    // Tells LoadPlace, PlaceNameOf and ReportSettingsFor that this place stands in no table or
    // file and must not be looked up. The region stays as it was in the settings.
    a.OwnPlace = true;
    return;
  }
  if (o.CityId) {
    if (IsTableCityId(*o.CityId)) {
      ChooseTableCity(*o.CityId, a);
      return;
    }
    if (*o.CityId != kUserPlaceCityId)
      Usage("no table city has CityId " + std::to_string(*o.CityId) +
            " (3294 + 8n for n = 0..548, or -1 for the place in ORBICULA.ZON)");
    // Only the list position and the region are taken from the record here; the rest of the place
    // is left to LoadPlace.
    const std::optional<UserPlaceRecord> user = ReadZoneFile(a.ZoneFile());
    if (!user) Fail("ORBICULA.ZON, which holds the user-defined place, " + ZoneFileFault(a.ZoneFile()));
    a.places.CurrentLocation.CityId = kUserPlaceCityId;
    a.places.CurrentLocation.ListIndex = user->ListIndex;
    a.settings.Region = user->Region;
  }
}

TodayDate TodayOf(const CivilDate& d) {
  return {d, WeekdayOf(d.Day(), d.Month(), d.Year(), JanuaryFirstWeekday(d.Year()))};
}

// Removes one pair of brackets, and only when both are there: "[]" becomes empty, while a lone "["
// comes back unchanged.
std::string Unbracketed(const std::string& label) {
  if (label.size() >= 2 && label.front() == '[' && label.back() == ']')
    return label.substr(1, label.size() - 2);
  return label;
}

using clock::PhaseTimeText;

}  // namespace

// Reads the file again to learn the reason. A missing file and a read that reports no error get
// the same words.
std::string ZoneFileFault(const std::filesystem::path& file) {
  std::error_code error;
  ReadZoneFile(file, error);
  if (!error || error == std::errc::no_such_file_or_directory) return "is missing";
  return "cannot be read (" + error.message() + ")";
}

std::optional<std::string> UserPlaceName(const Almanac& a) {
  if (!a.places.HasUserPlace) return std::nullopt;
  return PlaceName(kUserPlaceCityId, a.ZoneFile());
}

void SetClock(const Options& o, Almanac& a) {
  // A date given by option sets no SystemOffsetMinutes, and without that TakeZoneToday leaves the
  // given date and time alone.
  if (o.Today) {
    a.Today = TodayOf(*o.Today);
    a.Hour = o.TodayHour;
    a.Minute = o.TodayMinute;
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900, months from 0 and weekdays from Sunday, so all three
    // are converted to the program's counting.
    a.Today = {CivilDate{Year{local.tm_year + 1900}, Month{local.tm_mon + 1}, Day{local.tm_mday}},
               WeekdayFromSundayBased(local.tm_wday)};
    a.Hour = local.tm_hour;
    a.Minute = local.tm_min;
    // tm_gmtoff is in seconds east of UTC: 3600 becomes 60 minutes.
    a.SystemOffsetMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
    if (a.Today.Date.Year() < kFirstYear || a.Today.Date.Year() > kLastYear)
      Fail("the system date lies outside the years " + YearRange() + "; give --today");
  }
}

// Moves the almanac's present moment from the system's zone to that of the law, and tells whether
// the date changed. SetClock and ChooseClock must have run before; without a law or a system time
// nothing is changed.
bool TakeZoneToday(Almanac& a) {
  if (!a.Clock || !a.SystemOffsetMinutes) return false;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The reading is UTC, hence the zone of 0 minutes: at an offset of 60 minutes, 23:30 becomes
  // 0:30 on the next day.
  const ClockTime t = a.Clock->FromStandard(
      {CivilDate{Year{utc.tm_year + 1900}, Month{utc.tm_mon + 1}, Day{utc.tm_mday}}, utc.tm_hour,
       utc.tm_min},
      0);
  if (t.Date.Year() < kFirstYear || t.Date.Year() > kLastYear)
    Fail("the zone's date lies outside the years " + YearRange() + "; give --today");
  // Compared before Today is overwritten, or the answer would always be false.
  const bool otherDay = t.Date != a.Today.Date;
  a.Today = TodayOf(t.Date);
  a.Hour = t.Hour;
  a.Minute = t.Minute;
  a.SystemOffsetMinutes = t.OffsetMinutes;
  return otherDay;
}

void SetUp(const Options& o, Almanac& a) {
  a.SettingsDirectory =
      o.SettingsDirectory ? *o.SettingsDirectory : SettingsDirectory(ProcessEnvironment());
  // The stored settings come first, because the options below replace single values in them.
  ReadSettingsIfPresent(a.SettingsDirectory, a.settings, a.places);
  Settings& s = a.settings;
  if (o.Clock24Hour) s.Clock24Hour = *o.Clock24Hour;
  if (o.DayMonthYear) s.DayMonthYear = *o.DayMonthYear;
  if (o.ApproximatePhases) s.ApproximatePhases = *o.ApproximatePhases;
  if (o.ShowPosition) s.ShowPosition = *o.ShowPosition;
  if (o.IndentReports) a.IndentReports = *o.IndentReports;
  // The mask sets all four switches, so a kind that is not in it is turned off even if the stored
  // settings show it.
  if (o.EventKinds) {
    s.ShowChristianFestivals = (*o.EventKinds & kChristian) != 0;
    s.ShowNationalEvents = (*o.EventKinds & kNational) != 0;
    s.ShowWorldwideEvents = (*o.EventKinds & kWorldwide) != 0;
    s.ShowSaints = (*o.EventKinds & kSaints) != 0;
  }
  ChoosePlace(o, a);
  // Must follow ChoosePlace, which sets the region of a table city or of the stored user place and
  // would overwrite the option.
  if (o.Region) s.Region = *o.Region;
}

void LoadPlace(Almanac& a) {
  if (a.OwnPlace) return;
  if (LoadCurrentLocation(a.places, a.ZoneFile()) == LoadResult::ZoneFileMissing)
    Fail("ORBICULA.ZON " + ZoneFileFault(a.ZoneFile()) +
         ", and the current place is the user-defined place it holds");
}

void LoadLibrary(const Options& o, AstroBinding& library) {
  const bool loaded = o.Library ? library.LoadFile(*o.Library) : library.Load();
  if (!loaded) Fail(library.LoadError());
}

void LibraryLacks(const AstroBinding& library, const char* name) {
  Fail("the astronomy library " + library.LoadedFile() + " has no export " + name);
}

std::string PlaceNameOf(const Almanac& a) {
  const Location& place = a.places.CurrentLocation;
  if (a.OwnPlace) return kOwnPlaceName;
  if (place.CityId == kUserPlaceCityId) return PlaceName(kUserPlaceCityId, a.ZoneFile()).value_or("");
  return CityName(place.CityId);
}

std::string PlaceLine(const Almanac& a) {
  const Location& place = a.places.CurrentLocation;
  return "Place: " + PlaceNameOf(a) + " (" + Unbracketed(place.LatitudeLabel) + ", " +
         Unbracketed(place.LongitudeLabel) + ", " + place.ZoneText + ", " +
         RegionName(a.settings.Region) + ")";
}

// Takes only the label from the row and builds the date anew, because this text also carries the
// year: "Full Moon:  Sat  15  Apr  1995  at  12:08 pm".
std::string PhaseText(const Phase& p) {
  const CivilDate& d = p.Date;
  const MoonPhaseRow row =
      MoonPhaseRowOf(p.Kind, d.Day(), d.Month(),
                     MonthStartWeekday(d.Month(), d.Year(), JanuaryFirstWeekday(d.Year())), p.Time);
  std::string month;
  MonthAbbreviation(d.Month(), month);
  return row.Label + TwoDigits(d.Day()) + "  " + month + "  " + std::to_string(d.Year()) +
         "  at  " + p.Time;
}

// Leaves the reading as it is and adds its offset from UTC, by the law if there is one and
// otherwise by the region's rules, which look at the hour but not at the minute.
ClockTime AlmanacClock(const Almanac& a, AstroLibrary& library, const CivilDate& date, int32_t hour,
                       int32_t minute) {
  if (a.Clock) return {date, hour, minute, a.Clock->OffsetMinutesAtClock({date, hour, minute})};
  return {
      date, hour, minute,
      clock::AlmanacOffsetMinutes(library, a.settings.Region, a.places.CurrentLocation.ZoneHours,
                                  date.Year(), date.Month(), date.Day(), hour)};
}

namespace {

// A standard-time reading of the place on the zone's clock.
ClockTime LawClock(const Almanac& a, const CivilDate& date, int32_t hour, int32_t minute) {
  // Zone hours are a floating-point number: 5.5 gives 330 minutes. Rounding keeps a product just
  // below a whole minute from losing that minute.
  const auto zone = static_cast<int32_t>(std::lround(a.places.CurrentLocation.ZoneHours * 60));
  // a.Clock is dereferenced untested, so callers check it first.
  return a.Clock->FromStandard({date, hour, minute}, zone);
}

}  // namespace

// The reference may point into the object that a.Clocked owns, so it must not be used after the
// almanac has let go of that object.
AstroLibrary& OnPlaceClock(const Almanac& a, AstroLibrary& library) {
  return a.Clocked ? *a.Clocked : library;
}

void ChooseClock(const Options& o, Almanac& a, AstroLibrary& library) {
  const Location& place = a.places.CurrentLocation;
  std::optional<std::string> zone;
  // The zoneinfo option goes before the stored UseZoneLaw and also before AlmanacClock, which only
  // switches off the stored setting. Its zone is the one named, or else that of the table city.
  if (o.ZoneInfo) {
    if (o.ZoneName) zone = *o.ZoneName;
    else if (IsTableCityId(place.CityId)) zone = std::string(CityZoneName(place.CityId));
    else
      Usage("--zoneinfo needs a zone name for a place of one's own (--zoneinfo Europe/London)");
  } else if (a.settings.UseZoneLaw && !o.AlmanacClock) {
    // As in the window: a place without a zone of its own keeps the almanac's rules.
    zone = LawZoneOf(place, clock::SystemZoneName()).Name;
  }
  // No zone is not an error: a.Clock and a.Clocked stay as they are, and the almanac's own rules
  // go on.
  if (!zone) return;
  a.Clock = clock::ZoneLaw::Load(*zone);
  if (!a.Clock) Usage("--zoneinfo: the time-zone database has no zone \"" + *zone + "\"");
  // Set together with a.Clock, so that OnPlaceClock hands out the wrapped library once a law has
  // been loaded.
  a.Clocked = std::make_shared<clock::ClockedLibrary>(
      library, clock::PlaceClock(a.settings.Region, place.ZoneHours, *a.Clock));
}

// Under a law the library must answer in standard time, which World gives. With the real region,
// summer time would be counted twice, once by the library and once by LawClock.
Region TimeRegion(const Almanac& a) { return a.Clock ? Region::World : a.settings.Region; }

// With a law, `sun` must come in standard time. Only hour and minute are taken back, so a time
// that passes midnight, such as 23:30 becoming 0:30, stays listed under day `d`. A day without
// rise or set has nothing to convert.
DaySun ClockSun(const Almanac& a, const CivilDate& d, DaySun sun) {
  if (!a.Clock || sun.NoRiseOrSet) return sun;
  const ClockTime rise = LawClock(a, d, sun.RiseHour, sun.RiseMinute);
  const ClockTime set = LawClock(a, d, sun.SetHour, sun.SetMinute);
  sun.RiseHour = rise.Hour;
  sun.RiseMinute = rise.Minute;
  sun.SetHour = set.Hour;
  sun.SetMinute = set.Minute;
  return sun;
}

std::string ClockEvent(const Almanac& a, const CivilDate& d, const DayEvent& event,
                       AstroLibrary& library) {
  // Only season starts have their time written anew; other events, and all events without a law,
  // keep their text.
  if (!a.Clock || !event.Id || !IsSeasonStart(*event.Id)) return event.Text;
  const double zone = a.places.CurrentLocation.ZoneHours;
  // World gives the standard time that LawClock expects, while the text at the end is still made
  // for the region in the settings.
  const SeasonStart start = LibrarySeasonStart(library, zone, d.Year(), SeasonOf(*event.Id),
                                               JanuaryFirstWeekday(d.Year()), Region::World);
  // A start in another month, or the empty date left by a failed library call, does not belong to
  // this event, so its text is kept.
  if (start.Date.Month() != d.Month()) return event.Text;
  const ClockTime t = LawClock(a, start.Date, start.Hour, start.Minute);
  return SeasonEventText(*event.Id, a.settings.Region, t.Hour, t.Minute, a.settings.Clock24Hour);
}

std::string PhaseRowText(int32_t kind, int32_t day, int32_t month, int32_t year,
                         const std::string& time) {
  const int32_t first = MonthStartWeekday(month, year, JanuaryFirstWeekday(year));
  const MoonPhaseRow row = MoonPhaseRowOf(kind, day, month, first, time);
  return row.Label + row.DateTime;
}

// Gives the month's phases in the library's order and, if `withNext` is set, the one that follows
// them. The time texts are read back into numbers so that phases can be compared and converted.
std::vector<Phase> MonthPhaseEntries(const Almanac& a, int32_t month, int32_t year,
                                     AstroBinding& library, bool withNext) {
  const Settings& s = a.settings;
  MoonPhaseList list;
  if (!ComputeMonthPhases(month, year, TimeRegion(a), a.places.CurrentLocation.ZoneHours,
                          s.Clock24Hour, s.ApproximatePhases, list, library))
    LibraryLacks(library, "CALCNEXTMOONPHASES");
  std::vector<Phase> phases;
  // The limit of 5 keeps the index inside the six slots of the list, whatever count the library
  // reports.
  for (int32_t i = 0; i < std::min(list.PhaseCount, 5); ++i) {
    const auto k = static_cast<std::size_t>(i);
    const PhaseClock at = PhaseTimeOf(list.PhaseTimes[k], s.Clock24Hour);
    phases.push_back({list.PhaseKinds[k],
                      CivilDate{Year{year}, Month{month}, Day{list.PhaseDays[k]}},
                      list.PhaseTimes[k], at.Hour, at.Minute});
  }
  if (withNext) {
    // The following phase may lie in another month or year, so its date comes complete from
    // NextPhaseDate; kind and time sit in the slot kNextEntry.
    const auto next = static_cast<std::size_t>(MoonPhaseList::kNextEntry);
    const PhaseClock at = PhaseTimeOf(list.PhaseTimes[next], s.Clock24Hour);
    phases.push_back(
        {list.PhaseKinds[next], list.NextPhaseDate, list.PhaseTimes[next], at.Hour, at.Minute});
  }
  if (a.Clock) {
    // The date is converted with the time: 23:40 on the 31st becomes 0:40 on the 1st when the law
    // adds an hour. An entry can therefore lie outside the month asked for.
    for (Phase& p : phases) {
      const ClockTime t = LawClock(a, p.Date, p.Hour, p.Minute);
      p = {p.Kind, t.Date, PhaseTimeText(t.Hour, t.Minute, s.Clock24Hour), t.Hour, t.Minute};
    }
  }
  return phases;
}

std::optional<ReportSettings> ReportSettingsFor(const Almanac& a, int32_t year, int32_t month) {
  RunState state;
  state.IndentReports = a.IndentReports;
  state.ReportsToDisk = true;
  // A copy, so that the change of CityId below does not reach the almanac.
  PlaceState places = a.places;
  // A place from the command line has no zone file to name it.
  if (a.OwnPlace) places.CurrentLocation.CityId = kLondonCityId;
  std::optional<ReportSettings> settings =
      ReportSettingsOf(a.settings, state, places, year, month, a.ZoneFile());
  if (!settings)
    Fail("ORBICULA.ZON " + ZoneFileFault(a.ZoneFile()) +
         ", and the current place is the user-defined place it holds");
  // The lookup ran with London's id, so its location and name are now replaced by the real ones.
  if (a.OwnPlace) {
    settings->CurrentLocation = a.places.CurrentLocation;
    settings->PlaceName = kOwnPlaceName;
  }
  return settings;
}

std::optional<Phase> NextPhase(const Almanac& a, std::optional<int32_t> kind,
                               AstroBinding& library) {
  const TodayDate& t = a.Today;
  const int32_t now = a.Hour * 60 + a.Minute;
  int32_t month = t.Date.Month(), year = t.Date.Year();
  // A kind returns after about 29.5 days and can skip February: after a full moon on 31 January
  // the next may come on 2 March, in the third month searched. Past kLastYear the search ends
  // without a result.
  for (int step = 0; step < 3 && year <= kLastYear; ++step) {
    for (const Phase& p : MonthPhaseEntries(a, month, year, library, false)) {
      // Times are compared in minutes since midnight, 18:13 being 1093. A phase in the present
      // minute does not count as later.
      const bool later = p.Date > t.Date || (p.Date == t.Date && p.Hour * 60 + p.Minute > now);
      if (later && (!kind || p.Kind == *kind)) return p;
    }
    if (++month == 13) {
      month = 1;
      ++year;
    }
  }
  return std::nullopt;
}

}  // namespace orbicula::cli
