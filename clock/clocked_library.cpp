/*
 * Answers calls to the astronomy library on the clock of a place. With no zone law in the held
 * PlaceClock, a call goes to the inner library unchanged. With one, the calls that return clock
 * times ask the inner library for the World region, then put date, time and standard offset
 * through ZoneLaw::FromStandard. Moon phases need more, since the shift can carry a phase into
 * another month: three months are gathered, converted and sorted anew. Calls on day numbers and
 * fractions carry no clock time and pass through under either rule.
 */
#include "clock/clocked_library.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/region.h"

namespace orbicula::clock {

namespace {

constexpr auto kStandardTime = static_cast<int16_t>(RegionNumber(Region::World));

// Rounded, not cut, because many fractions of an hour are inexact in binary and could fall a
// minute short; 5.5 gives 330.
int32_t MinutesOf(double zoneHours) { return static_cast<int32_t>(std::lround(zoneHours * 60)); }

struct Phase {
  int32_t Day, Month, Year, Kind;
  int32_t Minutes;  // on the standard clock
};

}  // namespace

const ZoneLaw* ZoneLawOf(const AstroLibrary& library) {
  const auto* clocked = dynamic_cast<const ClockedLibrary*>(&library);
  return clocked ? clocked->Clock().Law() : nullptr;
}

std::string PhaseTimeText(int32_t hour, int32_t minute, bool clock24Hour) {
  char text[16];
  if (clock24Hour) {
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  } else {
    // Hours 0 and 12 both print as 12: 00:05 is "12:05 am" and 13:05 is "01:05 pm".
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                  hour < 12 ? "am" : "pm");
  }
  return text;
}

int32_t PhaseTimeMinutes(const char* time) {
  const size_t size = std::strlen(time);
  // A missing or non-digit character counts as 0, so an empty text gives 0 and nothing is read
  // past its end.
  auto digit = [&](size_t i) {
    return i < size && std::isdigit(static_cast<unsigned char>(time[i])) ? time[i] - '0' : 0;
  };
  int32_t hour = 10 * digit(0) + digit(1);
  const int32_t minute = 10 * digit(3) + digit(4);
  // In "09:02 pm" index 6 is the p: 9 becomes 21 and the result is 21 * 60 + 2 = 1262. 12 pm stays
  // 12, and a text without a suffix is taken as 24-hour time.
  if (size > 6 && time[6] == 'p' && hour != 12) hour += 12;
  if (size > 6 && time[6] == 'a' && hour == 12) hour = 0;
  return hour * 60 + minute;
}

bool ClockedLibrary::EPHEMERISTIME(int32_t Year, double& DeltaT) {
  return inner_.EPHEMERISTIME(Year, DeltaT);
}
bool ClockedLibrary::GREGTOJUL(double Day, int32_t Month, int32_t Year, double& JulianDay) {
  return inner_.GREGTOJUL(Day, Month, Year, JulianDay);
}
bool ClockedLibrary::JULTOGREG(double JulianDay, int16_t& Day, int16_t& Month, int16_t& Year,
                               double& DayFraction) {
  return inner_.JULTOGREG(JulianDay, Day, Month, Year, DayFraction);
}
bool ClockedLibrary::CALCMOONSFRACTION(double JulianDay, double& Fraction) {
  return inner_.CALCMOONSFRACTION(JulianDay, Fraction);
}
bool ClockedLibrary::FLMOON(int32_t Lunation, int32_t Phase, bool Approximate,
                            int32_t& DayNumber, double& DayFraction) {
  return inner_.FLMOON(Lunation, Phase, Approximate, DayNumber, DayFraction);
}
bool ClockedLibrary::DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2,
                                    int32_t Month2, int32_t Year2, int32_t& Days) {
  return inner_.DATEDIFFERENCE(Day1, Month1, Year1, Day2, Month2, Year2, Days);
}

bool ClockedLibrary::LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday,
                                int16_t& Day, int16_t& Month, int16_t& Hour) {
  const ZoneLaw* law = clock_.Law();
  if (!law) return inner_.LOCAL_TIME(Year, Region, YearStartWeekday, Day, Month, Hour);
  // The call's check of its arguments stays the library's.
  int16_t d = Day, m = Month, h = Hour;
  // Only success counts here; the answer in the copies is dropped. Day, Month and Hour still hold
  // the standard time the caller gave, which the conversion below starts from.
  if (!inner_.LOCAL_TIME(Year, kStandardTime, YearStartWeekday, d, m, h)) return false;
  const ClockTime t = law->FromStandard(
      {CivilDate{orbicula::Year{Year}, orbicula::Month{Month}, orbicula::Day{Day}}, Hour, 0},
      clock_.ZoneMinutes());
  Day = static_cast<int16_t>(t.Date.Day());
  Month = static_cast<int16_t>(t.Date.Month());
  Hour = static_cast<int16_t>(t.Hour);
  return true;
}

