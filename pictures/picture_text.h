// Small drawing aids the pictures share: their fonts, texts placed by
// their centre or right edge, and texts wrapped to a width. Texts are
// Windows-1252.
#ifndef ORBICULA_PICTURES_PICTURE_TEXT_H
#define ORBICULA_PICTURES_PICTURE_TEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace orbicula::pictures {

// Plain sans and serif faces at an em height in device units: the pictures
// are not laid out on the old fixed panel positions, so they take the
// ordinary faces rather than the condensed panel one.
winsys::FontRequest SansFont(int emHeight, bool bold = false);
winsys::FontRequest SerifFont(int emHeight, bool bold = false);

// TextOut with (x, y) the top centre, or the top right, of the text.
void TextCentred(winsys::Surface& surface, int x, int y, std::string_view text);
void TextRight(winsys::Surface& surface, int x, int y, std::string_view text);

// The words of `text` in lines no wider than `width` in the selected font; a
// word wider than a line on its own is cut to fit.
std::vector<std::string> WrapText(winsys::Surface& surface, std::string_view text, int width);

// A vertical line from (x, top) to (x, bottom), both ends drawn.
void VerticalLine(winsys::Surface& surface, int x, int top, int bottom);
void HorizontalLine(winsys::Surface& surface, int left, int right, int y);

}  // namespace orbicula::pictures

#endif
