// The plug-in's surfaces: the GDI-style drawing calls of winsys::Surface on
// cairo, into PDF (vector, its text selectable), SVG and PNG.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pictures/picture_file.h"
#include "platform/cp1252.h"
#include "platform/font_family.h"

namespace orbicula::pictures {
namespace {

using winsys::BkMode;
using winsys::Bitmap;
using winsys::Brush;
using winsys::BrushStyle;
using winsys::Color;
using winsys::FontRequest;
using winsys::PenStyle;
using winsys::Point;
using winsys::RasterOp;
using winsys::Size;
using winsys::TextMetrics;

// Cairo's write callback: `closure` is the string that collects the output, and cairo calls this
// once for each chunk, so the chunks must be appended in the order they come.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// A pattern brush in vector output is its first colour; the pictures use
// solid brushes only.
Color BrushColor(const Brush& brush) {
  return brush.style == BrushStyle::Pattern ? brush.pattern[0] : brush.color;
}

// One object is both the file and the surface drawn on, so Page() returns itself. Cairo holds the
// address of bytes_ as its output stream, which ties the object to its place in memory while the
// surface lives. Lines are held back as an open path until FlushLine, and the other drawing calls
// flush first so that the painting order is kept.
class CairoFile final : public PictureFile, public winsys::Surface {
 public:
  explicit CairoFile(const PictureFileRequest& request) : request_(request) {
    // Output size is device units times the scale: 800 units at 0.75 make 600. PDF and SVG take
    // fractions, while PNG is rounded to whole pixels and kept at 1 or more.
    const double w = request.Device.cx * request.OutputPerUnit;
    const double h = request.Device.cy * request.OutputPerUnit;
    switch (request.Format) {
      case PictureFormat::Pdf:
        target_ = cairo_pdf_surface_create_for_stream(Append, &bytes_, w, h);
        cairo_pdf_surface_set_metadata(target_, CAIRO_PDF_METADATA_TITLE, request.Title);
        cairo_pdf_surface_set_metadata(target_, CAIRO_PDF_METADATA_CREATOR, "Orbicula");
        break;
      case PictureFormat::Svg:
        target_ = cairo_svg_surface_create_for_stream(Append, &bytes_, w, h);
        cairo_svg_surface_set_document_unit(target_, CAIRO_SVG_UNIT_PX);
        break;
      case PictureFormat::Png:
        target_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, static_cast<int>(std::lround(w))),
                                             std::max(1, static_cast<int>(std::lround(h))));
        break;
    }
    cr_ = cairo_create(target_);
    // From here on coordinates, pen widths and font sizes are given in device units, whatever the
    // output's resolution.
    cairo_scale(cr_, request.OutputPerUnit, request.OutputPerUnit);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    // Square caps add half the pen's width at both ends. With the half-unit shift in LineTo, a
    // line of width 1 from 3 to 7 runs from 3.5 to 7.5 and covers 3 to 8, so both end pixels are
    // full.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    // A new image surface starts black and the vector ones start empty, so the white ground has to
    // be painted.
    SetColor(cr_, winsys::kWhite);
    cairo_paint(cr_);
  }

  // Destroying a PDF or SVG surface that was not finished still writes through Append. That works
  // because bytes_, a member, outlives the destructor's body.
  ~CairoFile() override {
    if (cr_) cairo_destroy(cr_);
    if (target_) cairo_surface_destroy(target_);
  }

  winsys::Surface& Page() override { return *this; }

  void NextPage() override {
    // The open path would survive the page change and be stroked on the following page.
    FlushLine();
    cairo_show_page(cr_);
  }

