#include "calendar/moon_icon.h"

#include <array>

namespace orbicula {

namespace {

using winsys::Brush;
using winsys::Pen;

// Terminator ellipses are (3 + k, 5)-(34 - k, 33). Band i (k = i + 2) holds
// the percentages up to kBandTop[i]; the bands above 50 mirror those below.
constexpr std::array<int32_t, 13> kBandTop = {6, 9, 13, 16, 20, 23, 27, 30, 34, 37, 41, 44, 48};

void DrawTerminator(winsys::Surface& surface, int32_t p) {
  const int32_t q = p > 50 ? 100 - p : p;  // distance from the nearest of new and full
  if (q <= 2) {
    surface.Ellipse(3, 3, 34, 34);
    return;
  }
  if (q >= 49) {
    surface.SelectPen(Pen::White());
    surface.MoveTo(18, 4);
    surface.LineTo(18, 33);
    return;
  }
  for (size_t i = 0; i < kBandTop.size(); ++i) {
    if (q <= kBandTop[i]) {
      const int k = static_cast<int>(i) + 2;
      surface.Ellipse(3 + k, 5, 34 - k, 33);
      return;
    }
  }
}

}  // namespace

bool ComputeMoonPercentages(const TodayDate& today, int32_t hour, int32_t minute, double zoneHours,
                            MoonPercentages& percentages, AstroLibrary& library) {
  const double day = today.Date.Day() + hour / 24.0 + minute / 1440.0;
  double julianDay = 0;
  if (!library.GREGTOJUL(day, today.Date.Month(), today.Date.Year(), julianDay)) return false;
  // The zone is added and scaled by 0.04, not 1/24: this is the moment the
  // icon shows.
  const double moment = julianDay + zoneHours * 0.04;
  double now = 0, dayBefore = 0;
  if (!library.CALCMOONSFRACTION(moment, now) || !library.CALCMOONSFRACTION(moment - 1, dayBefore))
    return false;
  percentages.Now = static_cast<int32_t>(now * 100);
  percentages.DayBefore = static_cast<int32_t>(dayBefore * 100);
  return true;
}

void DrawMoonIcon(winsys::Surface& surface, int32_t p, int32_t p0) {
  surface.FillRect(winsys::Rect{0, 0, kMoonIconSize, kMoonIconSize}, Brush::Black());
  winsys::SurfaceStateSaver saver(surface);
  saver.SelectPen(Pen::Black());
  saver.SelectBrush(Brush::White());
  surface.Ellipse(3, 3, 34, 34);

  surface.SelectBrush(Brush::Gray());
  if (p0 < p)
    surface.Pie(3, 3, 34, 34, 18, 3, 18, 34);  // waxing: the left half in shadow
  else
    surface.Pie(3, 3, 34, 34, 18, 34, 18, 3);  // waning: the right half

  surface.SelectPen(Pen::Null());
  surface.SelectBrush(p > 50 ? Brush::White() : Brush::Gray());
  if (p >= 0 && p <= 100) DrawTerminator(surface, p);
}

}  // namespace orbicula
