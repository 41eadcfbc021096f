// orbicula-cli: the almanac without a window. It reads orbicula.ini and
// ORBICULA.ZON from the current directory when they are there (else from the
// desktop entry's folder), lets the command line override them, and never
// writes either file.
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/astro_binding.h"
#include "base/region.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/weekday.h"
#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "calendar/events_list.h"
#include "calendar/moon_phases.h"
#include "calendar/seasons.h"
#include "cli/city_choice.h"
#include "cli/clock_time.h"
#include "cli/ical.h"
#include "cli/month_text.h"
#include "cli/terminal_text.h"
#include "cli/user_folder.h"
#include "cli/zone_clock.h"
#include "places/city_table.h"
#include "places/location.h"
#include "places/place_list.h"
#include "places/position_input.h"
#include "places/zone_file.h"
#include "reports/events_report.h"
#include "reports/report_contract.h"
#include "reports/report_run.h"
#include "reports/report_writers.h"
#include "winsys/cp1252.h"

namespace orbicula::cli {
namespace {

constexpr const char* kProgram = "orbicula-cli";

constexpr const char* kHelp =
    "Usage: orbicula-cli COMMAND [ARGUMENT] [OPTIONS]\n"
    "\n"
    "The Orbicula almanac without a window. Settings come from orbicula.ini and\n"
    "the user's own place from ORBICULA.ZON: in the current directory when it\n"
    "holds either file, else in the folder the desktop entry starts Orbicula in\n"
    "(Orbicula in the documents folder), else the defaults; the options below\n"
    "override them. Neither file is ever written. Commands that print times for\n"
    "a place name it on a first line of its own, \"Place: ...\".\n"
    "\n"
    "Commands:\n"
    "  today                 today's date line with the clock, events band and sun line\n"
    "  day DATE              the same for that date: the date line with the number of\n"
    "                        days from today, the events band, the sun line with the\n"
    "                        length of the day\n"
    "  phases [YYYY-MM]      the month's moon phases as the moon-phases window lists\n"
    "                        them, then the first phase of the next month\n"
    "                        (default: this month)\n"
    "  events [YYYY]         the lines of EVENTS.TXT for that year (default: this year)\n"
    "  next [KIND]           the next principal moon phase from now, or the next of\n"
    "                        KIND: new, first, full or last\n"
    "  month [YYYY-MM]       the month as the main window shows it: the grid with the\n"
    "                        ISO weeks, today in brackets, the neighbouring months'\n"
    "                        days in parentheses, the phase marks (nm, fq, fm, lq);\n"
    "                        then the month's phases and events (default: this month)\n"
    "  year [YYYY]           the year's calendar, as CALENDAR.TXT has it\n"
    "  report calendar|moon|sunrise|events [--year Y] [--month M]\n"
    "                        one report as its file has it, in UTF-8 (default: this\n"
    "                        year; the sunrise report from this month)\n"
    "  reports [--year Y] [--month M] [--dir DIR] [--force]\n"
    "                        write CALENDAR.TXT, MOON.TXT, SUNRISE.TXT and EVENTS.TXT\n"
    "                        into DIR (default: the current directory) for year Y\n"
    "                        (default: this year); the sunrise report starts at month M\n"
    "                        (default: this month); 40 KB of free space are needed;\n"
    "                        files already there are replaced, with a warning on\n"
    "                        standard error unless --force is given\n"
    "  ics [YYYY]            the year's events (all day), moon phases and season\n"
    "                        starts (at their times) as an iCalendar file on standard\n"
    "                        output; each event keeps its UID from run to run\n"
    "  cities [TEXT]         list position, CityId, name, latitude, longitude, zone and\n"
    "                        region of every table city whose name contains TEXT\n"
    "  help                  this text\n"
    "\n"
    "DATE is YYYY-MM-DD, today, tomorrow, yesterday, or +N / -N days from today.\n"
    "\n"
    "Options:\n"
    "  --city TEXT           the table city whose name before the comma (or whole\n"
    "                        name) is TEXT, else the one city whose name starts with\n"
    "                        TEXT; several candidates are listed with their CityIds;\n"
    "                        it also selects the city's region\n"
    "  --city-id N           the table city 3294 + 8n, or -1 for the place in\n"
    "                        ORBICULA.ZON; it also selects the place's region\n"
    "  --lat L --lon L --zone Z\n"
    "                        a place of one's own for this run: latitude below 90\n"
    "                        degrees as 51.5, -33.87, 51:30N or 33:52S; longitude\n"
    "                        below 360 degrees, east positive, as -0.12, 151.2, 0:07W\n"
    "                        or 151:13E; zone from -11.5 to +12.0 in half hours as\n"
    "                        +01.0 or -05.5; the region stays the settings' one; the\n"
    "                        place line calls it \"Own place\"\n"
    "  --region R            england, wales, scotland, nireland, eire, usa, europe,\n"
    "                        canada, world, or 0..8 in that order\n"
    "  --clock 12|24         12-hour or 24-hour clock\n"
    "  --dmy, --mdy          day before month, or month before day\n"
    "  --approximate, --full moon phases in approximate or full accuracy\n"
    "  --indent, --no-indent indent the reports and the events listing (default: indent)\n"
    "  --events LIST         comma list of christian, national, worldwide, saints,\n"
    "                        or none: which kinds of events are shown\n"
    "  --position, --no-position\n"
    "                        show the place's latitude and longitude in the sun line\n"
    "  --today YYYY-MM-DD[THH:MM]\n"
    "                        stand-in for the system clock (the time is 00:00 when\n"
    "                        only a date is given)\n"
    "  --settings-dir DIR    read orbicula.ini and ORBICULA.ZON from DIR\n"
    "  --zoneinfo [NAME]     with today, day, next, phases and month: clock times by\n"
    "                        the system's time-zone database for the city's IANA\n"
    "                        zone, or NAME (which starts with a capital, as\n"
    "                        Europe/London; --zoneinfo=NAME always works; a place of\n"
    "                        one's own needs it), in place of the almanac's fixed\n"
    "                        summer-time rules; a \"Clock: ...\" line says so\n"
    "  --json                today, day, next, phases and events as one JSON object:\n"
    "                        the place, the region, the printed lines and the dates\n"
    "                        and times in ISO 8601 with their UTC offsets\n"
    "  --library 87|sw       use ASTRO87.so or ASTROSW.so (default: ASTRO87.so when\n"
    "                        the processor has a floating-point unit)\n"
    "  --help                this text\n"
    "  --version             the program's version\n"
    "\n"
    "Dates lie in the years 1753 to 2153. City names match without regard to case\n"
    "or accents. Texts are written in UTF-8.\n"
    "Exit status: 0 done, 1 failed, 2 the command line is wrong.\n";

static_assert(kFirstYear == 1753 && kLastYear == 2153, "the help names the years");

// A wrong command line: exit status 2.
struct UsageError {
  std::string Message;
};
// Anything else that stops the command: exit status 1.
struct RunError {
  std::string Message;
};

[[noreturn]] void Usage(std::string message) { throw UsageError{std::move(message)}; }
[[noreturn]] void Fail(std::string message) { throw RunError{std::move(message)}; }

// Why ORBICULA.ZON could not be read: "is missing" only when nothing is at
// the name.
std::string ZoneFileFault(const std::filesystem::path& file) {
  std::error_code error;
  ReadZoneFile(file, error);
  if (!error || error == std::errc::no_such_file_or_directory) return "is missing";
  return "cannot be read (" + error.message() + ")";
}

// ----- Output -----

// With --json the lines a command prints are gathered into the document
// it prints at the end instead.
struct JsonOutput {
  bool Active = false;
  nlohmann::ordered_json Document = nlohmann::ordered_json::object();
  nlohmann::ordered_json Lines = nlohmann::ordered_json::array();
};
JsonOutput& Json() {
  static JsonOutput output;
  return output;
}

void Print(std::string_view bytes) {
  if (Json().Active) {
    Json().Lines.push_back(cp1252::ToUtf8(bytes));
    return;
  }
  const std::string text = TerminalTextFromCp1252(bytes) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// A field of the JSON document; nothing without --json.
void JsonField(const char* name, nlohmann::ordered_json value) {
  if (Json().Active) Json().Document[name] = std::move(value);
}

// Report lines on standard output.
class TerminalOutput final : public ReportOutput {
 public:
  void Piece(std::string_view text) override { line_ += text; }
  void Line(std::string_view text) override {
    line_ += text;
    Print(line_);
    line_.clear();
  }
  void EmptyLine() override { Line({}); }

 private:
  std::string line_;
};

// ----- The command line -----

struct Date {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
};

struct Options {
  std::string Command;
  std::vector<std::string> Arguments;
  std::optional<std::string> CityText;  // --city
  std::optional<int32_t> CityId;        // --city-id
  std::optional<orbicula::Region> Region;
  std::optional<bool> Clock24Hour, DayMonthYear, ApproximatePhases, IndentReports, ShowPosition;
  std::optional<int> EventKinds;
  std::optional<Date> Today;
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
};

enum EventKind { kChristian = 1, kNational = 2, kWorldwide = 4, kSaints = 8 };

constexpr const char* kRegionWords[kRegionCount] = {"england", "wales", "scotland", "nireland", "eire",
                                         "usa",     "europe", "canada", "world"};
constexpr const char* kRegionNames[kRegionCount] = {"England", "Wales",  "Scotland", "N. Ireland", "Eire",
                                         "U.S.A.",  "Europe", "Canada",   "World"};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A decimal number of at most `maxDigits` digits, an optional minus sign in
// front when `signedValue`.
std::optional<int32_t> Number(std::string_view text, std::size_t maxDigits,
                              bool signedValue = false) {
  bool negative = false;
  if (signedValue && !text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Digits only, with a "-" in front when `signedValue`: a number, however
// large.
bool AllDigits(std::string_view text, bool signedValue = false) {
  if (signedValue && !text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1753 to 2153".
std::string YearRange() {
  return std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
}

void CheckYear(int32_t year, std::string_view text) {
  if (year < kFirstYear || year > kLastYear)
    Usage(std::string(text) + " lies outside the years " + YearRange());
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// today, tomorrow, yesterday, +N or -N: the day that many days from today.
std::optional<Date> RelativeDate(std::string_view text, const Date& today) {
  int32_t days = 0;
  if (text == "today") days = 0;
  else if (text == "tomorrow") days = 1;
  else if (text == "yesterday") days = -1;
  else if (text.size() >= 2 && (text[0] == '+' || text[0] == '-')) {
    const std::optional<int32_t> n = Number(text.substr(1), 6);
    if (!n) return std::nullopt;
    days = text[0] == '-' ? -*n : *n;
  } else {
    return std::nullopt;
  }
  namespace chr = std::chrono;
  const chr::year_month_day ymd{
      chr::sys_days{chr::year{today.Year} / today.Month / today.Day} + chr::days{days}};
  return Date{static_cast<int32_t>(ymd.year()), static_cast<int32_t>(unsigned(ymd.month())),
              static_cast<int32_t>(unsigned(ymd.day()))};
}

Date DateArgument(std::string_view text, const std::optional<Date>& today = std::nullopt) {
  if (today) {
    if (const std::optional<Date> d = RelativeDate(text, *today)) {
      CheckYear(d->Year, text);
      return *d;
    }
  }
  const auto parts = Split(text, '-');
  std::optional<int32_t> year, month, day;
  if (parts.size() == 3) {
    year = Number(parts[0], 4);
    month = Number(parts[1], 2);
    day = Number(parts[2], 2);
  }
  if (!year || !month || !day || parts[0].size() != 4 || parts[1].size() != 2 ||
      parts[2].size() != 2)
    Usage("\"" + std::string(text) + "\" is not a date of the form YYYY-MM-DD");
  CheckYear(*year, text);
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*month, *year))
    Usage("\"" + std::string(text) + "\" is not a date of the calendar");
  return {*year, *month, *day};
}

Date MonthArgument(std::string_view text) {
  const auto parts = Split(text, '-');
  std::optional<int32_t> year, month;
  if (parts.size() == 2) {
    year = Number(parts[0], 4);
    month = Number(parts[1], 2);
  }
  if (!year || !month || parts[0].size() != 4 || parts[1].size() != 2 || *month < 1 ||
      *month > 12)
    Usage("\"" + std::string(text) + "\" is not a month of the form YYYY-MM");
  CheckYear(*year, text);
  return {*year, *month, 1};
}

int32_t YearArgument(std::string_view text) {
  const std::optional<int32_t> year = Number(text, 4);
  if (!year) Usage("\"" + std::string(text) + "\" is not a year");
  CheckYear(*year, text);
  return *year;
}

void TodayOption(std::string_view text, Options& o) {
  const std::size_t t = text.find('T');
  o.Today = DateArgument(text.substr(0, t));
  o.TodayHour = o.TodayMinute = 0;
  if (t == std::string_view::npos) return;
  const auto clock = Split(text.substr(t + 1), ':');
  std::optional<int32_t> hour, minute;
  if (clock.size() == 2 && clock[0].size() == 2 && clock[1].size() == 2) {
    hour = Number(clock[0], 2);
    minute = Number(clock[1], 2);
  }
  if (!hour || !minute || *hour > 23 || *minute > 59)
    Usage("--today needs YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"" + std::string(text) + "\"");
  o.TodayHour = *hour;
  o.TodayMinute = *minute;
}

Region RegionOption(std::string_view text) {
  const std::string word = Lower(text);
  for (const Region r : kAllRegions) {
    const int32_t n = RegionNumber(r);
    if (word == kRegionWords[n] || word == std::to_string(n)) return r;
  }
  Usage("unknown region \"" + std::string(text) +
        "\" (england, wales, scotland, nireland, eire, usa, europe, canada, world or 0..8)");
}

int EventsOption(std::string_view text) {
  const std::string list = Lower(text);
  if (list == "none") return 0;
  int kinds = 0;
  for (std::string_view item : Split(list, ',')) {
    if (item == "christian") kinds |= kChristian;
    else if (item == "national") kinds |= kNational;
    else if (item == "worldwide") kinds |= kWorldwide;
    else if (item == "saints") kinds |= kSaints;
    else
      Usage("unknown kind of event \"" + std::string(item) +
            "\" in --events (christian, national, worldwide, saints, or none)");
  }
  return kinds;
}

// A latitude or longitude as degrees, minutes and hemisphere letter:
// "51.5" or "-33.87" (north and east positive), "51.5N", "51:30" or "51:30N".
// Degrees below `limit`; minutes rounded to the nearest whole one.
std::optional<std::array<std::string, 3>> AngleOption(std::string_view text, int32_t limit,
                                                      char positive, char negative) {
  std::string value(text);
  char letter = 0;
  if (!value.empty()) {
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(value.back())));
    if (last == positive || last == negative) {
      letter = last;
      value.pop_back();
    }
  }
  bool minus = false;
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
    if (letter != 0) return std::nullopt;  // a sign and a letter
    minus = value[0] == '-';
    value.erase(0, 1);
  }
  int32_t degrees = 0, minutes = 0;
  if (const std::size_t colon = value.find(':'); colon != std::string::npos) {
    const std::optional<int32_t> d = Number(std::string_view(value).substr(0, colon), 3);
    const std::optional<int32_t> m = Number(std::string_view(value).substr(colon + 1), 2);
    if (!d || !m || *m > 59) return std::nullopt;
    degrees = *d;
    minutes = *m;
  } else {
    if (value.empty() || value.size() > 12 ||
        value.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(value.begin(), value.end(), '.') > 1 || value == ".")
      return std::nullopt;
    const double angle = std::strtod(value.c_str(), nullptr);
    const auto total = static_cast<int32_t>(std::lround(angle * 60));
    degrees = total / 60;
    minutes = total % 60;
  }
  if (degrees >= limit) return std::nullopt;
  if (letter == 0) letter = minus && (degrees != 0 || minutes != 0) ? negative : positive;
  return std::array<std::string, 3>{std::to_string(degrees), std::to_string(minutes),
                                    std::string(1, letter)};
}

Options ParseCommandLine(const std::vector<std::string>& args) {
  // Every argument is UTF-8 text: a malformed one is a wrong command line,
  // whichever command or option it was meant for.
  for (const std::string& arg : args) {
    for (std::size_t at = 0; at < arg.size();) {
      const cp1252::Utf8Char c = cp1252::DecodeUtf8(arg, at);
      if (c.Error != cp1252::Utf8Error::None) Usage("\"" + arg + "\" is not UTF-8 text");
      at += c.Length;
    }
  }
  Options o;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A "-" followed by a digit is a number ("--city-id -1" reads it as a
    // value), never an option.
    const bool isOption = !optionsEnded && arg.size() >= 2 && arg[0] == '-' &&
                          !std::isdigit(static_cast<unsigned char>(arg[1]));
    if (!isOption) {
      if (o.Command.empty()) o.Command = arg;
      else o.Arguments.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    auto flag = [&](bool& seen) {
      if (inlineValue) Usage(name + " takes no value");
      seen = true;
    };
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) Usage(name + " needs a value");
      return args[++i];
    };
    bool set = false;
    if (name == "--help" || name == "-h") flag(o.Help);
    else if (name == "--version") flag(o.Version);
    else if (name == "--force") flag(o.Force);
    else if (name == "--json") flag(o.Json);
    else if (name == "--zoneinfo") {
      // An IANA name starts with a capital ("Europe/London", "UTC"); a
      // command, a date or an option never does.
      o.ZoneInfo = true;
      o.ZoneName.reset();
      if (inlineValue) o.ZoneName = *inlineValue;
      else if (i + 1 < args.size() && !args[i + 1].empty() &&
               std::isupper(static_cast<unsigned char>(args[i + 1][0])))
        o.ZoneName = args[++i];
      if (o.ZoneName && o.ZoneName->empty()) Usage("--zoneinfo= needs a zone name");
    }
    else if (name == "--dmy") { flag(set); o.DayMonthYear = true; }
    else if (name == "--mdy") { flag(set); o.DayMonthYear = false; }
    else if (name == "--approximate") { flag(set); o.ApproximatePhases = true; }
    else if (name == "--full") { flag(set); o.ApproximatePhases = false; }
    else if (name == "--indent") { flag(set); o.IndentReports = true; }
    else if (name == "--no-indent") { flag(set); o.IndentReports = false; }
    else if (name == "--position") { flag(set); o.ShowPosition = true; }
    else if (name == "--no-position") { flag(set); o.ShowPosition = false; }
    else if (name == "--city") {
      o.CityText = value();
      if (o.CityText->empty()) Usage("--city needs the beginning of a city's name");
      o.CityId.reset();
      o.Latitude.reset();
      o.Longitude.reset();
      o.Zone.reset();
    } else if (name == "--city-id") {
      const std::string v = value();
      o.CityId = Number(v, 10, true);
      if (!o.CityId && AllDigits(v, true))
        Usage("no table city has CityId " + v +
              " (3294 + 8n for n = 0..548, or -1 for the place in ORBICULA.ZON)");
      if (!o.CityId) Usage("--city-id needs a number, not \"" + v + "\"");
      o.CityText.reset();
      o.Latitude.reset();
      o.Longitude.reset();
      o.Zone.reset();
    } else if (name == "--lat" || name == "--lon") {
      const std::string v = value();
      const bool latitude = name == "--lat";
      auto angle = latitude ? AngleOption(v, 90, 'N', 'S') : AngleOption(v, 360, 'E', 'W');
      if (!angle)
        Usage(latitude ? "--lat takes a latitude below 90 degrees (51.5, -33.87, 51:30N, 33:52S), "
                         "not \"" + v + "\""
                       : "--lon takes a longitude below 360 degrees, east positive (-0.12, 151.2, "
                         "0:07W, 151:13E), not \"" + v + "\"");
      (latitude ? o.Latitude : o.Longitude) = angle;
      o.CityText.reset();
      o.CityId.reset();
    } else if (name == "--zone") {
      const std::string v = value();
      if (v.size() != 5 || !ZoneTextAccepted(v))
        Usage("--zone takes a zone from -11.5 to +12.0 in half hours (+01.0, -05.5), not \"" + v +
              "\"");
      o.Zone = v;
      o.CityText.reset();
      o.CityId.reset();
    } else if (name == "--settings-dir") {
      o.SettingsDirectory = value();
      std::error_code ec;
      if (!std::filesystem::is_directory(*o.SettingsDirectory, ec))
        Usage("--settings-dir names no directory \"" + *o.SettingsDirectory + "\"");
    } else if (name == "--region") {
      o.Region = RegionOption(value());
    } else if (name == "--clock") {
      const std::string v = value();
      if (v == "12") o.Clock24Hour = false;
      else if (v == "24") o.Clock24Hour = true;
      else Usage("--clock takes 12 or 24, not \"" + v + "\"");
    } else if (name == "--events") {
      o.EventKinds = EventsOption(value());
    } else if (name == "--today") {
      TodayOption(value(), o);
    } else if (name == "--library") {
      const std::string v = Lower(value());
      if (v == "87") o.Library = astrolib::kHardwareLibrary;
      else if (v == "sw") o.Library = astrolib::kSoftwareLibrary;
      else Usage("--library takes 87 or sw, not \"" + v + "\"");
    } else if (name == "--year") {
      o.Year = YearArgument(value());
    } else if (name == "--month") {
      const std::string v = value();
      o.Month = Number(v, 2);
      if (!o.Month || *o.Month < 1 || *o.Month > 12)
        Usage("--month takes a month 1..12, not \"" + v + "\"");
    } else if (name == "--dir") {
      o.Directory = value();
      if (o.Directory->empty()) Usage("--dir needs a directory");
    } else {
      Usage("unknown option " + name + " (orbicula-cli --help lists them)");
    }
  }
  const int ownPlaceParts = o.Latitude.has_value() + o.Longitude.has_value() + o.Zone.has_value();
  if (ownPlaceParts != 0 && ownPlaceParts != 3)
    Usage(std::string(o.Latitude ? o.Longitude ? "--zone" : "--lon" : "--lat") +
          " is missing: --lat, --lon and --zone give a place together");
  return o;
}

// The command and how many arguments it takes.
void CheckCommand(const Options& o) {
  if (o.Command.empty()) Usage("no command given (orbicula-cli --help lists them)");
  struct Command {
    const char* Name;
    std::size_t MinArguments, MaxArguments;
  };
  constexpr Command kCommands[] = {{"today", 0, 0},  {"day", 1, 1},     {"phases", 0, 1},
                                   {"events", 0, 1}, {"reports", 0, 0}, {"cities", 0, 1},
                                   {"help", 0, 1},   {"next", 0, 1},    {"month", 0, 1},
                                   {"year", 0, 1},   {"report", 1, 1},  {"ics", 0, 1}};
  const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const Command& c) { return o.Command == c.Name; });
  if (command == std::end(kCommands))
    Usage("unknown command \"" + o.Command + "\" (orbicula-cli --help lists them)");
  if (o.Arguments.size() < command->MinArguments)
    Usage(o.Command == "report" ? "report needs calendar, moon, sunrise or events"
                                : o.Command + " needs a date YYYY-MM-DD");
  if (o.Arguments.size() > command->MaxArguments)
    Usage("unexpected argument \"" + o.Arguments[command->MaxArguments] + "\" for " + o.Command);
  if (o.Command == "report" && o.Directory) Usage("--dir belongs to the reports command");
  if (o.Command != "reports" && o.Command != "report" && (o.Year || o.Month || o.Directory))
    Usage("--year, --month and --dir belong to the reports command");
  if (o.Command != "reports" && o.Force) Usage("--force belongs to the reports command");
  if (o.ZoneInfo && o.Command != "today" && o.Command != "day" && o.Command != "next" &&
      o.Command != "phases" && o.Command != "month")
    Usage("--zoneinfo belongs to the today, day, next, phases and month commands");
  if (o.Json && o.Command != "today" && o.Command != "day" && o.Command != "next" &&
      o.Command != "phases" && o.Command != "events")
    Usage("--json belongs to the today, day, next, phases and events commands");
}

