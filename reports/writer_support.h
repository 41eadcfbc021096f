// What the three writers share inside reports/: running one report body in
// file or printer mode, and the small texts they all use.
#ifndef ORBICULA_REPORTS_WRITER_SUPPORT_H
#define ORBICULA_REPORTS_WRITER_SUPPORT_H

#include <cstdint>
#include <string>

#include "reports/report_contract.h"
#include "reports/report_page.h"
#include "reports/report_writers.h"

namespace orbicula::detail {

enum class Mode { File, Printer };

// A report body writes its lines and returns false when the astronomy
// library could not be reached (it stops there).
template <class Body>
ReportStatus RunReport(const char* fileName, winsys::Surface* printer,
                       const ReportSettings& settings, ReportRunState& run, Body body) {
  const std::string libraryFailure =
      std::string(fileName) + ": the astronomy library could not be reached";
  if (settings.ReportsToDisk) {
    ReportFile file(settings.Directory, fileName);
    const bool complete = body(static_cast<ReportOutput&>(file), Mode::File);
    ReportStatus status = file.Close();
    if (status.Ok && !complete) status = {false, libraryFailure};
    return status;
  }
  if (printer == nullptr) return {false, std::string(fileName) + ": no printer"};
  ReportPage page(*printer, run.Metrics);
  if (!body(static_cast<ReportOutput&>(page), Mode::Printer)) return {false, libraryFailure};
  return {};
}

// A number below 10 as a blank and its digit, otherwise its digits: " 7", "12".
inline std::string BlankPadded(int32_t value) {
  std::string text = std::to_string(value);
  return value >= 0 && value < 10 ? " " + text : text;
}

}  // namespace orbicula::detail

#endif
