// The parts of the layer that load only when first needed: each is a module
// (a shared object beside the program) with plain C entry points, so that
// the libraries it brings (Qt Multimedia with Qt Network and the audio
// stack, Qt Print Support) stay out of the process until a chime sounds or
// a page is printed.
#ifndef ORBICULA_WINSYS_MODULES_H
#define ORBICULA_WINSYS_MODULES_H

#include <string>

namespace orbicula::winsys {

inline constexpr const char* kSoundModule = "orbicula-sound.so";
inline constexpr const char* kPrintModule = "orbicula-print.so";

// Loads a module once (beside the executable, else in the build's own
// directory of modules) and returns the address of an entry point; null
// when the module or the entry point is missing (a diagnostic goes to
// standard error once per module).
void* ModuleEntry(const char* module, const char* entry);

// Whether the module is in the process now.
bool ModuleLoaded(const char* module);

}  // namespace orbicula::winsys

#endif