// ----- The almanac's state -----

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
  // --zoneinfo: clock times by the time-zone database.
  std::optional<ZoneClock> Clock;
  // The system clock's offset from UTC, when it gave the time (no --today).
  std::optional<int32_t> SystemOffsetMinutes;

  std::filesystem::path ZoneFile() const {
    return PathInDirectory(SettingsDirectory, kZoneFileName);
  }
};

// The user's place name as the sorted list holds it, when there is one and
// the zone file can be read.
std::optional<std::string> UserPlaceName(const Almanac& a) {
  if (!a.places.HasUserPlace) return std::nullopt;
  return PlaceName(kUserPlaceCityId, a.ZoneFile());
}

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
  Usage(message);
}

void ChoosePlace(const Options& o, Almanac& a) {
  if (o.CityText) {
    ChooseTableCity(CityOfText(*o.CityText), a);
    return;
  }
  if (o.Latitude) {
    Location& place = a.places.CurrentLocation;
    place.CityId = kUserPlaceCityId;
    place.ListIndex = 0;
    SetLocationFromTexts(place, (*o.Latitude)[0], (*o.Latitude)[1], (*o.Latitude)[2],
                         (*o.Longitude)[0], (*o.Longitude)[1], (*o.Longitude)[2], *o.Zone);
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
    const std::optional<UserPlaceRecord> user = ReadZoneFile(a.ZoneFile());
    if (!user) Fail("ORBICULA.ZON, which holds the user-defined place, " + ZoneFileFault(a.ZoneFile()));
    a.places.CurrentLocation.CityId = kUserPlaceCityId;
    a.places.CurrentLocation.ListIndex = user->ListIndex;
    a.settings.Region = user->Region;
  }
}

