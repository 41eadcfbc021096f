/*
 * Splits a help file into topics and finds them by title. ReadHelpFile checks the opened file's
 * type and size, reads it into memory and passes the text to ParseHelpFile.
 */
#include "platform/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dialog_template.h"

namespace orbicula::winsys {

int HelpFile::Find(const std::string& title) const {
  // With duplicate titles the first topic in file order is found.
  for (size_t i = 0; i < topics.size(); ++i)
    if (CompareListTexts(topics[i].title, title) == 0) return static_cast<int>(i);
  return -1;
}

std::optional<HelpFile> ParseHelpFile(const std::string& text) {
  HelpFile file;
  size_t start = 0;
  // With <=, a text ending in a line break gives one more, empty line; the trimming after the loop
  // removes it.
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.rfind("# ", 0) == 0) {
      file.topics.push_back(HelpTopic{line.substr(2), {}});
    } else if (!file.topics.empty()) {
      file.topics.back().lines.push_back(line);
    }
    if (end == std::string::npos) break;
    // CR LF is one break: "a\r\nb" gives "a" and "b" with no empty line between them. A lone CR or
    // LF advances by one.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (file.topics.empty()) return std::nullopt;
  for (HelpTopic& topic : file.topics)
    while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
  return file;
}

std::optional<HelpFile> ReadHelpFile(const std::string& path) {
  // Not blocking: a named pipe at the name must not hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Asking the descriptor rather than the path means the file checked is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > static_cast<off_t>(kHelpFileReadLimit)) {
    ::close(fd);
    return std::nullopt;
  }
  // One byte past the limit tells a file that grew since fstat.
  std::string text(kHelpFileReadLimit + 1, '\0');
  std::size_t filled = 0;
  // read may return less than asked for, so it is repeated until the buffer is full or nothing
  // more comes; a signal's interruption just repeats the call.
  while (filled < text.size()) {
    const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (filled > kHelpFileReadLimit) return std::nullopt;
  text.resize(filled);
  return ParseHelpFile(text);
}

}  // namespace orbicula::winsys
