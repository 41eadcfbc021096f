#include "clock/zone_law.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"

namespace orbicula::clock {

struct ZoneLaw::Impl {
  absl::TimeZone zone;
};

namespace {

absl::CivilSecond CivilOf(const CivilMinute& t) {
  return absl::CivilSecond(t.Date.Year(), t.Date.Month(), t.Date.Day(), t.Hour, t.Minute, 0);
}

CivilMinute MinuteOf(const absl::CivilSecond& c) {
  return {CivilDate{Year{static_cast<int32_t>(c.year())}, Month{c.month()}, Day{c.day()}}, c.hour(),
          c.minute()};
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

ZoneLaw::ZoneLaw(std::string name, std::shared_ptr<const Impl> impl)
    : name_(std::move(name)), impl_(std::move(impl)) {}

std::optional<ZoneLaw> ZoneLaw::Load(const std::string& name) {
  // A name is a path below the zone folder; a rule text or a path of its own
  // is no zone of the database.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
      name.find(',') != std::string::npos)
    return std::nullopt;
  auto impl = std::make_shared<Impl>();
  if (!absl::LoadTimeZone(name, &impl->zone)) return std::nullopt;
  return ZoneLaw(name, std::move(impl));
}

int32_t ZoneLaw::OffsetSecondsAt(int64_t unixSeconds) const {
  return impl_->zone.At(absl::FromUnixSeconds(unixSeconds)).offset;
}

bool ZoneLaw::SummerTimeAt(int64_t unixSeconds) const {
  return impl_->zone.At(absl::FromUnixSeconds(unixSeconds)).is_dst;
}

ClockTime ZoneLaw::FromStandard(const CivilMinute& standard, int32_t zoneMinutes) const {
  const int64_t instant = UnixSecondsOf(standard, int64_t{zoneMinutes} * 60);
  const int64_t offset = OffsetSecondsAt(instant);
  // The minute the clock shows; the offset is what takes that minute back
  // to the instant's, so the two together name the instant's minute.
  const int64_t clockMinutes = FloorDiv(instant + offset, 60);
  const absl::CivilSecond clock = absl::CivilSecond(1970, 1, 1) + clockMinutes * 60;
  const CivilMinute m = MinuteOf(clock);
  return {m.Date, m.Hour, m.Minute, static_cast<int32_t>(clockMinutes - FloorDiv(instant, 60))};
}

int32_t ZoneLaw::OffsetMinutesAtClock(const CivilMinute& clock) const {
  const absl::TimeZone::TimeInfo info = impl_->zone.At(CivilOf(clock));
  // In a gap or a repeated hour: the offset in force just before the change.
  const absl::Time at = info.kind == absl::TimeZone::TimeInfo::UNIQUE
                            ? info.pre
                            : info.trans - absl::Seconds(1);
  const int64_t seconds = impl_->zone.At(at).offset;
  return static_cast<int32_t>(FloorDiv(seconds + 30, 60));
}

std::vector<ClockChange> ZoneLaw::ChangesIn(int32_t year) const {
  std::vector<ClockChange> changes;
  // From the last moment of the year before on the earliest clock on Earth.
  absl::Time from = absl::FromCivil(absl::CivilSecond(year, 1, 1), absl::UTCTimeZone()) -
                    absl::Hours(27);
  absl::TimeZone::CivilTransition transition;
  while (impl_->zone.NextTransition(from, &transition)) {
    const absl::CivilSecond before = transition.from - 1;
    if (before.year() > year) break;
    // The instant of the change: `to` is read twice when the clock went
    // back, and then the change is the second reading's start.
    const absl::TimeZone::TimeInfo info = impl_->zone.At(transition.to);
    const absl::Time at = info.kind == absl::TimeZone::TimeInfo::UNIQUE ? info.pre : info.trans;
    if (at <= from) break;  // no progress: never loop
    from = at;
    if (before.year() < year) continue;
    const absl::TimeZone::CivilInfo old = impl_->zone.At(at - absl::Seconds(1));
    const absl::TimeZone::CivilInfo now = impl_->zone.At(at);
    if (old.offset == now.offset && old.is_dst == now.is_dst) continue;  // a new abbreviation
    changes.push_back({MinuteOf(transition.from), old.offset, now.offset});
  }
  return changes;
}

std::optional<int32_t> ZoneLaw::StandardOffsetSeconds(int32_t year) const {
  std::optional<int32_t> standard;
  for (int month : {1, 7}) {
    const absl::Time t = absl::FromCivil(absl::CivilSecond(year, month, 15, 12, 0, 0),
                                         absl::UTCTimeZone());
    const int32_t offset = impl_->zone.At(t).offset;
    if (!standard || offset < *standard) standard = offset;
  }
  return standard;
}

std::string DatabaseVersion() {
  // The system's zoneinfo names its release on the first line of tzdata.zi.
  const char* dir = std::getenv("TZDIR");
  std::ifstream in(std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/tzdata.zi");
  std::string line;
  constexpr std::string_view kPrefix = "# version ";
  if (std::getline(in, line) && line.rfind(kPrefix, 0) == 0) return line.substr(kPrefix.size());
  return "unknown";
}

std::optional<std::string> SystemZoneName() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    // A rule such as "EST5EDT,M3.2.0,M11.1.0" names no zone of the database.
    if (!name.empty() && name.find(',') == std::string::npos && ZoneLaw::Load(name))
      return name;
    return std::nullopt;
  }
  std::array<char, 4096> target{};
  const ssize_t n = ::readlink("/etc/localtime", target.data(), target.size() - 1);
  if (n > 0) {
    const std::string path(target.data(), static_cast<size_t>(n));
    constexpr std::string_view kFolder = "zoneinfo/";
    const size_t at = path.rfind(kFolder);
    if (at != std::string::npos) {
      std::string name = path.substr(at + kFolder.size());
      if (name.rfind("posix/", 0) == 0) name.erase(0, 6);
      if (ZoneLaw::Load(name)) return name;
    }
  }
  std::ifstream in("/etc/timezone");
  std::string name;
  if (std::getline(in, name) && ZoneLaw::Load(name)) return name;
  return std::nullopt;
}

}  // namespace orbicula::clock
