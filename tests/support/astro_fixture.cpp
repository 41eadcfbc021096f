/*
 * Creates the test program's one binding on first use, after setting the library directory, and
 * loads and releases the library around each suite built on `LibraryTest`.
 */
#include "tests/support/astro_fixture.h"

namespace orbicula::testing {

AstroBinding& RealLibrary() {
  static AstroBinding* binding = [] {
    astrolib::SetLibraryDirectory(ORBICULA_BIN_DIR);
    return new AstroBinding;  // lives as long as the test program
  }();
  return *binding;
}

void LibraryTest::SetUpTestSuite() {
  ASSERT_TRUE(RealLibrary().LoadFile(astrolib::kHardwareLibrary)) << RealLibrary().LoadError();
}

void LibraryTest::TearDownTestSuite() { RealLibrary().Release(); }

}  // namespace orbicula::testing
