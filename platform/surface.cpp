/*
 * Holds the selection shared by all surfaces and the means to undo changes to it. The base setters
 * only swap a value in state_ and return the old one; they draw nothing. A SurfaceStateSaver
 * copies that state when made, marks what is changed, and calls the surface's setters again when
 * destroyed.
 */
#include "platform/surface.h"

namespace orbicula::winsys {

// A width or height of zero or less gives no pixels but is stored as passed, so Empty() reports
// it.
Bitmap::Bitmap(std::string name, int width, int height, Color fill)
    : name(std::move(name)),
      width(width),
      height(height),
      pixels(static_cast<size_t>(width > 0 && height > 0 ? width * height : 0), fill) {}

Brush Brush::PatternOf(const Bitmap& bitmap) {
  Brush brush{BrushStyle::Pattern, kWhite, {}};
  // Returning here avoids a remainder by zero below; the pattern stays all black.
  if (bitmap.Empty()) return brush;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      brush.pattern[static_cast<size_t>(y) * 8 + x] = bitmap.At(x % bitmap.width, y % bitmap.height);
  return brush;
}

Surface::~Surface() = default;

// An override has to keep state_ current as well, because State() and the saver read it.
Pen Surface::SelectPen(const Pen& pen) {
  Pen old = state_.pen;
  state_.pen = pen;
  return old;
}

Brush Surface::SelectBrush(const Brush& brush) {
  Brush old = state_.brush;
  state_.brush = brush;
  return old;
}

FontRequest Surface::SelectFont(const FontRequest& font) {
  FontRequest old = state_.font;
  state_.font = font;
  return old;
}

Point Surface::SetBrushOrigin(Point origin) {
  Point old = state_.brushOrigin;
  state_.brushOrigin = origin;
  return old;
}

Color Surface::SetTextColor(Color color) {
  Color old = state_.textColor;
  state_.textColor = color;
  return old;
}

Color Surface::SetBkColor(Color color) {
  Color old = state_.bkColor;
  state_.bkColor = color;
  return old;
}

BkMode Surface::SetBkMode(BkMode mode) {
  BkMode old = state_.bkMode;
  state_.bkMode = mode;
  return old;
}

Point Surface::MoveTo(int x, int y) {
  Point old = state_.position;
  state_.position = Point{x, y};
  return old;
}

// Each marked attribute returns to its value at construction, however often it changed since. The
// position is not restored. The surface must outlive the saver.
SurfaceStateSaver::~SurfaceStateSaver() {
  using A = SurfaceAttribute;
  if (Kept(A::BkMode)) surface_.SetBkMode(saved_.bkMode);
  if (Kept(A::BkColor)) surface_.SetBkColor(saved_.bkColor);
  if (Kept(A::TextColor)) surface_.SetTextColor(saved_.textColor);
  if (Kept(A::Font)) surface_.SelectFont(saved_.font);
  if (Kept(A::BrushOrigin)) surface_.SetBrushOrigin(saved_.brushOrigin);
  if (Kept(A::Brush)) surface_.SelectBrush(saved_.brush);
  if (Kept(A::Pen)) surface_.SelectPen(saved_.pen);
}

// Marking the attribute is what makes the destructor restore it; Pen sets bit 0.
void SurfaceStateSaver::SelectPen(const Pen& pen) {
  Keep(SurfaceAttribute::Pen);
  surface_.SelectPen(pen);
}

void SurfaceStateSaver::SelectBrush(const Brush& brush) {
  Keep(SurfaceAttribute::Brush);
  surface_.SelectBrush(brush);
}

void SurfaceStateSaver::SelectFont(const FontRequest& font) {
  Keep(SurfaceAttribute::Font);
  surface_.SelectFont(font);
}

void SurfaceStateSaver::SetTextColor(Color color) {
  Keep(SurfaceAttribute::TextColor);
  surface_.SetTextColor(color);
}

void SurfaceStateSaver::SetBkColor(Color color) {
  Keep(SurfaceAttribute::BkColor);
  surface_.SetBkColor(color);
}

void SurfaceStateSaver::SetBkMode(BkMode mode) {
  Keep(SurfaceAttribute::BkMode);
  surface_.SetBkMode(mode);
}

void SurfaceStateSaver::SetBrushOrigin(Point origin) {
  Keep(SurfaceAttribute::BrushOrigin);
  surface_.SetBrushOrigin(origin);
}

}  // namespace orbicula::winsys
