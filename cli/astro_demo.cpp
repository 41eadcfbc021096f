// A first look at the astronomy library from both builds, until the window
// program and orbicula-cli exist: today's sunrise and sunset in London and
// the moon phases of this month.
#include <cstdio>
#include <ctime>

#include "astro_binding.h"
#include "calendar_rules.h"

namespace al = orbicula::astrolib;

namespace {

// Counts from Monday = 0. A common year moves the weekday on by one and a leap year by two: for
// 1757 the steps 1 + 1 + 1 + 2 give 5, a Saturday. Years before 1753 skip the loop and return 0.
int JanuaryFirstWeekday(int year) {
  int w = 0;  // 1 January 1753 was a Monday
  for (int y = 1753; y < year; ++y) w = (w + (orbicula::IsLeapYear(y) ? 2 : 1)) % 7;
  return w;
}

}  // namespace

int main() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int day = local.tm_mday, month = local.tm_mon + 1, year = local.tm_year + 1900;
  const int16_t w = static_cast<int16_t>(JanuaryFirstWeekday(year));
  static const char* const kKinds[] = {"New moon", "First quarter", "Full moon", "Last quarter"};

  // Both library files answer the same questions, so their output can be compared. The first that
  // fails to load ends the program with 1.
  for (const char* file : {al::kHardwareLibrary, al::kSoftwareLibrary}) {
    if (!al::LoadFile(file)) {
      std::fprintf(stderr, "astro-demo: %s\n", al::LoadError().c_str());
      return 1;
    }
    std::printf("%s, %d-%02d-%02d, London, England\n", file, year, month, day);
    int16_t rh = 0, rm = 0, sh = 0, sm = 0;
    std::string length;
    bool none = false, up = false;
    al::SUNRISESUNSET(w, 0, day, month, year, 51.5, 0.1167, 0, rh, rm, sh, sm, length, none, up);
    // The flag `up` is consulted only when `none` says there is no sunrise or sunset to print.
    if (none) std::printf("  The sun is constantly %s the horizon\n", up ? "above" : "below");
    else std::printf("  Sunrise %02d:%02d  Sunset %02d:%02d  %s\n", rh, rm, sh, sm, length.c_str());
    AstroPhaseInts days{}, kinds{};
    AstroPhaseTexts times{};
    int32_t count = 0;
    int16_t nd = 0, nm = 0, ny = 0;
    al::CALCNEXTMOONPHASES(0, month, year, w, 0, true, false, days, kinds, count, nd, nm, ny, times);
    // The mask keeps the index within the four names, whatever kind comes back.
    for (int i = 0; i < count; ++i) {
      std::printf("  %-13s %2d  %s\n", kKinds[kinds[i] & 3], days[i], times[i]);
    }
    // Slot 5 holds the next phase's kind and time, while its date comes in nd, nm and ny.
    std::printf("  Next: %s %d-%02d-%02d %s\n", kKinds[kinds[5] & 3], ny, nm, nd, times[5]);
    // Each library is released before the loop loads the other.
    al::Release();
  }
  return 0;
}
