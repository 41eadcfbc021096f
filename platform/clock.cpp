/*
 * Gives the local date and time, from the system clock or from a replacement function, and builds
 * fixed moments with their weekday. Now consults the shared replacement on each call, so SetClock
 * takes effect from the next one.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace orbicula::winsys {
namespace {
std::function<SystemTime()>& Source() {
  static std::function<SystemTime()> source;
  return source;
}
}  // namespace

SystemTime SystemClockNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto sinceSecond = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  SystemTime st;
  st.date = CivilDate{Year{local.tm_year + 1900}, Month{local.tm_mon + 1}, Day{local.tm_mday}};
  st.dayOfWeek = local.tm_wday;
  st.hour = local.tm_hour;
  st.minute = local.tm_min;
  st.second = local.tm_sec;
  st.hundredths = static_cast<int>(sinceSecond.count() / 10);
  return st;
}

SystemTime Now() { return Source() ? Source()() : SystemClockNow(); }

void SetClock(std::function<SystemTime()> clock) { Source() = std::move(clock); }

SystemTime MakeTime(int year, int month, int day, int hour, int minute, int second) {
  // Day of week by Zeller's congruence in the Gregorian calendar.
  int m = month, y = year;
  // January and February count as months 13 and 14 of the year before, which puts the leap day
  // last.
  if (m < 3) {
    m += 12;
    --y;
  }
  int k = y % 100, j = y / 100;
  int h = (day + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
  SystemTime st;
  st.date = CivilDate{Year{year}, Month{month}, Day{day}};
  // Shifts Saturday = 0 to Sunday = 0. For 1 January 2000 the sum is 259, h is 0 and the result 6,
  // Saturday.
  st.dayOfWeek = (h + 6) % 7;
  st.hour = hour;
  st.minute = minute;
  st.second = second;
  return st;
}

}  // namespace orbicula::winsys
