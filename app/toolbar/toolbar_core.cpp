/*
 * Builds toolbar tools from parsed resource entries, lays them out and paints them, and turns
 * mouse points into command ids. Loading and a change of orientation share one layout step, which
 * moves a running position from tool to tool. A press makes one tool active; it receives the moves
 * and the release until the press ends or is cancelled, and redraws itself through a surface
 * source rather than waiting for a paint. The placement function at the end keeps no state and
 * works only on the rectangles it is given.
 */
#include "app/toolbar/toolbar_core.h"

#include <algorithm>

#include "app/toolbar/toolbar_data.h"
#include "platform/resources.h"

namespace orbicula::toolbar {

using winsys::Bitmap;
using winsys::Brush;
using winsys::Pen;
using winsys::Point;
using winsys::Rect;
using winsys::Size;
using winsys::Surface;

namespace {

constexpr Pen kGrayPen = Pen::Solid(winsys::kGray);
constexpr int kBlankSide = 20;  // a button whose bitmap is missing

// Right and bottom are excluded, so touching buttons never share a point: one spanning x 2 to 26
// is hit up to 25, and its neighbour starts at 26.
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

Tool::~Tool() = default;

// --- ToolButton ------------------------------------------------------------

ToolButton::ToolButton(Point at, int command, Bitmap bitmap, const Brush* grayingBrush)
    : bitmap_(std::move(bitmap)), grayingBrush_(grayingBrush), command_(command) {
  // A blank button gets 20 + 4 = 24 pixels each way, so at (2, 2) its bounds are 2, 2, 26, 26.
  int w = bitmap_.Empty() ? kBlankSide : bitmap_.width;
  int h = bitmap_.Empty() ? kBlankSide : bitmap_.height;
  bounds_ = Rect{at.x, at.y, at.x + w + 4, at.y + h + 4};
}

bool ToolButton::HitTest(Point p) const { return Inside(bounds_, p); }

void ToolButton::SetPosition(int x, int y) {
  bounds_ = Rect{x, y, x + bounds_.Width(), y + bounds_.Height()};
}

bool ToolButton::SetEnabled(bool enabled) {
  // An unchanged state reports false, which lets EnableTool skip the repaint.
  if (enabled == enabled_) return false;
  enabled_ = enabled;
  return true;
}

void ToolButton::Paint(Surface& s) const {
  const int l = bounds_.left, t = bounds_.top, r = bounds_.right, b = bounds_.bottom;
  winsys::SurfaceStateSaver saver(s);
  saver.SelectPen(Pen::Black());
  saver.SelectBrush(Brush::LightGray());
  // The outline also covers column r and row b. Column r is where the next button in a row begins,
  // so neighbours share one black line instead of drawing two.
  s.Rectangle(l, t, r + 1, b + 1);
  // Raised: white left and top edges, gray right and bottom. The gray lines go on from where the
  // white ones stopped, so the order of the calls matters. Pressed, only the left and top edges
  // are drawn, in gray.
  if (!pressed_) {
    s.SelectPen(Pen::White());
    s.MoveTo(l + 1, b - 1);
    s.LineTo(l + 1, t + 1);
    s.LineTo(r - 1, t + 1);
    s.SelectPen(kGrayPen);
    s.LineTo(r - 1, b - 1);
    s.LineTo(l + 1, b - 1);
  } else {
    s.SelectPen(kGrayPen);
    s.MoveTo(l + 1, b - 1);
    s.LineTo(l + 1, t + 1);
    s.LineTo(r, t + 1);
  }
  // The picture moves one pixel right and down while the button is pressed.
  const int at = pressed_ ? 3 : 2;
  if (!bitmap_.Empty()) {
    if (enabled_) {
      s.BitBlt(l + at, t + at, bitmap_.width, bitmap_.height, bitmap_, 0, 0, winsys::RasterOp::SrcCopy);
    } else {
      // Every other pixel of the picture lets the face show through.
      winsys::SurfaceStateSaver origin(s);
      origin.SetBrushOrigin(Point{0, 0});
      s.SelectBrush(*grayingBrush_);
      // DPSoa computes D AND (P OR S). Where the pattern is white, P OR S is all ones and the face
      // stays as it was; where it is gray (0x80 per channel), a black picture pixel leaves face
      // AND 0x80, and a white one leaves the face.
      s.BitBlt(l + at, t + at, bitmap_.width, bitmap_.height, bitmap_, 0, 0, winsys::RasterOp::DPSoa);
    }
  }
}

void ToolButton::PaintNow(const SurfaceSource& now) const {
  // An empty source means the state changes without any drawing; CancelPress relies on this.
  if (!now) return;
  if (auto surface = now()) Paint(*surface);
}

void ToolButton::ShowPressed(const SurfaceSource& now) {
  // A disabled button never looks pressed, and one already down is not redrawn on every mouse
  // move.
  if (!enabled_ || pressed_) return;
  pressed_ = true;
  PaintNow(now);
}

void ToolButton::ShowReleased(const SurfaceSource& now) {
  if (!pressed_) return;
  pressed_ = false;
  PaintNow(now);
}

void ToolButton::BeginPress(Point p, const SurfaceSource& now) {
  // Starts from the raised state, since ShowPressed does nothing when pressed_ is already set.
  pressed_ = false;
  capturing_ = true;
  if (HitTest(p)) ShowPressed(now);
}

void ToolButton::TrackPress(Point p, const SurfaceSource& now) {
  if (HitTest(p))
    ShowPressed(now);
  else
    ShowReleased(now);
}

std::optional<int> ToolButton::EndPress(Point p, const SurfaceSource& now) {
  std::optional<int> command;
  if (HitTest(p)) {
    ShowReleased(now);
    // A grayed button still posts: the receivers guard themselves (an open
    // side window ignores its own command), so the button needs no rule.
    command = command_;
  }
  capturing_ = false;
  return command;
}

// --- ToolbarCore -----------------------------------------------------------

ToolbarCore::ToolbarCore(Orientation orientation) : orientation_(orientation) {}

bool ToolbarCore::Load(const std::vector<uint8_t>* data) {
  tools_.clear();
  // active_ points into tools_, so it must not outlive the tools just cleared.
  active_ = nullptr;
  extent_ = Size{5, 5};
  std::optional<std::vector<ToolbarEntry>> entries;
  if (data) entries = ParseToolbarData(*data);
  if (!entries) {
    status_ = kStatusNoResource;
    return false;
  }
  status_ = 0;
  if (const Bitmap* graying = winsys::LoadBitmap(kGrayingBitmapName)) grayingBrush_ = Brush::PatternOf(*graying);
  Point at{2, 2};
  for (const ToolbarEntry& entry : *entries) {
    std::unique_ptr<Tool> tool;
    if (entry.IsGap()) {
      tool = std::make_unique<ToolGap>(entry.value);
    } else {
      const Bitmap* bitmap = winsys::LoadBitmap(BitmapResourceName(entry.bitmap));
      // Buttons keep a pointer to the grayingBrush_ member. It stays valid because ToolbarCore
      // cannot be copied and owns the tools.
      tool = std::make_unique<ToolButton>(at, entry.value, bitmap ? *bitmap : Bitmap{}, &grayingBrush_);
    }
    // Must come before the move below, which leaves tool null. The tool was placed at the old
    // position; this advances it for the next one, for example from x = 2 past a 24-wide button to
    // 26, then past a gap of 8 to 34.
    AddExtent(at, *tool);
    tools_.push_back(std::move(tool));
  }
  extent_.cx += 8;
  extent_.cy += 8;
  return true;
}

// Only the size across the row or column grows. The length is carried by the position alone, so a
// row of 24-high buttons ends with an extent of 13 x 32 once the callers add their 8.
void ToolbarCore::AddExtent(Point& at, const Tool& tool) {
  if (orientation_ == Orientation::Horizontal) {
    at.x += tool.Width();
    extent_.cy = std::max(extent_.cy, tool.Height());
  } else {
    at.y += tool.Height();
    extent_.cx = std::max(extent_.cx, tool.Width());
  }
}

void ToolbarCore::SetOrientation(Orientation orientation) {
  orientation_ = orientation;
  extent_ = Size{5, 5};
  Point at{2, 2};
  for (auto& tool : tools_) {
    // Gaps ignore the new position, but their size still moves the tools after them.
    tool->SetPosition(at.x, at.y);
    AddExtent(at, *tool);
  }
  extent_.cx += 8;
  extent_.cy += 8;
}

const ToolButton* ToolbarCore::ButtonFor(int command) const {
  for (const auto& tool : tools_)
    if (tool->HasCommand(command)) return dynamic_cast<const ToolButton*>(tool.get());
  return nullptr;
}

void ToolbarCore::Paint(Surface& s, int width) const {
  {
    winsys::SurfaceStateSaver saver(s);
    saver.SelectPen(Pen::White());
    s.MoveTo(0, 0);
    s.LineTo(width + 1, 0);
  }
  for (const auto& tool : tools_) tool->Paint(s);
}

bool ToolbarCore::ButtonDown(Point p, const SurfaceSource& now) {
  // A second press is refused until the first one has ended.
  if (active_) return false;
  for (auto& tool : tools_) {
    if (tool->HitTest(p)) {
      active_ = tool.get();
      active_->BeginPress(p, now);
      return true;
    }
  }
  return false;
}

void ToolbarCore::MouseMove(Point p, const SurfaceSource& now) {
  if (active_) active_->TrackPress(p, now);
}

std::optional<int> ToolbarCore::ButtonUp(Point p, const SurfaceSource& now) {
  if (!active_) return std::nullopt;
  Tool* tool = active_;
  // Cleared before EndPress, so Pressing() is already false while the button redraws. The tool
  // itself stays owned by tools_.
  active_ = nullptr;
  return tool->EndPress(p, now);
}

void ToolbarCore::CancelPress() {
  if (!active_) return;
  Tool* tool = active_;
  active_ = nullptr;
  // A move and a release far off every tool, drawn nowhere: the button
  // comes up and posts nothing.
  const Point away{-100000, -100000};
  // The move has to come first: it raises the button, which EndPress does only when the point is
  // on it.
  tool->TrackPress(away, {});
  tool->EndPress(away, {});
}

std::optional<Rect> ToolbarCore::EnableTool(int command, bool enabled) {
  for (auto& tool : tools_) {
    if (!tool->HasCommand(command)) continue;
    // The search stops at the first tool with the command, even when its state is unchanged and
    // there is nothing to repaint.
    if (!tool->SetEnabled(enabled)) return std::nullopt;
    if (auto* button = dynamic_cast<ToolButton*>(tool.get())) return button->Bounds();
    return std::nullopt;
  }
  return std::nullopt;
}

// --- placement -------------------------------------------------------------

ToolbarPlacement PlaceToolbar(Orientation orientation, Rect window, Rect client, bool fit) {
  ToolbarPlacement out{window, false, std::nullopt, client};
  Rect& w = out.window;
  Rect& c = out.client;
  if (orientation == Orientation::Horizontal) {
    if (fit && w.right != c.right) {
      int width = c.right - w.left + 1;
      // With left -1 and a client right of 400, the width becomes 402 and the right edge 401. On
      // the next call the width already matches, so nothing is reported as resized.
      if (width != w.Width()) {
        int oldRight = w.right;
        w.right = w.left + width;
        out.resized = true;
        // Only growth uncovers anything. The strip starts two pixels inside the old right edge, so
        // that edge is repainted as well.
        if (w.right > oldRight) out.uncovered = Rect{oldRight - 2, w.top - 1, w.right, w.bottom + 1};
      }
    }
    // Done with or without fit; a client top already below the toolbar is left alone.
    if (c.top < w.bottom) c.top = w.bottom;
    return out;
  }
  if (orientation == Orientation::Left) {
    if (fit && w.left != c.left - 1) {
      int width = w.Width();
      w.left = c.left - 1;
      w.right = w.left + width;
      out.resized = true;
    }
  } else if (fit && w.right != c.right + 1) {
    int width = w.Width();
    w.right = c.right + 1;
    w.left = w.right - width;
    out.resized = true;
  }
  if (fit && w.bottom != c.bottom) {
    int height = c.bottom - w.top + 1;
    if (height != w.Height()) {
      int oldBottom = w.bottom;
      w.bottom = w.top + height;
      out.resized = true;
      // Uses the left and right edges after the sideways move above, so that step has to run
      // first.
      if (w.bottom > oldBottom) out.uncovered = Rect{w.left - 1, oldBottom - 2, w.right + 1, w.bottom};
    }
  }
  if (orientation == Orientation::Left && c.left < w.right) c.left = w.right;
  if (orientation == Orientation::Right && c.right > w.left) c.right = w.left;
  return out;
}

}  // namespace orbicula::toolbar
