// Starting the program when the user logs in: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/orbicula.desktop (~/.config when the variable
// is unset or not absolute). The file's presence is the choice; nothing
// else records it.
#ifndef ORBICULA_PLATFORM_AUTOSTART_H
#define ORBICULA_PLATFORM_AUTOSTART_H

#include <string>

namespace orbicula::winsys {

inline constexpr const char* kAutostartFileName = "orbicula.desktop";
// The launcher of the desktop entry, installed next to the program; its
// option starts the program minimized.
inline constexpr const char* kLauncherName = "orbicula-desktop";
inline constexpr const char* kLauncherMinimized = "--minimized";

// Where the entry goes; empty when neither XDG_CONFIG_HOME nor HOME names
// a folder.
std::string AutostartFilePath();

bool AutostartEnabled();

// The entry that starts `launcher` minimized.
std::string AutostartEntryText(const std::string& launcher);

// A path quoted for a desktop entry's Exec key (quoting rules of the Exec
// key, then the escapes of a string value).
std::string QuotedExecArgument(const std::string& argument);

// Writes the entry (making the folder) for the launcher next to the
// running program, or removes it. False, with `error` saying why, when
// that could not be done; an entry that is already as asked is left alone.
bool SetAutostart(bool enabled, std::string& error);
// The same for a given launcher and entry path, for tests.
bool SetAutostartAt(const std::string& entryPath, const std::string& launcher, bool enabled, std::string& error);

}  // namespace orbicula::winsys

#endif
