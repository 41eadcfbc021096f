// The files that sit next to the program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace orbicula {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProgramFilesTest, ChimeSitsNextToTheProgram) {
  for (const char* name : {"CHIME.WAV"}) {
    SCOPED_TRACE(name);
    std::string source = ReadAll(std::string(ORBICULA_SOURCE_DIR "/data/") + name);
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(ReadAll(std::string(ORBICULA_BIN_DIR "/") + name), source);
  }
}

}  // namespace
}  // namespace orbicula
