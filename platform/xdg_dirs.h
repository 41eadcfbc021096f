// The user's XDG base directories (configuration, state), as the desktop's
// rules give them.
#ifndef ORBICULA_PLATFORM_XDG_DIRS_H
#define ORBICULA_PLATFORM_XDG_DIRS_H

#include <string>

namespace orbicula::winsys {

// The value of `variable` (XDG_CONFIG_HOME, XDG_STATE_HOME) when it is an
// absolute path, else $HOME/`homeRelative` (".config", ".local/state"); a
// relative value is ignored, as the rules say. Empty when neither names a
// folder.
std::string XdgBaseDirectory(const char* variable, const char* homeRelative);

}  // namespace orbicula::winsys

#endif
