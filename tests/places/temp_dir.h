// A fresh directory per test, removed afterwards.
#ifndef ORBICULA_TESTS_PLACES_TEMP_DIR_H
#define ORBICULA_TESTS_PLACES_TEMP_DIR_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orbicula::testing {

// Gives a test a directory of its own and helpers that write and read whole files as unchanged
// bytes. The constructor creates the directory and the destructor deletes it with its contents.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X in this buffer, so path_ is set only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "orbicula-places-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace orbicula::testing

#endif
