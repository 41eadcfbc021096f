/*
 * Draws the program's surface operations through a QPainter and converts bitmaps and colors to and
 * from Qt. Figures and lines arrive from the raster code as horizontal spans, which are filled
 * with the pen or brush one pixel row at a time. Text uses a font resolved on first need and kept
 * until another is selected. Bitmap copies that depend on the destination work on the backing
 * image directly, when there is one.
 */
#include "winsys/qt_surface.h"

#include <algorithm>

#include "winsys/qt_text.h"

namespace orbicula::winsys {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

Color FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

QImage ToQImage(const Bitmap& bitmap) {
  // Negative sizes give an empty image. Only colors are copied; a mask is not carried over.
  QImage image(std::max(0, bitmap.width), std::max(0, bitmap.height), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width; ++x) {
      Color c = bitmap.At(x, y);
      line[x] = qRgb(c.r, c.g, c.b);
    }
  }
  return image;
}

Bitmap FromQImage(const QImage& source, std::string name) {
  // Guarantees 32-bit pixels, which the QRgb cast of each row below depends on.
  QImage image = source.convertToFormat(QImage::Format_RGB32);
  Bitmap bitmap(std::move(name), image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) bitmap.Set(x, y, Rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
  }
  return bitmap;
}

PainterSurface::PainterSurface(QPainter& painter, QImage* image, Size device, DeviceKind kind)
    : painter_(painter), image_(image), device_(device), kind_(kind) {
  // Shapes are filled as whole pixels from spans, so smoothing is wanted for text only.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterSurface::~PainterSurface() {
  if (onRelease_) onRelease_();
}

FontRequest PainterSurface::SelectFont(const FontRequest& font) {
  // The cached font belongs to the old request; without this, text would still be drawn and
  // measured with it.
  fontValid_ = false;
  return Surface::SelectFont(font);
}

const ResolvedFont& PainterSurface::Font() {
  if (!fontValid_) {
    font_ = ResolveFont(state_.font, painter_.device(), kind_);
    fontValid_ = true;
  }
  return font_;
}

void PainterSurface::TextOut(int x, int y, std::string_view text) {
  const ResolvedFont& f = Font();
  QString s = FromCp1252(text);
  if (state_.bkMode == BkMode::Opaque) {
    Size extent = GetTextExtent(text);
    // The background covers the whole text cell and has to be painted first, or it would hide the
    // text.
    painter_.fillRect(QRect(x, y, extent.cx, extent.cy), ToQColor(state_.bkColor));
  }
  painter_.setFont(f.font);
  painter_.setPen(ToQColor(state_.textColor));
  // The caller's y is the top of the cell but drawText takes the baseline: with y 10 and an ascent
  // of 12 the baseline is at 22.
  painter_.drawText(QPoint(x, y + f.metrics.ascent), s);
}

Size PainterSurface::GetTextExtent(std::string_view text) {
  const ResolvedFont& f = Font();
  QFontMetrics fm(f.font, painter_.device());
  // The height is the resolved cell height, so it agrees with GetTextMetrics even where Qt's own
  // font height differs.
  return Size{fm.horizontalAdvance(FromCp1252(text)), f.metrics.height};
}

TextMetrics PainterSurface::GetTextMetrics() { return Font().metrics; }

void PainterSurface::PenSpans(const std::vector<raster::Span>& spans) {
  QColor c = ToQColor(state_.pen.color);
  // Spans exclude x1: from 3 to 7 is four pixels, 3 to 6.
  for (const raster::Span& s : spans) painter_.fillRect(QRect(s.x0, s.y, s.x1 - s.x0, 1), c);
}

void PainterSurface::BrushSpans(const std::vector<raster::Span>& spans, const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null:
      return;
    case BrushStyle::Solid: {
      QColor c = ToQColor(brush.color);
      for (const raster::Span& s : spans) painter_.fillRect(QRect(s.x0, s.y, s.x1 - s.x0, 1), c);
      return;
    }
    case BrushStyle::Pattern: {
      // The pattern is anchored at the brush origin, not at the shape, so neighbouring shapes join
      // without a seam. With origin 8, pixel 10 takes pattern column 2.
      Point o = state_.brushOrigin;
      for (const raster::Span& s : spans) {
        int x = s.x0;
        while (x < s.x1) {
          Color c = brush.PatternAt(x - o.x, s.y - o.y);
          // Neighbouring pixels of one color are joined into a single fill to save painter calls.
          int end = x + 1;
          while (end < s.x1 && brush.PatternAt(end - o.x, s.y - o.y) == c) ++end;
          painter_.fillRect(QRect(x, s.y, end - x, 1), ToQColor(c));
          x = end;
        }
      }
      return;
    }
  }
}

