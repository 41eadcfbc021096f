// Printer mode of the report writer contract: the lines of a report drawn on
// one printed page with the context's current font.
#ifndef ORBICULA_REPORTS_REPORT_PAGE_H
#define ORBICULA_REPORTS_REPORT_PAGE_H

#include <string_view>

#include "platform/surface.h"
#include "reports/report_contract.h"

namespace orbicula {

// Keeps the pen position in device units, starting at (0, 0). A piece is
// drawn at the pen and moves it right by its length in characters times
// ReportCharWidth; a line is drawn at the pen, then the pen goes to x 0 one
// ReportLineHeight lower; an empty line draws nothing and moves the pen the
// same way (after pieces it ends their line, as the line end does in a
// file). No page break is drawn: the print job ends the page.
class ReportPage final : public ReportOutput {
 public:
  ReportPage(winsys::Surface& surface, PrinterMetrics metrics) : surface_(surface), metrics_(metrics) {}

  void Piece(std::string_view text) override;
  void Line(std::string_view text) override;
  void EmptyLine() override;

  winsys::Point Position() const { return {x_, y_}; }

 private:
  winsys::Surface& surface_;
  PrinterMetrics metrics_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace orbicula

#endif
