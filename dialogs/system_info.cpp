/*
 * Formats raw system figures into the texts of the System Info fields. Small helpers make the
 * strings, and one function stores them in a record addressed by field id, then cuts each to its
 * field's size. The memory fields are derived together from four amounts in kilobytes; outside
 * enhanced mode all of them but the free Windows memory read N/A.
 */
#include "dialogs/system_info.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/winflags.h"

namespace orbicula {
namespace {

namespace id = system_info_id;
namespace wf = winsys::wf;

// Returns the table's size for an unknown id; the record's operators take that value as not found.
std::size_t IndexOf(int fieldId) {
  for (std::size_t i = 0; i < kSystemInfoFieldIds.size(); ++i)
    if (kSystemInfoFieldIds[i] == fieldId) return i;
  return kSystemInfoFieldIds.size();
}

std::string Kb(int64_t kilobytes) { return std::to_string(kilobytes) + " KB"; }

std::string KbShare(int64_t kilobytes, int64_t percent) {
  return Kb(kilobytes) + " (" + std::to_string(percent) + "%)";
}

// A share in whole percents; nothing to divide by is 0 %.
int64_t Percent(int64_t part, int64_t whole) {
  if (whole == 0) return 0;
  return std::lround(static_cast<double>(part) / static_cast<double>(whole) * 100.0);
}

std::string VersionText(int major, int minor) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d", major, minor);
  return text;
}

std::string DriveText(const winsys::DriveFigures& drive) {
  if (!drive.fixed) return "N/A            ";  // "N/A" and twelve blanks
  return Kb(static_cast<int64_t>(drive.freeBytes / 1024));
}

// The first matching flag wins, so with several set the lowest processor is named.
const char* ProcessorText(uint32_t flags) {
  if (flags & wf::kCpu086) return "8086";
  if (flags & wf::kCpu186) return "80186";
  if (flags & wf::kCpu286) return "80286";
  if (flags & wf::kCpu386) return "80386";
  if (flags & wf::kCpu486) return "80486";
  return "Unknown";
}

}  // namespace

std::size_t SystemInfoFieldSize(int fieldId) {
  return fieldId == id::kVideoCard || fieldId == id::kPrinter ? 80 : 30;
}

// An unknown id yields a shared scratch string, emptied on each such lookup, so a write through it
// never reaches a real field.
std::string& SystemInfoRecord::operator[](int fieldId) {
  static std::string none;
  const std::size_t i = IndexOf(fieldId);
  if (i == Texts.size()) return none = std::string();
  return Texts[i];
}

const std::string& SystemInfoRecord::operator[](int fieldId) const {
  static const std::string none;
  const std::size_t i = IndexOf(fieldId);
  return i == Texts.size() ? none : Texts[i];
}

// Whole minutes only, the remainder dropped: 3,660,000 ms is 61 minutes and reads "1 hr 1 min",
// while 59,999 ms reads "0 mins".
std::string UptimeText(uint64_t milliseconds) {
  const uint64_t minutes = milliseconds / 1000 / 60;
  const uint64_t hours = minutes / 60;
  const uint64_t rest = minutes % 60;
  std::string text;
  if (hours > 0) text = std::to_string(hours) + (hours == 1 ? " hr " : " hrs ");
  return text + std::to_string(rest) + (rest == 1 ? " min" : " mins");
}

SystemInfoRecord SystemInfoOf(const winsys::SystemFigures& f) {
  SystemInfoRecord r;
  const uint32_t flags = f.winFlags;
  r[id::kProcessor] = ProcessorText(flags);
  r[id::kDosVersion] = VersionText(f.dosMajor, f.dosMinor);
  r[id::kCoprocessor] = (flags & wf::kCoprocessor) ? "Installed" : "Not Installed";
  r[id::kWindowsVersion] = VersionText(f.windowsMajor, f.windowsMinor);

  const bool enhanced = (flags & wf::kEnhanced) != 0;
  if (enhanced)
    r[id::kWindowsMode] = "386 Enhanced";
  else if (flags & wf::kStandard)
    r[id::kWindowsMode] = "Standard";
  else if (!(flags & wf::kProtectedMode))
    r[id::kWindowsMode] = "Real";
  else
    r[id::kWindowsMode] = "Unknown";

  r[id::kDriveE] = DriveText(f.drives[2]);
  r[id::kGdiFree] = std::to_string(f.gdiFreePercent) + "%";
  r[id::kWindowsUsage] = UptimeText(f.milliseconds);

  const std::string na = "N/A";
  // Kept in 64 bits so that pages times page size is multiplied at that width before the division:
  // 2048 pages of 4096 bytes are 8192 KB.
  const int64_t page = f.pageSize;
  const int64_t T = static_cast<int64_t>(f.totalLinearPages) * page / 1024;
  const int64_t F = static_cast<int64_t>(f.freeLinearPages) * page / 1024;
  const int64_t G = static_cast<int64_t>(f.freeGlobalBytes / 1024);
  const int64_t V = page * static_cast<int64_t>(f.swapFilePages) / 1024;

  r[id::kPhysicalRamTotal] = enhanced ? Kb(T) : na;
  r[id::kVirtualRamTotal] = enhanced ? Kb(V) : na;
  // Used is RAM and swap file together less what is free: with T = 8192, V = 4096 and G = 5120, U
  // is 7168, or 58 %. The free share is then 100 - 58 = 42, so the two add up to 100 despite
  // rounding.
  const int64_t U = V + T - G;
  const int64_t Up = Percent(U, V + T);
  r[id::kWindowsRamUsed] = enhanced ? KbShare(U, Up) : na;
  // Outside enhanced mode there is no total to take a share of.
  r[id::kWindowsRamFree] = enhanced ? KbShare(G, 100 - Up) : Kb(G);
  r[id::kWindowsRamTotal] = enhanced ? Kb(V + T) + " " : na;
  const int64_t Pu = T - F;
  const int64_t Pp = Percent(Pu, T);
  r[id::kPhysicalRamUsed] = enhanced ? KbShare(Pu, Pp) : na;
  // What is in use beyond the used RAM is put down to the swap file: with F = 2048 in the same
  // example, Pu is 6144 and Vu is 7168 - 6144 = 1024, 25 % of V.
  int64_t Vu = V + T - G - Pu;
  int64_t Vp = Percent(Vu, V);
  // Vu works out as V + F - G, so it falls below zero when G exceeds the free RAM and the whole
  // swap file together.
  if (Vu < 0) Vu = Vp = 0;
  r[id::kVirtualRamUsed] = enhanced ? KbShare(Vu, Vp) : na;
  r[id::kPhysicalRamFree] = enhanced ? KbShare(F, 100 - Pp) : na;
  // Without a swap file there is nothing to take a share of, free or used.
  r[id::kVirtualRamFree] = enhanced ? KbShare(V - Vu, V == 0 ? 0 : 100 - Vp) : na;

  r[id::kDriveC] = DriveText(f.drives[0]);
  r[id::kDriveD] = DriveText(f.drives[1]);
  r[id::kVideoCard] = f.displayDriver;
  r[id::kPrinter] = f.printerDevice;
  // Cut last, once every field is filled; Texts[i] belongs to kSystemInfoFieldIds[i].
  for (std::size_t i = 0; i < r.Texts.size(); ++i) {
    const std::size_t size = SystemInfoFieldSize(kSystemInfoFieldIds[i]);
    if (r.Texts[i].size() > size) r.Texts[i].resize(size);
  }
  return r;
}

}  // namespace orbicula