void PainterSurface::PaintFigure(const raster::Figure& figure) {
  // The inside goes first so that the outline lies on top where the two meet.
  BrushSpans(figure.inside, state_.brush);
  if (state_.pen.style != PenStyle::Null) PenSpans(figure.outline);
}

namespace {
// A pen of width 0 still draws one pixel; only the null pen counts as having no width.
int PenWidthOf(const Pen& pen) { return pen.style == PenStyle::Null ? 0 : std::max(1, pen.width); }
}  // namespace

void PainterSurface::Rectangle(int left, int top, int right, int bottom) {
  PaintFigure(raster::RectangleFigure(left, top, right, bottom, PenWidthOf(state_.pen)));
}

void PainterSurface::Ellipse(int left, int top, int right, int bottom) {
  PaintFigure(raster::EllipseFigure(left, top, right, bottom, PenWidthOf(state_.pen)));
}

void PainterSurface::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  PaintFigure(raster::PieFigure(left, top, right, bottom, x1, y1, x2, y2, PenWidthOf(state_.pen)));
}

void PainterSurface::LineTo(int x, int y) {
  if (state_.pen.style != PenStyle::Null)
    PenSpans(raster::LineSpans(state_.position.x, state_.position.y, x, y, PenWidthOf(state_.pen)));
  // The position moves even with a null pen, so the next line starts from the right place.
  state_.position = Point{x, y};
}

void PainterSurface::FillRect(const Rect& rect, const Brush& brush) {
  std::vector<raster::Span> spans;
  // Right and bottom are excluded, and an empty or inverted rectangle gives no spans.
  for (int y = rect.top; y < rect.bottom; ++y)
    if (rect.right > rect.left) spans.push_back(raster::Span{y, rect.left, rect.right});
  BrushSpans(spans, brush);
}

void PainterSurface::BitBlt(int x, int y, int width, int height, const Bitmap& source, int sx, int sy,
                            RasterOp rop) {
  // Only the part that lies inside both the source and the destination.
  int x0 = std::max({0, -sx, image_ ? -x : 0});
  // These bounds are offsets into the copied block, not coordinates. Copying 20 columns of a
  // 16-wide source to x -5 on an image gives 5 to 16, so source columns 5 to 15 land on 0 to 10.
  // Without an image the destination's size is not considered here.
  int y0 = std::max({0, -sy, image_ ? -y : 0});
  int x1 = std::min(width, source.width - sx);
  int y1 = std::min(height, source.height - sy);
  if (image_) {
    x1 = std::min(x1, image_->width() - x);
    y1 = std::min(y1, image_->height() - y);
  }
  if (x1 <= x0 || y1 <= y0) return;

  // A plain copy does not need the old destination, and without an image it cannot be read back.
  // White, the color of blank paper, stands in for it.
  if (rop == RasterOp::SrcCopy || !image_) {
    QImage part(x1 - x0, y1 - y0, QImage::Format_RGB32);
    for (int j = y0; j < y1; ++j) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(j - y0));
      for (int i = x0; i < x1; ++i) {
        Color s = source.At(sx + i, sy + j);
        Color p = state_.brush.style == BrushStyle::Pattern
                      ? state_.brush.PatternAt(x + i - state_.brushOrigin.x, y + j - state_.brushOrigin.y)
                      : state_.brush.color;
        Color c = raster::Combine(rop, kWhite, p, s);
        line[i - x0] = qRgb(c.r, c.g, c.b);
      }
    }
    painter_.drawImage(QPoint(x + x0, y + y0), part);
    return;
  }

  // Read, combine and write the destination pixels of the image itself.
  for (int j = y0; j < y1; ++j) {
    auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y + j));
    for (int i = x0; i < x1; ++i) {
      // The clipping above keeps x + i and y + j inside the image, so the row can be indexed
      // directly.
      QRgb d = line[x + i];
      Color s = source.At(sx + i, sy + j);
      Color p = state_.brush.style == BrushStyle::Pattern
                    ? state_.brush.PatternAt(x + i - state_.brushOrigin.x, y + j - state_.brushOrigin.y)
                    : state_.brush.color;
      Color c = raster::Combine(rop, Rgb(qRed(d), qGreen(d), qBlue(d)), p, s);
      line[x + i] = qRgb(c.r, c.g, c.b);
    }
  }
}

}  // namespace orbicula::winsys
