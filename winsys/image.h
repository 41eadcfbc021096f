// A picture in memory that can be drawn on through a Surface: the backing
// image of a window, the 36 x 36 iconic picture, offscreen drawings in tests.
// Needs the Application to exist (fonts come from the window system).
#ifndef ORBICULA_WINSYS_IMAGE_H
#define ORBICULA_WINSYS_IMAGE_H

#include <memory>
#include <string>

#include "platform/surface.h"

namespace orbicula::winsys {

class Image {
 public:
  Image();
  Image(int width, int height, Color fill = kWhite);
  explicit Image(const Bitmap& bitmap);
  ~Image();
  Image(Image&&) noexcept;
  Image& operator=(Image&&) noexcept;
  Image(const Image& other);
  Image& operator=(const Image& other);

  int Width() const;
  int Height() const;
  bool Empty() const;
  Color PixelAt(int x, int y) const;
  void Fill(Color color);
  Bitmap ToBitmap(std::string name = {}) const;
  // Writes a PNG (for looking at a failed test's picture).
  bool SavePng(const std::string& path) const;

  // A surface drawing on this image; it must be destroyed before the image
  // is read, copied, resized or destroyed.
  std::unique_ptr<Surface> Draw();

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Writes a bitmap as a PNG with its transparent pixels transparent, each
// pixel a scale x scale block (no smoothing); the desktop icons are made so.
// Needs no Application.
bool SaveBitmapPng(const Bitmap& bitmap, const std::string& path, int scale = 1);

}  // namespace orbicula::winsys

#endif
