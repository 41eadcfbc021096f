// The picture of the minimized main window: the moon's phase now on a
// 36 x 36 black square, and the illuminated percentages it is drawn from.
#ifndef ORBICULA_CALENDAR_MOON_ICON_H
#define ORBICULA_CALENDAR_MOON_ICON_H

#include <cstdint>

#include "base/astro_library.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "platform/surface.h"

namespace orbicula {

inline constexpr int kMoonIconSize = 36;

// The moon's illuminated percentage now and one day earlier.
struct MoonPercentages {
  int32_t Now = 0;        // p
  int32_t DayBefore = 0;  // p0
  friend bool operator==(const MoonPercentages&, const MoonPercentages&) = default;
};

// The Julian day J of today's date at hour:minute (GREGTOJUL of
// day + hour / 24 + minute / 1440), J' = J + zoneHours x 0.04, and the
// truncated percentages of CALCMOONSFRACTION at J' and J' - 1. False, with
// `percentages` untouched, when a call cannot be made.
bool ComputeMoonPercentages(const TodayDate& today, int32_t hour, int32_t minute, double zoneHours,
                            MoonPercentages& percentages, AstroLibrary& library);

// Draws the icon into (0, 0)-(36, 36) for the percentage now `p` and a day
// earlier `p0`: the black square, the white disc (3, 3)-(34, 34), the gray
// half disc on the left when waxing (p0 < p) and on the right otherwise, then
// the terminator by p (a gray ellipse for a crescent, a white one for a
// gibbous moon, a white centre line at 49..51, the whole disc at 0..2 and
// 98..100, nothing more outside 0..100). Pen and brush are put back.
void DrawMoonIcon(winsys::Surface& surface, int32_t p, int32_t p0);

}  // namespace orbicula

#endif
