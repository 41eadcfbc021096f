// The program's settings and their one persistent form orbicula.ini.
// orbicula.ini is 34 lines with CR LF, one value per line, addressed by
// position only, and after them one line per later choice:
//   1-5    the five characters of the current place's ZoneText
//   6-19   fourteen flags ("1" or "0"), 20 the region digit, 21 a flag
//   22, 23 ListIndex and CityId of the current place
//   24     HasUserPlace
//   25-34  the five recent places, list index then city id, slot 1 first
//   35     today's summer-time law instead of the almanac's rules
//   36     the day's events and moon phases as desktop notifications
// The zone and place values live in PlaceState; this module only reads,
// keeps and writes them.
#ifndef ORBICULA_BASE_SETTINGS_H
#define ORBICULA_BASE_SETTINGS_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "base/place_state.h"
#include "base/region.h"

namespace orbicula {

constexpr const char* kSettingsFileName = "orbicula.ini";
// Only this much of the file's beginning is read; the rest of a larger file
// counts as damage and is ignored. A real file is under 1 KB; the bound
// leaves room for a few hundred more lines even at the longest line kept.
constexpr std::size_t kSettingsReadLimit = 64 * 1024;

// Lines 6 to 21 and the later choices, with the defaults of a newly created
// file.
struct Settings {
  bool Clock24Hour = false;
  bool DayMonthYear = true;
  bool ShowSeconds = false;
  bool HourlyChime = true;
  bool ShowMoonInIcon = true;
  bool AlwaysOnTop = false;
  bool ShowChristianFestivals = true;
  bool ShowNationalEvents = true;
  bool ShowWorldwideEvents = true;
  bool ShowSaints = true;
  bool ShowMoonPhases = true;
  bool ShowWeekNumbers = true;
  bool ApproximatePhases = false;
  bool ShowPosition = true;
  orbicula::Region Region = orbicula::Region::England;
  bool ShowOnThisDayAtStartup = true;
  // Line 35: clock times by the place's time-zone database entry.
  bool UseZoneLaw = false;
  // Line 36: the day's events and moon phases as desktop notifications.
  bool NotifyOfDayEvents = false;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The lines the first file had; a reader that knows only them stops here.
constexpr int kFirstSettingsLineCount = 34;

// The choices added after line 34, one "1"/"0" line each in this order.
// A file that ends before one reads it as "0"; a 34-line file is written
// back with all of them. A new choice is one more entry at the end.
inline constexpr bool Settings::*kLaterSettingLines[] = {
    &Settings::UseZoneLaw,         // 35
    &Settings::NotifyOfDayEvents,  // 36
};

constexpr int kSettingsLineCount =
    kFirstSettingsLineCount + static_cast<int>(std::size(kLaterSettingLines));

// ZoneHours from a zone text: characters 2 and 3 are the tens and units
// digits (anything else counts 0), a "5" in character 5 adds half an hour,
// a "-" in character 1 negates. "-05.5" gives -5.5.
double ZoneHoursFromText(std::string_view zoneText);

// Reads orbicula.ini from `directory` ("" or "." for the current one) into
// the settings and the place state. A missing file is created with the
// defaults, which are then in effect; the result is true exactly then (the
// first run). A short or damaged file never fails: missing lines read as
// empty, so missing flags are false, a missing region is World and a
// missing number is 0. Only a name that does not exist is missing: anything
// else that cannot be read as a regular file (a dangling link, a named pipe,
// a device, a directory, a file without read permission) leaves the defaults
// in effect, is not touched and is no first run.
bool ReadSettings(const std::string& directory, Settings& settings, PlaceState& places);

// Reads orbicula.ini from `directory` when it exists, as ReadSettings does,
// but never creates or writes it: without a file (or when it cannot be
// opened) the defaults are in effect. True when a file was read.
bool ReadSettingsIfPresent(const std::string& directory, Settings& settings, PlaceState& places);

// The reading rules applied to the bytes of a settings file. Used by
// ReadSettings; exposed for tests and the fuzz target.
void ParseSettings(std::string_view content, Settings& settings, PlaceState& places);

// Appends lines 6 to 21 (the flags and the region digit) with CR LF.
void WriteSettingFlags(std::string& out, const Settings& settings);

// Every line as SaveSettings writes them.
std::string SettingsFileText(const Settings& settings, const PlaceState& places);

// Where SaveSettings takes lines 1 to 5 (the zone text) from.
enum class ZoneLines {
  FromState,  // the current place's ZoneText
  // The file's own first five lines, byte for byte (each cut to 255
  // characters, ended with CR LF); from the state when the file cannot be
  // opened or has fewer than five lines.
  AsInFile,
};

// Replaces orbicula.ini in `directory` with the current values. The new text
// goes to a temporary file in the same directory that is flushed to disk and
// then renamed over the old one, so a crash or a full disk leaves either the
// old file or the new one, never a truncated one. A symbolic link at the name
// is written through to its target; a read-only file is kept as it is (the
// save fails); in a directory that takes no new files the file is rewritten
// in place. Returns false when the file could not be written; the old file
// is then unchanged and the program goes on with its values in memory.
bool SaveSettings(const std::string& directory, const Settings& settings,
                  const PlaceState& places, ZoneLines zoneLines = ZoneLines::FromState);

// `name` inside `directory`; an empty directory means the current one.
std::string PathInDirectory(const std::string& directory, const std::string& name);

}  // namespace orbicula

#endif
