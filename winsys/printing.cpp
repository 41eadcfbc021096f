#include "winsys/printing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>

#include "winsys/modules.h"
#include "winsys/print_module.h"
#include "winsys/qt_fonts.h"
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

// The system's printer and its dialogs live in the print module, loaded
// with the first job.
class SystemPrinter : public Printer {
 public:
  PrintResult Print(Window* parent, PrintJob& job, bool promptUser) override {
    namespace pm = print_module;
    pages_ = 0;
    why_.clear();
    // The print dialogs and the progress window ask for fonts, and printing
    // can come before any window has opened.
    AwaitFontConfiguration();
    auto begin = reinterpret_cast<pm::BeginFn>(ModuleEntry(kPrintModule, pm::kBegin));
    auto newPage = reinterpret_cast<pm::NewPageFn>(ModuleEntry(kPrintModule, pm::kNewPage));
    auto abortJob = reinterpret_cast<pm::AbortFn>(ModuleEntry(kPrintModule, pm::kAbort));
    if (!begin || !newPage || !abortJob) return PrintResult::Failed;
    QWidget* owner = WidgetOf(parent);
    const QString title = FromCp1252(job.Title());
    pm::Target target;
    switch (begin(pm::JobSetup{title, job.PageCount(), promptUser, owner}, target)) {
      case pm::Begun::Cancelled: return PrintResult::Cancelled;
      case pm::Begun::Failed: return PrintResult::Failed;
      case pm::Begun::Printer:
      case pm::Begun::PdfFile: break;
    }
    std::unique_ptr<QProgressDialog> abort;
    if (promptUser) {
      abort = std::make_unique<QProgressDialog>(QStringLiteral("Printing %1").arg(title), QStringLiteral("Cancel"),
                                                0, std::max(1, job.PageCount()), owner);
      abort->setWindowTitle(QStringLiteral("Printing"));
      abort->setMinimumDuration(0);
      abort->show();
      QCoreApplication::processEvents();
    }
    if (!target.device)
      return PrintToPdfFile(target.fileName, target.layout, target.resolution, title, job, abort.get(), pages_,
                            why_);
    const PrintResult result = PrintPages(*target.device, PageSize(target.layout, target.resolution), job,
                                          abort.get(), newPage, pages_);
    if (result == PrintResult::Cancelled) abortJob();
    return result;
  }
  int PagesPrinted() const override { return pages_; }
  std::string FailureReason() const override { return why_; }

 private:
  int pages_ = 0;
  std::string why_;
};

class PdfPrinter : public Printer {
 public:
  PdfPrinter(std::string path, int dpi) : path_(std::move(path)), dpi_(dpi) {}

  PrintResult Print(Window*, PrintJob& job, bool) override {
    // A4 with the margins a printer's page of that size has.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Point);
    return PrintToPdfFile(QString::fromStdString(path_), layout, dpi_, FromCp1252(job.Title()), job, nullptr,
                          pages_, why_);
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

void SetOutputFileWriter(OutputFileWriter writer) { FileWriter() = std::move(writer); }

}  // namespace orbicula::winsys
