#include "reports/report_contract.h"

#include <cerrno>
#include <cstring>

namespace orbicula {

int16_t ReportLineHeightFor(int32_t fontCharHeight) {
  int32_t height = fontCharHeight + 2;
  if (height < 26) height += 2;
  return static_cast<int16_t>(height);
}

ReportFile::ReportFile(const std::string& directory, const std::string& name) : name_(name) {
  std::string path = name;
  if (!directory.empty()) path = directory + (directory.back() == '/' ? "" : "/") + name;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) Fail(errno);
}

ReportFile::~ReportFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ReportFile::Fail(int error) {
  if (!status_.Ok) return;  // the first failure is the one that explains the rest
  status_.Ok = false;
  status_.Message = name_ + ": " + std::strerror(error != 0 ? error : EIO);
}

void ReportFile::Write(std::string_view bytes) {
  if (file_ == nullptr || bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail(errno);
}

void ReportFile::Piece(std::string_view text) { Write(text); }

void ReportFile::Line(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void ReportFile::EmptyLine() { Write("\r\n"); }

ReportStatus ReportFile::Close() {
  if (file_ != nullptr) {
    errno = 0;
    if (std::fflush(file_) != 0) Fail(errno);
    errno = 0;
    if (std::fclose(file_) != 0) Fail(errno);
    file_ = nullptr;
  }
  return status_;
}

}  // namespace orbicula
