// GetWinFlags: what kind of processor and floating-point unit the machine
// has and the mode the system runs in, as bits (below) that the library
// choice and System info read; taken from the CPU; tests replace the source.
#ifndef ORBICULA_PLATFORM_WINFLAGS_H
#define ORBICULA_PLATFORM_WINFLAGS_H

#include <cstdint>
#include <functional>

namespace orbicula::winsys {

namespace wf {
inline constexpr uint32_t kProtectedMode = 0x0001;
inline constexpr uint32_t kCpu286 = 0x0002;
inline constexpr uint32_t kCpu386 = 0x0004;
inline constexpr uint32_t kCpu486 = 0x0008;
inline constexpr uint32_t kStandard = 0x0010;
inline constexpr uint32_t kEnhanced = 0x0020;
inline constexpr uint32_t kCpu086 = 0x0040;
inline constexpr uint32_t kCpu186 = 0x0080;
inline constexpr uint32_t kCoprocessor = 0x0400;
}  // namespace wf

uint32_t GetWinFlags();
// From the CPU: an x86 processor of family 4 or later (every x86-64) counts
// as the newest processor the flags know (486), others as none; the
// floating-point unit from the CPU's feature bits; a protected-mode system
// with virtual memory is "enhanced".
uint32_t CpuWinFlags();
// An empty function puts the CPU back.
void SetWinFlagsSource(std::function<uint32_t()> source);

}  // namespace orbicula::winsys

#endif
