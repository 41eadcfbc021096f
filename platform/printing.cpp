/*
 * Runs a print job without a device, drawing each page on its own RecordingSurface and keeping the
 * surfaces until the next job.
 */
#include "platform/printing.h"
#include "platform/recording_surface.h"

namespace orbicula::winsys {

PrintJob::~PrintJob() = default;
Printer::~Printer() = default;

RecordingPrinter::RecordingPrinter(TextMetrics fontMetrics, Size page) : metrics_(fontMetrics), page_(page) {}

PrintResult RecordingPrinter::Print(Window*, PrintJob& job, bool) {
  // Cleared before the cancel test, so a cancelled job reports 0 pages.
  pages_.clear();
  title_ = job.Title();
  if (cancelNext_) {
    cancelNext_ = false;
    return PrintResult::Cancelled;
  }
  int page = 1;
  // HasNextPage is asked after printing, so a job declaring 0 pages still prints page 1.
  while (true) {
    auto surface = std::make_unique<RecordingSurface>(page_);
    surface->SetTextMetrics(metrics_);
    RecordingSurface* s = surface.get();
    pages_.push_back(std::move(surface));
    if (page == 1) job.BeginPrinting(*s);
    job.PrintPage(page, *s);
    if (!job.HasNextPage(page)) break;
    ++page;
  }
  return PrintResult::Printed;
}

}  // namespace orbicula::winsys
