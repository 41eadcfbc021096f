/*
 * Wraps a QImage behind Impl, so that users of the class need no Qt types. Images made by size
 * hold opaque 32-bit pixels, while the bitmap functions at the end build a separate image with
 * alpha so that transparent pixels survive in a PNG.
 */
#include "winsys/image.h"

#include "winsys/image_impl.h"

namespace orbicula::winsys {

Image::Image() : impl_(std::make_unique<Impl>()) {}

Image::Image(int width, int height, Color fill) : impl_(std::make_unique<Impl>()) {
  // Negative sizes count as 0, which gives a null image that Empty reports as empty.
  impl_->image = QImage(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
  impl_->image.fill(ToQColor(fill));
}

Image::Image(const Bitmap& bitmap) : impl_(std::make_unique<Impl>()) { impl_->image = ToQImage(bitmap); }

Image::~Image() = default;
// The source of a move is left without an impl_, so it may only be destroyed or move-assigned
// before further use.
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;
Image::Image(const Image& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Image& Image::operator=(const Image& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}

int Image::Width() const { return impl_->image.width(); }
int Image::Height() const { return impl_->image.height(); }
bool Image::Empty() const { return impl_->image.isNull() || Width() == 0 || Height() == 0; }

Color Image::PixelAt(int x, int y) const {
  // Points outside the image read as black, so callers cannot tell them from black pixels.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kBlack;
  return FromQColor(QColor(impl_->image.pixel(x, y)));
}

void Image::Fill(Color color) { impl_->image.fill(ToQColor(color)); }

Bitmap Image::ToBitmap(std::string name) const { return FromQImage(impl_->image, std::move(name)); }

bool Image::SavePng(const std::string& path) const {
  return impl_->image.save(QString::fromStdString(path), "PNG");
}

QImage ToQImageWithAlpha(const Bitmap& bitmap) {
  QImage image(std::max(0, bitmap.width), std::max(0, bitmap.height), QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width; ++x) {
      Color c = bitmap.At(x, y);
      // A transparent pixel gets alpha 0 and loses its colour; qRgb sets alpha to 255 for the
      // others.
      line[x] = bitmap.TransparentAt(x, y) ? qRgba(0, 0, 0, 0) : qRgb(c.r, c.g, c.b);
    }
  }
  return image;
}

bool SaveBitmapPng(const Bitmap& bitmap, const std::string& path, int scale) {
  if (bitmap.Empty() || scale < 1) return false;
  QImage image = ToQImageWithAlpha(bitmap);
  // The fast transformation repeats pixels instead of blending them: at scale 3 a 16 by 16 bitmap
  // becomes 48 by 48, each pixel a sharp 3 by 3 block.
  if (scale > 1)
    image = image.scaled(bitmap.width * scale, bitmap.height * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return image.save(QString::fromStdString(path), "PNG");
}

std::unique_ptr<Surface> Image::Draw() { return std::make_unique<OwnedPainterSurface>(impl_->image); }

}  // namespace orbicula::winsys
