// System Info without the dialog: the 21 texts of its value fields made from
// this machine's figures, in the dialog's order of steps and with its
// arithmetic. Memory figures are in KB; divisions by 1024 truncate, shares
// are rounded to whole percents, halves away from zero.
#ifndef ORBICULA_DIALOGS_SYSTEM_INFO_H
#define ORBICULA_DIALOGS_SYSTEM_INFO_H

#include <array>
#include <cstddef>
#include <string>

#include "winsys/system_figures.h"

namespace orbicula {

namespace system_info_id {
inline constexpr int kProcessor = 700;
inline constexpr int kCoprocessor = 701;
inline constexpr int kDosVersion = 702;
inline constexpr int kWindowsVersion = 703;
inline constexpr int kWindowsMode = 704;
inline constexpr int kWindowsUsage = 705;
inline constexpr int kDriveE = 707;
inline constexpr int kWindowsRamFree = 708;
inline constexpr int kGdiFree = 709;
inline constexpr int kWindowsRamTotal = 710;
inline constexpr int kWindowsRamUsed = 711;
inline constexpr int kPhysicalRamTotal = 712;
inline constexpr int kVirtualRamTotal = 713;
inline constexpr int kPhysicalRamUsed = 714;
inline constexpr int kVirtualRamUsed = 715;
inline constexpr int kPhysicalRamFree = 716;
inline constexpr int kVirtualRamFree = 717;
inline constexpr int kDriveC = 718;
inline constexpr int kDriveD = 719;
inline constexpr int kVideoCard = 720;
inline constexpr int kPrinter = 721;
}  // namespace system_info_id

// The value fields' ids in the record's order: 700 to 721 without 706.
inline constexpr std::array<int, 21> kSystemInfoFieldIds = {
    700, 701, 702, 703, 704, 705, 707, 708, 709, 710, 711,
    712, 713, 714, 715, 716, 717, 718, 719, 720, 721};

// At most 80 characters for the video card and the printer, 30 for the rest.
std::size_t SystemInfoFieldSize(int id);

struct SystemInfoRecord {
  std::array<std::string, kSystemInfoFieldIds.size()> Texts;
  // The text of a field by id; empty for an id that is not a field.
  std::string& operator[](int id);
  const std::string& operator[](int id) const;
};

// "2 hrs 5 mins", "1 hr 1 min", "45 mins": whole minutes of `milliseconds`.
std::string UptimeText(uint64_t milliseconds);

// The record from figures (CollectSystemInfo's steps after the collection).
// Physical memory comes in pages and is shown in KB: pages times the page
// size, divided by 1024.
SystemInfoRecord SystemInfoOf(const winsys::SystemFigures& figures);

}  // namespace orbicula

#endif
