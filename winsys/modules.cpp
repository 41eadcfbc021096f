/*
 * Opens modules with dlopen on first need and keeps one record per module name, which both
 * functions share. No handle is closed here, so entry points already handed out stay usable.
 */
#include "winsys/modules.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>

#include "platform/library.h"

namespace orbicula::winsys {

namespace {

struct Loaded {
  void* handle = nullptr;
  bool tried = false;
};

std::map<std::string, Loaded>& Modules() {
  static auto* modules = new std::map<std::string, Loaded>;
  return *modules;
}

void* Open(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

void* ModuleEntry(const char* module, const char* entry) {
  Loaded& loaded = Modules()[module];
  if (!loaded.tried) {
    // Set before opening, so a failed load is not tried again and its diagnostic prints once.
    loaded.tried = true;
    loaded.handle = Open(ModulePath(module));
    if (!loaded.handle) std::fprintf(stderr, "orbicula: %s\n", ::dlerror());
  }
  return loaded.handle ? ::dlsym(loaded.handle, entry) : nullptr;
}

bool ModuleLoaded(const char* module) {
  auto it = Modules().find(module);
  return it != Modules().end() && it->second.handle;
}

}  // namespace orbicula::winsys
