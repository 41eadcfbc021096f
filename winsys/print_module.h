// The print module's entry points (orbicula-print.so, see winsys/modules.h):
// the system's printer and its dialogs on Qt Print Support, which the
// program loads with the first print or System Info. The pages themselves
// are drawn by the layer on the paint device the module hands out.
#ifndef ORBICULA_WINSYS_PRINT_MODULE_H
#define ORBICULA_WINSYS_PRINT_MODULE_H

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace orbicula::winsys::print_module {

// What a job brings to the dialogs.
struct JobSetup {
  QString title;      // the document's name in the print queue
  int pageCount = 1;  // the print dialog's page range
  bool prompt = true; // the set-up and print dialogs first
  QWidget* owner = nullptr;
};

enum class Begun { Cancelled, Failed, Printer, PdfFile };

// Where the pages of a begun job go: the printer (device), or a PDF file
// that the layer writes itself (fileName, with the page layout and the
// resolution the user chose).
struct Target {
  QPagedPaintDevice* device = nullptr;
  QString fileName;
  QPageLayout layout;
  int resolution = 0;
};

// The module keeps one printer for the whole run, so that the choices made
// in its dialogs stay for the next job.
using BeginFn = Begun (*)(const JobSetup& setup, Target& target);
using NewPageFn = bool (*)();
using AbortFn = void (*)();
// The default printer as System Info lists it: "name,model,location", or
// ",," without one. Handed back through `out`: a C-linkage entry point
// returns no C++ type.
using DefaultPrinterFn = void (*)(QString& out);

inline constexpr const char* kBegin = "orbicula_print_begin";
inline constexpr const char* kNewPage = "orbicula_print_new_page";
inline constexpr const char* kAbort = "orbicula_print_abort";
inline constexpr const char* kDefaultPrinter = "orbicula_print_default_printer";

}  // namespace orbicula::winsys::print_module

#endif
