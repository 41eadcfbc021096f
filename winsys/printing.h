// Printing: a job of pages drawn on printer surfaces. The program's printer
// object shows the set-up and print dialogs and sends the pages to the
// system's printer; tests (and anyone without a printer) write PDF files.
#ifndef ORBICULA_WINSYS_PRINTING_H
#define ORBICULA_WINSYS_PRINTING_H

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/surface.h"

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

// How a job printed to a file (a PDF) is stored: the whole file's bytes are
// written at `path` at once, or nothing is and the file there stays as it
// was; false with `why` on failure. The program gives the writer of its
// own files; without one, printing to a file fails.
using OutputFileWriter = std::function<bool(const std::string& path, std::string_view bytes, std::string& why)>;
void SetOutputFileWriter(OutputFileWriter writer);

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

// The system's printers through the desktop's print dialogs.
std::unique_ptr<Printer> MakeSystemPrinter();
// Writes every job to one PDF file at the given resolution (dots per inch),
// A4, without any dialog, through the output file writer.
std::unique_ptr<Printer> MakePdfPrinter(std::string path, int dpi = 300);

// The printer the program uses; tests replace it.
Printer& CurrentPrinter();
void SetPrinter(std::unique_ptr<Printer> printer);

}  // namespace orbicula::winsys

#endif
