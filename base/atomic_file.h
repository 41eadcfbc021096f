// Replacing a small file whole, so that a crash or a full disk leaves either
// the old file or the new one, never a truncated one.
#ifndef ORBICULA_BASE_ATOMIC_FILE_H
#define ORBICULA_BASE_ATOMIC_FILE_H

#include <filesystem>
#include <string_view>
#include <system_error>

namespace orbicula {

// What stands at the name decides how it is replaced.
enum class LinkAtName {
  // A symbolic link is followed: its target is replaced, in the target's
  // directory, and the link stays (the settings and the zone file, which a
  // user may keep elsewhere). As the kernel's protected-symlinks rule has
  // it, a link in a sticky world-writable directory is followed only when
  // it is ours or the directory owner's; any other fails with EACCES and
  // nothing is written.
  Follow,
  // The name itself is replaced: a symbolic link or a hard link there is
  // replaced by the new file, never written through (report files, which
  // are often written into shared directories).
  Replace,
};

// Faults of the name itself, beside the system's own error numbers.
enum class FileError {
  ReadOnly = 1,  // the file is marked read-only; it is not replaced
  NamedPipe,     // a named pipe, a device or a socket is at the name:
  Device,        //   it is neither written into nor replaced
  Socket,
};
const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileError error);

// Writes `content` to a temporary file next to `path` (next to its target,
// with LinkAtName::Follow), flushes it to disk and renames it over `path`.
// A replaced file keeps its permissions; a file without write permission for
// us is refused (FileError::ReadOnly) even for a privileged user, as the user
// marked it. When the directory does not let us create the temporary file
// but the file itself is writable, it is rewritten in place and flushed
// (a crash can then cut it short: there is no other way). Temporary files of
// this name left by a process that no longer runs are removed first.
// Returns false on any failure, with `error` saying why and `path` as it was.
//
// The rename is made durable by flushing the directory too, unless the
// caller replaces several files there and flushes it once at the end
// (DirectorySync::ByCaller, then SyncDirectory).
enum class DirectorySync { AfterRename, ByCaller };
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::error_code& error, LinkAtName link = LinkAtName::Follow,
                           DirectorySync sync = DirectorySync::AfterRename);

// Flushes a directory's entries (the renames made in it) to disk; false
// when it cannot be opened or flushed.
bool SyncDirectory(const std::filesystem::path& directory);

}  // namespace orbicula

template <>
struct std::is_error_code_enum<orbicula::FileError> : std::true_type {};

#endif
