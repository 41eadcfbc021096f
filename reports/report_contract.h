// What the four report writers share: the printer metrics, the page counter
// and the events-report flag of a report run, and the two outputs a writer
// sends its lines to, a text file or a printed page. A writer is written once
// against ReportOutput and runs unchanged in both modes.
#ifndef ORBICULA_REPORTS_REPORT_CONTRACT_H
#define ORBICULA_REPORTS_REPORT_CONTRACT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace orbicula {

// Device units of the printer font, set when a print job starts. File mode
// receives whatever the last job left (0 when nothing was printed) and does
// not use them.
struct PrinterMetrics {
  int16_t ReportLineHeight = 0;  // between two lines
  int16_t ReportCharWidth = 0;   // one character's advance: the widest character
};

// The font's character height + 2, and 2 more when that is below 26.
int16_t ReportLineHeightFor(int32_t fontCharHeight);

// State of one report run.
struct ReportRunState {
  PrinterMetrics Metrics;
  int16_t NextReportPage = 0;        // 1 when a print job starts, then 2..5 per writer
};

// Whether a report file was written whole.
struct ReportStatus {
  bool Ok = true;
  std::string Message;  // "EVENTS.TXT: No space left on device" when not
};

// A writer's output. A line may be written in pieces; the line end follows
// the last piece.
class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  virtual void Piece(std::string_view text) = 0;  // part of a line
  virtual void Line(std::string_view text) = 0;   // the rest of a line and its end
  // A line end with no text of its own: an empty line, or the end of the
  // pieces written so far.
  virtual void EmptyLine() = 0;
};

// File mode: Windows-1252 text with CR LF. The file is replaced whole when
// it is closed: the text goes to a temporary file in the same directory that
// is then renamed over the name, so a link at the name is replaced, never
// written through, and a failed write leaves the older file as it was. A
// named pipe or a device at the name is refused. Write errors do not stop
// the writer; Close() reports the first one.
class ReportFile final : public ReportOutput {
 public:
  // `name` is the report's file name ("EVENTS.TXT"), written in `directory`
  // (empty: the current directory).
  ReportFile(const std::string& directory, const std::string& name);
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  void Piece(std::string_view text) override;
  void Line(std::string_view text) override;
  void EmptyLine() override;

  // Writes the file; the status of the whole file. A file that is not
  // closed is not written. The file itself is on disk then; its name is
  // made durable with the folder (SyncDirectory), which the report run
  // flushes once for all its files.
  ReportStatus Close();

 private:
  std::string name_;
  std::string path_;
  std::string bytes_;
  bool closed_ = false;
  ReportStatus status_;
};

// The printed reports written to a file (a PDF) as the report files are
// written: whole or not at all, a link at the name replaced rather than
// written through, a pipe, a device or a socket there refused. False with
// the reason on failure; the file there stays as it was.
bool WritePrintedFile(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace orbicula

#endif
