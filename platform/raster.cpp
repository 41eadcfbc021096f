/*
 * Works out which pixels rectangles, ellipses, pies and lines cover, as horizontal spans, and
 * combines single pixels for blits. Rectangles and lines produce spans directly. Ellipses and pies
 * are first marked pixel by pixel in a Mask; Split then parts the outline from the inside, and
 * SpansOf converts both to spans. Right and bottom edges are exclusive throughout, and nothing is
 * kept between calls.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace orbicula::winsys::raster {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A box of pixels, each in or out of a figure.
struct Mask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Stored row by row: in a mask 10 wide, column 3 of row 2 is at index 23.
  std::vector<uint8_t> in;

  Mask(int left, int top, int width, int height)
      : left(left), top(top), width(width), height(height),
        in(static_cast<size_t>(std::max(0, width) * std::max(0, height)), 0) {}
  // Positions beyond the box count as out, so Split can ask for the neighbours of edge pixels, and
  // those pixels become outline.
  bool At(int col, int row) const {
    return col >= 0 && row >= 0 && col < width && row < height && in[static_cast<size_t>(row) * width + col];
  }
  // Unlike At, this does not check the range; the position must lie in the box.
  void Set(int col, int row, bool v) { in[static_cast<size_t>(row) * width + col] = v; }
};

void Normalize(int& left, int& top, int& right, int& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

// Each unbroken run in a row becomes one span in surface coordinates. Columns 2 to 4 set in a mask
// with left 10 give x0 = 12 and x1 = 15.
std::vector<Span> SpansOf(const Mask& m) {
  std::vector<Span> spans;
  for (int row = 0; row < m.height; ++row) {
    int col = 0;
    while (col < m.width) {
      if (!m.At(col, row)) {
        ++col;
        continue;
      }
      int start = col;
      while (col < m.width && m.At(col, row)) ++col;
      spans.push_back(Span{m.top + row, m.left + start, m.left + col});
    }
  }
  return spans;
}

// Pixels of the figure that touch its outside (left, right, above or below)
// form a one-pixel outline; a wider pen peels more layers inward.
Figure Split(const Mask& region, int penWidth) {
  Figure f;
  if (penWidth <= 0) {
    f.inside = SpansOf(region);
    return f;
  }
  Mask inner = region;
  for (int layer = 0; layer < penWidth; ++layer) {
    // Neighbours are read from inner while next is changed. Clearing in place would make each
    // removed pixel expose the one after it, and a single pass would eat far more than one layer.
    Mask next = inner;
    for (int row = 0; row < inner.height; ++row)
      for (int col = 0; col < inner.width; ++col)
        if (inner.At(col, row) && !(inner.At(col - 1, row) && inner.At(col + 1, row) &&
                                    inner.At(col, row - 1) && inner.At(col, row + 1)))
          next.Set(col, row, false);
    inner = std::move(next);
  }
  // The outline is what peeling removed. When the pen is wide enough to peel everything, the
  // inside is empty and the whole figure is outline.
  Mask ring = region;
  for (int row = 0; row < region.height; ++row)
    for (int col = 0; col < region.width; ++col) ring.Set(col, row, region.At(col, row) && !inner.At(col, row));
  f.outline = SpansOf(ring);
  f.inside = SpansOf(inner);
  return f;
}

// The ellipse inscribed in the box: pixel centres inside the ellipse that
// touches the box's outer edges.
struct EllipseGeometry {
  double cx, cy, ra, rb;
  bool Contains(int x, int y) const {
    double dx = (x - cx) / ra;
    double dy = (y - cy) / rb;
    // The small tolerance keeps in a pixel lying exactly on the ellipse when rounding pushes the
    // sum just above 1.
    return dx * dx + dy * dy <= 1.0 + 1e-9;
  }
};

// Pixel centres are at whole numbers, so a box with left 0 and width 4 reaches from -0.5 to 3.5:
// centre 1.5, radius 2. Column 0 is then 1.5 from the centre, or 0.75 of the radius.
EllipseGeometry GeometryOf(int left, int top, int width, int height) {
  return EllipseGeometry{left + (width - 1) / 2.0, top + (height - 1) / 2.0, width / 2.0, height / 2.0};
}

double AngleOf(double dx, double dyDown) {
  // Counterclockwise on the screen is the mathematical sense with y up.
  double a = std::atan2(-dyDown, dx);
  // atan2 returns negative angles for the lower half of the screen; a full turn brings them into
  // range. Straight down becomes 3/2 pi.
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

Figure RectangleFigure(int left, int top, int right, int bottom, int penWidth) {
  Normalize(left, top, right, bottom);
  if (penWidth <= 0) {
    --right;
    --bottom;
  }
  Figure f;
  if (right <= left || bottom <= top) return f;
  if (penWidth <= 0) {
    for (int y = top; y < bottom; ++y) f.inside.push_back(Span{y, left, right});
    return f;
  }
  int p = penWidth;
  // The two sides of the pen meet or overlap: with width 5 and pen 3, 6 >= 5. Full rows then cover
  // each pixel once and leave no inside.
  if (2 * p >= right - left || 2 * p >= bottom - top) {
    for (int y = top; y < bottom; ++y) f.outline.push_back(Span{y, left, right});
    return f;
  }
  // For the box 0, 0, 10, 6 and pen 1, rows 0 and 5 are all outline; rows 1 to 4 have outline at
  // columns 0 and 9 and inside from 1 to 8.
  for (int y = top; y < bottom; ++y) {
    if (y < top + p || y >= bottom - p) {
      f.outline.push_back(Span{y, left, right});
    } else {
      f.outline.push_back(Span{y, left, left + p});
      f.outline.push_back(Span{y, right - p, right});
      f.inside.push_back(Span{y, left + p, right - p});
    }
  }
  return f;
}

Figure EllipseFigure(int left, int top, int right, int bottom, int penWidth) {
  Normalize(left, top, right, bottom);
  if (penWidth <= 0) {
    --right;
    --bottom;
  }
  // An empty box must leave here, or GeometryOf would give a zero radius for Contains to divide
  // by.
  if (right <= left || bottom <= top) return Figure{};
  Mask m(left, top, right - left, bottom - top);
  EllipseGeometry g = GeometryOf(left, top, m.width, m.height);
  for (int row = 0; row < m.height; ++row)
    for (int col = 0; col < m.width; ++col) m.Set(col, row, g.Contains(left + col, top + row));
  return Split(m, penWidth);
}

Figure PieFigure(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2, int penWidth) {
  Normalize(left, top, right, bottom);
  if (penWidth <= 0) {
    --right;
    --bottom;
  }
  if (right <= left || bottom <= top) return Figure{};
  Mask m(left, top, right - left, bottom - top);
  EllipseGeometry g = GeometryOf(left, top, m.width, m.height);
  double a1 = AngleOf(x1 - g.cx, y1 - g.cy);
  double a2 = AngleOf(x2 - g.cx, y2 - g.cy);
  // Adding a turn before fmod keeps the result from going negative: from 270 to 90 degrees is 90 -
  // 270 + 360 = 180.
  double sweep = std::fmod(a2 - a1 + kTwoPi, kTwoPi);
  if (sweep < 1e-9) sweep = kTwoPi;
  for (int row = 0; row < m.height; ++row) {
    for (int col = 0; col < m.width; ++col) {
      int x = left + col;
      int y = top + row;
      if (!g.Contains(x, y)) continue;
      double dx = x - g.cx;
      double dy = y - g.cy;
      bool in = true;
      // The centre has no direction, so it belongs to the pie whatever the sweep. A pixel lies
      // there when width and height are both odd.
      if (std::abs(dx) > 1e-9 || std::abs(dy) > 1e-9) {
        // The angle past the first radial line. A pixel on that line can round to just under zero
        // and wrap to almost a full turn, which the second comparison accepts.
        double d = std::fmod(AngleOf(dx, dy) - a1 + kTwoPi, kTwoPi);
        in = d <= sweep + 1e-9 || d >= kTwoPi - 1e-9;
      }
      m.Set(col, row, in);
    }
  }
  return Split(m, penWidth);
}

// Bresenham's line with a square stamped at each step. Squares of a wide pen overlap, so a pixel
// can occur in several spans. Equal end points give no spans.
std::vector<Span> LineSpans(int x0, int y0, int x1, int y1, int penWidth) {
  std::vector<Span> spans;
  if (penWidth <= 0) return spans;
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  // An even width reaches one pixel further right and down: width 4 covers 1 before the line and 2
  // after it.
  int before = (penWidth - 1) / 2;
  while (x != x1 || y != y1) {
    for (int row = y - before; row < y - before + penWidth; ++row)
      spans.push_back(Span{row, x - before, x - before + penWidth});
    // Both tests use the error from before the step, which allows a diagonal move. From (0, 0) to
    // (3, 1) the pixels are (0, 0), (1, 0) and (2, 1).
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return spans;
}

Color Combine(RasterOp rop, Color d, Color p, Color s) {
  switch (rop) {
    case RasterOp::SrcCopy:
      return s;
    case RasterOp::DPSoa:
      // Where the source is 0 the destination is masked by the pattern; where it is 255 the
      // destination stays as it was.
      return Color{static_cast<uint8_t>(d.r & (p.r | s.r)), static_cast<uint8_t>(d.g & (p.g | s.g)),
                   static_cast<uint8_t>(d.b & (p.b | s.b))};
  }
  return s;
}

}  // namespace orbicula::winsys::raster
