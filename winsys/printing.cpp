#include "winsys/printing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "winsys/qt_surface.h"
#include "winsys/qt_text.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

OutputFileWriter& FileWriter() {
  static auto* writer = new OutputFileWriter;
  return *writer;
}

Size PageSize(const QPageLayout& layout, int resolution) {
  QRect r = layout.paintRectPixels(resolution);
  return Size{r.width(), r.height()};
}

// Prints the pages of a job on a paint device that is set up; a fresh
// surface per page, since a page starts with the device's defaults again.
// `abort` (if any) shows the progress and may stop the job; `newPage`
// starts the next page.
PrintResult PrintPages(QPaintDevice& device, Size size, PrintJob& job, QProgressDialog* abort,
                       const std::function<bool()>& newPage, int& printed) {
  printed = 0;
  QPainter painter;
  if (!painter.begin(&device)) return PrintResult::Failed;
  int page = 1;
  while (true) {
    {
      PainterSurface surface(painter, nullptr, size, DeviceKind::Printer);
      if (page == 1) job.BeginPrinting(surface);
      job.PrintPage(page, surface);
    }
    ++printed;
    if (abort) {
      abort->setValue(page);
      QCoreApplication::processEvents();
      if (abort->wasCanceled()) {
        painter.end();
        return PrintResult::Cancelled;
      }
    }
    if (!job.HasNextPage(page)) break;
    if (!newPage()) {
      painter.end();
      return PrintResult::Failed;
    }
    ++page;
  }
  return painter.end() ? PrintResult::Printed : PrintResult::Failed;
}

// A job printed to a PDF file: the pages are made in memory and the file is
// written whole by the output file writer, so that a link at the name is
// replaced rather than written through, a pipe or a device there is refused
// instead of waited on, and a full disk keeps the old file and is reported.
PrintResult PrintToPdfFile(const QString& path, const QPageLayout& layout, int resolution, const QString& title,
                           PrintJob& job, QProgressDialog* abort, int& printed, std::string& why) {
  why.clear();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  PrintResult result;
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(resolution);
    pdf.setPageLayout(layout);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Orbicula"));
    result = PrintPages(pdf, PageSize(layout, resolution), job, abort, [&pdf] { return pdf.newPage(); }, printed);
  }
  if (result != PrintResult::Printed) return result;
  const std::string file = path.toLocal8Bit().toStdString();
  const std::string name = ToCp1252(QFileInfo(path).fileName());
  const OutputFileWriter& writer = FileWriter();
  std::string reason;
  const QByteArray& bytes = buffer.data();
  if (!writer) {
    why = name + ": no writer for printed files";
    return PrintResult::Failed;
  }
  if (!writer(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), reason)) {
    why = name + ": " + reason;
    return PrintResult::Failed;
  }
  return PrintResult::Printed;
}

class SystemPrinter : public Printer {
 public:
  SystemPrinter() : printer_(QPrinter::HighResolution) {}

  PrintResult Print(Window* parent, PrintJob& job, bool promptUser) override {
    pages_ = 0;
    why_.clear();
    QWidget* owner = WidgetOf(parent);
    printer_.setDocName(FromCp1252(job.Title()));
    // Without a system printer the dialog offers printing to a PDF file;
    // its name starts as the job's title in the current directory, where
    // the program keeps its other files.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
      QString name = FromCp1252(job.Title()).replace(QLatin1Char('/'), QLatin1Char('-'));
      if (name.isEmpty()) name = QStringLiteral("print");
      printer_.setOutputFileName(QDir::current().absoluteFilePath(name + QStringLiteral(".pdf")));
    }
    if (promptUser) {
      QPageSetupDialog setup(&printer_, owner);
      if (setup.exec() != QDialog::Accepted) return PrintResult::Cancelled;
      QPrintDialog print(&printer_, owner);
      print.setMinMax(1, std::max(1, job.PageCount()));
      print.setOption(QAbstractPrintDialog::PrintPageRange, false);
      if (print.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    }
    if (!printer_.isValid()) return PrintResult::Failed;
    std::unique_ptr<QProgressDialog> abort;
    if (promptUser) {
      abort = std::make_unique<QProgressDialog>(QStringLiteral("Printing %1").arg(FromCp1252(job.Title())),
                                                QStringLiteral("Cancel"), 0, std::max(1, job.PageCount()), owner);
      abort->setWindowTitle(QStringLiteral("Printing"));
      abort->setMinimumDuration(0);
      abort->show();
      QCoreApplication::processEvents();
    }
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
      return PrintToPdfFile(printer_.outputFileName(), printer_.pageLayout(), printer_.resolution(),
                            printer_.docName(), job, abort.get(), pages_, why_);
    const PrintResult result =
        PrintPages(printer_, PageSize(printer_.pageLayout(), printer_.resolution()), job, abort.get(),
                   [this] { return printer_.newPage(); }, pages_);
    if (result == PrintResult::Cancelled) printer_.abort();
    return result;
  }
  int PagesPrinted() const override { return pages_; }
  std::string FailureReason() const override { return why_; }

 private:
  QPrinter printer_;
  int pages_ = 0;
  std::string why_;
};

class PdfPrinter : public Printer {
 public:
  PdfPrinter(std::string path, int dpi) : path_(std::move(path)), dpi_(dpi) {}

  PrintResult Print(Window*, PrintJob& job, bool) override {
    // The margins a printer's page of the same size has.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return PrintToPdfFile(QString::fromStdString(path_), printer.pageLayout(), dpi_, FromCp1252(job.Title()), job,
                          nullptr, pages_, why_);
  }
  int PagesPrinted() const override { return pages_; }
  std::string FailureReason() const override { return why_; }

 private:
  std::string path_;
  int dpi_;
  int pages_ = 0;
  std::string why_;
};

std::unique_ptr<Printer>& Current() {
  static auto* current = new std::unique_ptr<Printer>;
  return *current;
}

}  // namespace

std::unique_ptr<Printer> MakeSystemPrinter() { return std::make_unique<SystemPrinter>(); }

std::unique_ptr<Printer> MakePdfPrinter(std::string path, int dpi) {
  return std::make_unique<PdfPrinter>(std::move(path), dpi);
}

Printer& CurrentPrinter() {
  if (!Current()) Current() = MakeSystemPrinter();
  return *Current();
}

void SetPrinter(std::unique_ptr<Printer> printer) { Current() = std::move(printer); }

void SetOutputFileWriter(OutputFileWriter writer) { FileWriter() = std::move(writer); }

}  // namespace orbicula::winsys