TodayDate TodayOf(const Date& d) {
  return {d.Year, d.Month, d.Day, WeekdayOf(d.Day, d.Month, d.Year, JanuaryFirstWeekday(d.Year))};
}

// Today and the time from --today or the system clock.
void SetClock(const Options& o, Almanac& a) {
  if (o.Today) {
    a.Today = TodayOf(*o.Today);
    a.Hour = o.TodayHour;
    a.Minute = o.TodayMinute;
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    a.Today = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               WeekdayFromSundayBased(local.tm_wday)};
    a.Hour = local.tm_hour;
    a.Minute = local.tm_min;
    a.SystemOffsetMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
    if (a.Today.Year < kFirstYear || a.Today.Year > kLastYear)
      Fail("the system date lies outside the years " + YearRange() + "; give --today");
  }
}

void SetUp(const Options& o, Almanac& a) {
  a.SettingsDirectory =
      o.SettingsDirectory ? *o.SettingsDirectory : SettingsDirectory(ProcessEnvironment());
  ReadSettingsIfPresent(a.SettingsDirectory, a.settings, a.places);
  Settings& s = a.settings;
  if (o.Clock24Hour) s.Clock24Hour = *o.Clock24Hour;
  if (o.DayMonthYear) s.DayMonthYear = *o.DayMonthYear;
  if (o.ApproximatePhases) s.ApproximatePhases = *o.ApproximatePhases;
  if (o.ShowPosition) s.ShowPosition = *o.ShowPosition;
  if (o.IndentReports) a.IndentReports = *o.IndentReports;
  if (o.EventKinds) {
    s.ShowChristianFestivals = (*o.EventKinds & kChristian) != 0;
    s.ShowNationalEvents = (*o.EventKinds & kNational) != 0;
    s.ShowWorldwideEvents = (*o.EventKinds & kWorldwide) != 0;
    s.ShowSaints = (*o.EventKinds & kSaints) != 0;
  }
  ChoosePlace(o, a);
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

[[noreturn]] void LibraryLacks(const AstroBinding& library, const char* name) {
  Fail("the astronomy library " + library.LoadedFile() + " has no export " + name);
}

constexpr const char* kOwnPlaceName = "Own place";

// The place's name: a table city's, the zone file's first line, or the
// name given to --lat/--lon/--zone.
std::string PlaceNameOf(const Almanac& a) {
  const Location& place = a.places.CurrentLocation;
  if (a.OwnPlace) return kOwnPlaceName;
  if (place.CityId == kUserPlaceCityId) return PlaceName(kUserPlaceCityId, a.ZoneFile()).value_or("");
  return CityName(place.CityId);
}

std::string Unbracketed(const std::string& label) {
  if (label.size() >= 2 && label.front() == '[' && label.back() == ']')
    return label.substr(1, label.size() - 2);
  return label;
}

// "Place: London, England (51\xB0" "30'N, 000\xB0" "07'W, +00.0, England)"
std::string PlaceLine(const Almanac& a) {
  const Location& place = a.places.CurrentLocation;
  return "Place: " + PlaceNameOf(a) + " (" + Unbracketed(place.LatitudeLabel) + ", " +
         Unbracketed(place.LongitudeLabel) + ", " + place.ZoneText + ", " +
         kRegionNames[RegionNumber(a.settings.Region)] + ")";
}

// A phase time text, "18:13" or "09:02 pm", as minutes after midnight.
int32_t PhaseMinutes(const std::string& time) {
  auto digit = [&](std::size_t i) { return i < time.size() && std::isdigit(static_cast<unsigned char>(time[i])) ? time[i] - '0' : 0; };
  int32_t hour = 10 * digit(0) + digit(1);
  const int32_t minute = 10 * digit(3) + digit(4);
  if (time.size() > 6 && time[6] == 'p' && hour != 12) hour += 12;
  if (time.size() > 6 && time[6] == 'a' && hour == 12) hour = 0;
  return hour * 60 + minute;
}

struct Phase {
  int32_t Kind = 0, Day = 0, Month = 0, Year = 0;
  std::string Time;
};

// "Full Moon:  Sat  15  Apr  1995  at  12:08 pm"
std::string PhaseText(const Phase& p) {
  const MoonPhaseRow row = MoonPhaseRowOf(
      p.Kind, p.Day, p.Month, MonthStartWeekday(p.Month, p.Year, JanuaryFirstWeekday(p.Year)),
      p.Time);
  std::string month;
  MonthAbbreviation(p.Month, month);
  return row.Label + TwoDigits(p.Day) + "  " + month + "  " + std::to_string(p.Year) + "  at  " +
         p.Time;
}

constexpr const char* kPhaseNames[4] = {"New Moon", "First Quarter", "Full Moon", "Last Quarter"};

// A clock time as printed, with the offset in force: the almanac's (its
// zone and the region's summer-time rule) or, with --zoneinfo, the zone's.
ClockTime AlmanacClock(const Almanac& a, AstroLibrary& library, int32_t year, int32_t month,
                       int32_t day, int32_t hour, int32_t minute) {
  if (a.Clock) return {year, month, day, hour, minute, a.Clock->OffsetMinutesAt(year, month, day, hour, minute)};
  return {year, month, day, hour, minute,
          AlmanacOffsetMinutes(library, a.settings.Region, a.places.CurrentLocation.ZoneHours,
                               year, month, day, hour)};
}

// The region whose summer-time rule the library applies to clock times:
// none with --zoneinfo, which converts standard time itself.
Region TimeRegion(const Almanac& a) { return a.Clock ? Region::World : a.settings.Region; }

// The day's sun, its times on the zone's clock with --zoneinfo.
DaySun ClockSun(const Almanac& a, const Date& d, DaySun sun) {
  if (!a.Clock || sun.NoRiseOrSet) return sun;
  const double zone = a.places.CurrentLocation.ZoneHours;
  const ClockTime rise = a.Clock->FromStandard(d.Year, d.Month, d.Day, sun.RiseHour, sun.RiseMinute, zone);
  const ClockTime set = a.Clock->FromStandard(d.Year, d.Month, d.Day, sun.SetHour, sun.SetMinute, zone);
  sun.RiseHour = rise.Hour;
  sun.RiseMinute = rise.Minute;
  sun.SetHour = set.Hour;
  sun.SetMinute = set.Minute;
  return sun;
}

// A season's start in the day's event text, on the zone's clock with
// --zoneinfo; every other text as it is.
std::string ClockEvent(const Almanac& a, const Date& d, const std::string& event,
                       AstroLibrary& library) {
  if (!a.Clock) return event;
  const std::size_t open = event.find(" (");
  const std::string name = event.substr(0, open);
  if (open == std::string::npos || (name != "Spring Begins" && name != "Summer Begins" &&
                                    name != "Autumn Begins" && name != "Winter Begins"))
    return event;
  const double zone = a.places.CurrentLocation.ZoneHours;
  for (int32_t season = 0; season < 4; ++season) {
    const SeasonStart start = LibrarySeasonStart(library, zone, d.Year, season,
                                                 JanuaryFirstWeekday(d.Year), Region::World);
    if (start.Month != d.Month) continue;
    const ClockTime t =
        a.Clock->FromStandard(start.Year, start.Month, start.Day, start.Hour, start.Minute, zone);
    return SeasonText(name + " (", t.Hour, t.Minute, a.settings.Clock24Hour);
  }
  return event;
}

nlohmann::ordered_json PhaseJson(const Almanac& a, AstroLibrary& library, const Phase& p,
                                 const std::string& text) {
  const int32_t minutes = PhaseMinutes(p.Time);
  return {{"phase", kPhaseNames[std::clamp(p.Kind, 0, 3)]},
          {"time", IsoText(AlmanacClock(a, library, p.Year, p.Month, p.Day, minutes / 60,
                                        minutes % 60))},
          {"text", cp1252::ToUtf8(text)}};
}

// The place line, or with --json the place and the region in the document.
void PrintPlace(const Almanac& a) {
  if (!Json().Active) {
    Print(PlaceLine(a));
    if (a.Clock)
      Print("Clock: " + a.Clock->Name() + " (time-zone database " + a.Clock->DatabaseVersion() + ")");
    return;
  }
  if (a.Clock) {
    JsonField("clock", {{"zone", a.Clock->Name()}, {"database", a.Clock->DatabaseVersion()}});
  } else {
    JsonField("clock", "almanac");
  }
  const Location& place = a.places.CurrentLocation;
  nlohmann::ordered_json json = {
      {"name", cp1252::ToUtf8(PlaceNameOf(a))},
      {"text", cp1252::ToUtf8(PlaceLine(a).substr(7))},
      // North and east positive, as maps count them.
      {"latitude", place.Latitude},
      {"longitude", place.Longitude == 0 ? 0.0 : -place.Longitude},
      {"zone", place.ZoneText},
      {"zoneHours", place.ZoneHours}};
  if (!a.OwnPlace) json["cityId"] = place.CityId;
  JsonField("place", std::move(json));
  JsonField("region", kRegionNames[RegionNumber(a.settings.Region)]);
}

void SunJson(const Almanac& a, AstroLibrary& library, const Date& d, const DaySun& sun) {
  if (!Json().Active) return;
  if (sun.NoRiseOrSet) {
    JsonField("sunrise", nullptr);
    JsonField("sunset", nullptr);
    JsonField("sunAlwaysUp", sun.SunAlwaysUp);
    return;
  }
  JsonField("sunrise", IsoText(AlmanacClock(a, library, d.Year, d.Month, d.Day, sun.RiseHour,
                                            sun.RiseMinute)));
  JsonField("sunset", IsoText(AlmanacClock(a, library, d.Year, d.Month, d.Day, sun.SetHour,
                                           sun.SetMinute)));
}

// ----- The commands -----

void TodayCommand(const Almanac& a, AstroBinding& library) {
  const TodayDate& t = a.Today;
  const Location& place = a.places.CurrentLocation;
  DaySun sun;
  if (!ComputeDaySun(t.Day, t.Month, t.Year, TimeRegion(a), place, sun, library))
    LibraryLacks(library, "SUNRISESUNSET");
  sun = ClockSun(a, {t.Year, t.Month, t.Day}, sun);
  const std::string event = ClockEvent(
      a, {t.Year, t.Month, t.Day},
      ComputeDayEvent(t.Day, t.Month, t.Year, a.settings, place.ZoneHours, library), library);
  PrintPlace(a);
  JsonField("date", IsoDateText(t.Year, t.Month, t.Day));
  // The clock in the date line is the system's, with the system's offset;
  // a --today stand-in counts as the place's clock.
  ClockTime now = AlmanacClock(a, library, t.Year, t.Month, t.Day, a.Hour, a.Minute);
  if (a.SystemOffsetMinutes) now.OffsetMinutes = *a.SystemOffsetMinutes;
  JsonField("now", IsoText(now));
  JsonField("event", cp1252::ToUtf8(event));
  SunJson(a, library, {t.Year, t.Month, t.Day}, sun);
  Print(TodayDateLine(t, a.Hour, a.Minute, a.settings));
  Print(TodayEventsText(t, event, a.settings));
  Print(TodaySunLine(TodaySunOf(sun), place, a.settings));
}

void DayCommand(const Almanac& a, const Date& d, AstroBinding& library) {
  const TodayDate& t = a.Today;
  const Location& place = a.places.CurrentLocation;
  int32_t difference = 0;
  if (!library.DATEDIFFERENCE(t.Day, t.Month, t.Year, d.Day, d.Month, d.Year, difference))
    LibraryLacks(library, "DATEDIFFERENCE");
  DaySun sun;
  if (!ComputeDaySun(d.Day, d.Month, d.Year, TimeRegion(a), place, sun, library))
    LibraryLacks(library, "SUNRISESUNSET");
  sun = ClockSun(a, d, sun);
  const std::string event = ClockEvent(
      a, d, ComputeDayEvent(d.Day, d.Month, d.Year, a.settings, place.ZoneHours, library), library);
  PrintPlace(a);
  JsonField("date", IsoDateText(d.Year, d.Month, d.Day));
  JsonField("daysFromToday", difference);
  JsonField("event", cp1252::ToUtf8(event));
  SunJson(a, library, d, sun);
  if (!sun.NoRiseOrSet) JsonField("dayLength", cp1252::ToUtf8(sun.DayLengthText));
  Print(PressedDayDateLine(d.Day, d.Month, d.Year, difference, a.settings));
  Print(PressedDayEventsText(d.Day, d.Month, d.Year, event, a.settings));
  Print(PressedDaySunLine(sun, a.settings));
}

std::string PhaseRowText(int32_t kind, int32_t day, int32_t month, int32_t year,
                         const std::string& time) {
  const int32_t first = MonthStartWeekday(month, year, JanuaryFirstWeekday(year));
  const MoonPhaseRow row = MoonPhaseRowOf(kind, day, month, first, time);
  return row.Label + row.DateTime;
}

void PrintPhaseRow(int32_t kind, int32_t day, int32_t month, int32_t year,
                   const std::string& time) {
  Print(PhaseRowText(kind, day, month, year, time));
}

// "18:13" or "09:02 pm", as the library writes phase times.
std::string PhaseTimeText(int32_t hour, int32_t minute, bool clock24Hour) {
  char text[16];
  if (clock24Hour) {
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                  hour < 12 ? "am" : "pm");
  }
  return text;
}

