// The daylight chart window: a pop-up beside the main window with the
// displayed year's daylight at the current place, drawn again whenever the
// year, the place, the region or today changes.
#ifndef ORBICULA_APP_DAYLIGHT_WINDOW_H
#define ORBICULA_APP_DAYLIGHT_WINDOW_H

#include <functional>
#include <string>

#include "base/astro_library.h"
#include "base/program_state.h"
#include "pictures/daylight_chart.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kDaylightWindowClass = "DaylightChartWindow";
// Outer size: a client area of 600 x 380, the chart's own layout.
inline constexpr int kDaylightWindowWidth = 602;
inline constexpr int kDaylightWindowHeight = 401;
// From the main window's left edge to the chart window's, which stands left
// of it, its top level with the main window's.
inline constexpr int kDaylightWindowGap = 4;

// The current place's name, as the place list has it.
std::string CurrentPlaceName(const ProgramState& state);

// "Daylight: 2027 (London, England)".
std::string DaylightWindowCaption(int32_t year, const std::string& placeName);

// How the pictures' clock times are kept, as their note says it: by the
// almanac's summer-time rule of the region, or by today's law of the zone
// `library` (the place's clock) follows.
std::string PictureClockNote(const ProgramState& state, const AstroLibrary& library);

class DaylightWindow : public winsys::Window {
 public:
  // A pop-up of `owner` at `position` (outer coordinates); `library` gives
  // the library on the place's clock as it is at each drawing; `closed`
  // runs when the user closes it, after the window agreed.
  DaylightWindow(winsys::Window* owner, ProgramState& state, std::function<AstroLibrary&()> library,
                 winsys::Point position, std::function<void()> closed);

  // Draws the chart again now (the year, the place or today changed).
  void Refresh();

  void Paint(winsys::Surface& surface) override;
  bool CanClose() override;
  std::vector<winsys::AccessibleItem> AccessibleContent() override;

  const pictures::DaylightYear& Year() const { return year_; }

 private:
  static Attributes MakeAttributes(const ProgramState& state, winsys::Point position);
  void Draw(winsys::Surface& surface);

  ProgramState& state_;
  std::function<AstroLibrary&()> library_;
  std::function<void()> closed_;
  pictures::DaylightYear year_;
  pictures::ChartText text_;
};

}  // namespace orbicula

#endif