bool ClockedLibrary::SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day,
                                   int16_t Month, int32_t Year, double Latitude, double Longitude,
                                   double ZoneHours, int16_t& RiseHour, int16_t& RiseMinute,
                                   int16_t& SetHour, int16_t& SetMinute,
                                   std::string& DayLengthText, bool& NoRiseOrSet,
                                   bool& SunAlwaysUp) {
  const ZoneLaw* law = clock_.Law();
  if (!law)
    return inner_.SUNRISESUNSET(YearStartWeekday, Region, Day, Month, Year, Latitude, Longitude,
                                ZoneHours, RiseHour, RiseMinute, SetHour, SetMinute,
                                DayLengthText, NoRiseOrSet, SunAlwaysUp);
  // Copies take the answer, so a refused call leaves the caller's hours and minutes as they were;
  // the text and the flags go to the caller directly.
  int16_t riseHour = RiseHour, riseMinute = RiseMinute, setHour = SetHour, setMinute = SetMinute;
  if (!inner_.SUNRISESUNSET(YearStartWeekday, kStandardTime, Day, Month, Year, Latitude, Longitude,
                            ZoneHours, riseHour, riseMinute, setHour, setMinute, DayLengthText,
                            NoRiseOrSet, SunAlwaysUp))
    return false;
  // The offset is looked up at the instant of each event, so on a day when the clock changes,
  // sunrise and sunset can get different offsets.
  const auto put = [&](int16_t hour, int16_t minute, int16_t& outHour, int16_t& outMinute) {
    const ClockTime t = law->FromStandard(
        {CivilDate{orbicula::Year{Year}, orbicula::Month{Month}, orbicula::Day{Day}}, hour, minute},
        MinutesOf(ZoneHours));
    outHour = static_cast<int16_t>(t.Hour);
    outMinute = static_cast<int16_t>(t.Minute);
  };
  if (!NoRiseOrSet) {
    put(riseHour, riseMinute, RiseHour, RiseMinute);
    put(setHour, setMinute, SetHour, SetMinute);
  } else {
    // Without a rise or set there is no instant to convert, so the library's figures go back as
    // they came.
    RiseHour = riseHour;
    RiseMinute = riseMinute;
    SetHour = setHour;
    SetMinute = setMinute;
  }
  return true;
}

bool ClockedLibrary::FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season,
                                  int16_t YearStartWeekday, int16_t Region, int16_t& Day,
                                  int16_t& Month, int16_t& EventYear, int16_t& Hour,
                                  int16_t& Minute) {
  const ZoneLaw* law = clock_.Law();
  if (!law)
    return inner_.FIRSTEQUINOX(ZoneHours, Year, Season, YearStartWeekday, Region, Day, Month,
                               EventYear, Hour, Minute);
  int16_t d = Day, m = Month, y = EventYear, h = Hour, min = Minute;
  if (!inner_.FIRSTEQUINOX(ZoneHours, Year, Season, YearStartWeekday, kStandardTime, d, m, y, h,
                           min))
    return false;
  const ClockTime t = law->FromStandard(
      {CivilDate{orbicula::Year{y}, orbicula::Month{m}, orbicula::Day{d}}, h, min},
      MinutesOf(ZoneHours));
  // The whole date is written back, as the shift may pass midnight: 23:40 on 20 March put forward
  // an hour is 00:40 on the 21st.
  Day = static_cast<int16_t>(t.Date.Day());
  Month = static_cast<int16_t>(t.Date.Month());
  EventYear = static_cast<int16_t>(t.Date.Year());
  Hour = static_cast<int16_t>(t.Hour);
  Minute = static_cast<int16_t>(t.Minute);
  return true;
}

