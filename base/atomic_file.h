// Replacing a small file whole, so that a crash or a full disk leaves either
// the old file or the new one, never a truncated one.
#ifndef ORBICULA_APP_ATOMIC_FILE_H
#define ORBICULA_APP_ATOMIC_FILE_H

#include <filesystem>
#include <string_view>
#include <system_error>

namespace orbicula {

// Writes `content` to a temporary file next to `path`, flushes it to disk and
// renames it over `path`; a replaced file keeps its permissions. Returns
// false on any failure, with `error` saying why and `path` as it was.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::error_code& error);

}  // namespace orbicula

#endif
