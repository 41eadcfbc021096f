/*
 * Splits help text into topics in one pass over its lines, then trims them; reading a file loads
 * all its bytes and hands them to the same parser.
 */
#include "winsys/help_file.h"

#include <fstream>
#include <sstream>

#include "winsys/dialog_template.h"

namespace orbicula::winsys {

int HelpFile::Find(const std::string& title) const {
  for (size_t i = 0; i < topics.size(); ++i)
    if (CompareListTexts(topics[i].title, title) == 0) return static_cast<int>(i);
  return -1;
}

std::optional<HelpFile> ParseHelpFile(const std::string& text) {
  HelpFile file;
  size_t start = 0;
  // The start may equal the size: a text ending in a line break yields one last empty line, which
  // the trimming below removes.
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.rfind("# ", 0) == 0) {
      file.topics.push_back(HelpTopic{line.substr(2), {}});
    } else if (!file.topics.empty()) {
      file.topics.back().lines.push_back(line);
    }
    if (end == std::string::npos) break;
    // CR LF counts as one break: in "a\r\nb" the break is at 1 and the next line starts at 3.
    // Otherwise each break would add an empty line and split paragraphs.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (file.topics.empty()) return std::nullopt;
  for (HelpTopic& topic : file.topics)
    while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
  return file;
}

std::optional<HelpFile> ReadHelpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseHelpFile(text.str());
}

}  // namespace orbicula::winsys
