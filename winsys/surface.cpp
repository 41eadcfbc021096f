/*
 * Keeps the drawing state common to all surfaces and builds bitmaps and pattern brushes. The
 * setters draw nothing: they store the new value in state_ and return a copy of the old one.
 */
#include "winsys/surface.h"

namespace orbicula::winsys {

// A zero or negative side gives no pixels but is kept as passed, so At() needs an Empty() check
// first.
Bitmap::Bitmap(std::string name, int width, int height, Color fill)
    : name(std::move(name)),
      width(width),
      height(height),
      pixels(static_cast<size_t>(width > 0 && height > 0 ? width * height : 0), fill) {}

Brush Brush::PatternOf(const Bitmap& bitmap) {
  Brush brush{BrushStyle::Pattern, kWhite, {}};
  // Avoids a modulo by zero below; the pattern stays all black, the default Color.
  if (bitmap.Empty()) return brush;
  // A bitmap 3 pixels wide fills columns 0 to 7 from its columns 0, 1, 2, 0, 1, 2, 0, 1.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      brush.pattern[static_cast<size_t>(y) * 8 + x] = bitmap.At(x % bitmap.width, y % bitmap.height);
  return brush;
}

Surface::~Surface() = default;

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

}  // namespace orbicula::winsys
