/*
 * Builds a set of flags describing the processor, unless a replacement source has been installed,
 * in which case GetWinFlags returns that source's answer.
 */
#include "platform/winflags.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace orbicula::winsys {
namespace {
std::function<uint32_t()>& Source() {
  static std::function<uint32_t()> source;
  return source;
}
}  // namespace

uint32_t CpuWinFlags() {
  uint32_t flags = wf::kProtectedMode | wf::kEnhanced;
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    unsigned family = (eax >> 8) & 0xF;
    // The extended family counts only when the base field is 15: 15 + 8 gives 23.
    if (family == 0xF) family += (eax >> 20) & 0xFF;
    if (family >= 4)
      flags |= wf::kCpu486;
    else if (family == 3)
      flags |= wf::kCpu386;
    if (edx & 1u) flags |= wf::kCoprocessor;  // FPU on chip
  }
#elif defined(__ARM_FP) || defined(__aarch64__)
  flags |= wf::kCoprocessor;
#endif
  return flags;
}

// Setting an empty function brings back the processor's own flags.
uint32_t GetWinFlags() { return Source() ? Source()() : CpuWinFlags(); }

void SetWinFlagsSource(std::function<uint32_t()> source) { Source() = std::move(source); }

}  // namespace orbicula::winsys
