// The help file and the files that sit next to the program.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/help_file.h"

namespace orbicula {
namespace {

// Binary mode keeps CR LF pairs as they are on platforms that translate line ends. A file that
// can't be opened gives an empty string, not an error, so callers check for that first.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string kHelpPath = ORBICULA_SOURCE_DIR "/data/ob_help.HLP";

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsLink(const std::string& line) { return line.rfind("> ", 0) == 0; }

TEST(HelpTextTest, IsWindows1252TextWithCrLf) {
  std::string text = ReadAll(kHelpPath);
  ASSERT_FALSE(text.empty());
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast, 0xB0 would be negative where char is signed, and the comparison with the
    // degree sign would fail.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      // This check and the CR one below together allow line ends only as CR LF pairs. The line
      // count serves the messages alone.
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF ending line " << line;
      ++line;
    } else if (c == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR in line " << line;
    } else {
      // Printable ASCII, or the degree sign; no tabs, no control codes.
      EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c == 0xB0) << "byte " << int(c) << " in line " << line;
    }
  }
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line ends too";
}

TEST(HelpTextTest, IndexListsEveryTopicAndEveryLinkResolves) {
  std::optional<winsys::HelpFile> help = winsys::ReadHelpFile(kHelpPath);
  ASSERT_TRUE(help.has_value());
  ASSERT_GT(help->topics.size(), 1u);
  EXPECT_EQ(help->topics[0].title, "Orbicula Help");

  std::set<std::string> titles;
  for (const winsys::HelpTopic& topic : help->topics) {
    // Links name their target by title, so a second topic with the same title would make them
    // ambiguous.
    EXPECT_TRUE(titles.insert(topic.title).second) << "two topics named " << topic.title;
    bool hasText = false;
    for (const std::string& line : topic.lines) {
      if (IsLink(line)) {
        // The link's target is what follows the two characters "> "; a negative result from Find
        // means no such topic.
        EXPECT_GE(help->Find(line.substr(2)), 0) << topic.title << " links to a missing topic: " << line;
      } else if (!line.empty()) {
        hasText = true;
        EXPECT_LE(line.size(), 78u) << topic.title << ": " << line;
      }
    }
    // The index may consist of links alone. It is recognised by its address, which works because
    // the loop variable is a reference; a copy would never match.
    EXPECT_TRUE(hasText || &topic == &help->topics[0]) << topic.title << " has no text";
  }

  // The index is the contents: it links every other topic.
  std::set<std::string> listed;
  for (const std::string& line : help->topics[0].lines)
    if (IsLink(line)) listed.insert(line.substr(2));
  // Starts at 1 because the index need not link to itself.
  for (size_t i = 1; i < help->topics.size(); ++i)
    EXPECT_TRUE(listed.count(help->topics[i].title)) << help->topics[i].title << " is missing from the index";
}

TEST(ProgramFilesTest, ChimeAndHelpSitNextToTheProgram) {
  for (const char* name : {"CHIME.WAV", "ob_help.HLP"}) {
    SCOPED_TRACE(name);
    std::string source = ReadAll(std::string(ORBICULA_SOURCE_DIR "/data/") + name);
    // Two unreadable files would both read as empty and compare equal, so the source must have
    // content before the copy is compared byte for byte.
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(ReadAll(std::string(ORBICULA_BIN_DIR "/") + name), source);
  }
}

}  // namespace
}  // namespace orbicula
