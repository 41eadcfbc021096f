/*
 * Logs drawing calls instead of painting them, and writes them out as text that can be compared.
 * Selecting, measuring and drawing append a DrawCall with the operation's name, integer arguments,
 * text and a copy of the current state. CallsNamed, TextsDrawn and Transcript read that log in
 * call order. Text is measured by replaceable functions, or by sizes derived from the font height
 * when none is set.
 */
#include "platform/recording_surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace orbicula::winsys {

std::string Describe(Color color) {
  // Room for "#", six hex digits and the terminator, with one byte per channel.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.r, color.g, color.b);
  return buffer;
}

std::string Describe(const Pen& pen) {
  // Width and colour are left out, so all null pens read the same.
  if (pen.style == PenStyle::Null) return "null";
  return "solid " + std::to_string(pen.width) + " " + Describe(pen.color);
}

std::string Describe(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null:
      return "null";
    case BrushStyle::Solid:
      return "solid " + Describe(brush.color);
    case BrushStyle::Pattern: {
      // The pattern's rows, each as the two colours it alternates between
      // would be lossy; show the first row and the count of distinct colours.
      std::vector<Color> distinct;
      // Colours are listed in order of first appearance, so patterns that arrange the same colours
      // differently can have the same description.
      for (const Color& c : brush.pattern)
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
      std::string s = "pattern";
      for (const Color& c : distinct) s += " " + Describe(c);
      return s;
    }
  }
  return "?";
}

std::string Describe(const FontRequest& font) {
  std::ostringstream out;
  // The int casts make a byte-sized field print as a number instead of a character.
  out << '"' << font.face << "\" " << font.height << ' ' << font.weight << " pf=" << int(font.pitchAndFamily)
      << " q=" << int(font.quality);
  if (font.italic) out << " italic";
  if (font.underline) out << " underline";
  return out.str();
}

namespace {

bool IsShape(const std::string& op) {
  return op == "Rectangle" || op == "Ellipse" || op == "Pie";
}

bool IsText(const std::string& op) {
  return op == "TextOut" || op == "GetTextExtent" || op == "GetTextMetrics";
}

}  // namespace

// Writes the call, then the parts of the state chosen for that operation, so an unrelated
// selection does not change the line. A line from (0, 0) to (5, 5) reads: LineTo(0, 0, 5, 5)
// pen=solid 1 #000000.
std::string DrawCall::ToString() const {
  std::ostringstream out;
  out << op << '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out << ", ";
    // The last argument of a BitBlt is the raster operation, written as eight hex digits; the
    // coordinates before it stay decimal.
    if (op == "BitBlt" && i + 1 == args.size()) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(args[i]));
      out << hex;
    } else {
      out << args[i];
    }
  }
  // These two operations show their text even when it is empty, so drawing an empty string appears
  // as "" in the line.
  if (!text.empty() || op == "TextOut" || op == "GetTextExtent") {
    // GetTextExtent is recorded without numbers, so its text must not follow a comma.
    if (!args.empty()) out << ", ";
    out << '"' << text << '"';
  }
  out << ')';
  // Must come before the IsText test, which is also true for TextOut but would leave out the
  // colours and the background mode.
  if (op == "TextOut") {
    out << " font=" << Describe(state.font) << " text=" << Describe(state.textColor)
        << " bk=" << (state.bkMode == BkMode::Transparent ? "transparent" : "opaque " + Describe(state.bkColor));
  } else if (IsText(op)) {
    out << " font=" << Describe(state.font);
  } else if (IsShape(op)) {
    out << " pen=" << Describe(state.pen) << " brush=" << Describe(state.brush);
  } else if (op == "LineTo") {
    out << " pen=" << Describe(state.pen);
  } else if (op == "FillRect") {
    out << " brush=" << Describe(state.brush);
  } else if (op == "BitBlt" && args.size() == 7 && static_cast<uint32_t>(args[6]) != 0x00CC0020u) {
    // The origin is shown with the brush because it decides how a pattern lines up with the
    // destination.
    out << " brush=" << Describe(state.brush) << " origin=(" << state.brushOrigin.x << ", "
        << state.brushOrigin.y << ")";
  }
  return out.str();
}

RecordingSurface::RecordingSurface(Size device) : device_(device) {}

// The sign of the height is ignored and 0 stands for 16. A height of -20 gives ascent 16, descent
// 4, average width 8 and maximum width 11.
TextMetrics RecordingSurface::DefaultMetrics(const FontRequest& font) {
  int cell = font.height == 0 ? 16 : std::abs(font.height);
  TextMetrics m;
  m.height = cell;
  m.ascent = cell * 4 / 5;
  // Subtracting, rather than taking a fifth, keeps ascent plus descent equal to the height after
  // rounding: 16 splits into 12 and 4.
  m.descent = cell - m.ascent;
  m.internalLeading = 0;
  m.externalLeading = 0;
  // A height of 1 or 2 would round to 0 here and give all text no width.
  m.aveCharWidth = std::max(1, cell * 2 / 5);
  m.maxCharWidth = cell / 2 + 1;
  return m;
}

void RecordingSurface::SetTextMetrics(const TextMetrics& metrics) {
  // The metrics are captured by value, so the caller's object may go away. They answer for every
  // font and replace a function set earlier.
  metrics_ = [metrics](const FontRequest&) { return metrics; };
}

