/*
 * Reads the arguments of orbicula-cli into an Options value and throws UsageError at the first one
 * it cannot accept. ParseCommandLine checks that every argument is UTF-8, then walks them once
 * from left to right. The first argument that is neither an option nor an option's value becomes
 * the command, and later ones its arguments. Values go through small parsers that return nothing
 * on bad text, leaving the message to their caller, or throw through Usage themselves. Repeated
 * options overwrite earlier ones, and the options that choose a place also clear the rival ways of
 * choosing it, so order on the command line matters.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/astro_binding.h"
#include "calendar/calendar_arithmetic.h"
#include "places/zone_file.h"
#include "platform/cp1252.h"

namespace orbicula::cli {

// Neither function returns. Code in this file relies on that: after a failed check calls Usage,
// the next lines dereference the optional without testing it again.
void Usage(std::string message) { throw UsageError{std::move(message)}; }
void Fail(std::string message) { throw RunError{std::move(message)}; }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A decimal number of at most `maxDigits` digits, an optional minus sign in
// front when `signedValue`.
std::optional<int32_t> Number(std::string_view text, std::size_t maxDigits, bool signedValue) {
  bool negative = false;
  if (signedValue && !text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Empty text, or a minus sign with nothing after it, is no number. The sign is already removed
  // here, so it does not count towards maxDigits; leading zeros do.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value never comes near overflow even with a large
    // maxDigits. The limit applies to the magnitude before the sign is put back, so -2147483647 is
    // the lowest number accepted and -2147483648 is refused.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// "1753 to 2153".
std::string YearRange() {
  return std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
}

// Keeps empty parts: "a,,b" gives three and empty text gives one empty part, so callers can test
// the number of parts and have stray separators refused. The parts are views into `text`, which
// must outlive them; a caller that splits a changed copy has to keep that copy in a variable.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

namespace {

// Indexed by RegionNumber, so the words must stay in the order of the region numbers: "usa" is 5.
constexpr const char* kRegionWords[kRegionCount] = {"england", "wales", "scotland", "nireland", "eire",
                                         "usa",     "europe", "canada", "world"};

// Digits only, with a "-" in front when `signedValue`: a number, however
// large.
bool AllDigits(std::string_view text, bool signedValue = false) {
  // Number returns nothing both for text that is no number and for one that is too large. This
  // test tells the two apart, so that --city-id can give each its own message.
  if (signedValue && !text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CheckYear(int32_t year, std::string_view text) {
  if (year < kFirstYear || year > kLastYear)
    Usage(std::string(text) + " lies outside the years " + YearRange());
}

// today, tomorrow, yesterday, +N or -N: the day that many days from today.
std::optional<CivilDate> RelativeDate(std::string_view text, const CivilDate& today) {
  int32_t days = 0;
  if (text == "today") days = 0;
  else if (text == "tomorrow") days = 1;
  else if (text == "yesterday") days = -1;
  else if (text.size() >= 2 && (text[0] == '+' || text[0] == '-')) {
    // Read without a sign of its own, so "+-3" is refused. Six digits at most keep the sum below
    // within the years std::chrono can hold.
    const std::optional<int32_t> n = Number(text.substr(1), 6);
    if (!n) return std::nullopt;
    days = text[0] == '-' ? -*n : *n;
  } else {
    return std::nullopt;
  }
  namespace chr = std::chrono;
  // Going through sys_days lets the calendar carry over month and year ends and leap days: "+1" on
  // 1995-02-28 gives 1995-03-01, and on 1996-02-28 it gives 1996-02-29.
  const chr::year_month_day ymd{
      chr::sys_days{chr::year{today.Year()} / today.Month() / today.Day()} + chr::days{days}};
  return CivilDate{Year{static_cast<int32_t>(ymd.year())},
                   Month{static_cast<int32_t>(unsigned(ymd.month()))},
                   Day{static_cast<int32_t>(unsigned(ymd.day()))}};
}

}  // namespace

// Relative forms are tried only when the caller supplies today; without it "tomorrow" fails as a
// malformed date. Text that RelativeDate does not recognise falls through to the YYYY-MM-DD form.
// Both routes end in the same year check, so "+N" cannot step outside the supported years.
CivilDate DateArgument(std::string_view text, const std::optional<CivilDate>& today) {
  if (today) {
    if (const std::optional<CivilDate> d = RelativeDate(text, *today)) {
      CheckYear(d->Year(), text);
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
  // Number accepts fewer digits than its limit, so the sizes are tested as well: "1995-4-5" is
  // refused and "1995-04-05" accepted. The parts are indexed only once all three numbers are set,
  // which happens only when there are exactly three parts.
  if (!year || !month || !day || parts[0].size() != 4 || parts[1].size() != 2 ||
      parts[2].size() != 2)
    Usage("\"" + std::string(text) + "\" is not a date of the form YYYY-MM-DD");
  CheckYear(*year, text);
  // The month is tested before DaysInMonth is called, so that function gets only 1 to 12.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*month, *year))
    Usage("\"" + std::string(text) + "\" is not a date of the calendar");
  return CivilDate{Year{*year}, Month{*month}, Day{*day}};
}

// Gives the first day of the month, so a month travels as an ordinary CivilDate. It takes no
// relative forms.
CivilDate MonthArgument(std::string_view text) {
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
  return CivilDate{Year{*year}, Month{*month}, Day{1}};
}

int32_t YearArgument(std::string_view text) {
  // Unsigned, so "-1995" is not a year. Shorter numbers such as "95" pass here and are then
  // refused by CheckYear as out of range, not expanded to a century.
  const std::optional<int32_t> year = Number(text, 4);
  if (!year) Usage("\"" + std::string(text) + "\" is not a year");
  CheckYear(*year, text);
  return *year;
}

namespace {

void TodayOption(std::string_view text, Options& o) {
  const std::size_t t = text.find('T');
  o.Today = DateArgument(text.substr(0, t));
  // A date without a time means midnight. Setting both fields here also drops the time of an
  // earlier --today on the same command line.
  o.TodayHour = o.TodayMinute = 0;
  if (t == std::string_view::npos) return;
  const auto clock = Split(text.substr(t + 1), ':');
  std::optional<int32_t> hour, minute;
  if (clock.size() == 2 && clock[0].size() == 2 && clock[1].size() == 2) {
    hour = Number(clock[0], 2);
    minute = Number(clock[1], 2);
  }
  // Number is called unsigned, so only the upper bounds need a test. "T18:13" is accepted;
  // "T24:00" and "T9:05" are not.
  if (!hour || !minute || *hour > 23 || *minute > 59)
    Usage("--today needs YYYY-MM-DD or YYYY-MM-DDTHH:MM, not \"" + std::string(text) + "\"");
  o.TodayHour = *hour;
  o.TodayMinute = *minute;
}

Region RegionOption(std::string_view text) {
  const std::string word = Lower(text);
  // The number is compared as text, so "4" selects the same region as "eire" while "04" matches
  // nothing.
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
  // The kinds are combined as bits, so their order and repeats do not matter. An empty item, as
  // after the comma in "saints,", is an error, and "none" counts only when it stands alone.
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

// A zone in hours east of Greenwich as the zone file writes it, "+05.5",
// from what people type: "+01.0", "0", "-5", "5.5", "+05:30". Half hours
// only, and only what the zone file accepts.
std::optional<std::string> ZoneOption(std::string_view text) {
  // The zone file's own form stays as typed.
  if (text.size() == 5 && ZoneTextAccepted(text)) return std::string(text);
  // Anything else is taken apart into sign, whole hours and a half, then written again in five
  // characters. "-3:30" gives sign '-', hours 3 and half true, hence "-03.5"; "5" gives "+05.0".
  char sign = '+';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front();
    text.remove_prefix(1);
  }
  // Without a separator `end` is npos, and substr then takes the whole text as the hours.
  const std::size_t end = text.find_first_of(".:");
  const std::optional<int32_t> hours = Number(text.substr(0, end), 2);
  if (!hours) return std::nullopt;
  bool half = false;
  if (end != std::string_view::npos) {
    const std::string_view part = text.substr(end + 1);
    if (text[end] == '.' && (part == "0" || part == "5")) half = part == "5";
    else if (text[end] == ':' && (part == "00" || part == "30")) half = part == "30";
    else return std::nullopt;
  }
  if (*hours == 0 && !half) sign = '+';  // no minus zero
  std::string zone = std::string(1, sign) + TwoDigits(*hours) + (half ? ".5" : ".0");
  // The parsing above lets through up to 99 hours; the limits of the zone range are left to this
  // call, so they are kept in one place with the zone file's.
  if (!ZoneTextAccepted(zone)) return std::nullopt;
  return zone;
}

// A latitude or longitude as degrees, minutes and hemisphere letter:
// "51.5" or "-33.87" (north and east positive), "51.5N", "51:30" or "51:30N".
// Degrees below `limit`; minutes rounded to the nearest whole one.
std::optional<std::array<std::string, 3>> AngleOption(std::string_view text, int32_t limit,
                                                      char positive, char negative) {
  std::string value(text);
  char letter = 0;
  if (!value.empty()) {
    // The hemisphere letter may be typed in either case; the result holds the capital.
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
    // Only digits and a single point reach strtod, which would otherwise also take exponents,
    // hexadecimal, "inf" and a second sign.
    if (value.empty() || value.size() > 12 ||
        value.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(value.begin(), value.end(), '.') > 1 || value == ".")
      return std::nullopt;
    const double angle = std::strtod(value.c_str(), nullptr);
    // The rounding is done on the total in minutes, so the minutes can never come out as 60.
    // "-33.87" has lost its sign by now: 33.87 * 60 = 2032.2, rounded to 2032, is 33 degrees 52
    // minutes. "51.999" gives 3119.94, rounded to 3120, which is 52 degrees 0 minutes.
    const auto total = static_cast<int32_t>(std::lround(angle * 60));
    degrees = total / 60;
    minutes = total % 60;
  }
  // Tested after rounding, so a latitude of 89.995, which rounds to 90 degrees 0 minutes, is
  // refused.
  if (degrees >= limit) return std::nullopt;
  // A minus sign on an angle that rounds to zero is dropped, so "-0.001" becomes 0 degrees 0
  // minutes with the positive letter. A letter that was typed is kept, even at zero.
  if (letter == 0) letter = minus && (degrees != 0 || minutes != 0) ? negative : positive;
  return std::array<std::string, 3>{std::to_string(degrees), std::to_string(minutes),
                                    std::string(1, letter)};
}

}  // namespace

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
    // A lone "-" is no option either, being shorter than two characters. Command names are not
    // checked here; the first plain argument is taken as it stands.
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
    // Split at the first '=' only, so the value may itself contain one. Short options take this
    // form too: "-o=file".
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // For options without a value: "--json=yes" is refused instead of having its value ignored.
    auto flag = [&](bool& seen) {
      if (inlineValue) Usage(name + " takes no value");
      seen = true;
    };
    // Takes the next argument whatever it begins with, which is how "-33.87" reaches --lat and "-"
    // reaches --svg. Moving `i` on keeps the main loop from reading that argument again, so this
    // must be called exactly once per option.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) Usage(name + " needs a value");
      return args[++i];
    };
    // Receives the result of flag() for the paired options below, where only its refusal of a
    // value is wanted. Each of them then stores its own true or false, so the later of "--dmy
    // --mdy" wins.
    bool set = false;
    if (name == "--help" || name == "-h") flag(o.Help);
    else if (name == "--version") flag(o.Version);
    else if (name == "--force") flag(o.Force);
    else if (name == "--json") flag(o.Json);
    else if (name == "--zoneinfo") {
      // An IANA name starts with a capital ("Europe/London", "UTC"); a
      // command, a date or an option never does.
      o.ZoneInfo = true;
      // A later --zoneinfo without a name also drops the name given by an earlier one.
      o.ZoneName.reset();
      if (inlineValue) o.ZoneName = *inlineValue;
      else if (i + 1 < args.size() && !args[i + 1].empty() &&
               std::isupper(static_cast<unsigned char>(args[i + 1][0])))
        o.ZoneName = args[++i];
      if (o.ZoneName && o.ZoneName->empty()) Usage("--zoneinfo= needs a zone name");
    }
    else if (name == "--almanac-clock") flag(o.AlmanacClock);
    else if (name == "--dmy") { flag(set); o.DayMonthYear = true; }
    else if (name == "--mdy") { flag(set); o.DayMonthYear = false; }
    else if (name == "--approximate") { flag(set); o.ApproximatePhases = true; }
    else if (name == "--full") { flag(set); o.ApproximatePhases = false; }
    else if (name == "--indent") { flag(set); o.IndentReports = true; }
    else if (name == "--no-indent") { flag(set); o.IndentReports = false; }
    else if (name == "--position") { flag(set); o.ShowPosition = true; }
    else if (name == "--no-position") { flag(set); o.ShowPosition = false; }
    else if (name == "--city") {
      // A city replaces any place given earlier in another way. After "--lat 51.5 --city London"
      // only the city remains, and the check for an incomplete place at the end finds nothing to
      // complain about.
      o.CityText = value();
      if (o.CityText->empty()) Usage("--city needs the beginning of a city's name");
      o.CityId.reset();
      o.Latitude.reset();
      o.Longitude.reset();
      o.Zone.reset();
    } else if (name == "--city-id") {
      const std::string v = value();
      // Ten digits cover every positive int32_t. Whether a number that fits belongs to a table
      // city is not checked here.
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
      // The other two parts of an own place are kept, since --lat, --lon and --zone build it
      // together in any order; only a city chosen earlier is dropped.
      o.CityText.reset();
      o.CityId.reset();
    } else if (name == "--zone") {
      const std::string v = value();
      o.Zone = ZoneOption(v);
      if (!o.Zone)
        Usage("--zone takes a zone from -11.5 to +12.0 in half hours (+01.0, -05.5, 0, -5, 5.5, "
              "-3:30), not \"" + v + "\"");
      o.CityText.reset();
      o.CityId.reset();
    } else if (name == "--settings-dir") {
      o.SettingsDirectory = value();
      // With the error code, a path that cannot be examined counts as no directory and gives the
      // usage error below, not a filesystem exception.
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
    } else if (name == "--svg" || name == "--png") {
      std::optional<std::string>& file = name == "--svg" ? o.Svg : o.Png;
      file = value();
      if (file->empty()) Usage(name + " needs a file name, or - for standard output");
    } else if (name == "-o" || name == "--output") {
      o.Output = value();
      if (o.Output->empty()) Usage(name + " needs a file name, or - for standard output");
    } else if (name == "--paper") {
      const std::string v = value();
      // Stored in lower case, so later code can compare it directly; the message quotes the text
      // as typed.
      o.Paper = Lower(v);
      if (*o.Paper != "a4" && *o.Paper != "letter") Usage("--paper takes a4 or letter, not \"" + v + "\"");
    } else if (name == "--dir") {
      o.Directory = value();
      if (o.Directory->empty()) Usage("--dir needs a directory");
    } else {
      Usage("unknown option " + name + " (orbicula-cli --help lists them)");
    }
  }
  // Checked only after the loop, because the three options may come in any order. The message
  // names the first one missing in the order --lat, --lon, --zone: with --zone alone it asks for
  // --lat.
  const int ownPlaceParts = o.Latitude.has_value() + o.Longitude.has_value() + o.Zone.has_value();
  if (ownPlaceParts != 0 && ownPlaceParts != 3)
    Usage(std::string(o.Latitude ? o.Longitude ? "--zone" : "--lon" : "--lat") +
          " is missing: --lat, --lon and --zone give a place together");
  return o;
}

}  // namespace orbicula::cli
