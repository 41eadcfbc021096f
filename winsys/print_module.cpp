// The print module: the system's printer and its dialogs (Qt Print Support).
#include "winsys/print_module.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace pm = orbicula::winsys::print_module;

namespace {

// Made with the first job and kept for the whole run (never destroyed in
// static destruction, after the application).
QPrinter& ThePrinter() {
  static auto* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) pm::Begun orbicula_print_begin(const pm::JobSetup& setup,
                                                                       pm::Target& target) {
  QPrinter& printer = ThePrinter();
  printer.setDocName(setup.title);
  // Without a system printer the dialog offers printing to a PDF file; its
  // name starts as the job's title in the current directory, where the
  // program keeps its other files.
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
    QString name = QString(setup.title).replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty()) name = QStringLiteral("print");
    printer.setOutputFileName(QDir::current().absoluteFilePath(name + QStringLiteral(".pdf")));
  }
  if (setup.prompt) {
    QPageSetupDialog pageSetup(&printer, setup.owner);
    if (pageSetup.exec() != QDialog::Accepted) return pm::Begun::Cancelled;
    QPrintDialog print(&printer, setup.owner);
    print.setMinMax(1, std::max(1, setup.pageCount));
    print.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (print.exec() != QDialog::Accepted) return pm::Begun::Cancelled;
  }
  if (!printer.isValid()) return pm::Begun::Failed;
  target.layout = printer.pageLayout();
  target.resolution = printer.resolution();
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    target.fileName = printer.outputFileName();
    return pm::Begun::PdfFile;
  }
  target.device = &printer;
  return pm::Begun::Printer;
}

__attribute__((visibility("default"))) bool orbicula_print_new_page() { return ThePrinter().newPage(); }

__attribute__((visibility("default"))) void orbicula_print_abort() { ThePrinter().abort(); }

__attribute__((visibility("default"))) void orbicula_print_default_printer(QString& out) {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) {
    out = QStringLiteral(",,");
    return;
  }
  out = printer.printerName() + QLatin1Char(',') + printer.makeAndModel() + QLatin1Char(',') + printer.location();
}
}