// An empty function brings DefaultMetrics back, since MetricsOf tests for one at each call.
void RecordingSurface::SetMetricsFunction(MetricsFunction metrics) { metrics_ = std::move(metrics); }

void RecordingSurface::SetWidthFunction(WidthFunction width) { width_ = std::move(width); }

TextMetrics RecordingSurface::MetricsOf(const FontRequest& font) const {
  return metrics_ ? metrics_(font) : DefaultMetrics(font);
}

// Returns copies, which stay usable while more calls are recorded.
std::vector<DrawCall> RecordingSurface::CallsNamed(std::string_view op) const {
  std::vector<DrawCall> out;
  for (const DrawCall& call : calls_)
    if (call.op == op) out.push_back(call);
  return out;
}

std::vector<std::string> RecordingSurface::TextsDrawn() const {
  std::vector<std::string> out;
  for (const DrawCall& call : calls_)
    if (call.op == "TextOut") out.push_back(call.text);
  return out;
}

std::string RecordingSurface::Transcript() const {
  std::string out;
  for (const DrawCall& call : calls_) {
    out += call.ToString();
    out += '\n';
  }
  return out;
}

// The state is copied into the entry, so later selections do not alter what earlier calls report.
void RecordingSurface::Record(std::string op, std::vector<int> args, std::string text) {
  calls_.push_back(DrawCall{std::move(op), std::move(args), std::move(text), state_});
}

Pen RecordingSurface::SelectPen(const Pen& pen) {
  // The base class goes first, here and in the other setters, so the entry carries the state after
  // the change while the caller gets the old value to restore.
  Pen old = Surface::SelectPen(pen);
  Record("SelectPen", {static_cast<int>(pen.style), pen.width});
  return old;
}

Brush RecordingSurface::SelectBrush(const Brush& brush) {
  Brush old = Surface::SelectBrush(brush);
  Record("SelectBrush", {static_cast<int>(brush.style)});
  return old;
}

FontRequest RecordingSurface::SelectFont(const FontRequest& font) {
  FontRequest old = Surface::SelectFont(font);
  // Italic and underline are not among the arguments; Describe reports them from a font in the
  // state.
  Record("SelectFont", {font.height, font.weight, font.pitchAndFamily, font.quality}, font.face);
  return old;
}

Point RecordingSurface::SetBrushOrigin(Point origin) {
  Point old = Surface::SetBrushOrigin(origin);
  Record("SetBrushOrigin", {origin.x, origin.y});
  return old;
}

Color RecordingSurface::SetTextColor(Color color) {
  Color old = Surface::SetTextColor(color);
  Record("SetTextColor", {color.r, color.g, color.b});
  return old;
}

Color RecordingSurface::SetBkColor(Color color) {
  Color old = Surface::SetBkColor(color);
  Record("SetBkColor", {color.r, color.g, color.b});
  return old;
}

BkMode RecordingSurface::SetBkMode(BkMode mode) {
  BkMode old = Surface::SetBkMode(mode);
  Record("SetBkMode", {static_cast<int>(mode)});
  return old;
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
  Record("TextOut", {x, y}, std::string(text));
}

Size RecordingSurface::GetTextExtent(std::string_view text) {
  Record("GetTextExtent", {}, std::string(text));
  TextMetrics m = MetricsOf(state_.font);
  // Without a width function each byte counts as one average character: "Moon" at font height 0
  // with default metrics is 4 * 6 = 24 wide. The height comes from the metrics in both cases.
  int width = width_ ? width_(state_.font, text) : static_cast<int>(text.size()) * m.aveCharWidth;
  return Size{width, m.height};
}

TextMetrics RecordingSurface::GetTextMetrics() {
  Record("GetTextMetrics", {});
  return MetricsOf(state_.font);
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
  Record("Rectangle", {left, top, right, bottom});
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
  Record("Ellipse", {left, top, right, bottom});
}

void RecordingSurface::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  Record("Pie", {left, top, right, bottom, x1, y1, x2, y2});
}

Point RecordingSurface::MoveTo(int x, int y) {
  Point old = Surface::MoveTo(x, y);
  Record("MoveTo", {x, y});
  return old;
}

void RecordingSurface::LineTo(int x, int y) {
  // Recorded with the line's start, then the position moves to its end.
  Point from = state_.position;
  Record("LineTo", {from.x, from.y, x, y});
  // The next line starts here: after MoveTo(0, 0) and LineTo(5, 0), LineTo(5, 5) is recorded as 5,
  // 0, 5, 5.
  state_.position = Point{x, y};
}

void RecordingSurface::FillRect(const Rect& rect, const Brush& brush) {
  // The brush is a parameter, not a selection. It goes into a copy of the state, so the entry
  // shows it while the selected brush stays; Record would store the selected one.
  SurfaceState used = state_;
  used.brush = brush;
  calls_.push_back(DrawCall{"FillRect", {rect.left, rect.top, rect.right, rect.bottom}, {}, used});
}

void RecordingSurface::BitBlt(int x, int y, int width, int height, const Bitmap& source, int sx, int sy,
                              RasterOp rop) {
  // Of the bitmap just the name is kept, not the pixels. A raster code with its top bit set
  // becomes a negative int, which ToString turns back to unsigned for the hex form.
  Record("BitBlt", {x, y, width, height, sx, sy, static_cast<int>(static_cast<uint32_t>(rop))},
         source.name);
}

}  // namespace orbicula::winsys
