// The program's printers: the system's one shows the set-up and print
// dialogs and sends the pages to the system's printer; tests (and anyone
// without a printer) write PDF files.
#ifndef ORBICULA_WINSYS_PRINTING_H
#define ORBICULA_WINSYS_PRINTING_H

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printing.h"

namespace orbicula::winsys {

// How a job printed to a file (a PDF) is stored: the whole file's bytes are
// written at `path` at once, or nothing is and the file there stays as it
// was; false with `why` on failure. The program gives the writer of its
// own files; without one, printing to a file fails.
using OutputFileWriter = std::function<bool(const std::string& path, std::string_view bytes, std::string& why)>;
void SetOutputFileWriter(OutputFileWriter writer);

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
