/*
 * Loads shared libraries through dlopen and hands out their handles as numbers. LoadLibrary counts
 * the loads of a handle and FreeLibrary counts them down, so that WEP runs once, before the last
 * unload. The directory, the last error and the counts are shared by all callers.
 */
#include "platform/library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>

namespace orbicula::winsys {
namespace {
std::string& Directory() {
  static std::string directory;
  return directory;
}
std::string& LastError() {
  static std::string error;
  return error;
}
// Loads per handle: the exit routine runs when the last one is freed.
std::map<LibraryHandle, int>& Uses() {
  static std::map<LibraryHandle, int> uses;
  return uses;
}
}  // namespace

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  // readlink writes no terminator, so one byte is kept back for it.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  std::string s(path);
  auto slash = s.rfind('/');
  // A slash at index 0 is kept: "/app" gives "/" and not an empty string.
  return slash == std::string::npos ? "." : s.substr(0, slash == 0 ? 1 : slash);
}

std::string ModulePath(const std::string& fileName) {
  const std::string beside = ExecutableDirectory() + "/" + fileName;
#ifdef ORBICULA_MODULE_DIR
  struct stat st {};
  if (stat(beside.c_str(), &st) != 0) {
    const std::string built = std::string(ORBICULA_MODULE_DIR) + "/" + fileName;
    if (stat(built.c_str(), &st) == 0) return built;
  }
#endif
  return beside;
}

void SetLibraryDirectory(std::string directory) { Directory() = std::move(directory); }

std::string LibraryDirectory() { return Directory().empty() ? ExecutableDirectory() : Directory(); }

LibraryHandle LoadLibrary(const std::string& fileName) {
  std::string path = fileName.find('/') == std::string::npos ? LibraryDirectory() + "/" + fileName : fileName;
  struct stat st {};
  // Tested first so that a missing file gets its own error code; dlopen answers null for this and
  // for a bad library alike.
  if (stat(path.c_str(), &st) != 0) {
    LastError() = path + ": no such file";
    return library_error::kFileNotFound;
  }
  // RTLD_NOW makes an unresolved function fail here instead of at its first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    LastError() = why ? why : path + ": cannot be loaded";
    return library_error::kInvalidFormat;
  }
  LastError().clear();
  auto h = reinterpret_cast<LibraryHandle>(handle);
  // dlopen returns the same handle for a library that is already loaded, so a second load makes
  // the count 2.
  ++Uses()[h];
  return h;
}

void* GetProcAddress(LibraryHandle library, const char* exportName) {
  if (library < 32 || !exportName) return nullptr;
  dlerror();
  return dlsym(reinterpret_cast<void*>(library), exportName);
}

bool FreeLibrary(LibraryHandle library) {
  if (library < 32) return false;
  auto it = Uses().find(library);
  if (it == Uses().end()) return false;
  // After two loads the first free leaves 1 and skips WEP; the second reaches 0 and calls WEP
  // while the code is still mapped. dlclose follows both times, one for each dlopen.
  if (--it->second == 0) {
    Uses().erase(it);
    using ExitRoutine = int16_t (*)(int16_t);
    if (auto wep = reinterpret_cast<ExitRoutine>(GetProcAddress(library, "WEP"))) wep(0);
  }
  return dlclose(reinterpret_cast<void*>(library)) == 0;
}

std::string LastLibraryError() { return LastError(); }

}  // namespace orbicula::winsys
