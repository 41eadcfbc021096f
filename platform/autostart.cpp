/*
 * Keeps a desktop entry on disk in step with an on/off choice. SetAutostart supplies the entry
 * path and the launcher beside the executable; SetAutostartAt removes the entry, or builds its
 * text and replaces the file when the content differs. Nothing is remembered in memory:
 * AutostartEnabled looks at the disk on each call.
 */
#include "platform/autostart.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/library.h"
#include "platform/xdg_dirs.h"

namespace orbicula::winsys {
namespace {

bool NeedsQuotes(const std::string& argument) {
  // An empty argument without quotes would vanish from the command line.
  if (argument.empty()) return true;
  for (char c : argument)
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`=%").find(c) != std::string_view::npos) return true;
  return false;
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".new";
  {
    // The stream closes at the end of this block, so the rename below moves a finished file and a
    // reader of the entry finds either the old text or the new.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << text;
    file.flush();
    if (!file) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace

std::string AutostartFilePath() {
  const std::string folder = XdgBaseDirectory("XDG_CONFIG_HOME", ".config");
  if (folder.empty()) return {};
  return folder + "/autostart/" + kAutostartFileName;
}

bool AutostartEnabled() {
  const std::string path = AutostartFilePath();
  std::error_code ec;
  // An error while looking counts as not enabled instead of throwing.
  return !path.empty() && std::filesystem::exists(path, ec);
}

std::string QuotedExecArgument(const std::string& argument) {
  std::string exec;
  if (!NeedsQuotes(argument)) {
    exec = argument;
  } else {
    exec = "\"";
    for (char c : argument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
      exec += c;
    }
    exec += "\"";
  }
  // A per cent sign starts a field code; then the string value's own
  // escapes, where a backslash is written twice.
  std::string value;
  // Order matters: the backslashes added by the quoting above are doubled here too. The path
  // /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b".
  for (char c : exec) {
    if (c == '%') value += "%%";
    else if (c == '\\') value += "\\\\";
    else if (c == '\n') value += "\\n";
    else value += c;
  }
  return value;
}

std::string AutostartEntryText(const std::string& launcher) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Orbicula\n"
         "Comment=The desk almanac, started minimized at login\n"
         "Exec=" + QuotedExecArgument(launcher) + " " + kLauncherMinimized + "\n"
         "Icon=orbicula\n"
         "Terminal=false\n"
         "StartupNotify=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool SetAutostartAt(const std::string& entryPath, const std::string& launcher, bool enabled, std::string& error) {
  if (entryPath.empty()) {
    error = "No home folder to keep the autostart entry in.";
    return false;
  }
  std::error_code ec;
  const std::filesystem::path path(entryPath);
  if (!enabled) {
    // Removing a file that is not there sets no error, so switching off twice succeeds.
    std::filesystem::remove(path, ec);
    if (ec) error = "Cannot remove " + entryPath + ": " + ec.message();
    return !ec;
  }
  const std::string text = AutostartEntryText(launcher);
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::string content((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
      if (content == text) return true;
    }
  }
  // Folders that already exist are no error here; a fresh account may have no autostart folder
  // yet.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec || !WriteWhole(path, text)) {
    error = "Cannot write " + entryPath + ".";
    return false;
  }
  return true;
}

bool SetAutostart(bool enabled, std::string& error) {
  return SetAutostartAt(AutostartFilePath(), ExecutableDirectory() + "/" + kLauncherName, enabled, error);
}

}  // namespace orbicula::winsys
