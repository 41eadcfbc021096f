/*
 * Collects a report's text in memory and puts it on disk in one step. Piece, Line and EmptyLine
 * only append to the buffer, so the disk is not touched before Close, which replaces the file and
 * remembers the outcome. WritePrintedFile does the same for bytes that are already complete.
 */
#include "reports/report_contract.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/atomic_file.h"

namespace orbicula {

int16_t ReportLineHeightFor(int32_t fontCharHeight) {
  int32_t height = fontCharHeight + 2;
  // Height 23 gives 25, which is below 26, so 27; height 24 gives 26 and stays.
  if (height < 26) height += 2;
  return static_cast<int16_t>(height);
}

ReportFile::ReportFile(const std::string& directory, const std::string& name)
    : name_(name), path_(name) {
  if (!directory.empty()) path_ = directory + (directory.back() == '/' ? "" : "/") + name;
}

void ReportFile::Piece(std::string_view text) { bytes_ += text; }

void ReportFile::Line(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void ReportFile::EmptyLine() { bytes_ += "\r\n"; }

ReportStatus ReportFile::Close() {
  // A second call must not write again: the buffer is empty by then and would replace the report
  // with nothing.
  if (closed_) return status_;
  closed_ = true;
  std::error_code error;
  // The run flushes the folder once, after its last file.
  if (!ReplaceFileAtomically(path_, bytes_, error, LinkAtName::Replace, DirectorySync::ByCaller)) {
    status_.Ok = false;
    status_.Message = name_ + ": " + (error ? error.message() : std::string(std::strerror(EIO)));
  }
  bytes_.clear();
  bytes_.shrink_to_fit();
  return status_;
}

bool WritePrintedFile(const std::string& path, std::string_view bytes, std::string& why) {
  std::error_code error;
  if (ReplaceFileAtomically(path, bytes, error, LinkAtName::Replace)) return true;
  why = error ? error.message() : std::string(std::strerror(EIO));
  return false;
}

}  // namespace orbicula
