/*
 * Draws a month's moon phases as rows of label, picture and date, and offers the same rows to
 * accessibility clients. Both the drawing and the accessible list read the phase list in the
 * shared ViewState, so drawing comes first: it fills the list when the month grid has not. Paint
 * and Redraw meet in Draw, which also renews the caption. The opened and closed callbacks tell the
 * owner when the window is set up and when it is about to go.
 */
#include "app/moon_window.h"

#include <algorithm>
#include <utility>

#include "astro/calendar_rules.h"
#include "calendar/month_grid.h"
#include "calendar/moon_phases.h"
#include "platform/resources.h"

namespace orbicula {

// The numbers in the resource names do not follow the kinds: kind 1 is BITMAP_1, but kind 0 is
// BITMAP_4. Any value outside 0 to 2 gets the picture of kind 3.
const char* MoonPictureName(int32_t kind) {
  switch (kind) {
    case 0: return "BITMAP_4";
    case 1: return "BITMAP_1";
    case 2: return "BITMAP_3";
    default: return "BITMAP_2";
  }
}

void DrawMoonPhases(winsys::Surface& surface, ViewState& view, const Settings& settings,
                    double zoneHours, const std::array<winsys::Bitmap, 4>& pictures,
                    AstroLibrary& library) {
  // MonthPhasesReady is only read here, not set, so while it is false every draw computes the list
  // again.
  if (!view.MonthPhasesReady)
    ComputeMonthPhases(view.DisplayedMonth, view.DisplayedYear, settings.Region, zoneHours,
                       settings.Clock24Hour, settings.ApproximatePhases, view.MonthPhases, library);
  surface.FillRect(winsys::Rect{0, 0, 290, 149}, winsys::Brush::Black());
  winsys::SurfaceStateSaver saver(surface);
  saver.SelectPen(winsys::Pen::White());
  saver.SelectFont(PanelFont());
  saver.SetTextColor(winsys::kWhite);
  saver.SetBkColor(winsys::kBlack);

  // Stored in the view as well as used below, because RedrawMoonWindow passes this field on to
  // Redraw.
  view.DisplayedMonthFirstWeekday =
      MonthStartWeekday(view.DisplayedMonth, view.DisplayedYear, view.YearStartWeekday);
  const MoonPhaseList& phases = view.MonthPhases;
  // The clamp keeps the index below kNextEntry whatever the count holds; a negative count draws no
  // rows.
  const int count = std::clamp<int>(phases.PhaseCount, 0, MoonPhaseList::kNextEntry);
  // The shift moves the label and the date text but not the picture, which stays at x 23.
  const int shift = settings.Clock24Hour ? 8 : 0;
  for (int i = 0; i < count; ++i) {
    const int top = 22 * i;
    const int32_t kind = phases.PhaseKinds[static_cast<size_t>(i)];
    const MoonPhaseRow row = MoonPhaseRowOf(kind, phases.PhaseDays[static_cast<size_t>(i)],
                                            view.DisplayedMonth, view.DisplayedMonthFirstWeekday,
                                            phases.PhaseTimes[static_cast<size_t>(i)]);
    surface.TextOut(shift + row.LabelX, top + 3, row.Label);
    // The kind is clamped so that it cannot index outside the four pictures: -1 would use picture
    // 0 and 7 picture 3.
    const winsys::Bitmap& picture = pictures[static_cast<size_t>(std::clamp<int32_t>(kind, 0, 3))];
    if (!picture.Empty()) surface.BitBlt(23, top + 1, 19, 19, picture, 0, 0, winsys::RasterOp::SrcCopy);
    surface.TextOut(shift + 147, top + 3, row.DateTime);
  }
  // Rows are 22 pixels high and each line takes a row's last pixel: k = 1 gives y 21, and the next
  // row starts at 22. All four lines are drawn even when there are fewer rows.
  for (int k = 1; k <= 4; ++k) {
    surface.MoveTo(0, 22 * k - 1);
    surface.LineTo(291, 22 * k - 1);
  }
}

MoonWindow::MoonWindow(winsys::Window* owner, ProgramState& state, AstroLibrary& library,
                       winsys::Point position, std::function<void()> opened,
                       std::function<void()> closed)
    : Window(PopupAttributes(kMoonWindowClass,
                             MoonWindowCaption(state.view.DisplayedYear,
                                               state.places.CurrentLocation.ZoneText),
                             position, {kMoonWindowWidth, kMoonWindowHeight}, winsys::kBlack),
             owner),
      state_(state),
      library_(library),
      opened_(std::move(opened)),
      closed_(std::move(closed)) {
  // A picture that cannot be loaded leaves its default bitmap in place; DrawMoonPhases tests for
  // an empty one and still writes the row's text.
  for (int kind = 0; kind < 4; ++kind)
    if (const winsys::Bitmap* picture = winsys::LoadBitmap(MoonPictureName(kind)))
      pictures_[static_cast<size_t>(kind)] = *picture;
}

void MoonWindow::SetupWindow() {
  if (opened_) opened_();
}

void MoonWindow::Draw(winsys::Surface& surface) {
  // The caption follows the year and the zone.
  SetCaption(MoonWindowCaption(state_.view.DisplayedYear, state_.places.CurrentLocation.ZoneText));
  DrawMoonPhases(surface, state_.view, state_.settings, state_.places.CurrentLocation.ZoneHours,
                 pictures_, library_);
  // Announced after the drawing, since AccessibleContent reads the phase list that the drawing may
  // just have replaced.
  AccessibleContentChanged();
}

std::vector<winsys::AccessibleItem> MoonWindow::AccessibleContent() {
  const ViewState& view = state_.view;
  winsys::AccessibleItem list;
  list.role = winsys::AccessibleRole::List;
  list.name = Caption();
  list.rect = winsys::Rect{0, 0, ClientSize().cx, ClientSize().cy};
  // The list the last draw showed (the grid's, or computed for the window).
  const MoonPhaseList& phases = view.MonthPhases;
  const int count = std::clamp<int>(phases.PhaseCount, 0, MoonPhaseList::kNextEntry);
  const int32_t firstWeekday = MonthStartWeekday(view.DisplayedMonth, view.DisplayedYear, view.YearStartWeekday);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    const MoonPhaseRow row =
        MoonPhaseRowOf(phases.PhaseKinds[at], phases.PhaseDays[at], view.DisplayedMonth, firstWeekday, phases.PhaseTimes[at]);
    winsys::AccessibleItem item;
    item.role = winsys::AccessibleRole::ListItem;
    item.name = winsys::CollapseBlanks(row.Label + " " + row.DateTime);
    // Same 22-pixel step as in DrawMoonPhases: row 1 runs from 22 to 43, where its separator lies.
    // Change both together.
    item.rect = winsys::Rect{0, 22 * i, list.rect.right, 22 * i + 21};
    list.children.push_back(std::move(item));
  }
  return {list};
}

void MoonWindow::Paint(winsys::Surface& surface) { Draw(surface); }

void MoonWindow::Redraw(int32_t monthFirstWeekday) {
  // The owner may still hold the object after its window has gone, and there is then no surface to
  // draw on.
  if (!Exists()) return;
  state_.view.DisplayedMonthFirstWeekday = monthFirstWeekday;
  auto surface = GetSurface();
  Draw(*surface);
}

bool MoonWindow::CanClose() {
  // The callback runs while the window still exists. The main window's callback clears
  // MoonWindowOpen, so MoonPhasesWindow already returns null during the rearranging that follows.
  if (closed_) closed_();
  return true;
}

void MoonWindow::Destroying() {
  for (winsys::Bitmap& picture : pictures_) picture = winsys::Bitmap{};
}

}  // namespace orbicula
