/*
 * Gathers version, memory, descriptor, disk, display and printer figures of the running machine
 * into one value. GetSystemFigures takes them from a replacement source when one is set and
 * otherwise collects them afresh, with no caching. The collector works through small helpers over
 * system calls and the /proc and /sys trees; a helper that cannot read its figure gives a fallback
 * value, so one failure leaves the other figures intact. Page counts depend on the page size,
 * which is therefore settled before memory is read.
 */
#include "winsys/system_figures.h"

#include <QGuiApplication>
#include <QScreen>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/winflags.h"
#include "winsys/modules.h"
#include "winsys/print_module.h"

namespace orbicula::winsys {
namespace {

// An empty function stands for the real collector.
std::function<SystemFigures()>& Source() {
  static std::function<SystemFigures()> source;
  return source;
}

void VersionOf(const std::string& text, int& major, int& minor) {
  major = minor = 0;
  // Text after the second number is ignored, and a part that does not parse keeps its zero:
  // "6.8.0-45" gives 6 and 8, "7" gives 7 and 0.
  std::sscanf(text.c_str(), "%d.%d", &major, &minor);
}

std::map<std::string, uint64_t> MemInfoKb() {
  std::map<std::string, uint64_t> values;
  std::ifstream in("/proc/meminfo");
  std::string key;
  uint64_t value;
  std::string unit;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    // "MemTotal: 8000 kB" is stored as MemTotal = 8000. A line without a number in second place is
    // skipped.
    if (fields >> key >> value) {
      if (!key.empty() && key.back() == ':') key.pop_back();
      values[key] = value;
    }
  }
  return values;
}

std::optional<uint64_t> FreeBytesAt(const std::string& path) {
  struct statvfs fs {};
  if (statvfs(path.c_str(), &fs) != 0) return std::nullopt;
  // f_bavail leaves out the blocks reserved for the superuser. The cast comes first so that the
  // product is formed in 64 bits.
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// C: is the root file system; D: and E: the next local disks mounted.
std::vector<std::string> FixedDiskMounts() {
  // The root stands first even when the mount table cannot be read, so index 0 is C: in any case.
  std::vector<std::string> mounts{"/"};
  std::set<std::string> devices;
  std::ifstream in("/proc/mounts");
  std::string device, point, type, rest;
  std::string rootDevice;
  std::vector<std::pair<std::string, std::string>> candidates;
  // The rest of the line has to be consumed, or its options would be read as the next device.
  while (in >> device >> point >> type && std::getline(in, rest)) {
    // Noted before the filters, because the root's device must be known whatever its name or type.
    if (point == "/") rootDevice = device;
    if (device.rfind("/dev/", 0) != 0) continue;
    if (type == "iso9660" || type == "udf" || type == "squashfs") continue;  // not fixed disks
    bool system = false;
    // A prefix test: /boot/efi goes out together with /boot.
    for (const char* prefix : {"/boot", "/snap", "/proc", "/sys", "/run", "/dev"})
      if (point.rfind(prefix, 0) == 0) system = true;
    if (system) continue;
    candidates.emplace_back(device, point);
  }
  // Candidates are judged after the whole table is read, since the root's line may follow theirs.
  // A device counts once, at its first mount point: with sda1 on / and sdb1 on /data and /mnt, the
  // result is / and /data.
  devices.insert(rootDevice);
  for (auto& [dev, mountPoint] : candidates) {
    if (mountPoint == "/" || devices.count(dev)) continue;
    devices.insert(dev);
    mounts.push_back(mountPoint);
  }
  return mounts;
}

std::string DisplayDriver() {
  std::string driver;
  std::error_code ec;
  for (const char* card : {"/sys/class/drm/card0/device/driver", "/sys/class/drm/card1/device/driver"}) {
    // The link's last component is the kernel driver's name; without such a link the name of Qt's
    // platform plugin serves instead.
    auto target = std::filesystem::read_symlink(card, ec);
    if (!ec) {
      driver = target.filename().string();
      break;
    }
  }
  if (driver.empty() && QGuiApplication::instance()) driver = QGuiApplication::platformName().toStdString();
  QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (driver.empty()) return ",,";
  if (!screen) return driver;
  QRect g = screen->geometry();
  return driver + " (" + std::to_string(g.width()) + "x" + std::to_string(g.height()) + ", " +
         std::to_string(screen->depth()) + "-bit colour)";
}

// Asked of the print module, which loads with it.
std::string PrinterDevice() {
  if (!QGuiApplication::instance()) return ",,";
  auto defaultPrinter = reinterpret_cast<print_module::DefaultPrinterFn>(
      ModuleEntry(kPrintModule, print_module::kDefaultPrinter));
  if (!defaultPrinter) return ",,";
  QString printer;
  defaultPrinter(printer);
  return printer.toStdString();
}

}  // namespace

SystemFigures CollectSystemFigures() {
  SystemFigures f;
  f.winFlags = GetWinFlags();
  struct utsname name {};
  if (uname(&name) == 0) VersionOf(name.release, f.dosMajor, f.dosMinor);
  VersionOf(qVersion(), f.windowsMajor, f.windowsMinor);

  struct rlimit limit {};
  // A zero or unlimited limit has no share to work out and is reported as 100.
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > 0 && limit.rlim_cur != RLIM_INFINITY) {
    std::error_code ec;
    uint64_t open = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      ++open;
    // With a limit of 1024 and 24 open, 97.66 rounds to 98. A limit lowered beneath the number
    // already open would give a negative share, hence the floor at zero.
    double free = 100.0 * (static_cast<double>(limit.rlim_cur) - static_cast<double>(open)) / limit.rlim_cur;
    f.gdiFreePercent = static_cast<int>(std::lround(std::max(0.0, free)));
  } else {
    f.gdiFreePercent = 100;
  }

