// orbicula-cli's command line: the options as typed, each checked as text
// before anything is read or loaded, and the two ways a command stops.
#ifndef ORBICULA_CLI_COMMAND_LINE_H
#define ORBICULA_CLI_COMMAND_LINE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/region.h"
#include "platform/civil_date.h"

namespace orbicula::cli {

inline constexpr const char* kProgram = "orbicula-cli";

// A wrong command line: exit status 2.
struct UsageError {
  std::string Message;
};
// Anything else that stops the command: exit status 1.
struct RunError {
  std::string Message;
};

[[noreturn]] void Usage(std::string message);
[[noreturn]] void Fail(std::string message);

struct Options {
  std::string Command;
  std::vector<std::string> Arguments;
  std::optional<std::string> CityText;  // --city
  std::optional<int32_t> CityId;        // --city-id
  std::optional<orbicula::Region> Region;
  std::optional<bool> Clock24Hour, DayMonthYear, ApproximatePhases, IndentReports, ShowPosition;
  std::optional<int> EventKinds;
  std::optional<CivilDate> Today;
  int32_t TodayHour = 0, TodayMinute = 0;
  std::optional<std::string> Library;
  std::optional<int32_t> Year, Month;
  std::optional<std::string> Directory;
  std::optional<std::string> SettingsDirectory;  // --settings-dir
  // --lat, --lon, --zone: the place texts as the Position on Earth dialog
  // holds them.
  std::optional<std::array<std::string, 3>> Latitude;   // degrees, minutes, N or S
  std::optional<std::array<std::string, 3>> Longitude;  // degrees, minutes, W or E
  std::optional<std::string> Zone;
  bool Help = false;
  bool Version = false;
  bool Force = false;  // reports: replace earlier files without a word
  bool Json = false;
  bool ZoneInfo = false;                // --zoneinfo
  std::optional<std::string> ZoneName;  // its NAME
  bool AlmanacClock = false;            // --almanac-clock
  std::optional<std::string> Svg, Png;  // chart: --svg, --png ("-" standard output)
  std::optional<std::string> Output;    // wallcal: -o
  std::optional<std::string> Paper;     // wallcal: --paper, "a4" or "letter"
};

enum EventKind { kChristian = 1, kNational = 2, kWorldwide = 4, kSaints = 8 };

// Every argument, whatever its command; the command's own checks follow.
Options ParseCommandLine(const std::vector<std::string>& args);

std::string Lower(std::string_view text);

// A decimal number of at most `maxDigits` digits, an optional minus sign in
// front when `signedValue`.
std::optional<int32_t> Number(std::string_view text, std::size_t maxDigits,
                              bool signedValue = false);

// "1753 to 2153".
std::string YearRange();

std::vector<std::string_view> Split(std::string_view text, char separator);

// YYYY-MM-DD, or with `today` also today, tomorrow, yesterday, +N, -N.
CivilDate DateArgument(std::string_view text, const std::optional<CivilDate>& today = std::nullopt);
// YYYY-MM, day 1.
CivilDate MonthArgument(std::string_view text);
int32_t YearArgument(std::string_view text);

}  // namespace orbicula::cli

#endif
