// The help file read by the program's own help viewer. It is plain text in
// Windows-1252 with CR LF (or LF) line ends:
//
//   # Orbicula Help            a line starting "# " begins a topic
//   Some text of the topic.    other lines are its text; an empty line
//                              separates paragraphs
//   > Moon phases              a line starting "> " links to the topic
//                              with that title
//
// The first topic is the index (contents). Lines before it are ignored.
#ifndef ORBICULA_PLATFORM_HELP_FILE_H
#define ORBICULA_PLATFORM_HELP_FILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orbicula::winsys {

struct HelpTopic {
  std::string title;
  std::vector<std::string> lines;  // as in the file, "> " links included
};

struct HelpFile {
  std::vector<HelpTopic> topics;  // topics[0] is the index
  // The topic with that title (case-insensitive), or -1.
  int Find(const std::string& title) const;
};

// Nothing when the text has no topic.
std::optional<HelpFile> ParseHelpFile(const std::string& text);
// A help file larger than this is damaged and not read: the shipped one is
// about 22 KB, so the bound leaves room for many times its text while a
// stray huge file costs neither time nor memory.
constexpr std::size_t kHelpFileReadLimit = 1024 * 1024;

// Nothing when the file cannot be read as a regular file (it is never
// waited for), is larger than kHelpFileReadLimit or has no topic.
std::optional<HelpFile> ReadHelpFile(const std::string& path);

}  // namespace orbicula::winsys

#endif
