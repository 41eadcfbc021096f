#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace orbicula {
namespace {

class FileErrors final : public std::error_category {
 public:
  const char* name() const noexcept override { return "orbicula file"; }
  std::string message(int value) const override {
    switch (static_cast<FileError>(value)) {
      case FileError::ReadOnly: return "The file is read-only";
      case FileError::NamedPipe: return "A named pipe is there, not a file";
      case FileError::Device: return "A device is there, not a file";
      case FileError::Socket: return "A socket is there, not a file";
    }
    return "Unknown file error";
  }
};

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

constexpr const char* kTemporaryMark = ".tmp";

// A name for the temporary file next to the target that no other writer of
// this process or another one uses at the same time. The process id in it
// tells a later save whether its writer still runs.
std::filesystem::path TemporaryPath(const std::filesystem::path& file, int attempt) {
  static unsigned counter = 0;
  std::string name = file.filename().string() + kTemporaryMark + std::to_string(::getpid()) +
                     "-" + std::to_string(counter++) + "-" + std::to_string(attempt);
  return file.parent_path() / name;
}

// Removes the temporary files of `file` that a writer killed half-way left
// behind: ours by name and owner, and their process gone.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + kTemporaryMark;
  const std::filesystem::path dir = DirectoryOf(file);
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name(entry->d_name);
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::string_view rest = name.substr(prefix.size());
    long pid = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9')
      pid = pid * 10 + (rest[digits++] - '0');
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-') continue;
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    stale.emplace_back(name);
  }
  const int dfd = ::dirfd(listing);
  for (const std::string& name : stale) {
    struct stat info {};
    if (::fstatat(dfd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid())
      ::unlinkat(dfd, name.c_str(), 0);
  }
  ::closedir(listing);
}

// Whether the permission bits let us write, read the way the user set them:
// a privileged user is held to them as well.
bool WritableByMode(const struct stat& info) {
  if (info.st_uid == ::geteuid()) return (info.st_mode & S_IWUSR) != 0;
  if (info.st_gid == ::getegid()) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

std::error_code NotAFile(mode_t mode) {
  if (S_ISFIFO(mode)) return FileError::NamedPipe;
  if (S_ISSOCK(mode)) return FileError::Socket;
  if (S_ISDIR(mode)) return std::error_code(EISDIR, std::generic_category());
  return FileError::Device;
}

// Whether the kernel's protected-symlinks rule would let us follow `link`
// (lstat'ed as `info`): in a sticky world-writable directory only a link of
// our own or of the directory's owner is followed. The links are read and
// followed here, so the kernel never gets to apply the rule itself; a link
// planted by another user in a shared folder must not steer our write.
bool MayFollow(const std::filesystem::path& link, const struct stat& info) {
  if (info.st_uid == ::geteuid()) return true;
  struct stat dir {};
  if (::stat(DirectoryOf(link).c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || info.st_uid == dir.st_uid;
}

// The file to replace: `file` itself, or with LinkAtName::Follow the end of
// its chain of symbolic links (which need not exist yet). A link that the
// kernel would refuse to follow for us fails with EACCES.
bool ResolveTarget(const std::filesystem::path& file, LinkAtName link,
                   std::filesystem::path& target, std::error_code& error) {
  target = file;
  if (link == LinkAtName::Replace) return true;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (!MayFollow(target, info)) {
      error = std::error_code(EACCES, std::generic_category());
      return false;
    }
    std::string buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      error = LastError();
      return false;
    }
    buffer.resize(static_cast<std::size_t>(n));
    const std::filesystem::path next(buffer);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error = std::error_code(ELOOP, std::generic_category());
  return false;
}

// Rewrites `file` where it is, for a directory we cannot create files in.
bool ReplaceInPlace(const std::filesystem::path& file, std::string_view bytes,
                    std::error_code& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    error = LastError();
    return false;
  }
  struct stat info {};
  bool ok = true;
  if (::fstat(fd, &info) != 0) {
    error = LastError();
    ok = false;
  } else if (!S_ISREG(info.st_mode)) {
    error = NotAFile(info.st_mode);
    ok = false;
  }
  if (ok && !(WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
              ::fsync(fd) == 0)) {
    error = LastError();
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = LastError();
    ok = false;
  }
  return ok;
}

}  // namespace

const std::error_category& FileErrorCategory() {
  static const FileErrors category;
  return category;
}

std::error_code make_error_code(FileError error) {
  return std::error_code(static_cast<int>(error), FileErrorCategory());
}

bool SyncDirectory(const std::filesystem::path& directory) {
  const int dfd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  const bool synced = ::fsync(dfd) == 0;
  ::close(dfd);
  return synced;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           std::error_code& error, LinkAtName link, DirectorySync sync) {
  std::filesystem::path file;
  if (!ResolveTarget(path, link, file, error)) return false;

  // What is there now: nothing, a file we may replace, or something that is
  // not ours to replace. With LinkAtName::Replace a link counts as nothing.
  struct stat old {};
  bool exists = false;
  if (::lstat(file.c_str(), &old) == 0) {
    exists = !S_ISLNK(old.st_mode);
    if (exists && !S_ISREG(old.st_mode)) {
      error = NotAFile(old.st_mode);
      return false;
    }
    if (exists && !WritableByMode(old)) {
      error = FileError::ReadOnly;
      return false;
    }
  } else if (errno != ENOENT) {
    error = LastError();
    return false;
  }

  RemoveStaleTemporaries(file);

  // A directory that is not writable by its permission bits gets no
  // temporary file even where privilege would allow one.
  const std::filesystem::path dir = DirectoryOf(file);
  struct stat dirInfo {};
  const bool dirWritable = ::stat(dir.c_str(), &dirInfo) != 0 || WritableByMode(dirInfo);

  std::filesystem::path tmp;
  int fd = -1;
  errno = EACCES;
  for (int attempt = 0; dirWritable && attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryPath(file, attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const bool denied = errno == EACCES || errno == EPERM;
    // Only the file itself, no other name of it, is rewritten in place.
    if (denied && exists && (link == LinkAtName::Follow || old.st_nlink == 1))
      return ReplaceInPlace(file, bytes, error);
    error = LastError();
    return false;
  }
  // A file that is being replaced keeps its permissions.
  bool ok = true;
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) ok = false;
  if (ok) ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) error = LastError();
  if (::close(fd) != 0 && ok) {
    error = LastError();
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    error = LastError();
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable; the new file is in place either way.
  if (sync == DirectorySync::AfterRename) SyncDirectory(dir);
  return true;
}

}  // namespace orbicula
