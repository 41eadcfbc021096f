#include "cli/user_folder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "base/settings.h"
#include "places/zone_file.h"

namespace orbicula::cli {

namespace fs = std::filesystem;

Environment ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so an empty XDG_CONFIG_HOME still leads to ~/.config.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
}

namespace {

// user-dirs.dirs holds a dozen short lines.
constexpr std::uintmax_t kUserDirsReadLimit = 64 * 1024;

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted path,
// absolute or starting with $HOME.
std::optional<std::string> DocumentsEntry(const fs::path& file, const std::string& home) {
  // Only a regular file of a sane size is read: a named pipe there must not
  // hold the program, nor a huge file take its time.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kUserDirsReadLimit || ec)
    return std::nullopt;
  std::ifstream in(file);
  std::optional<std::string> found;
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    if (line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(start + kKey.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string path;
    for (std::size_t i = 0; i < value.size(); ++i) {  // \" and \\ stand for themselves
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      path.push_back(value[i]);
    }
    if (path.rfind("$HOME", 0) == 0 && (path.size() == 5 || path[5] == '/'))
      path = home + path.substr(5);
    else if (path.empty() || path.front() != '/')
      continue;
    found = path;  // the last entry counts
  }
  return found;
}

}  // namespace

std::optional<fs::path> DocumentsFolder(const Environment& env) {
  const std::optional<std::string> home = env("HOME");
  if (!home) return std::nullopt;
  const fs::path config = env("XDG_CONFIG_HOME").value_or(*home + "/.config");
  // Normalizing keeps a trailing slash, so home is compared in both spellings: "$HOME/" and
  // "$HOME" each fall through to the default.
  const std::optional<std::string> entry = DocumentsEntry(config / "user-dirs.dirs", *home);
  // A documents folder that is the home folder itself means none is set.
  if (entry && fs::path(*entry).lexically_normal() != (fs::path(*home) / "").lexically_normal() &&
      fs::path(*entry).lexically_normal() != fs::path(*home).lexically_normal())
    return fs::path(*entry);
  return fs::path(*home) / "Documents";
}

std::optional<fs::path> UserFolder(const Environment& env) {
  const std::optional<fs::path> documents = DocumentsFolder(env);
  if (!documents) return std::nullopt;
  return *documents / "Orbicula";
}

bool HoldsAlmanacFiles(const fs::path& directory) {
  std::error_code ec;
  const fs::path base = directory.empty() ? fs::path(".") : directory;
  // With the error code, a path that cannot be examined counts as absent instead of throwing.
  return fs::exists(base / kSettingsFileName, ec) || ZoneFileExists(base / kZoneFileName);
}

std::string SettingsDirectory(const Environment& env) {
  if (HoldsAlmanacFiles("")) return "";
  const std::optional<fs::path> folder = UserFolder(env);
  if (folder && HoldsAlmanacFiles(*folder)) return folder->string();
  return "";
}

}  // namespace orbicula::cli