bool ClockedLibrary::CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year,
                                        int16_t YearStartWeekday, double ZoneHours,
                                        bool Clock24Hour, bool ApproximatePhases,
                                        AstroPhaseInts& PhaseDays, AstroPhaseInts& PhaseKinds,
                                        int32_t& PhaseCount, int16_t& NextPhaseDay,
                                        int16_t& NextPhaseMonth, int16_t& NextPhaseYear,
                                        AstroPhaseTexts& PhaseTimes) {
  const ZoneLaw* law = clock_.Law();
  // A month outside 1 to 12 goes to the library with the caller's own region, so the library's
  // answer stands and the month arithmetic below never meets such a value.
  if (!law || Month < 1 || Month > 12)
    return inner_.CALCNEXTMOONPHASES(Region, Month, Year, YearStartWeekday, ZoneHours,
                                     Clock24Hour, ApproximatePhases, PhaseDays, PhaseKinds,
                                     PhaseCount, NextPhaseDay, NextPhaseMonth, NextPhaseYear,
                                     PhaseTimes);
  // The standard-time phases of the month before, this one and the first of
  // the next; on the zone's clock a phase near midnight can change its day,
  // and at a month's end its month.
  std::vector<Phase> phases;
  // Appends one month's phases in standard time. Local arrays take the answer, so the caller's
  // outputs stay unwritten until all three months have succeeded.
  const auto collect = [&](int32_t month, int32_t year, bool withNext) {
    AstroPhaseInts days{}, kinds{};
    AstroPhaseTexts times{};
    int32_t count = 0;
    int16_t nextDay = 0, nextMonth = 0, nextYear = 0;
    // The caller's weekday holds for Year alone: for January the month before lies in Year - 1,
    // and for December the month after lies in Year + 1.
    if (!inner_.CALCNEXTMOONPHASES(kStandardTime, month, year,
                                   year == Year ? YearStartWeekday : JanuaryFirstWeekdayOf(year),
                                   ZoneHours, true, ApproximatePhases, days, kinds, count,
                                   nextDay, nextMonth, nextYear, times))
      return false;
    // The last slot belongs to the first phase of the following month, so the loop stops short of
    // it.
    for (int32_t i = 0; i < std::min(count, ASTRO_PHASE_ENTRIES - 1); ++i)
      phases.push_back({days[i], month, year, kinds[i], PhaseTimeMinutes(times[i])});
    // Only the latest month adds its next phase; from the earlier two it would come in again with
    // the following month's own phases and be counted twice.
    if (withNext)
      phases.push_back({nextDay, nextMonth, nextYear, kinds[ASTRO_PHASE_ENTRIES - 1],
                        PhaseTimeMinutes(times[ASTRO_PHASE_ENTRIES - 1])});
    return true;
  };
  const int32_t before = Month == 1 ? 12 : Month - 1;
  const int32_t after = Month == 12 ? 1 : Month + 1;
  if (!collect(before, Month == 1 ? Year - 1 : Year, false) || !collect(Month, Year, false) ||
      !collect(after, Month == 12 ? Year + 1 : Year, true))
    return false;
  int32_t count = 0;
  bool nextFound = false;
  const auto write = [&](int32_t entry, const ClockTime& t, int32_t kind) {
    PhaseDays[entry] = t.Date.Day();
    PhaseKinds[entry] = kind;
    const std::string text = PhaseTimeText(t.Hour, t.Minute, Clock24Hour);
    std::snprintf(PhaseTimes[entry], ASTRO_TEXT_SIZE, "%s", text.c_str());
  };
  // The months were gathered in order of time, so the first phase met in `after` is the next one.
  for (const Phase& p : phases) {
    const ClockTime t = law->FromStandard(
        {CivilDate{orbicula::Year{p.Year}, orbicula::Month{p.Month}, orbicula::Day{p.Day}},
         p.Minutes / 60, p.Minutes % 60},
        MinutesOf(ZoneHours));
    // Take March and a phase at 23:30 standard time on the 31st: once the law adds an hour it
    // reads 00:30 on 1 April, so it leaves the count and becomes the next phase. In a call for
    // April the same phase comes in from the month before and is counted first.
    if (t.Date.Month() == Month && t.Date.Year() == Year) {
      // A phase beyond the month's slots is counted but not written, which keeps the last slot for
      // the next phase.
      if (count < ASTRO_PHASE_ENTRIES - 1) write(count, t, p.Kind);
      ++count;
    } else if (t.Date.Month() == after && !nextFound) {
      nextFound = true;
      NextPhaseDay = static_cast<int16_t>(t.Date.Day());
      NextPhaseMonth = static_cast<int16_t>(t.Date.Month());
      NextPhaseYear = static_cast<int16_t>(t.Date.Year());
      write(ASTRO_PHASE_ENTRIES - 1, t, p.Kind);
    }
  }
  PhaseCount = count;
  return true;
}

}  // namespace orbicula::clock
