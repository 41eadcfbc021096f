/*
 * Turns the day's record of sent notices into short text and back, and moves that text to and from
 * disk. Reading takes a bounded piece of the file and parses it; writing formats the whole record,
 * then replaces the file. No state is kept between calls, and the parser relies on the formatter's
 * fixed date layout, so the two must change together.
 */
#include "base/notice_record.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/atomic_file.h"
#include "platform/xdg_dirs.h"

namespace orbicula {
namespace {

constexpr size_t kLongestRecord = 4096;  // a handful of short lines

// On false, `value` may hold the digits before the bad character, so use it only on true.
bool ReadDigits(std::string_view text, size_t from, size_t count, int32_t& value) {
  if (from + count > text.size()) return false;
  value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Pads on the left, 3 at width 2 giving "03", since the parser finds each date part by position.
std::string Digits(int32_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace

bool NoticeRecord::Has(std::string_view key) const {
  return std::find(Keys.begin(), Keys.end(), key) != Keys.end();
}

std::string NoticeRecordPath() {
  const std::string folder = winsys::XdgBaseDirectory("XDG_STATE_HOME", ".local/state");
  if (folder.empty()) return {};
  return folder + "/orbicula/notified";
}

std::string NoticeRecordText(const NoticeRecord& record) {
  const CivilDate& d = record.Date;
  std::string text =
      Digits(d.Year(), 4) + "-" + Digits(d.Month(), 2) + "-" + Digits(d.Day(), 2) + "\r\n";
  for (const std::string& key : record.Keys) text += key + "\r\n";
  return text;
}

NoticeRecord ParseNoticeRecord(std::string_view text) {
  NoticeRecord record;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // CR LF leaves an empty piece between its two characters; dropping it lets CR, LF or both end
    // a line.
    if (end > start) lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty()) return record;
  const std::string& date = lines.front();
  int32_t year = 0, month = 0, day = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !ReadDigits(date, 0, 4, year) ||
      !ReadDigits(date, 5, 2, month) || !ReadDigits(date, 8, 2, day))
    return record;
  NoticeRecord read;
  read.Date = CivilDate{Year{year}, Month{month}, Day{day}};
  read.Keys.assign(std::next(lines.begin()), lines.end());
  return read;
}

NoticeRecord ReadNoticeRecord(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string text(kLongestRecord, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer fails the read, yet gcount still gives the bytes received; the
  // cut removes the zero padding.
  text.resize(static_cast<size_t>(file.gcount()));
  return ParseNoticeRecord(text);
}

bool WriteNoticeRecord(const std::string& path, const NoticeRecord& record) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // The call returns false for a folder that already exists, so the error code decides.
  if (error) return false;
  return ReplaceFileAtomically(path, NoticeRecordText(record), error);
}

}  // namespace orbicula
