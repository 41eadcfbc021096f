// The events report: the year's events list as EVENTS.TXT and as the
// events page of a printed report run.
#ifndef ORBICULA_REPORTS_EVENTS_REPORT_H
#define ORBICULA_REPORTS_EVENTS_REPORT_H

#include <string>

#include "calendar/events_list.h"
#include "platform/surface.h"
#include "reports/report_contract.h"

namespace orbicula {

constexpr const char* kEventsFileName = "EVENTS.TXT";

// The report's lines in any output: two empty lines when
// `leadingEmptyLines` is set, the title, its underline, two empty lines and
// one line per entry with every colon in column 41 and the day in columns 49
// and 50. Each line goes out in two pieces: the padding (with the label's
// first part) and then the title, hyphens or date text.
void WriteEventsReport(const EventList& list, bool leadingEmptyLines, ReportOutput& out);

// Writes EVENTS.TXT into `directory` (empty: the current directory),
// replacing an earlier one. The result says whether every byte was written.
ReportStatus WriteEventsFile(const EventList& list, bool indent,
                             const std::string& directory = "");

// The events page: the lines of EVENTS.TXT in the printer's current font,
// starting two line heights down whether or not the report is indented.
// `indent` is accepted for the writers' common shape and changes nothing on
// the page.
void PrintEventList(const EventList& list, winsys::Surface& printer, bool indent,
                    PrinterMetrics metrics);

}  // namespace orbicula

#endif
