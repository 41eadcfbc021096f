/*
 * Lays out an events list once for both a text file and a printed page: each entry point creates
 * its output and hands it to the shared line writer. File text reaches the disk only in Close.
 */
#include "reports/events_report.h"

#include <algorithm>

#include "reports/report_page.h"

namespace orbicula {

void WriteEventsReport(const EventList& list, bool leadingEmptyLines, ReportOutput& out) {
  if (leadingEmptyLines) {
    out.EmptyLine();
    out.EmptyLine();
  }
  const int titleLength = static_cast<int>(list.Title.size());
  const std::string titleIndent(static_cast<size_t>(std::max(0, 52 - titleLength)), ' ');
  out.Piece(titleIndent);
  out.Line(list.Title);
  out.Piece(titleIndent);
  out.Line(std::string(static_cast<size_t>(std::max(0, titleLength - 1)), '-'));
  out.EmptyLine();
  out.EmptyLine();
  for (int i = 0; i < list.Count; ++i) {
    const EventEntry& e = list.Entries[i];
    // Without a colon, find gives npos, which min turns into the label's length. A label with its
    // colon at index 10 gets 30 blanks, so the colon lands in column 41.
    const size_t colon = std::min(e.Label.find(':'), e.Label.size());
    const size_t n = std::min<size_t>(colon, 40);
    std::string first(40 - n, ' ');
    first += e.Label.substr(0, colon + 8);
    out.Piece(first);
    out.Line(e.DateText);
  }
}

ReportStatus WriteEventsFile(const EventList& list, bool indent, const std::string& directory) {
  ReportFile file(directory, kEventsFileName);
  WriteEventsReport(list, indent, file);
  return file.Close();
}

void PrintEventList(const EventList& list, winsys::Surface& printer, bool /*indent*/,
                    PrinterMetrics metrics) {
  ReportPage page(printer, metrics);
  WriteEventsReport(list, true, page);
}

}  // namespace orbicula