// The month's phases (and the next month's first, when `withNext`) with
// their dates, on the almanac's clock or, with --zoneinfo, on the zone's.
std::vector<Phase> MonthPhaseEntries(const Almanac& a, int32_t month, int32_t year,
                                     AstroBinding& library, bool withNext) {
  const Settings& s = a.settings;
  MoonPhaseList list;
  if (!ComputeMonthPhases(month, year, TimeRegion(a), a.places.CurrentLocation.ZoneHours,
                          s.Clock24Hour, s.ApproximatePhases, list, library))
    LibraryLacks(library, "CALCNEXTMOONPHASES");
  std::vector<Phase> phases;
  for (int32_t i = 0; i < std::min(list.PhaseCount, 5); ++i) {
    const auto k = static_cast<std::size_t>(i);
    phases.push_back({list.PhaseKinds[k], list.PhaseDays[k], month, year, list.PhaseTimes[k]});
  }
  if (withNext) {
    const auto next = static_cast<std::size_t>(MoonPhaseList::kNextEntry);
    phases.push_back({list.PhaseKinds[next], list.NextPhaseDay, list.NextPhaseMonth,
                      list.NextPhaseYear, list.PhaseTimes[next]});
  }
  if (a.Clock) {
    for (Phase& p : phases) {
      const int32_t minutes = PhaseMinutes(p.Time);
      const ClockTime t = a.Clock->FromStandard(p.Year, p.Month, p.Day, minutes / 60, minutes % 60,
                                                a.places.CurrentLocation.ZoneHours);
      p = {p.Kind, t.Day, t.Month, t.Year, PhaseTimeText(t.Hour, t.Minute, s.Clock24Hour)};
    }
  }
  return phases;
}

