/*
 * Sends print jobs to the system's printer or to a PDF file. Both printer classes set up a
 * QPrinter and pass it to one shared page loop, which paints each page on a surface of its own and
 * counts it. The system printer can put dialogs before that loop and a cancel dialog beside it.
 * The program's current printer is held here and made on first use.
 */
#include "winsys/printing.h"

#include <QApplication>
#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "winsys/qt_surface.h"
#include "winsys/qt_text.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

// The paintable area, margins excluded, in device pixels at the printer's present resolution, so
// the resolution and page layout must be set before this is called.
Size PageSize(QPrinter& printer) {
  QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
  return Size{r.width(), r.height()};
}

// Prints the pages of a job on a printer that is set up; a fresh surface per
// page, since a page starts with the device's defaults again.
PrintResult PrintPages(QPrinter& printer, PrintJob& job, QProgressDialog* abort, int& printed) {
  printed = 0;
  QPainter painter;
  if (!painter.begin(&printer)) return PrintResult::Failed;
  Size size = PageSize(printer);
  int page = 1;
  while (true) {
    {
      // The inner block destroys the surface before newPage() or painter.end() is called.
      PainterSurface surface(painter, nullptr, size, DeviceKind::Printer);
      if (page == 1) job.BeginPrinting(surface);
      job.PrintPage(page, surface);
    }
    ++printed;
    if (abort) {
      abort->setValue(page);
      // Printing runs on the GUI thread, so a click on Cancel is only noticed when events are
      // handled here, between pages.
      QCoreApplication::processEvents();
      if (abort->wasCanceled()) {
        printer.abort();
        painter.end();
        return PrintResult::Cancelled;
      }
    }
    if (!job.HasNextPage(page)) break;
    if (!printer.newPage()) {
      painter.end();
      return PrintResult::Failed;
    }
    ++page;
  }
  return painter.end() ? PrintResult::Printed : PrintResult::Failed;
}

class SystemPrinter : public Printer {
 public:
  SystemPrinter() : printer_(QPrinter::HighResolution) {}

  PrintResult Print(Window* parent, PrintJob& job, bool promptUser) override {
    // Reset before the dialogs, so that a job cancelled there reports no pages instead of the last
    // job's count.
    pages_ = 0;
    QWidget* owner = WidgetOf(parent);
    printer_.setDocName(FromCp1252(job.Title()));
    // Without a system printer the dialog offers printing to a PDF file;
    // its name starts as the job's title in the current directory, where
    // the program keeps its other files.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
      // A slash in the title would be read as a directory: "May/June" becomes "May-June.pdf".
      QString name = FromCp1252(job.Title()).replace(QLatin1Char('/'), QLatin1Char('-'));
      if (name.isEmpty()) name = QStringLiteral("print");
      printer_.setOutputFileName(QDir::current().absoluteFilePath(name + QStringLiteral(".pdf")));
    }
    if (promptUser) {
      QPageSetupDialog setup(&printer_, owner);
      if (setup.exec() != QDialog::Accepted) return PrintResult::Cancelled;
      QPrintDialog print(&printer_, owner);
      // A job that declares no pages still gets the valid range 1 to 1.
      print.setMinMax(1, std::max(1, job.PageCount()));
      // The page loop starts at page 1 and runs until the job has no next page, so a range chosen
      // in the dialog would have no effect.
      print.setOption(QAbstractPrintDialog::PrintPageRange, false);
      if (print.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    }
    if (!printer_.isValid()) return PrintResult::Failed;
    std::unique_ptr<QProgressDialog> abort;
    if (promptUser) {
      abort = std::make_unique<QProgressDialog>(QStringLiteral("Printing %1").arg(FromCp1252(job.Title())),
                                                QStringLiteral("Cancel"), 0, std::max(1, job.PageCount()), owner);
      abort->setWindowTitle(QStringLiteral("Printing"));
      // Otherwise Qt holds the dialog back until it expects the work to take a while.
      abort->setMinimumDuration(0);
      abort->show();
      // Lets the dialog paint itself before the first page keeps the thread busy.
      QCoreApplication::processEvents();
    }
    return PrintPages(printer_, job, abort.get(), pages_);
  }
  int PagesPrinted() const override { return pages_; }

 private:
  QPrinter printer_;
  int pages_ = 0;
};

class PdfPrinter : public Printer {
 public:
  PdfPrinter(std::string path, int dpi) : path_(std::move(path)), dpi_(dpi) {}

  PrintResult Print(Window*, PrintJob& job, bool) override {
    // A new QPrinter for each job, so nothing carries over between jobs except the path and
    // resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path_));
    printer.setResolution(dpi_);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(FromCp1252(job.Title()));
    printer.setCreator(QStringLiteral("Orbicula"));
    return PrintPages(printer, job, nullptr, pages_);
  }
  int PagesPrinted() const override { return pages_; }

 private:
  std::string path_;
  int dpi_;
  int pages_ = 0;
};

std::unique_ptr<Printer>& Current() {
  // The holder is never deleted, so no QPrinter is destroyed during static destruction, after the
  // application object is gone.
  static auto* current = new std::unique_ptr<Printer>;
  return *current;
}

}  // namespace

std::unique_ptr<Printer> MakeSystemPrinter() { return std::make_unique<SystemPrinter>(); }

std::unique_ptr<Printer> MakePdfPrinter(std::string path, int dpi) {
  return std::make_unique<PdfPrinter>(std::move(path), dpi);
}

Printer& CurrentPrinter() {
  // SetPrinter(nullptr) therefore brings the system printer back at the next call. Replacing the
  // printer ends the life of references returned earlier.
  if (!Current()) Current() = MakeSystemPrinter();
  return *Current();
}

void SetPrinter(std::unique_ptr<Printer> printer) { Current() = std::move(printer); }

}  // namespace orbicula::winsys
