// Keys as the program names them (the window system's virtual-key codes) and
// accelerator tables that turn key presses into commands.
#ifndef ORBICULA_WINSYS_KEYS_H
#define ORBICULA_WINSYS_KEYS_H

#include <string>
#include <vector>

namespace orbicula::winsys {

namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPrior = 0x21;
inline constexpr int kNext = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kApps = 0x5D;  // the context-menu key
inline constexpr int kF1 = 0x70;    // F1..F12 are 0x70..0x7B
inline constexpr int F(int n) { return kF1 + n - 1; }
// Letters and digits are their upper-case ASCII codes ('A', '0').
}  // namespace vk

struct Accelerator {
  int key = 0;  // virtual key
  int id = 0;   // command id
  bool shift = false;
  bool control = false;
  bool alt = false;
};

struct AcceleratorTable {
  std::string name;  // the resource name ("accelerators_1")
  std::vector<Accelerator> entries;
};

}  // namespace orbicula::winsys

#endif
