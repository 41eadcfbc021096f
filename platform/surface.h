// The drawing target of every window, dialog and printed page. Every drawing
// in the program counts on these rules, so each surface keeps them alike:
//
// - Coordinates are device pixels (printer: device units) from the top-left
//   corner; colours are RGB.
// - A surface starts with the black 1-pixel pen, the white brush, the
//   default font, black text on an opaque white background, brush origin
//   (0, 0) and the current position (0, 0).
// - Select* replaces the current object and returns the previous one, so a
//   caller can put it back when it is done.
// - Rectangle, Ellipse and Pie take a bounding box whose right and bottom
//   edges are exclusive: Rectangle(0, 0, 10, 10) covers pixels 0..9. The
//   outline is drawn with the current pen inside the box and the inside is
//   filled with the current brush. With the null pen the figure is one pixel
//   narrower and lower (only the fill is drawn, over the box less its last
//   column and row).
// - Pie draws the wedge counterclockwise (as seen on the screen) from the
//   radial line through (x1, y1) to the radial line through (x2, y2).
// - LineTo draws from the current position up to, not including, the end
//   point, and moves the current position there.
// - TextOut places the top-left corner of the text cell at (x, y). A font
//   requested with a positive height gets a cell of that many pixels; a
//   negative height asks for that character (em) height instead.
// - Texts are Windows-1252 bytes.
//
// This header is free of any toolkit: calendar, places and report code draw
// through it and are tested against RecordingSurface.
#ifndef ORBICULA_PLATFORM_SURFACE_H
#define ORBICULA_PLATFORM_SURFACE_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbicula::winsys {

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Rgb(int r, int g, int b) {
  return Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);
inline constexpr Color kGray = Rgb(128, 128, 128);       // the stock gray brush
inline constexpr Color kLightGray = Rgb(192, 192, 192);  // the stock light-gray brush

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A picture in memory: resource bitmaps, icons, the source of BitBlt and of
// pattern brushes. Pixels are row-major, top row first.
struct Bitmap {
  std::string name;  // the resource name, shown in recorded calls
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
  // Icons: empty for an opaque picture, else one byte per pixel, non-zero
  // where the picture is transparent. BitBlt copies colours only.
  std::vector<uint8_t> mask;

  Bitmap() = default;
  Bitmap(std::string name, int width, int height, Color fill = kWhite);
  Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, Color c) { pixels[static_cast<size_t>(y) * width + x] = c; }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool TransparentAt(int x, int y) const {
    return !mask.empty() && mask[static_cast<size_t>(y) * width + x] != 0;
  }
  friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

