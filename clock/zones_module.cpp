// The zone module: the zone law's questions answered by Abseil's time
// library from the system's compiled zone files (every transition they list
// and, after the last one, the rule of their footer).
#include "clock/zones_module.h"

#include <memory>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"

namespace zm = orbicula::clock::zones_module;

namespace {

const absl::TimeZone& Zone(const void* zone) { return *static_cast<const absl::TimeZone*>(zone); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* orbicula_zones_load(const char* name) {
  auto zone = std::make_unique<absl::TimeZone>();
  if (!name || !absl::LoadTimeZone(name, zone.get())) return nullptr;
  return zone.release();
}

__attribute__((visibility("default"))) void orbicula_zones_free(void* zone) {
  delete static_cast<absl::TimeZone*>(zone);
}

__attribute__((visibility("default"))) int32_t orbicula_zones_offset_at(const void* zone, int64_t unixSeconds,
                                                                        bool* summer) {
  const absl::TimeZone::CivilInfo info = Zone(zone).At(absl::FromUnixSeconds(unixSeconds));
  if (summer) *summer = info.is_dst;
  return info.offset;
}

__attribute__((visibility("default"))) int32_t orbicula_zones_offset_at_clock(const void* zone, int32_t year,
                                                                              int32_t month, int32_t day,
                                                                              int32_t hour, int32_t minute) {
  const absl::TimeZone& z = Zone(zone);
  const absl::TimeZone::TimeInfo info = z.At(absl::CivilSecond(year, month, day, hour, minute, 0));
  // In a gap or a repeated hour: the offset in force just before the change.
  const absl::Time at = info.kind == absl::TimeZone::TimeInfo::UNIQUE
                            ? info.pre
                            : info.trans - absl::Seconds(1);
  return z.At(at).offset;
}

__attribute__((visibility("default"))) size_t orbicula_zones_changes_in(const void* zone, int32_t year,
                                                                        zm::Change* out, size_t capacity) {
  const absl::TimeZone& z = Zone(zone);
  size_t count = 0;
  // From the last moment of the year before on the earliest clock on Earth.
  absl::Time from = absl::FromCivil(absl::CivilSecond(year, 1, 1), absl::UTCTimeZone()) -
                    absl::Hours(27);
  absl::TimeZone::CivilTransition transition;
  while (z.NextTransition(from, &transition)) {
    const absl::CivilSecond before = transition.from - 1;
    if (before.year() > year) break;
    // The instant of the change: `to` is read twice when the clock went
    // back, and then the change is the second reading's start.
    const absl::TimeZone::TimeInfo info = z.At(transition.to);
    const absl::Time at = info.kind == absl::TimeZone::TimeInfo::UNIQUE ? info.pre : info.trans;
    if (at <= from) break;  // no progress: never loop
    from = at;
    if (before.year() < year) continue;
    const absl::TimeZone::CivilInfo old = z.At(at - absl::Seconds(1));
    const absl::TimeZone::CivilInfo now = z.At(at);
    if (old.offset == now.offset && old.is_dst == now.is_dst) continue;  // a new abbreviation
    if (count < capacity) {
      const absl::CivilSecond& c = transition.from;
      out[count] = {static_cast<int32_t>(c.year()), c.month(), c.day(), c.hour(), c.minute(),
                    old.offset, now.offset};
    }
    ++count;
  }
  return count;
}
}
