/*
 * Runs the program's commands and checks the command line against them. Each table row ties a name
 * to its argument counts, accepted options, an optional reader and an optional run function;
 * CheckedCommand picks the row and refuses what it does not take, and the reader turns the
 * arguments into a Request for the run function. The run functions compute from the Almanac and
 * the astronomy library, and those with a JSON form hand the same values to JsonField and to
 * Print, so both outputs agree. Usage and Fail do not return, so code after a failed check can
 * rely on what was checked. The help text and the "belongs to" messages are built from the same
 * table.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "calendar/calendar_arithmetic.h"
#include "calendar/day_event.h"
#include "calendar/day_panel.h"
#include "calendar/events_list.h"
#include "calendar/moon_phases.h"
#include "calendar/seasons.h"
#include "cli/ical.h"
#include "cli/month_text.h"
#include "cli/output.h"
#include "cli/picture_commands.h"
#include "cli/terminal_text.h"
#include "places/city_table.h"
#include "places/location.h"
#include "places/place_list.h"
#include "platform/cp1252.h"
#include "reports/events_report.h"
#include "reports/report_contract.h"
#include "reports/report_run.h"
#include "reports/report_writers.h"

namespace orbicula::cli {
namespace {

// The sun times and the event are worked out ahead of PrintPlace, so a library without the sunrise
// export is reported before the place line appears. The JSON fields and the three printed lines
// then draw on the same sun and event values.
void TodayCommand(const Almanac& a, AstroBinding& library) {
  const TodayDate& t = a.Today;
  const Location& place = a.places.CurrentLocation;
  DaySun sun;
  if (!ComputeDaySun(t.Date.Day(), t.Date.Month(), t.Date.Year(), TimeRegion(a), place, sun,
                     library))
    LibraryLacks(library, "SUNRISESUNSET");
  // Has to follow ComputeDaySun, whose result it takes and replaces with the times on the clock in
  // force. SunJson and the sun line both read the replaced value; using the earlier one in either
  // would make the two outputs disagree.
  sun = ClockSun(a, t.Date, sun);
  const std::string event = ClockEvent(
      a, t.Date,
      DayEventOf(t.Date.Day(), t.Date.Month(), t.Date.Year(), a.settings, place.ZoneHours, library),
      library);
  PrintPlace(a);
  JsonField("date", IsoDateText(t.Date.Year(), t.Date.Month(), t.Date.Day()));
  // The clock in the date line is the system's, with the system's offset;
  // a --today stand-in counts as the place's clock.
  ClockTime now = AlmanacClock(a, library, t.Date, a.Hour, a.Minute);
  if (a.SystemOffsetMinutes) now.OffsetMinutes = *a.SystemOffsetMinutes;
  JsonField("now", IsoText(now));
  JsonField("event", cp1252::ToUtf8(event));
  SunJson(a, library, t.Date, sun);
  Print(TodayDateLine(t, a.Hour, a.Minute, a.settings));
  Print(TodayEventsText(t, event, a.settings));
  Print(TodaySunLine(TodaySunOf(sun), place, a.settings));
}

// Works as TodayCommand does, for a date of the user's choosing, and adds the distance from today.
// The event text is asked for with the place's own zone hours and passed through ClockEvent, in
// step with the sun times that go through ClockSun.
void DayCommand(const Almanac& a, const CivilDate& d, AstroBinding& library) {
  const TodayDate& t = a.Today;
  const Location& place = a.places.CurrentLocation;
  int32_t difference = 0;
  if (!library.DATEDIFFERENCE(t.Date.Day(), t.Date.Month(), t.Date.Year(), d.Day(), d.Month(),
                              d.Year(), difference))
    LibraryLacks(library, "DATEDIFFERENCE");
  DaySun sun;
  if (!ComputeDaySun(d.Day(), d.Month(), d.Year(), TimeRegion(a), place, sun, library))
    LibraryLacks(library, "SUNRISESUNSET");
  sun = ClockSun(a, d, sun);
  const std::string event = ClockEvent(
      a, d, DayEventOf(d.Day(), d.Month(), d.Year(), a.settings, place.ZoneHours, library),
      library);
  PrintPlace(a);
  JsonField("date", IsoDateText(d.Year(), d.Month(), d.Day()));
  JsonField("daysFromToday", difference);
  JsonField("event", cp1252::ToUtf8(event));
  SunJson(a, library, d, sun);
  // Both length fields are optional in the document: a day without sunrise or sunset has neither,
  // and a negative DayLengthSeconds drops the number while the text stays. Readers of the JSON
  // must not count on either being there.
  if (!sun.NoRiseOrSet) {
    JsonField("dayLength", cp1252::ToUtf8(sun.DayLengthText));
    if (sun.DayLengthSeconds >= 0) JsonField("dayLengthSeconds", sun.DayLengthSeconds);
  }
  Print(PressedDayDateLine(d.Day(), d.Month(), d.Year(), difference, a.settings));
  Print(PressedDayEventsText(d.Day(), d.Month(), d.Year(), event, a.settings));
  Print(PressedDaySunLine(sun, a.settings));
}
// The last argument, true, asks MonthPhaseEntries for the first phase of the next month as well,
// as the final entry. The loop below recognises that entry by its position alone, so the order of
// the list matters.
void PhasesCommand(const Almanac& a, const CivilDate& month, AstroBinding& library) {
  const Location& place = a.places.CurrentLocation;
  std::vector<Phase> list = MonthPhaseEntries(a, month.Month(), month.Year(), library, true);
  PrintPlace(a);
  // The first seven characters of the ISO date are the year and month: 2027-02-01 becomes 2027-02.
  JsonField("month", IsoDateText(month.Year(), month.Month(), 1).substr(0, 7));
  Print(MoonWindowCaption(month.Year(), place.ZoneText));
  nlohmann::ordered_json phases = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Phase& p = list[i];
    const std::string text =
        PhaseRowText(p.Kind, p.Date.Day(), p.Date.Month(), p.Date.Year(), p.Time);
    // With five entries, 0 to 3 go into the phases array and entry 4 becomes "next". The array is
    // complete by then, which is why it can be moved into the document in the last pass. An empty
    // list writes neither field, and a single entry gives an empty array and a "next".
    if (i + 1 < list.size()) {
      if (Json().Active) phases.push_back(PhaseJson(a, library, p, text));
    } else {
      JsonField("phases", std::move(phases));
      if (Json().Active) JsonField("next", PhaseJson(a, library, p, text));
    }
    Print(text);
  }
}

// The list's events (of `month` only, unless it is 0) in the document.
void EventsJson(const EventList& list, int32_t year, int32_t month) {
  // Without --json there is no document to fill, so the names and dates are not converted at all.
  if (!Json().Active) return;
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (int i = 0; i < list.Count; ++i) {
    // Count bounds the loop, not the size of Entries. The entries carry only month and day, so the
    // caller has to pass the same year the list was built for.
    const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
    if (month != 0 && e.Month != month) continue;
    events.push_back(
        {{"name", cp1252::ToUtf8(e.Name)}, {"date", IsoDateText(year, e.Month, e.Day)}});
  }
  JsonField("events", std::move(events));
}

// The list is built through OnPlaceClock, as MonthCommand, ReportCommand and IcsCommand also do,
// so that an event falls on the same date in each of these outputs. Passing the bare library here
// would bypass the chosen clock.
void EventsCommand(const Almanac& a, int32_t year, AstroLibrary& library) {
  const EventList list = BuildEventList(year, a.settings.Region, JanuaryFirstWeekday(year),
                                        a.places.CurrentLocation.ZoneHours,
                                        OnPlaceClock(a, library));
  PrintPlace(a);
  JsonField("year", year);
  JsonField("title", cp1252::ToUtf8(list.Title));
  EventsJson(list, year, 0);
  TerminalOutput out;
  WriteEventsReport(list, a.IndentReports, out);
}


// new, first, full, last: the phase kinds 0..3.
std::optional<int32_t> PhaseKindArgument(std::string_view text) {
  // The position in the array is the phase kind itself, so "Full" is lowered to "full" and gives
  // 2. Reordering the words would make the command look for another phase. No return follows Usage
  // because it never comes back.
  const std::string word = Lower(text);
  constexpr const char* kKinds[4] = {"new", "first", "full", "last"};
  for (int32_t k = 0; k < 4; ++k)
    if (word == kKinds[k]) return k;
  Usage("next takes new, first, full or last, not \"" + std::string(text) + "\"");
}

// An empty kind asks for whichever phase comes next. The search can run off the end of the
// supported years, and that is settled before the place line is printed, so a failed search leaves
// no output behind.
void NextCommand(const Almanac& a, std::optional<int32_t> kind, AstroBinding& library) {
  const std::optional<Phase> p = NextPhase(a, kind, library);
  if (!p) Fail("no such phase before the end of 2153");
  PrintPlace(a);
  if (Json().Active) JsonField("next", PhaseJson(a, library, *p, PhaseText(*p)));
  Print(PhaseText(*p));
}

// The month's events, as the events list has them: "Ash Wednesday:  Wed  17  February".
std::vector<std::string> MonthEventLines(const EventList& list, int32_t month) {
  // Two passes are needed: the first trims each row and finds the longest name of the month, the
  // second pads on the left by the difference. The sizes are bytes, which equal columns because
  // the names are in CP1252, one byte a character.
  struct Row {
    std::size_t NameSize;
    std::string Text;
  };
  std::vector<Row> rows;
  std::size_t widest = 0;
  for (int i = 0; i < list.Count; ++i) {
    const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
    // Rows of other months are dropped before the width is measured, so a long name elsewhere in
    // the year does not push this month's lines to the right.
    if (e.Month != month) continue;
    // The label without its padding, to the weekday after the name's colon.
    std::string text = e.Label.substr(std::min(e.Label.find_first_not_of(' '), e.Label.size()));
    // The eight characters after the name are the colon, two blanks, a three-letter weekday and
    // two blanks: "Ash Wednesday" has 13, so 21 are kept and the date text follows. The min
    // matters because resize would otherwise lengthen a short label with NUL characters. The
    // similar min above turns a label of blanks alone into an empty text, where substr would throw
    // on npos.
    text.resize(std::min(text.size(), e.Name.size() + 8));
    text += e.DateText;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    widest = std::max(widest, e.Name.size());
    rows.push_back({e.Name.size(), std::move(text)});
  }
  // The colons one under the other.
  std::vector<std::string> lines;
  // If the longest name has 13 characters, a name of 6 gets 7 blanks in front. The difference
  // cannot go below zero, since widest was taken over these same rows.
  for (const Row& r : rows) lines.push_back(std::string(widest - r.NameSize, ' ') + r.Text);
  return lines;
}

// Prints the grid, an empty line, the phase rows, then the events. The phase list is fetched once,
// without the next month's first phase, and serves both the marks in the grid and the rows below
// it.
void MonthCommand(const Almanac& a, const CivilDate& month, AstroBinding& library) {
  const Settings& s = a.settings;
  const std::vector<Phase> phases =
      MonthPhaseEntries(a, month.Month(), month.Year(), library, false);
  MonthTextOptions options;
  // Year and month must both match, or the same day number would be bracketed in every month
  // shown. Otherwise TodayDay keeps its default.
  if (a.Today.Date.Year() == month.Year() && a.Today.Date.Month() == month.Month())
    options.TodayDay = a.Today.Date.Day();
  options.WeekNumbers = s.ShowWeekNumbers;
  // The setting governs the marks in the grid only; the phase rows and the JSON below are written
  // either way. The date test keeps a phase dated outside the month from marking a day number that
  // belongs to another month.
  if (s.ShowMoonPhases) {
    for (const Phase& p : phases)
      if (p.Date.Month() == month.Month() && p.Date.Year() == month.Year())
        options.Marks.push_back({p.Date.Day(), p.Kind});
  }
  PrintPlace(a);
  JsonField("month", IsoDateText(month.Year(), month.Month(), 1).substr(0, 7));
  for (const std::string& line : MonthGridLines(month.Month(), month.Year(), options)) Print(line);
  Print("");
  nlohmann::ordered_json phaseFields = nlohmann::ordered_json::array();
  for (const Phase& p : phases) {
    const std::string text =
        PhaseRowText(p.Kind, p.Date.Day(), p.Date.Month(), p.Date.Year(), p.Time);
    if (Json().Active) phaseFields.push_back(PhaseJson(a, library, p, text));
    Print(text);
  }
  JsonField("phases", std::move(phaseFields));
  const EventList events =
      BuildEventList(month.Year(), s.Region, JanuaryFirstWeekday(month.Year()),
                     a.places.CurrentLocation.ZoneHours, OnPlaceClock(a, library));
  EventsJson(events, month.Year(), month.Month());
  const std::vector<std::string> lines = MonthEventLines(events, month.Month());
  // The separating line is printed only when events follow, so a month without any does not end in
  // an empty line.
  if (!lines.empty()) Print("");
  for (const std::string& line : lines) Print(line);
}

// One report to standard output, the lines its file would hold.
void ReportCommand(const Options& o, const Almanac& a, std::string_view kind,
                   AstroLibrary& binding) {
  // From here on the wrapped library is used, for the moon, sunrise and events reports alike. The
  // calendar report needs no astronomy and is not given the library.
  AstroLibrary& library = OnPlaceClock(a, binding);
  const std::optional<ReportSettings> settings = ReportSettingsFor(
      a, o.Year.value_or(a.Today.Date.Year()), o.Month.value_or(a.Today.Date.Month()));
  TerminalOutput out;
  bool complete = true;
  if (kind == "calendar") {
    complete = WriteCalendarReportLines(*settings, out);
  } else if (kind == "moon") {
    complete = WriteMoonReportLines(*settings, library, out);
  } else if (kind == "sunrise") {
    complete = WriteSunriseReportLines(*settings, library, out);
  } else {
    // Reached for "events" only: ReadReportKind lets no fifth word through, and the year command
    // passes "calendar". The year is taken from the settings, so that the list and the report
    // agree. This branch leaves complete at true.
    const int32_t year = settings->DisplayedYear;
    const EventList list = BuildEventList(year, settings->Region, JanuaryFirstWeekday(year),
                                          settings->CurrentLocation.ZoneHours, library);
    WriteEventsReport(list, settings->IndentReports, out);
  }
  if (!complete) Fail("the astronomy library could not be reached");
}

// An id that stays the same for the same event: "spring-2027", "fm-20270122".
std::string Slug(std::string_view text) {
  // Letters and digits are lowered and each run of other characters becomes one hyphen, with none
  // at either end: "St. David's Day" gives "st-david-s-day". The casts to unsigned char are needed
  // because CP1252 bytes above 127 may be negative as char, which isalnum and tolower do not
  // accept. A change here alters the UIDs, and calendars imported earlier would then gain second
  // copies.
  std::string slug;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug;
}

// Turns 2027-01-22 into 20270122, the form iCalendar uses for dates.
std::string CompactDate(int32_t year, int32_t month, int32_t day) {
  std::string iso = IsoDateText(year, month, day);
  iso.erase(std::remove(iso.begin(), iso.end(), '-'), iso.end());
  return iso;
}

// The year's events, moon phases and season starts as an iCalendar file on
// standard output. All-day events for the events list; the phases and the
// season starts at their instants.
void IcsCommand(const Almanac& a, int32_t year, AstroBinding& library) {
  // Collects the all-day events, the season starts and the phases in one vector, then writes them
  // in a single piece. UIDs are built from dates, names, region and clock, not from the time of
  // the run, so importing a fresh file can update the old entries.
  const Settings& s = a.settings;
  const double zone = a.places.CurrentLocation.ZoneHours;
  const std::string region = RegionName(s.Region);
  // Seven is the length of "Place: ", which PlaceLine puts in front; a change to that prefix has
  // to be followed here and in PictureCommand.
  const std::string where = cp1252::ToUtf8(PlaceLine(a).substr(7));
  // The top-level domain .invalid is reserved and can belong to nobody, so these UIDs cannot
  // collide with those of a real host.
  constexpr const char* kDomain = "@orbicula.invalid";
  std::vector<CalendarEvent> events;

  // The region and the clock in every UID: calendars of two regions, or of
  // the two clocks, imported side by side keep their own entries.
  const std::string calendar =
      "-" + Slug(region) + "-" + (a.Clock ? Slug(a.Clock->Name()) : std::string("almanac"));
  AstroLibrary& onClock = OnPlaceClock(a, library);
  const EventList list = BuildEventList(year, s.Region, JanuaryFirstWeekday(year), zone, onClock);
  for (int i = 0; i < list.Count; ++i) {
    const EventEntry& e = list.Entries[static_cast<std::size_t>(i)];
    if (IsSeasonStart(e.Id)) continue;  // a season's start: at its instant below
    const std::string& name = e.Name;
    namespace chr = std::chrono;
    // Going through sys_days makes the day after roll over months and years: 31 December 2027
    // gives 1 January 2028. iCalendar ends an all-day event at the following day, itself not
    // included, which is why that date is needed.
    const chr::year_month_day next{chr::sys_days{chr::year{year} / e.Month / e.Day} + chr::days{1}};
    CalendarEvent c;
    c.Summary = cp1252::ToUtf8(name);
    c.Date = CompactDate(year, e.Month, e.Day);
    c.NextDate = CompactDate(static_cast<int32_t>(next.year()), static_cast<int32_t>(unsigned(next.month())),
                             static_cast<int32_t>(unsigned(next.day())));
    // Uses c.Date, so it must come after the date is set. An Ash Wednesday on 17 February 2021
    // starts as "event-20210217-ash-wednesday", followed by region and clock. The date and name
    // together keep two events on one day apart.
    c.Uid = "event-" + c.Date + "-" + Slug(name) + calendar + kDomain;
    c.Description = c.Summary + " (" + region + ")";
    events.push_back(std::move(c));
  }

  constexpr const char* kSeasons[4] = {"Spring", "Summer", "Autumn", "Winter"};
  // The four season starts come from the library one by one, with the wrapped clock. A month of 0
  // in the result is the sign that the library could not supply it, and it has to be tested before
  // the month is used to pick a name.
  for (int32_t season = 0; season < 4; ++season) {
    const SeasonStart start =
        LibrarySeasonStart(onClock, zone, year, season, JanuaryFirstWeekday(year), s.Region);
    if (start.Date.Month() == 0) Fail("the astronomy library has no export FIRSTEQUINOX");
    // The name follows from the month of the start: March gives 3 / 3 - 1 = 0, Spring; June 1,
    // September 2, December 3. The clamp keeps the index inside kSeasons; January would give -1
    // and becomes 0.
    const int32_t named = std::clamp(start.Date.Month() / 3 - 1, 0, 3);
    CalendarEvent c;
    c.Summary = std::string(kSeasons[named]) + " Begins";
    c.At = UtcOf(AlmanacClock(a, library, start.Date, start.Hour, start.Minute));
    c.Uid = Slug(kSeasons[named]) + "-" + std::to_string(year) + calendar + kDomain;
    c.Description = c.Summary + ", " + where;
    events.push_back(std::move(c));
  }

  constexpr const char* kMarks[4] = {"nm", "fq", "fm", "lq"};
  // The false leaves out the next month's first phase. With true, that phase would come once at
  // the end of one month and again in the next, giving two entries with the same UID.
  for (int32_t month = 1; month <= 12; ++month) {
    for (const Phase& p : MonthPhaseEntries(a, month, year, library, false)) {
      // Kept within 0 to 3 because the value indexes both kPhaseNames and kMarks, whose orders
      // have to match: new, first quarter, full, last quarter.
      const int32_t kind = std::clamp(p.Kind, 0, 3);
      CalendarEvent c;
      c.Summary = kPhaseNames[kind];
      c.At = UtcOf(AlmanacClock(a, library, p.Date, p.Hour, p.Minute));
      // The phase's UTC day does not depend on the place.
      c.Uid = std::string(kMarks[kind]) + "-" + IcsUtcText(*c.At).substr(0, 8) + calendar + kDomain;
      c.Description = c.Summary + ", " + where;
      events.push_back(std::move(c));
    }
  }
  // One stamp in whole seconds serves the entire file. It is the only value taken from the running
  // clock here, and no UID contains it.
  const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string text =
      CalendarText("Orbicula " + std::to_string(year) + ", " + where, events, stamp);
  // The text goes out by its size and not through Print, so the line ends CalendarText chose reach
  // the file as they are. The command takes no --json, so there is no document to keep in step.
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Pads but never cuts: "Rome" at width 27 gains 23 blanks, while a longer text stays whole and
// moves the columns after it.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void CitiesCommand(const Almanac& a, const std::optional<std::string>& text) {
  // Three cases meet here. Without TEXT the part is an empty string, which leaves the list
  // unfiltered; with TEXT it is the CP1252 form the table names use; and if the conversion yields
  // nothing, the loop does not start and the command ends in the message that no city matches.
  std::optional<std::string> part = std::string();
  if (text) part = cp1252::FromUtf8(*text);
  const std::optional<std::string> user = UserPlaceName(a);
  const std::vector<PlaceListItem> list =
      SortedPlaceList(user ? std::optional<std::string_view>(*user) : std::nullopt);
  int shown = 0;
  nlohmann::ordered_json cities = nlohmann::ordered_json::array();
  // The position counts the whole sorted list, the user's own place included, though that place is
  // not printed. If it stands at 10, the output goes from 9 to 11. Counting only the printed rows
  // would give numbers that no longer fit the list.
  for (std::size_t position = 0; position < list.size() && part; ++position) {
    const int32_t id = list[position].CityId;
    if (id == kUserPlaceCityId) continue;
    std::string name = TablePlaceName(id);
    if (!name.empty() && name.back() == ' ') name.pop_back();
    if (!PlaceTextContains(name, *part)) continue;
    const CityEntryTexts e = CityEntry(id);
    // The table holds texts, so they are turned into a Location here to get the labels for the
    // printed row and the numbers for the JSON from one source.
    Location l;
    SetLocationFromTexts(l, e[CityField::LatitudeDegrees], e[CityField::LatitudeMinutes],
                         e[CityField::NorthSouth], e[CityField::LongitudeDegrees],
                         e[CityField::LongitudeMinutes], e[CityField::WestEast],
                         e[CityField::Zone]);
    const char* region = RegionName(RegionOfCity(id).value_or(Region::World));
    // Position 7 with id 3294 prints as "  7  3294  ", so the columns line up for positions up to
    // three digits and ids up to four. The size passed to snprintf bounds the write.
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%3zu  %4d  ", position, static_cast<int>(id));
    Print(numbers + Padded(name, 27) + "  " + l.LatitudeLabel + "  " +
          Padded(l.LongitudeLabel, 10) + "  " + l.ZoneText + "  " + region);
    // Location counts west as positive, so the sign is turned for the JSON. Zero is handled apart
    // because negating 0.0 gives -0.0, which would show up in the document with its minus sign.
    if (Json().Active)
      cities.push_back({{"position", position},
                        {"cityId", id},
                        {"name", cp1252::ToUtf8(name)},
                        // North and east positive, as maps count them.
                        {"latitude", l.Latitude},
                        {"longitude", l.Longitude == 0 ? 0.0 : -l.Longitude},
                        {"zone", l.ZoneText},
                        {"zoneHours", l.ZoneHours},
                        {"region", region}});
    ++shown;
  }
  // Checked after the loop, once it is known that nothing matched. The message quotes the text as
  // typed, not the CP1252 form.
  if (shown == 0) Fail("no city name contains \"" + text.value_or("") + "\"");
  JsonField("cities", std::move(cities));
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

// Checks the folder, warns about files to be replaced, then hands over to WriteReportFiles. An
// empty directory stands for the current one and skips the check. The progress lines go to
// standard output through TerminalStatus, the warning to standard error.
void ReportsCommand(const Options& o, const Almanac& a, AstroLibrary& library) {
  const std::string directory = o.Directory.value_or("");
  // Passing an error code makes the filesystem calls answer false on an error, such as a folder
  // that may not be read, where the other overloads would throw.
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone counts as existing and
  // gets the "not a directory" message. Advice to run mkdir would not help there, since the name
  // is already taken.
  if (!directory.empty() && !std::filesystem::is_directory(directory, ec)) {
    // The run makes no folders: a mistyped name would be made silently.
    if (std::filesystem::exists(std::filesystem::symlink_status(directory, ec)))
      Fail(directory + " is not a directory; --dir names the folder the reports go into");
    Fail("no directory " + directory + " to write the reports into; create it first (mkdir -p " +
         directory + ") or name another with --dir");
  }
  std::optional<ReportSettings> settings = ReportSettingsFor(
      a, o.Year.value_or(a.Today.Date.Year()), o.Month.value_or(a.Today.Date.Month()));
  // Set afterwards because ReportSettingsFor is given only the almanac, year and month, and knows
  // nothing of --dir.
  settings->Directory = directory;
  // Replacing is what the run does; the warning only lets the user know.
  if (!o.Force) {
    // Gathers the names already present into one warning, such as "CALENDAR.TXT, MOON.TXT". Links
    // are tested as well, since one with a missing target is not a regular file but still occupies
    // the name.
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
  // Lack of space is tested first because it has a message of its own; other failures carry theirs
  // in the result.
  if (result.NotEnoughSpace) Fail(std::string(kDiskErrorCaption) + ": " + kReportSpaceMessage);
  if (!result.Failure.Ok) Fail(std::string(kDiskErrorCaption) + ": " + result.Failure.Message);
}

// ----- Reading the arguments -----

void ReadDate(const Options& o, const CivilDate& today, Request& r) {
  // The argument can be read without a test because the table demands one for day and
  // CheckedCommand has already refused less. Passing today allows words like tomorrow and +3,
  // counted from that date.
  r.When = DateArgument(o.Arguments[0], today);
}

void ReadMonth(const Options& o, const CivilDate&, Request& r) {
  // Without an argument When stays empty, and MonthOf later puts the current month in its place.
  if (!o.Arguments.empty()) r.When = MonthArgument(o.Arguments[0]);
}

void ReadYear(const Options& o, const CivilDate&, Request& r) {
  // A year travels as the 1st of January in the same field a date uses; YearOf reads back only the
  // year.
  if (!o.Arguments.empty())
    r.When = CivilDate{Year{YearArgument(o.Arguments[0])}, Month{1}, Day{1}};
}

void ReadPhaseKind(const Options& o, const CivilDate&, Request& r) {
  if (!o.Arguments.empty()) r.PhaseKind = PhaseKindArgument(o.Arguments[0]);
}

constexpr const char* kReportKinds[] = {"calendar", "moon", "sunrise", "events"};

// Only checks the word and stores nothing, since the run function reads the argument again. The
// comparison is exact, so "Moon" is refused here, while next accepts its words in either case.
void ReadReportKind(const Options& o, const CivilDate&, Request&) {
  if (std::find(std::begin(kReportKinds), std::end(kReportKinds), o.Arguments[0]) ==
      std::end(kReportKinds))
    Usage("report takes calendar, moon, sunrise or events, not \"" + o.Arguments[0] + "\"");
}

// The month or year asked for, else today's.
CivilDate MonthOf(const Almanac& a, const Request& r) {
  // Falls back to the Almanac's today, which is not known when the option texts are parsed; so the
  // default is filled in here and not in the reader.
  return r.When.value_or(CivilDate{Year{a.Today.Date.Year()}, Month{a.Today.Date.Month()}, Day{1}});
}
int32_t YearOf(const Almanac& a, const Request& r) {
  return r.When ? r.When->Year() : a.Today.Date.Year();
}

// Either file alone is enough and both may be given, but only one may be "-", because two pictures
// in one stream could not be told apart. The year is read last, by the reader the other year
// commands use.
void ReadChart(const Options& o, const CivilDate& today, Request& r) {
  if (!o.Svg && !o.Png) Usage("chart needs --svg FILE or --png FILE");
  if (o.Svg && o.Png && *o.Svg == "-" && *o.Png == "-")
    Usage("--svg and --png cannot both write to standard output");
  ReadYear(o, today, r);
}

// PictureCommand dereferences Output without a test for wallcal and relies on this check.
void ReadWallCalendar(const Options& o, const CivilDate& today, Request& r) {
  if (!o.Output) Usage("wallcal needs -o FILE.pdf");
  ReadYear(o, today, r);
}

// chart and wallcal: the pictures, through the picture plug-in.
void PictureCommand(const Options& o, const Almanac& a, int32_t year, AstroLibrary& library) {
  // Fills what both pictures share, then splits by command name. The clock reaches them in two
  // ways: wallcal is given the library through OnPlaceClock, while the chart gets the bare library
  // together with a function that converts each day's sun times. Doing both for one picture would
  // risk applying the clock twice.
  PictureContext context;
  context.settings = a.settings;
  context.place = a.places.CurrentLocation;
  context.PlaceText = PlaceLine(a).substr(7);
  context.Today = a.Today;
  std::string error;
  if (o.Command == "wallcal") {
    context.ClockNote = pictures::ClockNoteOf(a.settings.Region, a.Clock.has_value(),
                                              a.Clock ? a.Clock->Name() : "");
    // --paper decides when given, with A4 for a text PaperOfText does not know; otherwise the
    // locale decides.
    const Paper paper = o.Paper ? PaperOfText(*o.Paper).value_or(Paper::A4) : LocalePaper();
    if (!WriteWallCalendar(context, year, paper, *o.Output, OnPlaceClock(a, library), error))
      Fail(error);
    return;
  }
  // The function holds a reference to the almanac, which is fine only because context lives no
  // longer than this call. Without a chosen clock the member stays unset, so the chart has to
  // allow for that.
  if (a.Clock)
    context.Clock = [&a](int32_t y, int32_t m, int32_t d, const DaySun& sun) {
      return ClockSun(a, CivilDate{Year{y}, Month{m}, Day{d}}, sun);
    };
  context.ClockNote = pictures::ClockNoteOf(a.settings.Region, a.Clock.has_value(), a.Clock ? a.Clock->Name() : "");
  if (!WriteDaylightChart(context, year, ChartFiles{o.Svg, o.Png}, library, error)) Fail(error);
}

// ----- The table -----

const Command kCommandTable[] = {
    {"today", "today", "today's date line with the clock, events band and sun line", 0, 0, "",
     kJsonOption | kZoneInfoOption, false, nullptr,
     [](const Options&, const Almanac& a, const Request&, AstroBinding& library) {
       TodayCommand(a, library);
     }},
    {"day", "day DATE",
     "the same for that date: the date line with the number of\n"
     "days from today, the events band, the sun line with the\n"
     "length of the day",
     1, 1, "a date YYYY-MM-DD", kJsonOption | kZoneInfoOption, false, ReadDate,
     [](const Options&, const Almanac& a, const Request& r, AstroBinding& library) {
       // When is always set here, as the row demands one argument and ReadDate fills the field or
       // stops the command.
       DayCommand(a, *r.When, library);
     }},
    {"phases", "phases [YYYY-MM]",
     "the month's moon phases as the moon-phases window lists\n"
     "them, then the first phase of the next month\n"
     "(default: this month)",
     0, 1, "", kJsonOption | kZoneInfoOption, false, ReadMonth,
     [](const Options&, const Almanac& a, const Request& r, AstroBinding& library) {
       PhasesCommand(a, MonthOf(a, r), library);
     }},
    {"events", "events [YYYY]", "the lines of EVENTS.TXT for that year (default: this year)", 0, 1,
     "", kJsonOption | kZoneInfoOption, false, ReadYear,
     [](const Options&, const Almanac& a, const Request& r, AstroBinding& library) {
       EventsCommand(a, YearOf(a, r), library);
     }},
    {"next", "next [KIND]",
     "the next principal moon phase from now, or the next of\n"
     "KIND: new, first, full or last",
     0, 1, "", kJsonOption | kZoneInfoOption, false, ReadPhaseKind,
     [](const Options&, const Almanac& a, const Request& r, AstroBinding& library) {
       NextCommand(a, r.PhaseKind, library);
     }},
    {"month", "month [YYYY-MM]",
     "the month as the main window shows it: the grid with the\n"
     "ISO weeks, today in brackets, the neighbouring months'\n"
     "days in parentheses, the phase marks (nm, fq, fm, lq);\n"
     "then the month's phases and events (default: this month)",
     0, 1, "", kJsonOption | kZoneInfoOption, false, ReadMonth,
     [](const Options&, const Almanac& a, const Request& r, AstroBinding& library) {
       MonthCommand(a, MonthOf(a, r), library);
     }},
    {"year", "year [YYYY]", "the year's calendar, as CALENDAR.TXT has it", 0, 1, "",
     kJsonOption | kZoneInfoOption, false,
     ReadYear,
     [](const Options& o, const Almanac& a, const Request& r, AstroBinding& library) {
       // The options are const, so a copy carries the year to ReportCommand, which looks for it in
       // Year. The command's own year is an argument; --year is refused for it by CheckedCommand.
       Options calendar = o;
       calendar.Year = YearOf(a, r);
       JsonField("year", *calendar.Year);
       ReportCommand(calendar, a, "calendar", library);
     }},
    {"report", "report calendar|moon|sunrise|events [--year Y] [--month M]",
     "one report as its file has it, in UTF-8 (default: this\n"
     "year; the sunrise report from this month)",
     1, 1, "calendar, moon, sunrise or events", kYearMonthOptions | kZoneInfoOption, false,
     ReadReportKind,
     [](const Options& o, const Almanac& a, const Request&, AstroBinding& library) {
       ReportCommand(o, a, o.Arguments[0], library);
     }},
    {"reports", "reports [--year Y] [--month M] [--dir DIR] [--force]",
     "write CALENDAR.TXT, MOON.TXT, SUNRISE.TXT and EVENTS.TXT\n"
     "into DIR (default: the current directory) for year Y\n"
     "(default: this year); the sunrise report starts at month M\n"
     "(default: this month); 40 KB of free space are needed;\n"
     "files already there are replaced, with a warning on\n"
     "standard error unless --force is given; DIR must exist",
     0, 0, "", kYearMonthOptions | kDirOption | kForceOption | kZoneInfoOption, false, nullptr,
     [](const Options& o, const Almanac& a, const Request&, AstroBinding& library) {
       ReportsCommand(o, a, library);
     }},
    {"ics", "ics [YYYY]",
     "the year's events (all day), moon phases and season\n"
     "starts (at their times) as an iCalendar file on standard\n"
     "output; each event keeps its UID from run to run",
     0, 1, "", kZoneInfoOption, false, ReadYear,
     [](const Options&, const Almanac& a, const Request& r, AstroBinding& library) {
       IcsCommand(a, YearOf(a, r), library);
     }},
    {"chart", "chart [YYYY] --svg FILE | --png FILE",
     "the year's daylight chart at the place: the days across,\n"
     "the hours up, night and daylight, the sunrise and sunset\n"
     "curves with the clock's summer-time steps, the solstices\n"
     "and equinoxes with their day lengths, today (default:\n"
     "this year); FILE - is standard output",
     0, 1, "", kZoneInfoOption | kPictureOptions, false, ReadChart,
     [](const Options& o, const Almanac& a, const Request& r, AstroBinding& library) {
       PictureCommand(o, a, YearOf(a, r), library);
     }},
    {"wallcal", "wallcal [YYYY] -o FILE.pdf [--paper a4|letter]",
     "a wall calendar as PDF: the year on a first page, then a\n"
     "page a month with the ISO weeks, the region's events,\n"
     "the moon phases at their times and sunrise and sunset of\n"
     "each week's Monday; the paper is the locale's (LC_PAPER)\n"
     "unless --paper says otherwise",
     0, 1, "", kPageOptions | kZoneInfoOption, false, ReadWallCalendar,
     [](const Options& o, const Almanac& a, const Request& r, AstroBinding& library) {
       PictureCommand(o, a, YearOf(a, r), library);
     }},
    {"cities", "cities [TEXT]",
     "list position, CityId, name, latitude, longitude, zone and\n"
     "region of every table city whose name contains TEXT",
     0, 1, "", kJsonOption, true, nullptr,
     [](const Options& o, const Almanac& a, const Request&, AstroBinding&) {
       // No argument becomes an empty optional, which CitiesCommand treats as a request for the
       // whole table.
       CitiesCommand(a, o.Arguments.empty() ? std::nullopt : std::optional(o.Arguments[0]));
     }},
    {"help", "help", "this text", 0, 1, "", 0, true, nullptr, nullptr},
};

// HelpText sets the table's rows between this text and kHelpEnd, so a new command appears by
// itself once it has a row.
constexpr const char* kHelpStart =
    "Usage: orbicula-cli COMMAND [ARGUMENT] [OPTIONS]\n"
    "\n"
    "The Orbicula almanac without a window. Settings come from orbicula.ini and\n"
    "the user's own place from ORBICULA.ZON: in the current directory when it\n"
    "holds either file, else in the folder the desktop entry starts Orbicula in\n"
    "(Orbicula in the documents folder), else the defaults; the options below\n"
    "override them. Neither file is ever written. Commands that print times for\n"
    "a place name it on a first line of its own, \"Place: ...\".\n"
    "\n"
    "Commands:\n";

// The options are described by hand, unlike the commands. The list of commands under --json in
// particular has to follow the rows that carry kJsonOption.
constexpr const char* kHelpEnd =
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
    "                        +01.0, -05.5, 1, -5, 5.5 or -3:30; the region stays the\n"
    "                        settings' one unless --region names another, and a note\n"
    "                        on standard error says so; the place line calls it\n"
    "                        \"Own place\"\n"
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
    "  --zoneinfo [NAME]     clock times by today's summer-time law: the system's\n"
    "                        time-zone database for the city's IANA zone, or NAME\n"
    "                        (which starts with a capital, as Europe/London;\n"
    "                        --zoneinfo=NAME always works; a place of one's own\n"
    "                        needs it), in place of the almanac's fixed summer-time\n"
    "                        rules; a \"Clock: ...\" line says so. Line 35 of\n"
    "                        orbicula.ini (Preferences) makes it the default\n"
    "  --almanac-clock       the almanac's summer-time rules for this run, whatever\n"
    "                        orbicula.ini chooses\n"
    "  --json                today, day, phases, events, next, month, year and cities\n"
    "                        as one JSON object: the place, the region, the printed\n"
    "                        lines and the dates and times in ISO 8601 with their UTC\n"
    "                        offsets, the day's length also in seconds\n"
    "  --svg FILE, --png FILE\n"
    "                        chart: the picture as SVG or PNG (960 x 600 pixels); both\n"
    "                        may be given\n"
    "  -o FILE, --output FILE\n"
    "                        wallcal: the PDF file\n"
    "  --paper a4|letter     wallcal: the paper size\n"
    "  --library 87|sw       use ASTRO87.so or ASTROSW.so (default: ASTRO87.so when\n"
    "                        the processor has a floating-point unit)\n"
    "  --help                this text\n"
    "  --version             the program's version\n"
    "\n"
    "Dates lie in the years 1753 to 2153. City names match without regard to case\n"
    "or accents. Texts are written in UTF-8.\n"
    "Exit status: 0 done, 1 failed, 2 the command line is wrong.\n";

// NextCommand's message names 2153 as well, so a change of range that trips this check has to be
// carried there too.
static_assert(kFirstYear == 1753 && kLastYear == 2153, "the help names the years");

// The column the commands' help lines start in.
constexpr std::size_t kHelpColumn = 24;

// "the reports command", "the today, day and next commands".
std::string CommandsTaking(unsigned option) {
  // Collects the names in table order and joins them with commas and a final "and": one name gives
  // "the reports command", three give "the today, day and next commands". A row counts if it
  // shares any bit with the option, so a group of options can be passed as one value.
  std::vector<std::string_view> names;
  for (const Command& c : kCommandTable)
    if (c.Takes & option) names.push_back(c.Name);
  std::string text = "the ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text + (names.size() == 1 ? " command" : " commands");
}

}  // namespace

// Rows may have a null reader or run function, as help has both, so a caller must test them before
// calling.
std::span<const Command> Commands() { return kCommandTable; }

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::string& HelpText() {
  static const std::string text = [] {
    std::string help = kHelpStart;
    for (const Command& c : kCommandTable) {
      // Two blanks, the synopsis and at least one blank must fit in 24 columns, which leaves 21
      // for the synopsis. "phases [YYYY-MM]" has 16 and shares its line with the help; the one for
      // reports is longer and gets a line to itself.
      std::string line = "  " + std::string(c.Synopsis);
      // A synopsis too long for the column has its help below it.
      if (line.size() + 1 > kHelpColumn) {
        help += line + "\n";
        line.clear();
      }
      std::string_view lines = c.Help;
      // Each pass pads to the help column, so the first line follows the synopsis and later ones
      // start with 24 blanks. The break has to precede remove_prefix: at the last line end is
      // npos, npos + 1 wraps to 0, nothing would be removed and the loop would not end.
      for (;;) {
        const std::size_t end = lines.find('\n');
        line.resize(kHelpColumn, ' ');
        help += line + std::string(lines.substr(0, end)) + "\n";
        line.clear();
        if (end == std::string_view::npos) break;
        lines.remove_prefix(end + 1);
      }
    }
    return help + kHelpEnd;
  }();
  return text;
}

// Checks the name first, then the number of arguments, then the options, and stops at the first
// fault. The result refers into the static table, so it can be kept. The readers and run functions
// depend on these checks having been made.
const Command& CheckedCommand(const Options& o) {
  if (o.Command.empty()) Usage("no command given (orbicula-cli --help lists them)");
  const auto* command = std::find_if(std::begin(kCommandTable), std::end(kCommandTable),
                                     [&](const Command& c) { return o.Command == c.Name; });
  if (command == std::end(kCommandTable))
    Usage("unknown command \"" + o.Command + "\" (orbicula-cli --help lists them)");
  const Command& c = *command;
  // Too many arguments means more than MaxArguments, so that index is valid and names the first
  // surplus one: for "day 2027-01-22 x" it is "x".
  if (o.Arguments.size() < c.MinArguments) Usage(o.Command + " needs " + std::string(c.Needs));
  if (o.Arguments.size() > c.MaxArguments)
    Usage("unexpected argument \"" + o.Arguments[c.MaxArguments] + "\" for " + o.Command);
  // Separates commands that take a year and month from the rest, since --dir is narrower: "report
  // moon --dir x" passes as a year and month command but is refused for the folder, which only
  // reports takes.
  const bool yearMonth = (c.Takes & kYearMonthOptions) != 0;
  if (yearMonth && o.Directory && !(c.Takes & kDirOption))
    Usage("--dir belongs to " + CommandsTaking(kDirOption));
  if (!yearMonth && (o.Year || o.Month || o.Directory))
    Usage("--year, --month and --dir belong to " + CommandsTaking(kDirOption));
  if (o.Force && !(c.Takes & kForceOption))
    Usage("--force belongs to " + CommandsTaking(kForceOption));
  if (o.ZoneInfo && !(c.Takes & kZoneInfoOption))
    Usage("--zoneinfo belongs to " + CommandsTaking(kZoneInfoOption));
  if (o.AlmanacClock && !(c.Takes & kZoneInfoOption))
    Usage("--almanac-clock belongs to " + CommandsTaking(kZoneInfoOption));
  // Tested after the two checks above, so for cities, which knows neither clock option, the user
  // first hears that the option does not belong there.
  if (o.AlmanacClock && o.ZoneInfo) Usage("--zoneinfo and --almanac-clock choose two clocks");
  if ((o.Svg || o.Png) && !(c.Takes & kPictureOptions))
    Usage("--svg and --png belong to " + CommandsTaking(kPictureOptions));
  if ((o.Output || o.Paper) && !(c.Takes & kPageOptions))
    Usage("-o and --paper belong to " + CommandsTaking(kPageOptions));
  if (o.Json && !(c.Takes & kJsonOption))
    Usage("--json belongs to " + CommandsTaking(kJsonOption));
  return c;
}

}  // namespace orbicula::cli
