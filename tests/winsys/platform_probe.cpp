// For the Wayland test: starts the window system as the program does and
// prints the platform it came up on and whether windows can be placed.
#include <cstdio>

#include "winsys/application.h"

int main() {
  orbicula::winsys::Application app("probe");
  std::printf("%s %d\n", orbicula::winsys::PlatformName().c_str(), orbicula::winsys::CanPlaceWindows() ? 1 : 0);
  return 0;
}