  // Call it once, after the last drawing: it finishes a vector surface and moves the collected
  // bytes out. On failure `bytes` is left alone and `error` holds the reason.
  bool Finish(std::string& bytes, std::string& error) override {
    FlushLine();
    // Cairo keeps the first error of a context and ignores later drawing, so this one check covers
    // the construction and all drawing calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr_));
      return false;
    }
    if (request_.Format == PictureFormat::Png) {
      cairo_surface_flush(target_);
      if (cairo_surface_write_to_png_stream(target_, Append, &bytes_) != CAIRO_STATUS_SUCCESS) {
        error = "the PNG could not be written";
        return false;
      }
    } else {
      // Finishing writes the rest of the document through Append, so the bytes are complete only
      // after it.
      cairo_surface_finish(target_);
    }
    if (cairo_surface_status(target_) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_surface_status(target_));
      return false;
    }
    bytes = std::move(bytes_);
    return true;
  }

  // ----- Surface -----

  winsys::Pen SelectPen(const winsys::Pen& pen) override {
    // The flush comes before the change because FlushLine strokes with state_.pen, which must
    // still be the pen the lines were drawn with. Selecting an equal pen keeps the path open.
    if (!(pen == state_.pen)) FlushLine();
    return Surface::SelectPen(pen);
  }

  Point MoveTo(int x, int y) override {
    // A move to the current position does not break the line, so the next LineTo continues the
    // same path.
    if (lineOpen_ && !(Point{x, y} == state_.position)) FlushLine();
    return Surface::MoveTo(x, y);
  }

  void LineTo(int x, int y) override {
    if (state_.pen.style != PenStyle::Null) {
      // A run of LineTo calls is one path, so a curve stays one curve in
      // the file. Lines run through the middle of their pixels.
      if (!lineOpen_) {
        cairo_new_path(cr_);
        cairo_move_to(cr_, state_.position.x + 0.5, state_.position.y + 0.5);
        lineOpen_ = true;
      }
      cairo_line_to(cr_, x + 0.5, y + 0.5);
    }
    state_.position = Point{x, y};
  }

  void FillRect(const winsys::Rect& rect, const Brush& brush) override {
    // Besides keeping the order, this saves the open line: cairo_fill would take its path into the
    // fill and then clear it.
    FlushLine();
    if (brush.style == BrushStyle::Null || rect.right <= rect.left || rect.bottom <= rect.top) return;
    SetColor(cr_, BrushColor(brush));
    cairo_rectangle(cr_, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_fill(cr_);
  }

  void Rectangle(int left, int top, int right, int bottom) override {
    FlushLine();
    Figure(left, top, right, bottom, [&](double x, double y, double w, double h) {
      cairo_rectangle(cr_, x, y, w, h);
    });
  }

  void Ellipse(int left, int top, int right, int bottom) override {
    FlushLine();
    Figure(left, top, right, bottom, [&](double x, double y, double w, double h) {
      EllipsePath(x, y, w, h, 0, 0, true);
    });
  }

  void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override {
    FlushLine();
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The lower bound of half a unit keeps the divisions below away from zero when the box has no
    // width or height.
    const double rx = std::max(0.5, (right - left) / 2.0), ry = std::max(0.5, (bottom - top) / 2.0);
    // Dividing by the radii turns the points into angles on the unit circle that EllipsePath
    // stretches. In a box from 0, 0 to 100, 50, the point 100, 25 gives 0 and 50, 0 gives minus a
    // quarter turn, so the wedge is the upper right quarter. Equal angles draw the whole ellipse.
    const double a1 = std::atan2((y1 - cy) / ry, (x1 - cx) / rx);
    const double a2 = std::atan2((y2 - cy) / ry, (x2 - cx) / rx);
    Figure(left, top, right, bottom, [&](double x, double y, double w, double h) {
      EllipsePath(x, y, w, h, a1, a2, a1 == a2);
    });
  }

  void TextOut(int x, int y, std::string_view text) override {
    FlushLine();
    ApplyFont();
    const std::string utf8 = cp1252::ToUtf8(text);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    if (state_.bkMode == BkMode::Opaque) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr_, utf8.c_str(), &extents);
      SetColor(cr_, state_.bkColor);
      cairo_rectangle(cr_, x, y, extents.x_advance, font.ascent + font.descent);
      cairo_fill(cr_);
    }
    SetColor(cr_, state_.textColor);
    // `y` is the top of the text cell, while cairo places text by its baseline, one ascent lower.
    cairo_move_to(cr_, x, y + font.ascent);
    cairo_show_text(cr_, utf8.c_str());
    // cairo_show_text leaves a current point behind the text; dropping it keeps later paths from
    // starting there.
    cairo_new_path(cr_);
  }

  // Measures by the advance, so trailing spaces count. It leaves the open path alone and needs no
  // flush.
  Size GetTextExtent(std::string_view text) override {
    ApplyFont();
    const std::string utf8 = cp1252::ToUtf8(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    return Size{static_cast<int>(std::lround(extents.x_advance)),
                static_cast<int>(std::lround(font.ascent + font.descent))};
  }

  TextMetrics GetTextMetrics() override {
    ApplyFont();
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    cairo_text_extents_t x;
    cairo_text_extents(cr_, "x", &x);
    TextMetrics m;
    m.ascent = static_cast<int>(std::lround(font.ascent));
    m.descent = static_cast<int>(std::lround(font.descent));
    // The sum of two rounded parts can differ by one from GetTextExtent: 10.4 and 2.4 give 12 here
    // and 13 there.
    m.height = m.ascent + m.descent;
    // fontSize_ is the em size that ApplyFont has just set, so ApplyFont must come first.
    m.internalLeading = std::max(0, m.height - static_cast<int>(std::lround(fontSize_)));
    m.externalLeading = std::max(0, static_cast<int>(std::lround(font.height)) - m.height);
    m.aveCharWidth = static_cast<int>(std::lround(x.x_advance));
    m.maxCharWidth = static_cast<int>(std::lround(font.max_x_advance));
    return m;
  }

  void BitBlt(int x, int y, int width, int height, const Bitmap& source, int sx, int sy,
              RasterOp rop) override {
    FlushLine();
    (void)rop;  // vector output copies the source
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) {
        const int px = sx + column, py = sy + row;
        // Pixels outside the source are skipped and leave the target as it was; the others keep
        // their places.
        if (px < 0 || py < 0 || px >= source.width || py >= source.height) continue;
        SetColor(cr_, source.At(px, py));
        cairo_rectangle(cr_, x + column, y + row, 1, 1);
        cairo_fill(cr_);
      }
  }

  Size DeviceSize() const override { return request_.Device; }

 private:
  // The inside with the brush, then the outline with the pen inside the box.
  template <typename PathFunction>
  void Figure(int left, int top, int right, int bottom, PathFunction path) {
    const bool pen = state_.pen.style != PenStyle::Null;
    // With a pen of width 2, a box from 10 to 20 is filled over its full 10 units, and the
    // outline's path runs from 11 to 19, so the stroke covers 10 to 20. Without a pen the figure
    // is one unit smaller each way, 10 to 19.
    const double w = pen ? std::max(1, state_.pen.width) : 0;
    const double inset = pen ? 0 : 0;
    const double x = left + inset, y = top + inset;
    const double width = (right - left) - (pen ? 0 : 1), height = (bottom - top) - (pen ? 0 : 1);
    if (width <= 0 || height <= 0) return;
    if (state_.brush.style != BrushStyle::Null) {
      SetColor(cr_, BrushColor(state_.brush));
      path(x, y, width, height);
      cairo_fill(cr_);
    }
    // A box no larger than the pen gets its fill but no outline. The test also keeps the sizes
    // passed on positive, since EllipsePath scales by them and cairo rejects a scale of zero.
    if (pen && width > w && height > w) {
      SetColor(cr_, state_.pen.color);
      cairo_set_line_width(cr_, w);
      path(x + w / 2, y + w / 2, width - w, height - w);
      cairo_stroke(cr_);
    }
  }

  // A whole ellipse, or the wedge counterclockwise on the screen from angle
  // a1 to a2 (cairo's y runs down, so that is its negative direction).
  void EllipsePath(double x, double y, double w, double h, double a1, double a2, bool whole) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, x + w / 2, y + h / 2);
    cairo_scale(cr_, w / 2, h / 2);
    if (whole) {
      cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    } else {
      cairo_move_to(cr_, 0, 0);
      cairo_arc_negative(cr_, 0, 0, 1, a1, a2);
      cairo_close_path(cr_);
    }
    // The scaling is undone before the caller strokes; otherwise the pen would be stretched along
    // with the circle. The path itself keeps its shape.
    cairo_restore(cr_);
  }

  // Strokes the pending LineTo path with the current pen, and does nothing if none is open.
  // cairo_stroke also clears the path.
  void FlushLine() {
    if (!lineOpen_) return;
    lineOpen_ = false;
    SetColor(cr_, state_.pen.color);
    cairo_set_line_width(cr_, std::max(1, state_.pen.width));
    cairo_stroke(cr_);
  }

  void ApplyFont() {
    const FontRequest& f = state_.font;
    cairo_select_font_face(cr_, winsys::FontFamilyOf(f),
                           f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           f.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // The em size for a height of 0; a negative height gives the em directly, so -20 means 20.
    double size = 16;
    if (f.height < 0) {
      size = -f.height;
    } else if (f.height > 0) {
      // A cell height: the em that gives a cell of that many units.
      cairo_set_font_size(cr_, 100);
      cairo_font_extents_t font;
      cairo_font_extents(cr_, &font);
      // Measured at size 100: if ascent and descent add up to 120 there, a cell height of 24 gives
      // an em of 20.
      size = f.height * 100 / std::max(1.0, font.ascent + font.descent);
    }
    fontSize_ = size;
    cairo_set_font_size(cr_, size);
  }

  PictureFileRequest request_;
  std::string bytes_;
  cairo_surface_t* target_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool lineOpen_ = false;
  double fontSize_ = 16;
};

}  // namespace
}  // namespace orbicula::pictures

// Exported under its plain C name so that it can be looked up at run time. The caller owns the
// object returned. Null means a missing request or a size or scale that is not positive; a cairo
// failure during construction is reported by Finish instead.
extern "C" __attribute__((visibility("default"))) orbicula::pictures::PictureFile* OrbiculaOpenPictureFile(
    const orbicula::pictures::PictureFileRequest* request) {
  if (!request || request->Device.cx <= 0 || request->Device.cy <= 0 || request->OutputPerUnit <= 0)
    return nullptr;
  return new orbicula::pictures::CairoFile(*request);
}