void PhasesCommand(const Almanac& a, const Date& month, AstroBinding& library) {
  const Location& place = a.places.CurrentLocation;
  std::vector<Phase> list = MonthPhaseEntries(a, month.Month, month.Year, library, true);
  PrintPlace(a);
  JsonField("month", IsoDateText(month.Year, month.Month, 1).substr(0, 7));
  Print(MoonWindowCaption(month.Year, place.ZoneText));
  nlohmann::ordered_json phases = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Phase& p = list[i];
    const std::string text = PhaseRowText(p.Kind, p.Day, p.Month, p.Year, p.Time);
    if (i + 1 < list.size()) {
      if (Json().Active) phases.push_back(PhaseJson(a, library, p, text));
    } else {
      JsonField("phases", std::move(phases));
      if (Json().Active) JsonField("next", PhaseJson(a, library, p, text));
    }
    Print(text);
  }
}

void EventsCommand(const Almanac& a, int32_t year, AstroLibrary& library) {
  const EventList list = BuildEventList(year, a.settings.Region, JanuaryFirstWeekday(year),
                                        a.places.CurrentLocation.ZoneHours, library);
  PrintPlace(a);
  JsonField("year", year);
  JsonField("title", cp1252::ToUtf8(list.Title));
  if (Json().Active) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (int i = 0; i < list.Count; ++i) {
      const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
      std::string name = e.Label.substr(0, e.Label.find(':'));
      name.erase(0, name.find_first_not_of(' '));
      events.push_back(
          {{"name", cp1252::ToUtf8(name)}, {"date", IsoDateText(year, e.Month, e.Day)}});
    }
    JsonField("events", std::move(events));
  }
  TerminalOutput out;
  WriteEventsReport(list, a.IndentReports, out);
}

