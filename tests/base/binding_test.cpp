// Loading, releasing and loading again the astronomy library.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/astro_binding.h"

namespace al = orbicula::astrolib;

namespace {

class Binding : public ::testing::Test {
 protected:
  void SetUp() override { al::SetLibraryDirectory(ORBICULA_BIN_DIR); }
  void TearDown() override {
    al::Release();
    al::SetFlagsSource(nullptr);
    al::SetLibraryDirectory("");
  }
};

TEST_F(Binding, CoprocessorFlagChoosesTheBuild) {
  al::SetFlagsSource([] { return al::kWinFlagCoprocessor | 0x8u; });
  ASSERT_TRUE(al::Load()) << al::LoadError();
  EXPECT_EQ(al::LoadedFile(), "ASTRO87.so");
  al::SetFlagsSource([] { return 0x8u; });
  ASSERT_TRUE(al::Load()) << al::LoadError();
  EXPECT_EQ(al::LoadedFile(), "ASTROSW.so");
}

TEST_F(Binding, ThisMachineReportsACoprocessor) {
  EXPECT_NE(al::CpuWinFlags() & al::kWinFlagCoprocessor, 0u);
}

TEST_F(Binding, ReleasedLibraryIsLoadedAgainOnDemand) {
  al::SetFlagsSource([] { return 0u; });
  ASSERT_TRUE(al::Load());
  al::Release();
  EXPECT_FALSE(al::IsLoaded());
  double jd = 0;
  ASSERT_TRUE(al::GREGTOJUL(1, 1, 2000, jd));
  EXPECT_EQ(jd, 2451544.5);
  EXPECT_TRUE(al::IsLoaded());
  EXPECT_EQ(al::LoadedFile(), "ASTROSW.so");
}

TEST_F(Binding, FailedLoadIsReportedAndLeavesOutputsAlone) {
  al::SetLibraryDirectory("/nonexistent-directory");
  EXPECT_FALSE(al::Load());
  EXPECT_NE(al::LoadError().find("/nonexistent-directory/ASTRO87.so"), std::string::npos)
      << al::LoadError();
  double jd = 42;
  EXPECT_FALSE(al::GREGTOJUL(1, 1, 2000, jd));
  EXPECT_EQ(jd, 42);
  EXPECT_FALSE(al::LoadFile("ASTROSW.so"));
}

TEST_F(Binding, DefaultDirectoryIsTheExecutables) {
  al::SetLibraryDirectory("");
  EXPECT_EQ(std::filesystem::canonical(al::LibraryDirectory()),
            std::filesystem::canonical(ORBICULA_BIN_DIR "/../tests"));
}

}  // namespace
