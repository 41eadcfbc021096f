// Printing: a job of pages drawn on printer surfaces, the printer that
// runs one, and a printer that records the pages. The system's printers
// and PDF files are winsys/printing.h.
#ifndef ORBICULA_PLATFORM_PRINTING_H
#define ORBICULA_PLATFORM_PRINTING_H

#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace orbicula::winsys {

class Window;

// What is printed. Pages are numbered from 1.
class PrintJob {
 public:
  virtual ~PrintJob();
  // The job's title, as the print queue shows it ("Orbicula Reports").
  virtual std::string Title() const = 0;
  // The number of pages the job declares (the print dialog's page range).
  virtual int PageCount() const = 0;
  // Called once with the first page's surface before it is printed, so that
  // the job can measure the printer font.
  virtual void BeginPrinting(Surface& firstPage) { (void)firstPage; }
  // Whether there is a page after `page`.
  virtual bool HasNextPage(int page) const { return page < PageCount(); }
  // Draws one page; the page ends when it returns.
  virtual void PrintPage(int page, Surface& surface) = 0;
};

enum class PrintResult {
  Printed,
  Cancelled,  // a dialog was cancelled or the user stopped the job
  Failed,     // no printer, or the output could not be written
};

class Printer {
 public:
  virtual ~Printer();
  // Runs a whole job. With promptUser the set-up and print dialogs come
  // first, and a modeless abort dialog is shown while the pages print.
  virtual PrintResult Print(Window* parent, PrintJob& job, bool promptUser = true) = 0;
  // Pages printed by the last job.
  virtual int PagesPrinted() const = 0;
  // Why the last job failed, when it was writing a file ("Orbicula
  // Reports.pdf: No space left on device"); empty otherwise.
  virtual std::string FailureReason() const { return {}; }
};

// Draws every page on a RecordingSurface that answers with the given
// printer-font metrics, without any dialog; for tests of what is printed.
class RecordingSurface;
class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(TextMetrics fontMetrics = TextMetrics{50, 40, 10, 8, 0, 25, 50},
                            Size page = Size{2400, 3300});
  PrintResult Print(Window* parent, PrintJob& job, bool promptUser = true) override;
  int PagesPrinted() const override { return static_cast<int>(pages_.size()); }
  // The pages of the last job, and its title.
  const std::vector<std::unique_ptr<RecordingSurface>>& Pages() const { return pages_; }
  const std::string& LastTitle() const { return title_; }
  // The next job is cancelled in its dialogs.
  void CancelNextJob() { cancelNext_ = true; }

 private:
  TextMetrics metrics_;
  Size page_;
  std::vector<std::unique_ptr<RecordingSurface>> pages_;
  std::string title_;
  bool cancelNext_ = false;
};

}  // namespace orbicula::winsys

#endif
