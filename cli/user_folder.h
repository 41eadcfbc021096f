// Where orbicula-cli finds orbicula.ini and ORBICULA.ZON: the current
// directory when it holds either, else the folder the desktop entry starts
// the window program in (Orbicula in the user's documents folder), so a
// place chosen in the window is the command line's place too.
#ifndef ORBICULA_CLI_USER_FOLDER_H
#define ORBICULA_CLI_USER_FOLDER_H

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orbicula::cli {

// Reads an environment variable; empty when unset.
using Environment = std::function<std::optional<std::string>(const char*)>;
Environment ProcessEnvironment();

// The documents folder as xdg-user-dir DOCUMENTS finds it: XDG_DOCUMENTS_DIR
// in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else (and
// when it names the home folder itself) $HOME/Documents. Empty without HOME.
std::optional<std::filesystem::path> DocumentsFolder(const Environment& env);

// The desktop entry's folder: Orbicula in the documents folder.
std::optional<std::filesystem::path> UserFolder(const Environment& env);

// True when `directory` holds orbicula.ini or ORBICULA.ZON.
bool HoldsAlmanacFiles(const std::filesystem::path& directory);

// The directory to read the two files from: "" (the current directory) when
// it holds either file or when the user folder does not, else the user
// folder.
std::string SettingsDirectory(const Environment& env);

}  // namespace orbicula::cli

#endif
