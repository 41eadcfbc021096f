// Loading, releasing and loading again the astronomy library.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/astro_binding.h"

namespace al = orbicula::astrolib;

namespace {

// Each test starts with an unloaded binding and the directory of the built libraries. The flags
// source and the directory are set through free functions, outside the binding, so TearDown puts
// both back or the next test would inherit them.
class Binding : public ::testing::Test {
 protected:
  void SetUp() override { al::SetLibraryDirectory(ORBICULA_BIN_DIR); }
  void TearDown() override {
    binding.Release();
    al::SetFlagsSource(nullptr);
    al::SetLibraryDirectory("");
  }
  orbicula::AstroBinding binding;
};

TEST_F(Binding, CoprocessorFlagChoosesTheBuild) {
  al::SetFlagsSource([] { return al::kWinFlagCoprocessor | 0x8u; });
  ASSERT_TRUE(binding.Load()) << binding.LoadError();
  EXPECT_EQ(binding.LoadedFile(), "ASTRO87.so");
  // No Release comes first: the second Load looks at the flags again and swaps builds. The 0x8 bit
  // is set both times, so the coprocessor bit alone decides.
  al::SetFlagsSource([] { return 0x8u; });
  ASSERT_TRUE(binding.Load()) << binding.LoadError();
  EXPECT_EQ(binding.LoadedFile(), "ASTROSW.so");
}

TEST_F(Binding, ThisMachineReportsACoprocessor) {
  EXPECT_NE(al::CpuWinFlags() & al::kWinFlagCoprocessor, 0u);
}

TEST_F(Binding, ReleasedLibraryIsLoadedAgainOnDemand) {
  al::SetFlagsSource([] { return 0u; });
  ASSERT_TRUE(binding.Load());
  binding.Release();
  EXPECT_FALSE(binding.IsLoaded());
  double jd = 0;
  // No Load comes first; the call itself brings the library back. Julian days begin at noon, hence
  // the .5 for midnight.
  ASSERT_TRUE(binding.GREGTOJUL(1, 1, 2000, jd));
  EXPECT_EQ(jd, 2451544.5);
  EXPECT_TRUE(binding.IsLoaded());
  EXPECT_EQ(binding.LoadedFile(), "ASTROSW.so");
}

TEST_F(Binding, FailedLoadIsReportedAndLeavesOutputsAlone) {
  al::SetLibraryDirectory("/nonexistent-directory");
  EXPECT_FALSE(binding.Load());
  // No flags source is set here, so the file name in the message follows from this machine's own
  // flags.
  EXPECT_NE(binding.LoadError().find("/nonexistent-directory/ASTRO87.so"), std::string::npos)
      << binding.LoadError();
  double jd = 42;
  EXPECT_FALSE(binding.GREGTOJUL(1, 1, 2000, jd));
  EXPECT_EQ(jd, 42);
  EXPECT_FALSE(binding.LoadFile("ASTROSW.so"));
}

// Each binding holds its own build; a call through one never reaches the
// other's.
TEST_F(Binding, TwoBindingsHoldTheirOwnBuilds) {
  orbicula::AstroBinding other;
  ASSERT_TRUE(binding.LoadFile(al::kHardwareLibrary)) << binding.LoadError();
  ASSERT_TRUE(other.LoadFile(al::kSoftwareLibrary)) << other.LoadError();
  other.Release();
  EXPECT_TRUE(binding.IsLoaded());
  EXPECT_EQ(binding.LoadedFile(), "ASTRO87.so");
  double jd = 0;
  ASSERT_TRUE(other.GREGTOJUL(1, 1, 2000, jd));
  // The reload returns to the file last named to LoadFile, although this machine's flags would
  // choose ASTRO87.so.
  EXPECT_EQ(other.LoadedFile(), "ASTROSW.so");
  EXPECT_EQ(jd, 2451544.5);
}

TEST_F(Binding, DefaultDirectoryIsTheExecutables) {
  al::SetLibraryDirectory("");
  EXPECT_EQ(std::filesystem::canonical(al::LibraryDirectory()),
            std::filesystem::canonical(ORBICULA_BIN_DIR "/../tests"));
}

}  // namespace
