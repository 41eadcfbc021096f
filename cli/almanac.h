// The almanac one run of orbicula-cli works on: the settings and the place
// after the command line's overrides, today and the clock, and the queries
// the commands share (phases, clock times, the place line).
#ifndef ORBICULA_CLI_ALMANAC_H
#define ORBICULA_CLI_ALMANAC_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/astro_binding.h"
#include "base/region.h"
#include "base/settings.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "clock/clock_time.h"
#include "clock/clocked_library.h"
#include "clock/zone_law.h"
#include "cli/command_line.h"
#include "places/location.h"
#include "places/place_list.h"
#include "reports/report_contract.h"
#include "reports/report_writers.h"

namespace orbicula::cli {

using clock::ClockTime;
using clock::IcsUtcText;
using clock::IsoDateText;
using clock::IsoText;
using clock::UtcOf;

struct Almanac {
  Settings settings;
  PlaceState places;
  bool IndentReports = true;  // the report option's start-up value
  TodayDate Today;
  int32_t Hour = 0, Minute = 0;
  // Where orbicula.ini and ORBICULA.ZON were looked for ("": here).
  std::string SettingsDirectory;
  // --lat, --lon and --zone gave the place; CityId is then -1 without a
  // zone file behind it.
  bool OwnPlace = false;
  // Today's law of this zone gives the clock times (--zoneinfo, or the
  // setting without --almanac-clock); the almanac's rules without it.
  std::optional<clock::ZoneLaw> Clock;
  // The library on that clock, for what takes its clock times from the
  // library itself (the events list, the reports, the season starts).
  std::shared_ptr<clock::ClockedLibrary> Clocked;
  // The system clock's offset from UTC, when it gave the time (no --today).
  std::optional<int32_t> SystemOffsetMinutes;

  std::filesystem::path ZoneFile() const {
    return PathInDirectory(SettingsDirectory, kZoneFileName);
  }
};

// Why ORBICULA.ZON could not be read: "is missing" only when nothing is at
// the name.
std::string ZoneFileFault(const std::filesystem::path& file);

// The user's place name as the sorted list holds it, when there is one and
// the zone file can be read.
std::optional<std::string> UserPlaceName(const Almanac& a);

// Today and the time from --today or the system clock.
void SetClock(const Options& o, Almanac& a);
// With --zoneinfo and no --today, today and the time are the zone's clock's
// rather than the system's; true when that changed the date.
bool TakeZoneToday(Almanac& a);
// The settings files and the command line's overrides of them.
void SetUp(const Options& o, Almanac& a);
void LoadPlace(Almanac& a);
void LoadLibrary(const Options& o, AstroBinding& library);
[[noreturn]] void LibraryLacks(const AstroBinding& library, const char* name);

// The place's name: a table city's, the zone file's first line, or the
// name given to --lat/--lon/--zone.
std::string PlaceNameOf(const Almanac& a);
// "Place: London, England (51\xB0" "30'N, 000\xB0" "07'W, +00.0, England)"
std::string PlaceLine(const Almanac& a);

struct Phase {
  int32_t Kind = 0;
  CivilDate Date;
  std::string Time;  // as printed: "18:13", "09:02 pm"
  int32_t Hour = 0, Minute = 0;
};

constexpr const char* kPhaseNames[4] = {"New Moon", "First Quarter", "Full Moon", "Last Quarter"};

// "Full Moon:  Sat  15  Apr  1995  at  12:08 pm"
std::string PhaseText(const Phase& p);
// A row of the moon-phases window.
std::string PhaseRowText(int32_t kind, int32_t day, int32_t month, int32_t year,
                         const std::string& time);

// A clock time as printed, with the offset in force: the almanac's (its
// zone and the region's summer-time rule) or, with --zoneinfo, the zone's.
ClockTime AlmanacClock(const Almanac& a, AstroLibrary& library, const CivilDate& date, int32_t hour,
                       int32_t minute);

// The region whose summer-time rule the library applies to clock times:
// none with --zoneinfo, which converts standard time itself.
Region TimeRegion(const Almanac& a);

// The day's sun, its times on the zone's clock with --zoneinfo.
DaySun ClockSun(const Almanac& a, const CivilDate& d, DaySun sun);

// A season's start in the day's event text, on the zone's clock with
// --zoneinfo; every other text as it is.
std::string ClockEvent(const Almanac& a, const CivilDate& d, const DayEvent& event,
                       AstroLibrary& library);

// The month's phases (and the next month's first, when `withNext`) with
// their dates, on the almanac's clock or, with --zoneinfo, on the zone's.
std::vector<Phase> MonthPhaseEntries(const Almanac& a, int32_t month, int32_t year,
                                     AstroBinding& library, bool withNext);

// The first phase (of `kind`, when given) after the current minute, in the
// months from today's on.
std::optional<Phase> NextPhase(const Almanac& a, std::optional<int32_t> kind,
                               AstroBinding& library);

// The library whose clock times are the almanac's clock: `library` itself
// under the almanac's rules, else the library on today's law.
AstroLibrary& OnPlaceClock(const Almanac& a, AstroLibrary& library);

// Which clock the run follows: --zoneinfo, --almanac-clock, or line 35 of
// the settings with the place's zone; a usage error for a zone the
// database does not hold.
void ChooseClock(const Options& o, Almanac& a, AstroLibrary& library);

// The writers' settings for the almanac's place.
std::optional<ReportSettings> ReportSettingsFor(const Almanac& a, int32_t year, int32_t month);

}  // namespace orbicula::cli

#endif
