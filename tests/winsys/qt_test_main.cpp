// main() of the tests that need the window system: one Application for the
// whole binary (offscreen, by the test's environment). Listing the tests
// (CTest's discovery) needs no window system.
#include <gtest/gtest.h>

#include "winsys/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  orbicula::winsys::Application app("OrbiculaTest");
  // The tests set and unset environment variables while they run; the font
  // configuration's thread, which reads the environment, ends first.
  orbicula::winsys::AwaitFontConfiguration();
  return RUN_ALL_TESTS();
}
