#include "clock/zone_law.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <list>
#include <mutex>

#include "clock/zones_module.h"
#include "platform/library.h"

namespace orbicula::clock {

namespace zm = zones_module;

namespace {

// The module's entry points; a module once loaded stays for the whole run,
// since the zones it made live as long as their laws.
struct Entries {
  zm::LoadFn load = nullptr;
  zm::FreeFn free = nullptr;
  zm::OffsetAtFn offsetAt = nullptr;
  zm::OffsetAtClockFn offsetAtClock = nullptr;
  zm::ChangesInFn changesIn = nullptr;
};

struct ModuleState {
  std::mutex lock;
  std::string path;  // empty: the program's own
  bool tried = false;
  const Entries* entries = nullptr;
  // Every module's entries that a law may still hold.
  std::list<Entries> resolved;
};

ModuleState& Module() {
  static auto* state = new ModuleState;
  return *state;
}

std::optional<Entries> Resolve(winsys::LibraryHandle library) {
  if (library < 32) return std::nullopt;
  const auto entry = [library](const char* name) { return winsys::GetProcAddress(library, name); };
  Entries entries;
  entries.load = reinterpret_cast<zm::LoadFn>(entry(zm::kLoad));
  entries.free = reinterpret_cast<zm::FreeFn>(entry(zm::kFree));
  entries.offsetAt = reinterpret_cast<zm::OffsetAtFn>(entry(zm::kOffsetAt));
  entries.offsetAtClock = reinterpret_cast<zm::OffsetAtClockFn>(entry(zm::kOffsetAtClock));
  entries.changesIn = reinterpret_cast<zm::ChangesInFn>(entry(zm::kChangesIn));
  if (!entries.load || !entries.free || !entries.offsetAt || !entries.offsetAtClock || !entries.changesIn)
    return std::nullopt;
  return entries;
}

// Loaded on the first zone asked for; null without it, and then every zone
// is one the database does not hold, as on a system without zone files.
const Entries* ModuleEntries() {
  ModuleState& m = Module();
  std::lock_guard guard(m.lock);
  if (!m.tried) {
    m.tried = true;
    winsys::LibraryHandle library =
        winsys::LoadLibrary(m.path.empty() ? winsys::ModulePath(zm::kLibrary) : m.path);
    if (const std::optional<Entries> entries = Resolve(library))
      m.entries = &m.resolved.emplace_back(*entries);
    else if (library >= 32)
      winsys::FreeLibrary(library);  // a library, but not the zone module
  }
  return m.entries;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

CivilMinute MinuteOfUnixMinutes(int64_t minutes) {
  namespace chr = std::chrono;
  const chr::year_month_day date{chr::sys_days{chr::days{FloorDiv(minutes, 1440)}}};
  const auto inDay = static_cast<int32_t>(minutes - FloorDiv(minutes, 1440) * 1440);
  return {CivilDate{Year{static_cast<int32_t>(date.year())},
                    Month{static_cast<int32_t>(unsigned(date.month()))},
                    Day{static_cast<int32_t>(unsigned(date.day()))}},
          inDay / 60, inDay % 60};
}

}  // namespace

namespace zones_module {

void UseLibrary(std::string path) {
  ModuleState& m = Module();
  std::lock_guard guard(m.lock);
  m.path = std::move(path);
  m.tried = false;
  m.entries = nullptr;
}

}  // namespace zones_module

struct ZoneLaw::Impl {
  Impl(const Entries* e, void* z) : entries(e), zone(z) {}
  ~Impl() { entries->free(zone); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  const Entries* entries;
  void* zone;
};

ZoneLaw::ZoneLaw(std::string name, std::shared_ptr<const Impl> impl)
    : name_(std::move(name)), impl_(std::move(impl)) {}

std::optional<ZoneLaw> ZoneLaw::Load(const std::string& name) {
  // A name is a path below the zone folder; a rule text or a path of its own
  // is no zone of the database.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
      name.find(',') != std::string::npos)
    return std::nullopt;
  const Entries* entries = ModuleEntries();
  if (!entries) return std::nullopt;
  void* zone = entries->load(name.c_str());
  if (!zone) return std::nullopt;
  return ZoneLaw(name, std::make_shared<const Impl>(entries, zone));
}

int32_t ZoneLaw::OffsetSecondsAt(int64_t unixSeconds) const {
  return impl_->entries->offsetAt(impl_->zone, unixSeconds, nullptr);
}

bool ZoneLaw::SummerTimeAt(int64_t unixSeconds) const {
  bool summer = false;
  impl_->entries->offsetAt(impl_->zone, unixSeconds, &summer);
  return summer;
}

ClockTime ZoneLaw::FromStandard(const CivilMinute& standard, int32_t zoneMinutes) const {
  const int64_t instant = UnixSecondsOf(standard, int64_t{zoneMinutes} * 60);
  const int64_t offset = OffsetSecondsAt(instant);
  // The minute the clock shows; the offset is what takes that minute back
  // to the instant's, so the two together name the instant's minute.
  const int64_t clockMinutes = FloorDiv(instant + offset, 60);
  const CivilMinute m = MinuteOfUnixMinutes(clockMinutes);
  return {m.Date, m.Hour, m.Minute, static_cast<int32_t>(clockMinutes - FloorDiv(instant, 60))};
}

int32_t ZoneLaw::OffsetMinutesAtClock(const CivilMinute& clock) const {
  const int64_t seconds = impl_->entries->offsetAtClock(impl_->zone, clock.Date.Year(), clock.Date.Month(),
                                                        clock.Date.Day(), clock.Hour, clock.Minute);
  return static_cast<int32_t>(FloorDiv(seconds + 30, 60));
}

std::vector<ClockChange> ZoneLaw::ChangesIn(int32_t year) const {
  // A year has a handful of changes; a zone that made more is asked again.
  std::vector<zm::Change> found(8);
  size_t count = impl_->entries->changesIn(impl_->zone, year, found.data(), found.size());
  if (count > found.size()) {
    found.resize(count);
    count = impl_->entries->changesIn(impl_->zone, year, found.data(), found.size());
  }
  found.resize(std::min(count, found.size()));
  std::vector<ClockChange> changes;
  for (const zm::Change& c : found)
    changes.push_back({{CivilDate{Year{c.Year}, Month{c.Month}, Day{c.Day}}, c.Hour, c.Minute},
                       c.OffsetBefore,
                       c.OffsetAfter});
  return changes;
}

std::optional<int32_t> ZoneLaw::StandardOffsetSeconds(int32_t year) const {
  std::optional<int32_t> standard;
  for (int32_t month : {1, 7}) {
    const int64_t noon = UnixSecondsOf({CivilDate{Year{year}, Month{month}, Day{15}}, 12, 0}, 0);
    const int32_t offset = OffsetSecondsAt(noon);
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
