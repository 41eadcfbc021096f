// Which pixels a figure covers, by the GDI rules of surface.h. The Qt
// surface paints these spans, so every target (window image, icon, printer
// page) gets the same pixels, whatever the toolkit's own rasteriser would do.
#ifndef ORBICULA_PLATFORM_RASTER_H
#define ORBICULA_PLATFORM_RASTER_H

#include <vector>

#include "platform/surface.h"

namespace orbicula::winsys::raster {

// Pixels x0..x1-1 of row y.
struct Span {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

struct Figure {
  std::vector<Span> outline;  // drawn with the pen
  std::vector<Span> inside;   // filled with the brush
};

// penWidth 0 stands for the null pen: the figure then shrinks by one pixel
// at the right and the bottom and has no outline.
Figure RectangleFigure(int left, int top, int right, int bottom, int penWidth);
Figure EllipseFigure(int left, int top, int right, int bottom, int penWidth);
// Counterclockwise on the screen from the radial line through (x1, y1) to
// the one through (x2, y2); equal directions give the whole ellipse.
Figure PieFigure(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 int penWidth);

// The pixels of a line from (x0, y0) towards (x1, y1), the end point
// excluded, for a pen of the given width (squares centred on the line).
std::vector<Span> LineSpans(int x0, int y0, int x1, int y1, int penWidth);

// The raster operations of BitBlt on one pixel, channel by channel.
Color Combine(RasterOp rop, Color destination, Color pattern, Color source);

}  // namespace orbicula::winsys::raster

#endif