// ----- next, month, year, report -----

// The writers' settings for the almanac's place.
std::optional<ReportSettings> ReportSettingsFor(const Almanac& a, int32_t year, int32_t month) {
  RunState state;
  state.IndentReports = a.IndentReports;
  state.ReportsToDisk = true;
  PlaceState places = a.places;
  // A place from the command line has no zone file to name it.
  if (a.OwnPlace) places.CurrentLocation.CityId = kLondonCityId;
  std::optional<ReportSettings> settings =
      ReportSettingsOf(a.settings, state, places, year, month, a.ZoneFile());
  if (!settings)
    Fail("ORBICULA.ZON " + ZoneFileFault(a.ZoneFile()) +
         ", and the current place is the user-defined place it holds");
  if (a.OwnPlace) {
    settings->CurrentLocation = a.places.CurrentLocation;
    settings->PlaceName = kOwnPlaceName;
  }
  return settings;
}


// new, first, full, last: the phase kinds 0..3.
std::optional<int32_t> PhaseKindArgument(std::string_view text) {
  const std::string word = Lower(text);
  constexpr const char* kKinds[4] = {"new", "first", "full", "last"};
  for (int32_t k = 0; k < 4; ++k)
    if (word == kKinds[k]) return k;
  Usage("next takes new, first, full or last, not \"" + std::string(text) + "\"");
}

// The first phase (of `kind`, when given) after the current minute, in the
// months from today's on.
std::optional<Phase> NextPhase(const Almanac& a, std::optional<int32_t> kind,
                               AstroBinding& library) {
  const TodayDate& t = a.Today;
  const int32_t now = a.Hour * 60 + a.Minute;
  int32_t month = t.Month, year = t.Year;
  for (int step = 0; step < 3 && year <= kLastYear; ++step) {
    for (const Phase& p : MonthPhaseEntries(a, month, year, library, false)) {
      const auto key = [](int32_t y, int32_t m, int32_t d) { return (y * 100 + m) * 100 + d; };
      const int32_t day = key(p.Year, p.Month, p.Day), today = key(t.Year, t.Month, t.Day);
      const bool later = day > today || (day == today && PhaseMinutes(p.Time) > now);
      if (later && (!kind || p.Kind == *kind)) return p;
    }
    if (++month == 13) {
      month = 1;
      ++year;
    }
  }
  return std::nullopt;
}