enum class PenStyle : uint8_t { Solid, Null };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  Color color = kBlack;

  static constexpr Pen Solid(Color color, int width = 1) { return Pen{PenStyle::Solid, width, color}; }
  // The stock pens.
  static constexpr Pen White() { return Solid(kWhite); }
  static constexpr Pen Black() { return Solid(kBlack); }
  static constexpr Pen Null() { return Pen{PenStyle::Null, 0, kBlack}; }
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : uint8_t { Solid, Null, Pattern };

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Color color = kWhite;                // Solid
  std::array<Color, 64> pattern{};    // Pattern: 8 x 8, row-major

  static constexpr Brush Solid(Color color) { return Brush{BrushStyle::Solid, color, {}}; }
  // The stock brushes.
  static constexpr Brush White() { return Solid(kWhite); }
  static constexpr Brush Black() { return Solid(kBlack); }
  static constexpr Brush Gray() { return Solid(kGray); }
  static constexpr Brush LightGray() { return Solid(kLightGray); }
  static constexpr Brush Null() { return Brush{BrushStyle::Null, kWhite, {}}; }
  // A pattern brush from the top-left 8 x 8 pixels of a bitmap (repeated
  // when the bitmap is smaller). Pattern pixel (0, 0) lands on the brush
  // origin of the surface it is used on.
  static Brush PatternOf(const Bitmap& bitmap);
  Color PatternAt(int px, int py) const { return pattern[static_cast<size_t>(py & 7) * 8 + (px & 7)]; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

// Font request values as the logical-font fields take them.
namespace font {
inline constexpr int kNormal = 400;
inline constexpr int kBold = 700;
inline constexpr uint8_t kDefaultQuality = 0;
inline constexpr uint8_t kDraftQuality = 1;
inline constexpr uint8_t kProofQuality = 2;
inline constexpr uint8_t kNonAntialiasedQuality = 3;
inline constexpr uint8_t kAntialiasedQuality = 4;
// Pitch in the low two bits, family in the high nibble.
inline constexpr uint8_t kDefaultPitch = 0;
inline constexpr uint8_t kFixedPitch = 1;
inline constexpr uint8_t kVariablePitch = 2;
inline constexpr uint8_t kFamilyDontCare = 0x00;
inline constexpr uint8_t kFamilyRoman = 0x10;
inline constexpr uint8_t kFamilySwiss = 0x20;
inline constexpr uint8_t kFamilyModern = 0x30;
inline constexpr uint8_t kFamilyScript = 0x40;
inline constexpr uint8_t kFamilyDecorative = 0x50;
}  // namespace font

// An empty face and height 0 is the surface's default font.
struct FontRequest {
  std::string face;
  int height = 0;  // > 0: cell height; < 0: character height; 0: default
  int weight = font::kNormal;
  uint8_t pitchAndFamily = 0;
  uint8_t quality = font::kDefaultQuality;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

// The metrics of the selected font, in pixels (device units).
struct TextMetrics {
  int height = 0;           // the text cell: ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // accent room inside the cell
  int externalLeading = 0;  // extra room the font suggests between lines
  int aveCharWidth = 0;
  int maxCharWidth = 0;     // the widest character
  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

enum class BkMode : uint8_t { Transparent = 1, Opaque = 2 };

// Ternary raster operations of BitBlt.
enum class RasterOp : uint32_t {
  SrcCopy = 0x00CC0020,  // destination = source
  DPSoa = 0x00A803A9,    // destination = destination AND (pattern OR source)
};

// What a surface has selected; every drawing call uses it.
struct SurfaceState {
  Pen pen = Pen::Black();
  Brush brush = Brush::White();
  FontRequest font;
  Color textColor = kBlack;
  Color bkColor = kWhite;
  BkMode bkMode = BkMode::Opaque;
  Point brushOrigin;
  Point position;
};

class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  virtual ~Surface();

  // Objects and attributes; each returns the previous value.
  virtual Pen SelectPen(const Pen& pen);
  virtual Brush SelectBrush(const Brush& brush);
  virtual FontRequest SelectFont(const FontRequest& font);
  virtual Point SetBrushOrigin(Point origin);
  virtual Color SetTextColor(Color color);
  virtual Color SetBkColor(Color color);
  virtual BkMode SetBkMode(BkMode mode);

  // Text in the selected font and text colour; with an opaque background the
  // text's extent is filled with the background colour first.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Width and height of a text in the selected font.
  virtual Size GetTextExtent(std::string_view text) = 0;
  virtual TextMetrics GetTextMetrics() = 0;

  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
  // Returns the previous position.
  virtual Point MoveTo(int x, int y);
  virtual void LineTo(int x, int y) = 0;
  // Fills left..right-1, top..bottom-1 with a brush, without outline and
  // without changing the selection.
  virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
  // Combines width x height pixels of the source, from (sx, sy), into the
  // surface at (x, y); DPSoa takes the selected brush as the pattern.
  virtual void BitBlt(int x, int y, int width, int height, const Bitmap& source, int sx, int sy,
                      RasterOp rop) = 0;

  // Size of the drawing area in pixels (printer: the printable page).
  virtual Size DeviceSize() const = 0;

  const SurfaceState& State() const { return state_; }

 protected:
  SurfaceState state_;
};

// The attributes of a surface a SurfaceStateSaver puts back.
enum class SurfaceAttribute : uint8_t { Pen, Brush, Font, TextColor, BkColor, BkMode, BrushOrigin };

// One drawing's changes to a surface's selection, undone when the drawing
// ends: the saver keeps the selection as it is when it is made, and on going
// out of scope puts back each attribute changed through it or named with
// Keep. The put-back runs in one order (background mode, background colour,
// text colour, font, brush origin, brush, pen), the reverse of the order in
// which drawings select, so that every attribute returns by one call.
class SurfaceStateSaver {
 public:
  explicit SurfaceStateSaver(Surface& surface) : surface_(surface), saved_(surface.State()) {}
  ~SurfaceStateSaver();
  SurfaceStateSaver(const SurfaceStateSaver&) = delete;
  SurfaceStateSaver& operator=(const SurfaceStateSaver&) = delete;

  void SelectPen(const Pen& pen);
  void SelectBrush(const Brush& brush);
  void SelectFont(const FontRequest& font);
  void SetTextColor(Color color);
  void SetBkColor(Color color);
  void SetBkMode(BkMode mode);
  void SetBrushOrigin(Point origin);
  // An attribute the drawing changes on the surface itself.
  void Keep(SurfaceAttribute attribute) { kept_ |= Bit(attribute); }

 private:
  static constexpr unsigned Bit(SurfaceAttribute a) { return 1u << static_cast<unsigned>(a); }
  bool Kept(SurfaceAttribute a) const { return (kept_ & Bit(a)) != 0; }

  Surface& surface_;
  const SurfaceState saved_;
  unsigned kept_ = 0;
};

}  // namespace orbicula::winsys

#endif
