// Loading shared libraries by file name from the executable's directory. A
// handle below 32 is an error code, so one number carries either outcome to
// the callers.
#ifndef ORBICULA_PLATFORM_LIBRARY_H
#define ORBICULA_PLATFORM_LIBRARY_H

#include <cstdint>
#include <string>

namespace orbicula::winsys {

using LibraryHandle = uintptr_t;

namespace library_error {
inline constexpr LibraryHandle kFileNotFound = 2;
inline constexpr LibraryHandle kPathNotFound = 3;
inline constexpr LibraryHandle kInvalidFormat = 11;  // not a loadable library
}  // namespace library_error

// A bare file name is looked for in the library directory (the running
// executable's own directory unless SetLibraryDirectory said otherwise); a
// name with a '/' is taken as it is. Returns the handle, or an error code
// below 32.
LibraryHandle LoadLibrary(const std::string& fileName);
// The export's address, or null.
void* GetProcAddress(LibraryHandle library, const char* exportName);
// Runs the library's exit routine WEP(0) when it has one, then unloads it.
bool FreeLibrary(LibraryHandle library);
// Why the last LoadLibrary failed, for diagnostics.
std::string LastLibraryError();

std::string ExecutableDirectory();
// Where a module of the program (a plug-in built and installed beside it)
// is: next to the executable, or, for a test run from its own folder of the
// build, in the build's folder of programs. The path next to the executable
// when it is in neither.
std::string ModulePath(const std::string& fileName);
// Tests point the loader elsewhere; empty puts the executable's directory
// back.
void SetLibraryDirectory(std::string directory);
std::string LibraryDirectory();

}  // namespace orbicula::winsys

#endif
