// The texts of the main window's day information panel: the date band, the
// sun band and the events band for today or for a day pressed on the grid,
// and the next moon phase shown in the events band while the date band is
// pressed. Every text is a pure function of its inputs (settings, place,
// today, the current time and the results of the library calls, which the
// caller makes), so that drawing and tests share them. Texts are
// Windows-1252.
#ifndef ORBICULA_CALENDAR_DAY_PANEL_H
#define ORBICULA_CALENDAR_DAY_PANEL_H

#include <cstdint>
#include <string>
#include <string_view>

#include "base/place_state.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/moon_phases.h"
#include "platform/surface.h"

namespace orbicula {

constexpr const char* kLeapYearDayText = "Leap Year Day";

// ----- The built-in day texts -----

// One per day of a common year, numbered 1..365 (29 February has none).
constexpr int32_t kDayTextCount = 365;
// Each is read with this limit, as a string resource of 64 characters.
constexpr std::size_t kDayTextLimit = 63;

// Text `number` as stored: the text, a blank and the flag ("0" a world
// event, "1" a saint's day). Empty outside 1..365.
std::string_view StoredDayText(int32_t number);

// The entry of a date: its day of year, one less in a leap year from
// 29 February on (so 29 February falls back on 28 February's entry).
int32_t DayTextNumber(int32_t day, int32_t month, int32_t year);

// The day text the panels show for a date when no festival text is shown:
// "Leap Year Day" for 29 February with ShowWorldwideEvents; otherwise the
// date's entry without its flag, if its kind is shown (ShowWorldwideEvents
// for flag "0", ShowSaints for flag "1"); otherwise empty.
std::string DayTextOfDate(int32_t day, int32_t month, int32_t year, const Settings& settings);

// ----- Sunrise and sunset -----

// SUNRISESUNSET's results for one day. Outputs the library leaves alone on
// a day without rise or set keep the values they had.
struct DaySun {
  int32_t RiseHour = 0;
  int32_t RiseMinute = 0;
  int32_t SetHour = 0;
  int32_t SetMinute = 0;
  std::string DayLengthText;  // "(16h 38m 24s)"
  bool NoRiseOrSet = false;
  bool SunAlwaysUp = false;
  // The library's day length read once: 59904 for the text above; -1 when
  // the text is not of that form.
  int32_t DayLengthSeconds = -1;
};

// "(16h 38m 24s)", as the library writes a day's length, in seconds; -1 for
// any other text.
int32_t DayLengthSecondsOf(std::string_view text);

// Today's sunrise and sunset as the main window keeps them: RiseHour is -1
// when the library reported no sunrise or sunset.
struct TodaySun {
  int32_t RiseHour = -1;
  int32_t RiseMinute = 0;
  int32_t SetHour = 0;
  int32_t SetMinute = 0;
  bool SunAlwaysUp = false;
};

TodaySun TodaySunOf(const DaySun& sun);

// SUNRISESUNSET of `library` for day.month.year at `place` under the
// summer-time rules of `region`. False, with `sun` untouched, when the
// library cannot be reached.
bool ComputeDaySun(int32_t day, int32_t month, int32_t year, Region region,
                   const Location& place, DaySun& sun, AstroLibrary& library);

// ----- Today's panel -----

// "Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280"; hour and minute are
// the current time.
std::string TodayDateLine(const TodayDate& today, int32_t hour, int32_t minute,
                          const Settings& settings);

// The event text when it is not empty and national events or Christian
// festivals are shown, otherwise today's day text. `dayEventText` is
// ComputeDayEvent's result for today.
std::string TodayEventsText(const TodayDate& today, const std::string& dayEventText,
                            const Settings& settings);

// "[51°30'N] Sunrise: 6:40 am, Sunset: 7:23 pm [000°07'W]"; with no rise or
// set " Sun constantly above the horizon!" (or below), the labels kept
// around it when ShowPosition is set.
std::string TodaySunLine(const TodaySun& sun, const Location& place, const Settings& settings);

// ----- The panel of a pressed day -----

// "Wed, 5 Apr, 1995, Week: 14, Day: 95-270 (10)": `dayDifference` is the
// number of days from today to the date, negative for an earlier date.
std::string PressedDayDateLine(int32_t day, int32_t month, int32_t year, int32_t dayDifference,
                               const Settings& settings);

// "Leap Year Day" on 29 February with ShowWorldwideEvents; else the event
// text when it is not empty and national events or Christian festivals are
// shown; else the date's day text.
std::string PressedDayEventsText(int32_t day, int32_t month, int32_t year,
                                 const std::string& dayEventText, const Settings& settings);

// "Sunrise: 4:43 am, Sunset: 9:21 pm (16h 38m 24s)" (a leading blank with
// ShowPosition, no position labels), or "Sun constantly above the horizon!"
// (or below) without a leading blank.
std::string PressedDaySunLine(const DaySun& sun, const Settings& settings);

// ----- The next moon phase -----

// "New Moon", "First Quarter", "Full Moon", "Last Quarter" for kinds 0..3.
const char* PhaseName(int32_t kind);

// A phase time as the panel shows it: "4:16 am", "12:08 pm", "04:16" (the
// 12-hour clock drops the leading zero).
std::string PhaseClockText(const std::string& time, bool clock24Hour);

// The phase that comes next at the current time: the first of today's month
// on or after today (the one after it when it is today and its time has
// been reached), or else the following month's first phase. `phases` is the
// list of today's month. "Full Moon:  Sat,  15  Apr  at  12:08 pm" or, for
// a phase of the following month, "New Moon:  Mon  1  May  at  18:13".
std::string NextPhaseText(const MoonPhaseList& phases, const TodayDate& today, int32_t hour,
                          int32_t minute, const Settings& settings);

// ----- Placement -----

// The lines of the panel, each with its own y and centring rule.
enum class PanelLine {
  TodayDate,
  TodaySun,
  PressedDayDate,
  PressedDaySun,
  NextPhase,
  EventText,  // a festival or day text in the events band
};

int32_t PanelLineY(PanelLine line);

// x of a line `textWidth` pixels wide. Only the low eight bits of the width
// count: w' = width mod 256. A line with reference width B and margin M is
// centred, (B - w') / 2, when w' >= 100 and starts at M otherwise; event
// texts are always centred on 287.
int32_t PanelLineX(PanelLine line, int32_t textWidth);

// x of an events-band text: "Leap Year Day" stands at 108 whatever its
// width, every other text as PanelLine::EventText.
int32_t EventsBandTextX(std::string_view text, int32_t textWidth);

// ----- Drawing -----
//
// The three bands span the client area's width: the date band
// (-1, 30)-(286, 50) and the sun band (-1, 186)-(286, 206) light yellow, the
// events band (-1, 221)-(286, 241) spring green, each with a black border.
// Texts are in PanelFont, black on a transparent background, at PanelLineX
// and PanelLineY. Each drawing leaves pen, brush, font, text colour,
// background colour and mode as it found them.

inline constexpr winsys::Color kPanelYellow = winsys::Rgb(255, 255, 128);
inline constexpr winsys::Color kPanelGreen = winsys::Rgb(0, 255, 128);

// The bands of today's panel that a drawing redraws, background and text.
enum class TodayBands : uint8_t { None = 0, Date = 1, Events = 2, Sun = 4, All = 7 };
constexpr TodayBands operator|(TodayBands a, TodayBands b) {
  return static_cast<TodayBands>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(TodayBands bands, TodayBands band) {
  return (static_cast<uint8_t>(bands) & static_cast<uint8_t>(band)) != 0;
}

// Today's panel, the bands in `bands`. `hour`:`minute` is the system time
// for the clock in the date band; `dayEventText` is ComputeDayEvent's result
// for today; `sun` is today's sunrise and sunset.
void DrawTodayPanel(winsys::Surface& surface, TodayBands bands, const TodayDate& today, int32_t hour, int32_t minute,
                    const std::string& dayEventText, const TodaySun& sun, const Location& place,
                    const Settings& settings);

// What the panel of a pressed date shows besides the date itself.
struct PressedDayInfo {
  int32_t DayDifference = 0;  // days from today, negative for an earlier date
  DaySun Sun;                 // SUNRISESUNSET of the date at the current place
  std::string DayEventText;   // ComputeDayEvent of the date
};

// DATEDIFFERENCE from today, SUNRISESUNSET and ComputeDayEvent for
// day.month.year. False when a library call cannot be made (`info` then
// holds what was computed before it).
bool ComputePressedDayInfo(int32_t day, int32_t month, int32_t year, const TodayDate& today,
                           const Settings& settings, const Location& place, PressedDayInfo& info,
                           AstroLibrary& library);

// The panel of a pressed date: the date band always, with `lowerBands` the
// sun and events bands' backgrounds and the events text, with `sunLine` the
// sun line. Every band gets a double frame (a second rectangle two pixels
// inside the first).
void DrawPressedDayPanel(winsys::Surface& surface, int32_t day, int32_t month, int32_t year,
                         bool lowerBands, bool sunLine, const PressedDayInfo& info,
                         const Settings& settings);

// The next moon phase, white on a black events band. `todaysMonthPhases` is
// ComputeMonthPhases for today's month and year (the displayed month may be
// another); `hour`:`minute` is the current time.
void DrawNextPhaseBand(winsys::Surface& surface, const MoonPhaseList& todaysMonthPhases,
                       const TodayDate& today, int32_t hour, int32_t minute,
                       const Settings& settings);

}  // namespace orbicula

#endif
