/*
 * Draws report text at a pen that advances by a fixed character width and returns to the left edge
 * at each line end.
 */
#include "reports/report_page.h"

namespace orbicula {

void ReportPage::Piece(std::string_view text) {
  surface_.TextOut(x_, y_, text);
  x_ += static_cast<int>(text.size()) * metrics_.ReportCharWidth;
}

void ReportPage::Line(std::string_view text) {
  surface_.TextOut(x_, y_, text);
  y_ += metrics_.ReportLineHeight;
  x_ = 0;
}

void ReportPage::EmptyLine() {
  y_ += metrics_.ReportLineHeight;
  x_ = 0;
}

}  // namespace orbicula
