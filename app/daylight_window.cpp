/*
 * Shows the displayed year's daylight at the current place as a chart. Draw computes the year and
 * its texts from the program state each time and leaves them in year_ and text_; AccessibleContent
 * reads these to say the same in words. Paint and Refresh both go through Draw, so caption, chart
 * and spoken content change together.
 */
#include "app/daylight_window.h"

#include <utility>

#include "calendar/calendar_arithmetic.h"
#include "clock/clocked_library.h"
#include "places/location.h"
#include "places/zone_file.h"

namespace orbicula {

std::string CurrentPlaceName(const ProgramState& state) {
  const Location& here = state.places.CurrentLocation;
  // Without the blanks the place list pads its names with.
  std::string name = PlaceName(here.CityId, PathInDirectory(state.directory, kZoneFileName)).value_or("");
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// An empty name leaves the brackets out, as in "Daylight: 2027".
std::string DaylightWindowCaption(int32_t year, const std::string& placeName) {
  std::string caption = "Daylight: " + std::to_string(year);
  if (!placeName.empty()) caption += " (" + placeName + ")";
  return caption;
}

// A library that follows no zone law gives null here; the note is then made with the flag false
// and an empty law name.
std::string PictureClockNote(const ProgramState& state, const AstroLibrary& library) {
  const clock::ZoneLaw* law = clock::ZoneLawOf(library);
  return pictures::ClockNoteOf(state.settings.Region, law != nullptr, law ? law->Name() : "");
}

// Static because the base class needs the attributes before the members of this class are
// constructed; it may therefore use only its arguments.
DaylightWindow::Attributes DaylightWindow::MakeAttributes(const ProgramState& state,
                                                          winsys::Point position) {
  Attributes a;
  a.className = kDaylightWindowClass;
  a.caption = DaylightWindowCaption(state.view.DisplayedYear, CurrentPlaceName(state));
  a.kind = Attributes::Kind::Popup;
  a.x = position.x;
  a.y = position.y;
  a.width = kDaylightWindowWidth;
  a.height = kDaylightWindowHeight;
  a.minimizeBox = false;
  a.systemMenu = true;
  a.background = winsys::kWhite;
  return a;
}

DaylightWindow::DaylightWindow(winsys::Window* owner, ProgramState& state,
                               std::function<AstroLibrary&()> library,
                               winsys::Point position, std::function<void()> closed)
    : Window(MakeAttributes(state, position), owner),
      state_(state),
      library_(std::move(library)),
      closed_(std::move(closed)) {}

void DaylightWindow::Draw(winsys::Surface& surface) {
  // A year of SUNRISESUNSET takes well under a frame: computed for every
  // drawing, the chart cannot show an older year, place or rule.
  const int32_t year = state_.view.DisplayedYear;
  const std::string name = CurrentPlaceName(state_);
  const Location& place = state_.places.CurrentLocation;
  // Under today's law the place's clock puts the library's times on the
  // zone's clock itself; the region's rule is the library's otherwise.
  AstroLibrary& library = library_();
  SetCaption(DaylightWindowCaption(year, name));
  // When the year cannot be computed, the chart keeps its number but has no days and no seasons,
  // rather than the results of the drawing before.
  if (!pictures::ComputeDaylightYear(year, state_.settings.Region, place, library, year_))
    year_ = pictures::DaylightYear{year, {}, {}};
  text_.Title = "Daylight " + std::to_string(year) + ": " +
                pictures::PicturePlaceText(name, place, state_.settings.Region);
  text_.ClockNote = PictureClockNote(state_, library);
  text_.Clock24Hour = state_.settings.Clock24Hour;
  const TodayDate& today = state_.run.Today;
  // Days count from 1 for 1 January; 0 says that today lies outside the displayed year, and
  // AccessibleContent then leaves out its "Today" item.
  text_.TodayDayOfYear =
      today.Date.Year() == year ? DayOfYear(today.Date.Day(), today.Date.Month(), year) : 0;
  pictures::DrawDaylightChart(surface, year_, text_, 1);
  AccessibleContentChanged();
}

void DaylightWindow::Paint(winsys::Surface& surface) { Draw(surface); }

// Draws at once on a surface of its own instead of waiting for a paint; without an existing window
// there is nothing to draw on.
void DaylightWindow::Refresh() {
  if (!Exists()) return;
  auto surface = GetSurface();
  Draw(*surface);
}

bool DaylightWindow::CanClose() {
  // The callback may be empty, and calling an empty std::function would throw.
  if (closed_) closed_();
  return true;
}

std::vector<winsys::AccessibleItem> DaylightWindow::AccessibleContent() {
  winsys::AccessibleItem chart;
  chart.role = winsys::AccessibleRole::List;
  chart.name = text_.Title;
  chart.description = "Daylight chart: the days of the year across, the hours of the day up";
  chart.rect = winsys::Rect{0, 0, ClientSize().cx, ClientSize().cy};
  // What the picture marks, as sentences: the four season days and today.
  const int32_t year = year_.Year;
  auto dayText = [&](int32_t day, int32_t month) {
    // DayOfYear counts from 1 and Days from 0, so 1 February is day 32 at index 31. After a failed
    // computation Days is empty, and the range check gives an empty text instead of reading past
    // the end.
    const int index = DayOfYear(day, month, year) - 1;
    if (index < 0 || index >= static_cast<int>(year_.Days.size())) return std::string();
    std::string month3;
    MonthAbbreviation(month, month3);
    return std::to_string(day) + " " + month3 + ": " +
           PressedDaySunLine(year_.Days[static_cast<size_t>(index)], state_.settings);
  };
  for (const SeasonStart& s : year_.Seasons) {
    // dayText counts its days in the charted year, so a season start dated in another year would
    // be given the wrong day's sun times.
    if (s.Date.Year() != year) continue;
    winsys::AccessibleItem item;
    item.role = winsys::AccessibleRole::ListItem;
    item.name = winsys::CollapseBlanks(dayText(s.Date.Day(), s.Date.Month()));
    chart.children.push_back(std::move(item));
  }
  if (text_.TodayDayOfYear > 0) {
    const TodayDate& today = state_.run.Today;
    winsys::AccessibleItem item;
    item.role = winsys::AccessibleRole::ListItem;
    item.name = "Today, " + winsys::CollapseBlanks(dayText(today.Date.Day(), today.Date.Month()));
    chart.children.push_back(std::move(item));
  }
  if (!text_.ClockNote.empty()) {
    winsys::AccessibleItem note;
    note.name = text_.ClockNote;
    chart.children.push_back(std::move(note));
  }
  return {chart};
}

}  // namespace orbicula
