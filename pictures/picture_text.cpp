/*
 * Builds font requests and places, wraps and rules texts and lines on a surface. The text helpers
 * measure in whatever font is selected, so the font must be selected before the call and kept for
 * drawing the lines WrapText returns.
 */
#include "pictures/picture_text.h"

#include <algorithm>

namespace orbicula::pictures {

using winsys::FontRequest;

// The height goes in negative, which in GDI asks for an em height instead of a cell height; the
// lower limit of 1 keeps a tiny scale from asking for 0, the default size.
winsys::FontRequest SansFont(int emHeight, bool bold) {
  return FontRequest{"Arial", -std::max(1, emHeight), bold ? winsys::font::kBold : winsys::font::kNormal,
                     static_cast<uint8_t>(winsys::font::kVariablePitch | winsys::font::kFamilySwiss),
                     winsys::font::kAntialiasedQuality};
}

winsys::FontRequest SerifFont(int emHeight, bool bold) {
  return FontRequest{"Times New Roman", -std::max(1, emHeight),
                     bold ? winsys::font::kBold : winsys::font::kNormal,
                     static_cast<uint8_t>(winsys::font::kVariablePitch | winsys::font::kFamilyRoman),
                     winsys::font::kAntialiasedQuality};
}

void TextCentred(winsys::Surface& surface, int x, int y, std::string_view text) {
  surface.TextOut(x - surface.GetTextExtent(text).cx / 2, y, text);
}

void TextRight(winsys::Surface& surface, int x, int y, std::string_view text) {
  surface.TextOut(x - surface.GetTextExtent(text).cx, y, text);
}

// Greedy filling: a word joins the line while the whole still fits, and runs of spaces shrink to
// one. One character of a word stays however narrow the width, so the cutting ends even at width
// 0.
std::vector<std::string> WrapText(winsys::Surface& surface, std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](std::string_view candidate) { return surface.GetTextExtent(candidate).cx <= width; };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    start = end + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // A word too wide for a line of its own loses its last characters.
    while (word.size() > 1 && !fits(word)) word.pop_back();
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void VerticalLine(winsys::Surface& surface, int x, int top, int bottom) {
  surface.MoveTo(x, top);
  // LineTo leaves out its end point, so one unit more draws the bottom one.
  surface.LineTo(x, bottom + 1);
}

void HorizontalLine(winsys::Surface& surface, int left, int right, int y) {
  surface.MoveTo(left, y);
  surface.LineTo(right + 1, y);
}

}  // namespace orbicula::pictures