  struct timespec boot {};
  // This clock also counts time spent suspended. 12 s and 345678901 ns give 12345.
  if (clock_gettime(CLOCK_BOOTTIME, &boot) == 0)
    f.milliseconds = static_cast<uint64_t>(boot.tv_sec) * 1000 + static_cast<uint64_t>(boot.tv_nsec / 1000000);

  long page = sysconf(_SC_PAGESIZE);
  // sysconf answers -1 on failure; the fallback also keeps the divisor below from being zero.
  f.pageSize = page > 0 ? static_cast<uint32_t>(page) : 4096;
  auto mem = MemInfoKb();
  // Rounds down to whole pages: 10 kB at 4096 bytes a page is 2.
  auto pages = [&](uint64_t kb) { return kb * 1024 / f.pageSize; };
  f.totalLinearPages = pages(mem["MemTotal"]);
  // Kernels without MemAvailable fall back to MemFree. A key that is missing altogether reads as
  // 0.
  f.freeLinearPages = pages(mem.count("MemAvailable") ? mem["MemAvailable"] : mem["MemFree"]);
  f.swapFilePages = pages(mem["SwapTotal"]);
  f.freeGlobalBytes = ((mem.count("MemAvailable") ? mem["MemAvailable"] : mem["MemFree"]) + mem["SwapFree"]) * 1024;

  std::vector<std::string> mounts = FixedDiskMounts();
  for (size_t i = 0; i < 3 && i < mounts.size(); ++i) {
    // A drive without a mount, or whose file system cannot be asked, keeps fixed = false.
    if (auto free = FreeBytesAt(mounts[i])) f.drives[i] = DriveFigures{true, *free};
  }
  f.displayDriver = DisplayDriver();
  f.printerDevice = PrinterDevice();
  return f;
}

// Passing an empty function brings the real collector back.
void SetSystemFiguresSource(std::function<SystemFigures()> source) { Source() = std::move(source); }

SystemFigures GetSystemFigures() { return Source() ? Source()() : CollectSystemFigures(); }

uint64_t CurrentDriveFreeBytes() { return FreeBytesAt(".").value_or(0); }

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  // getcwd fails when the path does not fit or the directory is gone; "." still works as a
  // relative path.
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace orbicula::winsys
