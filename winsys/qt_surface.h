// The Surface on a QPainter: window images, icons and printer pages. Figures
// are painted as the spans of raster.h; texts through Qt's font engine.
#ifndef ORBICULA_WINSYS_QT_SURFACE_H
#define ORBICULA_WINSYS_QT_SURFACE_H

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/raster.h"
#include "platform/surface.h"
#include "winsys/qt_fonts.h"

namespace orbicula::winsys {

QColor ToQColor(Color c);
Color FromQColor(const QColor& c);
QImage ToQImage(const Bitmap& bitmap);
Bitmap FromQImage(const QImage& image, std::string name = {});

class PainterSurface : public Surface {
 public:
  // image: the painter's target when it is an image, so that raster
  // operations can read the destination; null on a printer page, where the
  // destination counts as white paper.
  PainterSurface(QPainter& painter, QImage* image, Size device, DeviceKind kind);
  ~PainterSurface() override;

  FontRequest SelectFont(const FontRequest& font) override;
  void TextOut(int x, int y, std::string_view text) override;
  Size GetTextExtent(std::string_view text) override;
  TextMetrics GetTextMetrics() override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
  void LineTo(int x, int y) override;
  void FillRect(const Rect& rect, const Brush& brush) override;
  void BitBlt(int x, int y, int width, int height, const Bitmap& source, int sx, int sy,
              RasterOp rop) override;
  Size DeviceSize() const override { return device_; }

  // Called once when the surface is destroyed (a window shows its image).
  void SetOnRelease(std::function<void()> onRelease) { onRelease_ = std::move(onRelease); }

 private:
  void PaintFigure(const raster::Figure& figure);
  void PenSpans(const std::vector<raster::Span>& spans);
  void BrushSpans(const std::vector<raster::Span>& spans, const Brush& brush);
  const ResolvedFont& Font();

  QPainter& painter_;
  QImage* image_;
  Size device_;
  DeviceKind kind_;
  bool fontValid_ = false;
  ResolvedFont font_;
  std::function<void()> onRelease_;
};

}  // namespace orbicula::winsys

#endif
