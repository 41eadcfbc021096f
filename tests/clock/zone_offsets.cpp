// Prints, for each zone named, the offsets the clock module gives four times
// a day (0, 6, 12 and 18 UTC) over 1753-2153, as the instants where the
// sampled offset changes: "ZONE", then "SECONDS OFFSET" lines.
#include <cstdio>
#include <string>

#include "clock/zone_law.h"

int main(int argc, char** argv) {
  using orbicula::CivilDate, orbicula::Year, orbicula::Month, orbicula::Day;
  using orbicula::clock::UnixSecondsOf;
  using orbicula::clock::ZoneLaw;
  for (int i = 1; i < argc; ++i) {
    const std::optional<ZoneLaw> law = ZoneLaw::Load(argv[i]);
    if (!law) {
      std::fprintf(stderr, "no zone %s\n", argv[i]);
      return 1;
    }
    std::printf("%s\n", argv[i]);
    const int64_t first = UnixSecondsOf({CivilDate{Year{1753}, Month{1}, Day{1}}, 0, 0}, 0);
    const int64_t end = UnixSecondsOf({CivilDate{Year{2154}, Month{1}, Day{1}}, 0, 0}, 0);
    bool any = false;
    int32_t last = 0;
    for (int64_t t = first; t < end; t += 6 * 3600) {
      const int32_t offset = law->OffsetSecondsAt(t);
      if (!any || offset != last) std::printf("%lld %d\n", static_cast<long long>(t), offset);
      any = true;
      last = offset;
    }
  }
  return 0;
}
