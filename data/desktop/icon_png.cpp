// Writes the program's class icon as the desktop's icon files: icon_png DIR
// makes DIR/<N>x<N>/orbicula.png at 32, 64 and 128 pixels, each pixel of the
// 32 x 32 picture a whole block, so the pixel art stays sharp.
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/images.h"
#include "platform/resources.h"
#include "winsys/image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_png DIR\n");
    return 2;
  }
  orbicula::RegisterImages();
  const orbicula::winsys::Bitmap* icon = orbicula::winsys::LoadIcon("icon_1");
  if (!icon || icon->width != 32 || icon->height != 32) {
    std::fprintf(stderr, "icon_png: no 32 x 32 icon_1\n");
    return 1;
  }
  for (int scale : {1, 2, 4}) {
    std::string size = std::to_string(32 * scale);
    std::filesystem::path dir = std::filesystem::path(argv[1]) / (size + "x" + size);
    std::filesystem::create_directories(dir);
    if (!orbicula::winsys::SaveBitmapPng(*icon, (dir / "orbicula.png").string(), scale)) {
      std::fprintf(stderr, "icon_png: cannot write %s\n", (dir / "orbicula.png").c_str());
      return 1;
    }
  }
  return 0;
}
