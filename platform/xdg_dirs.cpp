/*
 * Looks one directory up in the environment on every call and keeps nothing; an empty variable
 * counts as unset, since its first character is no slash.
 */
#include "platform/xdg_dirs.h"

#include <cstdlib>

namespace orbicula::winsys {

std::string XdgBaseDirectory(const char* variable, const char* homeRelative) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return {};
  return std::string(home) + "/" + homeRelative;
}

}  // namespace orbicula::winsys
