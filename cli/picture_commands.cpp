/*
 * Draws the daylight chart and the wall calendar and stores them as SVG, PNG or PDF. Each writer
 * first computes its data through the astronomy library, then hands Draw a callback that paints
 * one page at a time. Draw collects the finished picture in memory, and Store sends it to a file
 * or standard output. A failing step returns false with its reason in the caller's error string,
 * and the steps after it are not run. The two paper functions choose the page size that the wall
 * calendar takes.
 */
#include "cli/picture_commands.h"

#include <clocale>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <langinfo.h>

#include "base/atomic_file.h"
#include "calendar/calendar_arithmetic.h"
#include "pictures/picture_file.h"
#include "pictures/wall_calendar.h"
#include "platform/cp1252.h"

namespace orbicula::cli {

namespace {

// The chart's own layout is 960 x 600 pixels; drawn at four device units
// to the pixel, its curves keep a quarter-pixel precision in the SVG.
constexpr int kChartWidth = 960, kChartHeight = 600, kChartUnit = 4;
// Pages in tenths of a point.
constexpr int kPageUnitsPerPoint = 10;

// Called only once the picture is complete, so a drawing that fails never touches the target. On
// standard output, success means the bytes were accepted by the stream; a later flush can still
// fail.
bool Store(const std::string& path, const std::string& bytes, std::string& error) {
  if (path == "-") {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      error = "cannot write to standard output";
      return false;
    }
    return true;
  }
  std::error_code code;
  if (!ReplaceFileAtomically(path, bytes, code, LinkAtName::Replace)) {
    error = "cannot write " + path + ": " + code.message();
    return false;
  }
  return true;
}

bool Draw(pictures::PictureFormat format, winsys::Size device, double outputPerUnit,
          const std::string& title, int pages, const std::function<void(winsys::Surface&, int)>& draw,
          const std::string& path, std::string& error) {
  pictures::PictureFileRequest request;
  request.Format = format;
  request.Device = device;
  request.OutputPerUnit = outputPerUnit;
  // Kept in a named variable because the request holds only a pointer into it, which must stay
  // valid while the file is opened.
  const std::string utf8Title = cp1252::ToUtf8(title);
  request.Title = utf8Title.c_str();
  std::unique_ptr<pictures::PictureFile> file = pictures::OpenPictureFile(request, error);
  if (!file) return false;
  // NextPage goes between pages, not before the first: 13 pages make 12 calls, and the callback
  // sees indexes 0 to 12.
  for (int page = 0; page < pages; ++page) {
    if (page > 0) file->NextPage();
    draw(file->Page(), page);
  }
  std::string bytes;
  if (!file->Finish(bytes, error)) return false;
  return Store(path, bytes, error);
}

}  // namespace

Paper LocalePaper() {
  // Only the paper category is taken from the environment.
  if (!std::setlocale(LC_PAPER, "")) return Paper::A4;
  // glibc returns these two items as numbers in the pointer itself, not as text, hence the cast.
  // Both must be read before the category goes back to "C". They are whole millimetres: Letter's
  // 215.9 x 279.4 is given as 216 x 279.
  const auto width = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH));
  const auto height = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT));
  std::setlocale(LC_PAPER, "C");
  return width == 216 && height == 279 ? Paper::Letter : Paper::A4;
}

std::optional<Paper> PaperOfText(const std::string& text) {
  std::string lower;
  // Only ASCII letters are lowered, by arithmetic, so the result does not depend on the locale.
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "a4") return Paper::A4;
  if (lower == "letter") return Paper::Letter;
  return std::nullopt;
}

bool WriteDaylightChart(const PictureContext& context, int32_t year, const ChartFiles& files,
                        AstroLibrary& library, std::string& error) {
  pictures::DaylightYear days;
  // The settings' region counts only without a clock, when the almanac's own summer-time rule
  // applies.
  const Region region = context.Clock ? Region::World : context.settings.Region;
  if (!pictures::ComputeDaylightYear(year, region, context.place, library, days, context.Clock)) {
    error = "the astronomy library has no export SUNRISESUNSET";
    return false;
  }
  pictures::ChartText text;
  text.Title = "Daylight " + std::to_string(year) + ": " + context.PlaceText;
  text.ClockNote = context.ClockNote;
  text.Clock24Hour = context.settings.Clock24Hour;
  // Today is marked only in its own year; 1 March 2023 would be day 60.
  if (context.Today.Date.Year() == year)
    text.TodayDayOfYear = DayOfYear(context.Today.Date.Day(), context.Today.Date.Month(), year);
  auto draw = [&](winsys::Surface& surface, int) {
    pictures::DrawDaylightChart(surface, days, text, kChartUnit);
  };
  // 3840 x 2400 device units, which the factor of 1/4 passed to Draw brings back to 960 x 600.
  const winsys::Size device{kChartWidth * kChartUnit, kChartHeight * kChartUnit};
  // Both formats share the days computed above. The SVG goes first, so it stays in place if the
  // PNG then fails; with neither file asked for, nothing is drawn and the result is true.
  if (files.Svg && !Draw(pictures::PictureFormat::Svg, device, 1.0 / kChartUnit, text.Title, 1, draw,
                         *files.Svg, error))
    return false;
  if (files.Png && !Draw(pictures::PictureFormat::Png, device, 1.0 / kChartUnit, text.Title, 1, draw,
                         *files.Png, error))
    return false;
  return true;
}

bool WriteWallCalendar(const PictureContext& context, int32_t year, Paper paper,
                       const std::string& file, AstroLibrary& library, std::string& error) {
  pictures::WallCalendar calendar;
  if (!pictures::BuildWallCalendar(year, context.settings, context.place, context.PlaceText, library,
                                   calendar)) {
    error = "the astronomy library cannot be reached";
    return false;
  }
  calendar.ClockNote = context.ClockNote;
  // A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
  const winsys::Size device = paper == Paper::Letter
                                  ? winsys::Size{612 * kPageUnitsPerPoint, 792 * kPageUnitsPerPoint}
                                  : winsys::Size{5953, 8419};
  auto draw = [&](winsys::Surface& surface, int page) {
    pictures::DrawWallCalendarPage(surface, calendar, page);
  };
  // A unit is a tenth of a point, so A4's width is 210 / 25.4 * 72 = 595.3 points, or 5953 units,
  // and Letter's is 6120.
  return Draw(pictures::PictureFormat::Pdf, device, 1.0 / kPageUnitsPerPoint,
              "Wall calendar " + std::to_string(year) + ": " + context.PlaceText,
              pictures::kWallCalendarPages, draw, file, error);
}

}  // namespace orbicula::cli
