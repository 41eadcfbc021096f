// A tiny library for the loader's tests: an export and an exit routine.
#include <cstdint>

namespace {
int16_t* g_target = nullptr;
}

extern "C" {
__attribute__((visibility("default"))) int32_t ANSWER() { return 42; }
__attribute__((visibility("default"))) void SETWEPTARGET(int16_t* target) { g_target = target; }
__attribute__((visibility("default"))) int16_t WEP(int16_t code) {
  if (g_target) *g_target = static_cast<int16_t>(100 + code);
  return 1;
}
}
