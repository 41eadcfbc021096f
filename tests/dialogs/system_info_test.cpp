// System Info's texts from supplied figures: the processor, mode and version
// texts, the uptime, the drives, and the memory arithmetic in and outside
// enhanced mode.
#include "dialogs/system_info.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/winflags.h"

namespace orbicula {
namespace {

namespace id = system_info_id;
namespace wf = winsys::wf;

// The memory fields are worked out only with the enhanced flag set; the tests of that arithmetic
// start from these flags.
constexpr uint32_t kEnhanced486 = wf::kProtectedMode | wf::kEnhanced | wf::kCpu486 | wf::kCoprocessor;

// 16 MB of memory in 4 KB pages, 4 MB of it free, an 8 MB swap file.
winsys::SystemFigures Machine(uint64_t freeGlobalKb) {
  winsys::SystemFigures f;
  f.winFlags = kEnhanced486;
  f.dosMajor = 6;
  f.dosMinor = 20;
  f.windowsMajor = 3;
  f.windowsMinor = 10;
  f.gdiFreePercent = 73;
  f.milliseconds = 61 * 60 * 1000;
  f.pageSize = 4096;
  f.totalLinearPages = 4096;
  f.freeLinearPages = 1024;
  f.swapFilePages = 2048;
  f.freeGlobalBytes = freeGlobalKb * 1024;
  // One byte short of 1 MB, to show that sizes are cut to whole KB: 1023, not 1024. The next
  // drive's size needs more than 32 bits. The third is absent, so its size must be ignored.
  f.drives[0] = {true, 1048575};
  f.drives[1] = {true, uint64_t{5} << 30};
  f.drives[2] = {false, 123456};
  f.displayDriver = "Super VGA (800x600, 256 colours)";
  f.printerDevice = "Laser,PSCRIPT,LPT1:";
  return f;
}

TEST(SystemInfo, TextsOfAnEnhancedModeMachine) {
  const SystemInfoRecord r = SystemInfoOf(Machine(10000));
  EXPECT_EQ(r[id::kProcessor], "80486");
  EXPECT_EQ(r[id::kCoprocessor], "Installed");
  EXPECT_EQ(r[id::kDosVersion], "6.20");
  EXPECT_EQ(r[id::kWindowsVersion], "3.10");
  EXPECT_EQ(r[id::kWindowsMode], "386 Enhanced");
  EXPECT_EQ(r[id::kGdiFree], "73%");
  EXPECT_EQ(r[id::kWindowsUsage], "1 hr 1 min");
  EXPECT_EQ(r[id::kDriveC], "1023 KB");
  EXPECT_EQ(r[id::kDriveD], "5242880 KB");
  // Padded with blanks to 15 characters, unlike the plain "N/A" of the memory fields.
  EXPECT_EQ(r[id::kDriveE], "N/A" + std::string(12, ' '));
  EXPECT_EQ(r[id::kVideoCard], "Super VGA (800x600, 256 colours)");
  EXPECT_EQ(r[id::kPrinter], "Laser,PSCRIPT,LPT1:");
  // T = 16384 KB, F = 4096 KB, V = 8192 KB, G = 10000 KB.
  EXPECT_EQ(r[id::kWindowsRamTotal], "24576 KB ");
  // Windows memory is T + V = 24576 KB, and used is that less G: 24576 - 10000 = 14576. The blank
  // ending the total above is part of the expected text.
  EXPECT_EQ(r[id::kWindowsRamUsed], "14576 KB (59%)");  // 59.31
  EXPECT_EQ(r[id::kWindowsRamFree], "10000 KB (41%)");
  EXPECT_EQ(r[id::kPhysicalRamTotal], "16384 KB");
  EXPECT_EQ(r[id::kPhysicalRamUsed], "12288 KB (75%)");
  EXPECT_EQ(r[id::kPhysicalRamFree], "4096 KB (25%)");
  EXPECT_EQ(r[id::kVirtualRamTotal], "8192 KB");
  // Used virtual memory is what Windows uses beyond the used physical memory: 14576 - 12288 = 2288
  // KB. Free is the rest of the swap file, 8192 - 2288 = 5904 KB.
  EXPECT_EQ(r[id::kVirtualRamUsed], "2288 KB (28%)");  // 27.93
  EXPECT_EQ(r[id::kVirtualRamFree], "5904 KB (72%)");
}

TEST(SystemInfo, VirtualMemoryUsedIsClampedAtZeroWithItsShare) {
  // More free than the swap file explains: Vu = 24576 - 20000 - 12288 < 0.
  const SystemInfoRecord r = SystemInfoOf(Machine(20000));
  // 24576 - 20000 = 4576 KB used, less 12288 physical, is -7712, shown as 0. The free figure
  // follows from the clamped value, so it is the whole swap file and not more.
  EXPECT_EQ(r[id::kVirtualRamUsed], "0 KB (0%)");
  EXPECT_EQ(r[id::kVirtualRamFree], "8192 KB (100%)");
  EXPECT_EQ(r[id::kWindowsRamUsed], "4576 KB (19%)");
  EXPECT_EQ(r[id::kWindowsRamFree], "20000 KB (81%)");
}

TEST(SystemInfo, HalfAPercentRoundsAwayFromZero) {
  // U = 3072 of 24576 KB: 12.5 %.
  const SystemInfoRecord r = SystemInfoOf(Machine(21504));
  EXPECT_EQ(r[id::kWindowsRamUsed], "3072 KB (13%)");
  // The free share is 87.5 %, which rounded the same way would give 88. The expected 87 is 100
  // less the used share of 13, so the pair adds up to 100.
  EXPECT_EQ(r[id::kWindowsRamFree], "21504 KB (87%)");
}

TEST(SystemInfo, NoSwapFileAndNoMemoryGiveNoShare) {
  winsys::SystemFigures f = Machine(4096);
  f.swapFilePages = 0;
  SystemInfoRecord r = SystemInfoOf(f);
  EXPECT_EQ(r[id::kVirtualRamTotal], "0 KB");
  // A total of zero gives 0% for used and free alike, so here the two shares do not add up to 100
  // and nothing is divided by zero.
  EXPECT_EQ(r[id::kVirtualRamUsed], "0 KB (0%)");
  EXPECT_EQ(r[id::kVirtualRamFree], "0 KB (0%)");
  f = winsys::SystemFigures{};
  // The flags are set again after the reset; without them the fields would read "N/A" and the zero
  // totals would not be reached.
  f.winFlags = kEnhanced486;
  r = SystemInfoOf(f);
  EXPECT_EQ(r[id::kWindowsRamUsed], "0 KB (0%)");
  EXPECT_EQ(r[id::kPhysicalRamUsed], "0 KB (0%)");
}

TEST(SystemInfo, OutsideEnhancedModeOnlyWindowsRamFreeIsShown) {
  struct Case {
    uint32_t flags;
    const char* mode;
    const char* processor;
    const char* coprocessor;
  };
  // Without the protected mode flag the mode is "Real", whatever the processor. Protected mode
  // with neither the standard nor the enhanced flag is "Unknown".
  const Case cases[] = {
      {wf::kProtectedMode | wf::kStandard | wf::kCpu286, "Standard", "80286", "Not Installed"},
      {wf::kCpu186, "Real", "80186", "Not Installed"},
      {wf::kProtectedMode | wf::kCpu386 | wf::kCoprocessor, "Unknown", "80386", "Installed"},
      {0, "Real", "Unknown", "Not Installed"},
      // With several processor flags set, the dialog's first test that
      // matches (8086 upwards) names the processor.
      {wf::kCpu086 | wf::kCpu486, "Real", "8086", "Not Installed"},
  };
  for (const Case& c : cases) {
    // The page and swap figures stay filled in, so the "N/A" texts below must come from the flags
    // and not from missing numbers.
    winsys::SystemFigures f = Machine(10000);
    f.winFlags = c.flags;
    const SystemInfoRecord r = SystemInfoOf(f);
    EXPECT_EQ(r[id::kWindowsMode], c.mode) << c.flags;
    EXPECT_EQ(r[id::kProcessor], c.processor) << c.flags;
    EXPECT_EQ(r[id::kCoprocessor], c.coprocessor) << c.flags;
    for (int field : {id::kWindowsRamTotal, id::kWindowsRamUsed, id::kPhysicalRamTotal,
                      id::kPhysicalRamUsed, id::kPhysicalRamFree, id::kVirtualRamTotal,
                      id::kVirtualRamUsed, id::kVirtualRamFree})
      EXPECT_EQ(r[field], "N/A") << c.flags << " field " << field;
    // Free memory comes straight from the free global bytes; with no total to compare it with, it
    // has no percentage.
    EXPECT_EQ(r[id::kWindowsRamFree], "10000 KB") << c.flags;
    EXPECT_EQ(r[id::kDriveC], "1023 KB") << "the drives are shown in every mode";
  }
}

TEST(SystemInfo, UptimeInHoursAndMinutes) {
  // Started minutes are dropped: 59999 ms is "0 mins". The hours are left out below one hour, and
  // only exactly 1 takes the singular, so zero reads "0 mins".
  const struct {
    uint64_t milliseconds;
    const char* text;
  } cases[] = {
      {61 * 60000, "1 hr 1 min"},   {59 * 60000, "59 mins"},      {125 * 60000, "2 hrs 5 mins"},
      {60 * 60000, "1 hr 0 mins"},  {60000, "1 min"},             {59999, "0 mins"},
      {121 * 60000 + 59999, "2 hrs 1 min"},
  };
  for (const auto& c : cases) EXPECT_EQ(UptimeText(c.milliseconds), c.text) << c.milliseconds;
}

TEST(SystemInfo, VersionsAndLongTextsKeepToTheirFields) {
  winsys::SystemFigures f = Machine(10000);
  f.dosMajor = 5;
  f.dosMinor = 0;
  f.displayDriver = std::string(100, 'd');
  f.printerDevice = ",,";
  const SystemInfoRecord r = SystemInfoOf(f);
  // The minor version has no padding: 0 prints as "5.0", while 20 gives "6.20" above.
  EXPECT_EQ(r[id::kDosVersion], "5.0");
  // The 100-character driver name is cut to the 80 its field holds.
  EXPECT_EQ(r[id::kVideoCard], std::string(80, 'd'));
  EXPECT_EQ(r[id::kPrinter], ",,");
  // Texts is indexed by position, while r[...] takes a field id; kSystemInfoFieldIds gives the id
  // at each position, so the two must keep the same order.
  for (std::size_t i = 0; i < r.Texts.size(); ++i)
    EXPECT_LE(r.Texts[i].size(), SystemInfoFieldSize(kSystemInfoFieldIds[i]));
}

}  // namespace
}  // namespace orbicula
