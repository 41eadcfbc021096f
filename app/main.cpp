/*
 * Prints the usage text when asked, otherwise runs the program.
 */
#include <cstdio>

#include "app/program.h"

int main(int argc, char** argv) {
  if (orbicula::AsksForUsage(argc, argv)) {
    std::fputs(orbicula::kUsage, stdout);
    return 0;
  }
  return orbicula::RunOrbicula();
}
