// A Surface that draws nothing and keeps every call, with its arguments and
// the selection in effect, for tests of drawing code. Text measurements come
// from configurable font metrics, so a test can fix the widths the code under
// test sees.
#ifndef ORBICULA_PLATFORM_RECORDING_SURFACE_H
#define ORBICULA_PLATFORM_RECORDING_SURFACE_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace orbicula::winsys {

struct DrawCall {
  // The operation's name as the Surface declares it: "SelectPen",
  // "TextOut", "Rectangle", "GetTextExtent", ...
  std::string op;
  // Integer arguments in the call's order (coordinates, sizes, the raster
  // operation of BitBlt); for selections the value selected. LineTo keeps
  // the line's start before its end: (x0, y0, x, y).
  std::vector<int> args;
  // The text of TextOut and GetTextExtent, the bitmap name of BitBlt.
  std::string text;
  // The selection after the call (for drawing calls: the one used). For
  // FillRect, state.brush is the brush passed to it; the selection itself
  // is unchanged by FillRect.
  SurfaceState state;

  // One readable line, for example
  //   TextOut(24, 50, "March") font="Times" 20 400 text=#000000 bk=transparent
  //   Rectangle(-1, 49, 270, 187) pen=solid 1 #000000 brush=solid #ffffff
  std::string ToString() const;
};

std::string Describe(const Pen& pen);
std::string Describe(const Brush& brush);
std::string Describe(const FontRequest& font);
std::string Describe(Color color);  // "#rrggbb"

class RecordingSurface : public Surface {
 public:
  using MetricsFunction = std::function<TextMetrics(const FontRequest&)>;
  using WidthFunction = std::function<int(const FontRequest&, std::string_view)>;

  explicit RecordingSurface(Size device = Size{640, 480});

  // Metrics for a font request. The default: cell height = |height| (16 for
  // height 0), ascent 4/5 of it, no leadings, every character
  // max(1, cell * 2 / 5) wide, the widest one cell / 2 + 1.
  static TextMetrics DefaultMetrics(const FontRequest& font);
  // Replaces the metrics for every font, or per font.
  void SetTextMetrics(const TextMetrics& metrics);
  void SetMetricsFunction(MetricsFunction metrics);
  // Replaces the text width (default: characters x aveCharWidth).
  void SetWidthFunction(WidthFunction width);

  const std::vector<DrawCall>& Calls() const { return calls_; }
  std::vector<DrawCall> CallsNamed(std::string_view op) const;
  // The texts of TextOut in drawing order.
  std::vector<std::string> TextsDrawn() const;
  // Every call's ToString, one per line.
  std::string Transcript() const;
  void Clear() { calls_.clear(); }

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  FontRequest SelectFont(const FontRequest& font) override;
  Point SetBrushOrigin(Point origin) override;
  Color SetTextColor(Color color) override;
  Color SetBkColor(Color color) override;
  BkMode SetBkMode(BkMode mode) override;
  void TextOut(int x, int y, std::string_view text) override;
  Size GetTextExtent(std::string_view text) override;
  TextMetrics GetTextMetrics() override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
  Point MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void FillRect(const Rect& rect, const Brush& brush) override;
  void BitBlt(int x, int y, int width, int height, const Bitmap& source, int sx, int sy,
              RasterOp rop) override;
  Size DeviceSize() const override { return device_; }

 private:
  void Record(std::string op, std::vector<int> args, std::string text = {});
  TextMetrics MetricsOf(const FontRequest& font) const;

  Size device_;
  std::vector<DrawCall> calls_;
  MetricsFunction metrics_;
  WidthFunction width_;
};

}  // namespace orbicula::winsys

#endif
