// orbicula-cli's pictures: the daylight chart as SVG or PNG and the wall
// calendar as PDF, drawn by the same code as the window and the printer,
// written through the picture plug-in. Texts are Windows-1252 inside,
// file names as given.
#ifndef ORBICULA_CLI_PICTURE_COMMANDS_H
#define ORBICULA_CLI_PICTURE_COMMANDS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/astro_library.h"
#include "base/place_state.h"
#include "base/settings.h"
#include "pictures/daylight_chart.h"

namespace orbicula::cli {

enum class Paper { A4, Letter };

// The paper of LC_PAPER (the user's locale), Letter for the sizes of North
// America, else A4.
Paper LocalePaper();
// "a4" or "letter", any case; nullopt otherwise.
std::optional<Paper> PaperOfText(const std::string& text);

// What the pictures are drawn for.
struct PictureContext {
  Settings settings;
  Location place;
  std::string PlaceText;  // "London, England (51°30'N, 000°07'W, +00.0)"
  TodayDate Today;
  pictures::SunClock Clock;  // empty: the almanac's summer-time rule
  std::string ClockNote;
};

// "-" is standard output.
struct ChartFiles {
  std::optional<std::string> Svg;
  std::optional<std::string> Png;
};

// Draws the chart of `year` into the files; false with `error` saying why.
bool WriteDaylightChart(const PictureContext& context, int32_t year, const ChartFiles& files,
                        AstroLibrary& library, std::string& error);

// The 13 pages of `year`'s wall calendar into one PDF file.
bool WriteWallCalendar(const PictureContext& context, int32_t year, Paper paper,
                       const std::string& file, AstroLibrary& library, std::string& error);

}  // namespace orbicula::cli

#endif
