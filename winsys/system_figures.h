// The figures System Info shows, from this machine: what stood in for the
// old processor flags, versions, memory manager, resources, drives and
// profile strings. Tests replace the source.
#ifndef ORBICULA_WINSYS_SYSTEM_FIGURES_H
#define ORBICULA_WINSYS_SYSTEM_FIGURES_H

#include <cstdint>
#include <functional>
#include <string>

namespace orbicula::winsys {

struct DriveFigures {
  bool fixed = false;     // a local fixed disk (else the field shows N/A)
  uint64_t freeBytes = 0;
};

struct SystemFigures {
  uint32_t winFlags = 0;     // GetWinFlags
  int dosMajor = 0;          // the operating system kernel's version
  int dosMinor = 0;
  int windowsMajor = 0;      // the window system's (Qt's) version
  int windowsMinor = 0;
  int gdiFreePercent = 0;    // the share of this process's descriptor limit still free
  uint64_t milliseconds = 0; // since the system started
  // MemManInfo, in pages of pageSize bytes.
  uint64_t totalLinearPages = 0;  // physical memory
  uint64_t freeLinearPages = 0;   // physical memory available
  uint64_t swapFilePages = 0;     // swap space
  uint32_t pageSize = 4096;
  uint64_t freeGlobalBytes = 0;   // GetFreeSpace(0): available memory and free swap
  DriveFigures drives[3];         // C:, D:, E:
  std::string displayDriver;      // SYSTEM.INI display.drv, ",," when unknown
  std::string printerDevice;      // WIN.INI device: "name,driver,port", ",," when none
};

// Collects the figures now (needs the Application for the display and the
// printer).
SystemFigures CollectSystemFigures();
void SetSystemFiguresSource(std::function<SystemFigures()> source);
SystemFigures GetSystemFigures();

// Free bytes of the file system holding the current directory (the report
// run's check), 0 when it cannot be asked.
uint64_t CurrentDriveFreeBytes();
// The current directory.
std::string CurrentDirectory();

}  // namespace orbicula::winsys

#endif
