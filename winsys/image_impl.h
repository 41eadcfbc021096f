// The QImage behind an Image, for the layer's own Qt code.
#ifndef ORBICULA_WINSYS_IMAGE_IMPL_H
#define ORBICULA_WINSYS_IMAGE_IMPL_H

#include <QImage>
#include <QPainter>

#include "winsys/image.h"
#include "winsys/qt_surface.h"

namespace orbicula::winsys {

struct Image::Impl {
  QImage image;
};

// A bitmap as an image with an alpha channel from its mask (opaque when it
// has none), for icons shown by the desktop.
QImage ToQImageWithAlpha(const Bitmap& bitmap);

// A PainterSurface that owns its painter.
class OwnedPainterSurface : private std::unique_ptr<QPainter>, public PainterSurface {
 public:
  OwnedPainterSurface(QImage& image)
      : std::unique_ptr<QPainter>(std::make_unique<QPainter>(&image)),
        PainterSurface(**this, &image, Size{image.width(), image.height()}, DeviceKind::Screen) {}
  ~OwnedPainterSurface() override { get()->end(); }
};

}  // namespace orbicula::winsys

#endif
