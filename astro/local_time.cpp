// Standard time to local time: summer time by region.
#include "astro/local_time.h"
#include "astro/calendar_rules.h"
#include "astro/core_detail.h"

namespace astro {

template <class R>
void SummerTime<R>::LocalTime(int32_t year, int16_t region, int16_t yearStartWeekday, int16_t* day,
                              int16_t* month, int16_t* hour) {
  using namespace detail;
  using orbicula::SummerTimeGroup;
  const int32_t y = static_cast<int16_t>(year);  // only the low 16 bits count
  const int32_t d = *day, m = *month, h = *hour;
  const SummerTimeGroup group = orbicula::SummerTimeGroupOf(region);
  int32_t newHour = h;
  if (group != SummerTimeGroup::None) {
    const orbicula::SummerTimeDays s = orbicula::SummerTimeDaysOf(group, y, yearStartWeekday);
    // The British change happens at 1:00 standard time and is undone at
    // 0:00 of the end day's standard time; the other two change at 2:00.
    const bool beginHour = group == SummerTimeGroup::British ? h >= 1 : h >= 2;
    const bool endHour = group == SummerTimeGroup::British ? h == 0 : h < 2;
    const bool inForce = (s.BeginMonth < m && m < s.EndMonth) ||
                         (m == s.BeginMonth && d > s.BeginDay) ||
                         (m == s.EndMonth && d < s.EndDay) ||
                         (m == s.BeginMonth && d == s.BeginDay && beginHour) ||
                         (m == s.EndMonth && d == s.EndDay && endHour);
    if (inForce) newHour = h + 1;
  }
  int32_t newDay = d, newMonth = m;
  if (newHour > 23) {
    newHour = 0;
    newDay = d + 1;
    if (newDay > orbicula::DaysInMonth(m, y)) {
      newDay = 1;
      newMonth = m + 1;
    }
  }
  *day = W16(newDay);
  *month = W16(newMonth);
  *hour = W16(newHour);
}

template struct SummerTime<detail::BuildReal>;

}  // namespace astro