void NextCommand(const Almanac& a, std::optional<int32_t> kind, AstroBinding& library) {
  const std::optional<Phase> p = NextPhase(a, kind, library);
  if (!p) Fail("no such phase before the end of 2153");
  PrintPlace(a);
  if (Json().Active) JsonField("next", PhaseJson(a, library, *p, PhaseText(*p)));
  Print(PhaseText(*p));
}

// The month's events, as the events list has them: "Ash Wednesday:  Wed  17  February".
std::vector<std::string> MonthEventLines(const EventList& list, int32_t month) {
  std::vector<std::string> lines;
  std::size_t widest = 0;
  for (int i = 0; i < list.Count; ++i) {
    const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
    if (e.Month != month) continue;
    std::string label = e.Label.substr(0, std::min(e.Label.find(':'), e.Label.size()) + 8);
    label.erase(0, label.find_first_not_of(' '));
    std::string line = label + e.DateText;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    widest = std::max(widest, label.find(':'));
    lines.push_back(line);
  }
  for (std::string& line : lines) line.insert(0, widest - line.find(':'), ' ');
  return lines;
}

void MonthCommand(const Almanac& a, const Date& month, AstroBinding& library) {
  const Settings& s = a.settings;
  const std::vector<Phase> phases = MonthPhaseEntries(a, month.Month, month.Year, library, false);
  MonthTextOptions options;
  if (a.Today.Year == month.Year && a.Today.Month == month.Month) options.TodayDay = a.Today.Day;
  options.WeekNumbers = s.ShowWeekNumbers;
  if (s.ShowMoonPhases) {
    for (const Phase& p : phases)
      if (p.Month == month.Month && p.Year == month.Year) options.Marks.push_back({p.Day, p.Kind});
  }
  PrintPlace(a);
  for (const std::string& line : MonthGridLines(month.Month, month.Year, options)) Print(line);
  Print("");
  for (const Phase& p : phases) PrintPhaseRow(p.Kind, p.Day, p.Month, p.Year, p.Time);
  const EventList events = BuildEventList(month.Year, s.Region, JanuaryFirstWeekday(month.Year),
                                          a.places.CurrentLocation.ZoneHours, library);
  const std::vector<std::string> lines = MonthEventLines(events, month.Month);
  if (!lines.empty()) Print("");
  for (const std::string& line : lines) Print(line);
}

// One report to standard output, the lines its file would hold.
void ReportCommand(const Options& o, const Almanac& a, std::string_view kind,
                   AstroLibrary& library) {
  const std::optional<ReportSettings> settings =
      ReportSettingsFor(a, o.Year.value_or(a.Today.Year), o.Month.value_or(a.Today.Month));
  TerminalOutput out;
  bool complete = true;
  if (kind == "calendar") {
    complete = WriteCalendarReportLines(*settings, out);
  } else if (kind == "moon") {
    complete = WriteMoonReportLines(*settings, library, out);
  } else if (kind == "sunrise") {
    complete = WriteSunriseReportLines(*settings, library, out);
  } else {
    const int32_t year = settings->DisplayedYear;
    const EventList list = BuildEventList(year, settings->Region, JanuaryFirstWeekday(year),
                                          settings->CurrentLocation.ZoneHours, library);
    WriteEventsReport(list, settings->IndentReports, out);
  }
  if (!complete) Fail("the astronomy library could not be reached");
}

// An id that stays the same for the same event: "spring-2027", "fm-20270122".
std::string Slug(std::string_view text) {
  std::string slug;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug;
}

std::string CompactDate(int32_t year, int32_t month, int32_t day) {
  std::string iso = IsoDateText(year, month, day);
  iso.erase(std::remove(iso.begin(), iso.end(), '-'), iso.end());
  return iso;
}

