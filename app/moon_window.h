// The moon-phases window: a pop-up under the main window listing the
// principal moon phases of the displayed month, one row each with its
// picture, name and weekday, date and local time.
#ifndef ORBICULA_APP_MOON_WINDOW_H
#define ORBICULA_APP_MOON_WINDOW_H

#include <array>
#include <functional>
#include <vector>

#include "base/astro_library.h"
#include "base/program_state.h"
#include "platform/surface.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kMoonWindowClass = "MoonPhasesWindow";
inline constexpr int kMoonWindowWidth = 287;
inline constexpr int kMoonWindowHeight = 130;
inline constexpr int kMoonWindowBelowMain = 265;  // its top, from the main window's

// The picture of a phase kind (0 new moon .. 3 last quarter).
const char* MoonPictureName(int32_t kind);

// Draws the window's contents for the displayed month: the phase list of
// `view` (computed first unless the month grid has just filled it), on
// black, in the panel font. `view.DisplayedMonthFirstWeekday` is set from
// the displayed month.
void DrawMoonPhases(winsys::Surface& surface, ViewState& view, const Settings& settings,
                    double zoneHours, const std::array<winsys::Bitmap, 4>& pictures,
                    AstroLibrary& library);

class MoonWindow : public winsys::Window {
 public:
  // A pop-up of `owner` at `position` (outer coordinates). `opened` runs at
  // the end of the set-up, `closed` when the user closes it, after the
  // window agreed.
  MoonWindow(winsys::Window* owner, ProgramState& state, AstroLibrary& library,
             winsys::Point position, std::function<void()> opened, std::function<void()> closed);

  // Draws the contents now, for a month whose first day is the weekday
  // `monthFirstWeekday` (0 = Monday).
  void Redraw(int32_t monthFirstWeekday);

  void SetupWindow() override;
  void Paint(winsys::Surface& surface) override;
  bool CanClose() override;
  void Destroying() override;
  // The displayed month's phases as a list, one item per row.
  std::vector<winsys::AccessibleItem> AccessibleContent() override;

 private:
  void Draw(winsys::Surface& surface);

  ProgramState& state_;
  AstroLibrary& library_;
  std::function<void()> opened_;
  std::function<void()> closed_;
  // By kind: new moon, first quarter, full moon, last quarter.
  std::array<winsys::Bitmap, 4> pictures_;
};

}  // namespace orbicula

#endif