// The year's events, moon phases and season starts as an iCalendar file on
// standard output. All-day events for the events list; the phases and the
// season starts at their instants.
void IcsCommand(const Almanac& a, int32_t year, AstroBinding& library) {
  const Settings& s = a.settings;
  const double zone = a.places.CurrentLocation.ZoneHours;
  const std::string region = kRegionNames[RegionNumber(s.Region)];
  const std::string where = cp1252::ToUtf8(PlaceLine(a).substr(7));
  constexpr const char* kDomain = "@orbicula.invalid";
  std::vector<CalendarEvent> events;

  const EventList list = BuildEventList(year, s.Region, JanuaryFirstWeekday(year), zone, library);
  for (int i = 0; i < list.Count; ++i) {
    const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
    std::string name = e.Label.substr(0, e.Label.find(':'));
    name.erase(0, name.find_first_not_of(' '));
    if (name == "Spring Begins" || name == "Summer Begins" || name == "Autumn Begins" ||
        name == "Winter Begins")
      continue;  // a season's start: at its instant below
    namespace chr = std::chrono;
    const chr::year_month_day next{chr::sys_days{chr::year{year} / e.Month / e.Day} + chr::days{1}};
    CalendarEvent c;
    c.Summary = cp1252::ToUtf8(name);
    c.Date = CompactDate(year, e.Month, e.Day);
    c.NextDate = CompactDate(static_cast<int32_t>(next.year()), static_cast<int32_t>(unsigned(next.month())),
                             static_cast<int32_t>(unsigned(next.day())));
    c.Uid = "event-" + c.Date + "-" + Slug(name) + kDomain;
    c.Description = c.Summary + " (" + region + ")";
    events.push_back(std::move(c));
  }

  constexpr const char* kSeasons[4] = {"Spring", "Summer", "Autumn", "Winter"};
  for (int32_t season = 0; season < 4; ++season) {
    const SeasonStart start =
        LibrarySeasonStart(library, zone, year, season, JanuaryFirstWeekday(year), s.Region);
    if (start.Month == 0) Fail("the astronomy library has no export FIRSTEQUINOX");
    const int32_t named = std::clamp(start.Month / 3 - 1, 0, 3);
    CalendarEvent c;
    c.Summary = std::string(kSeasons[named]) + " Begins";
    c.At = UtcOf(AlmanacClock(a, library, start.Year, start.Month, start.Day, start.Hour,
                              start.Minute));
    c.Uid = Slug(kSeasons[named]) + "-" + std::to_string(year) + kDomain;
    c.Description = c.Summary + ", " + where;
    events.push_back(std::move(c));
  }

  constexpr const char* kMarks[4] = {"nm", "fq", "fm", "lq"};
  for (int32_t month = 1; month <= 12; ++month) {
    for (const Phase& p : MonthPhaseEntries(a, month, year, library, false)) {
      const int32_t kind = std::clamp(p.Kind, 0, 3);
      const int32_t minutes = PhaseMinutes(p.Time);
      CalendarEvent c;
      c.Summary = kPhaseNames[kind];
      c.At = UtcOf(AlmanacClock(a, library, p.Year, p.Month, p.Day, minutes / 60, minutes % 60));
      // The phase's UTC day does not depend on the place.
      c.Uid = std::string(kMarks[kind]) + "-" + IcsUtcText(*c.At).substr(0, 8) + kDomain;
      c.Description = c.Summary + ", " + where;
      events.push_back(std::move(c));
    }
  }
  const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string text =
      CalendarText("Orbicula " + std::to_string(year) + ", " + where, events, stamp);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void CitiesCommand(const Almanac& a, const std::optional<std::string>& text) {
  std::optional<std::string> part = std::string();
  if (text) part = cp1252::FromUtf8(*text);
  const std::optional<std::string> user = UserPlaceName(a);
  const std::vector<PlaceListItem> list =
      SortedPlaceList(user ? std::optional<std::string_view>(*user) : std::nullopt);
  int shown = 0;
  for (std::size_t position = 0; position < list.size() && part; ++position) {
    const int32_t id = list[position].CityId;
    if (id == kUserPlaceCityId) continue;
    std::string name = TablePlaceName(id);
    if (!name.empty() && name.back() == ' ') name.pop_back();
    if (!PlaceTextContains(name, *part)) continue;
    const CityEntryTexts e = CityEntry(id);
    Location l;
    SetLocationFromTexts(l, e[CityField::LatitudeDegrees], e[CityField::LatitudeMinutes],
                         e[CityField::NorthSouth], e[CityField::LongitudeDegrees],
                         e[CityField::LongitudeMinutes], e[CityField::WestEast],
                         e[CityField::Zone]);
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%3zu  %4d  ", position, static_cast<int>(id));
    Print(numbers + Padded(name, 27) + "  " + l.LatitudeLabel + "  " +
          Padded(l.LongitudeLabel, 10) + "  " + l.ZoneText + "  " + kRegionNames[RegionNumber(RegionOfCity(id).value_or(Region::World))]);
    ++shown;
  }
  if (shown == 0) Fail("no city name contains \"" + text.value_or("") + "\"");
}

// The run's status lines on standard output; nothing cancels it.
class TerminalStatus final : public ReportRunStatus {
 public:
  void StartStatus(const std::string& line1) override { Print(line1); }
  void SetStatusLine2(const std::string& text) override { Print(text); }
  void SetStatusLine3(const std::string& text) override { Print(text); }
  bool IsRunning() override { return true; }
  void HideStatus() override {}
};

void ReportsCommand(const Options& o, const Almanac& a, AstroLibrary& library) {
  const std::string directory = o.Directory.value_or("");
  std::error_code ec;
  if (!directory.empty() && !std::filesystem::is_directory(directory, ec))
    Fail("no directory " + directory + " to write the reports into");
  std::optional<ReportSettings> settings =
      ReportSettingsFor(a, o.Year.value_or(a.Today.Year), o.Month.value_or(a.Today.Month));
  settings->Directory = directory;
  // Replacing is what the run does; the warning only lets the user know.
  if (!o.Force) {
    std::string present;
    for (const char* name : {kCalendarFileName, kMoonFileName, kSunriseFileName, kEventsFileName}) {
      const std::filesystem::path file = PathInDirectory(directory, name);
      if (std::filesystem::is_regular_file(file, ec) || std::filesystem::is_symlink(file, ec))
        present += std::string(present.empty() ? "" : ", ") + name;
    }
    if (!present.empty())
      std::fprintf(stderr, "%s: replacing %s in %s\n", kProgram,
                   present.c_str(), TerminalTextFromUtf8(ReportDirectoryText(directory)).c_str());
  }
  ReportRunState run;
  TerminalStatus status;
  const ReportRunResult result = WriteReportFiles(*settings, run, status, library);
  if (result.NotEnoughSpace) Fail(std::string(kDiskErrorCaption) + ": " + kReportSpaceMessage);
  if (!result.Failure.Ok) Fail(std::string(kDiskErrorCaption) + ": " + result.Failure.Message);
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  const Options o = ParseCommandLine(args);
  if (o.Help || o.Command == "help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (o.Version) {
    std::fputs("orbicula-cli " ORBICULA_VERSION "\n", stdout);
    return 0;
  }
  CheckCommand(o);
  Almanac a;
  SetClock(o, a);
  const Date today{a.Today.Year, a.Today.Month, a.Today.Day};
  // Arguments are checked before anything is loaded.
  std::optional<Date> date;
  if (o.Command == "day") date = DateArgument(o.Arguments[0], today);
  if (o.Command == "phases" && !o.Arguments.empty()) date = MonthArgument(o.Arguments[0]);
  if (o.Command == "events" && !o.Arguments.empty()) date = Date{YearArgument(o.Arguments[0]), 1, 1};
  if (o.Command == "month" && !o.Arguments.empty()) date = MonthArgument(o.Arguments[0]);
  if ((o.Command == "year" || o.Command == "ics") && !o.Arguments.empty())
    date = Date{YearArgument(o.Arguments[0]), 1, 1};
  std::optional<int32_t> phaseKind;
  if (o.Command == "next" && !o.Arguments.empty()) phaseKind = PhaseKindArgument(o.Arguments[0]);
  if (o.Command == "report" && o.Arguments[0] != "calendar" && o.Arguments[0] != "moon" &&
      o.Arguments[0] != "sunrise" && o.Arguments[0] != "events")
    Usage("report takes calendar, moon, sunrise or events, not \"" + o.Arguments[0] + "\"");

  SetUp(o, a);
  if (o.Command == "cities") {
    CitiesCommand(a, o.Arguments.empty() ? std::nullopt : std::optional(o.Arguments[0]));
    return 0;
  }
  LoadPlace(a);
  if (o.ZoneInfo) {
    std::string zone;
    if (o.ZoneName) zone = *o.ZoneName;
    else if (IsTableCityId(a.places.CurrentLocation.CityId))
      zone = CityZoneName(a.places.CurrentLocation.CityId);
    else
      Usage("--zoneinfo needs a zone name for a place of one's own (--zoneinfo Europe/London)");
    try {
      a.Clock.emplace(zone);
    } catch (const std::runtime_error& e) {
      Usage(std::string("--zoneinfo: ") + e.what());
    }
  }
  AstroBinding library;
  LoadLibrary(o, library);
  Json().Active = o.Json;
  JsonField("command", o.Command);
  if (o.Command == "today") TodayCommand(a, library);
  else if (o.Command == "day") DayCommand(a, *date, library);
  else if (o.Command == "phases")
    PhasesCommand(a, date.value_or(Date{a.Today.Year, a.Today.Month, 1}), library);
  else if (o.Command == "events") EventsCommand(a, date ? date->Year : a.Today.Year, library);
  else if (o.Command == "reports") ReportsCommand(o, a, library);
  else if (o.Command == "next") NextCommand(a, phaseKind, library);
  else if (o.Command == "month")
    MonthCommand(a, date.value_or(Date{a.Today.Year, a.Today.Month, 1}), library);
  else if (o.Command == "report") ReportCommand(o, a, o.Arguments[0], library);
  else if (o.Command == "ics") IcsCommand(a, date ? date->Year : a.Today.Year, library);
  else if (o.Command == "year") {
    Options calendar = o;
    calendar.Year = date ? date->Year : a.Today.Year;
    ReportCommand(calendar, a, "calendar", library);
  }
  if (o.Json) {
    Json().Document["lines"] = std::move(Json().Lines);
    Json().Active = false;
    const std::string text = Json().Document.dump(2) + "\n";  // UTF-8 already
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return 0;
}

}  // namespace
}  // namespace orbicula::cli

int main(int argc, char** argv) {
  using namespace orbicula::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = 0;
  try {
    status = Run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, TerminalTextFromUtf8(e.Message).c_str());
    status = 2;
  } catch (const RunError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, TerminalTextFromUtf8(e.Message).c_str());
    status = 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    status = 1;
  } catch (...) {
    std::fprintf(stderr, "%s: stopped by an unexpected error\n", kProgram);
    status = 1;
  }
  if (std::fflush(stdout) != 0 && status == 0) {
    std::fprintf(stderr, "%s: cannot write the output\n", kProgram);
    status = 1;
  }
  return status;
}
