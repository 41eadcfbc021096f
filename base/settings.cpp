#include "base/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "base/atomic_file.h"

namespace orbicula {

namespace {

// The flags of lines 6 to 21 in file order; line 20 (the region) sits
// between ShowPosition and ShowOnThisDayAtStartup.
constexpr std::array<bool Settings::*, 14> kFlagLines = {
    &Settings::Clock24Hour,       &Settings::DayMonthYear,
    &Settings::ShowSeconds,       &Settings::HourlyChime,
    &Settings::ShowMoonInIcon,    &Settings::AlwaysOnTop,
    &Settings::ShowChristianFestivals, &Settings::ShowNationalEvents,
    &Settings::ShowWorldwideEvents,    &Settings::ShowSaints,
    &Settings::ShowMoonPhases,    &Settings::ShowWeekNumbers,
    &Settings::ApproximatePhases, &Settings::ShowPosition,
};

constexpr int kFirstFlagLine = 6;
constexpr int kRegionLine = 20;
constexpr int kOnThisDayLine = 21;
constexpr int kListIndexLine = 22;
constexpr int kCityIdLine = 23;
constexpr int kHasUserPlaceLine = 24;
constexpr int kFirstRecentLine = 25;

bool IsIntegerLine(int line) {
  return line == kListIndexLine || line == kCityIdLine ||
         (line >= kFirstRecentLine && line <= kFirstSettingsLineCount);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Applies the file's lines one at a time as the bytes arrive, so that a file
// of any size or shape is read in constant memory: a line is reduced to its
// first character, or for the number lines to a running value.
class SettingsReader {
 public:
  SettingsReader(Settings& settings, PlaceState& places) : settings_(settings), places_(places) {
    for (bool Settings::*flag : kFlagLines) settings_.*flag = false;
    settings_.ShowOnThisDayAtStartup = false;
    for (bool Settings::*flag : kLaterSettingLines) settings_.*flag = false;
    places_.HasUserPlace = false;
    places_.CurrentLocation.ZoneText.clear();
  }

  // True once nothing later in the file can change a value.
  bool Done() const { return line_ > kSettingsLineCount || rest_missing_; }

  void Feed(std::string_view bytes) {
    for (char c : bytes) {
      if (Done()) return;
      if (c == '\r') {
        EndLine();
        after_cr_ = true;
      } else if (c == '\n') {
        if (!after_cr_) EndLine();
        after_cr_ = false;
      } else {
        after_cr_ = false;
        Take(c);
      }
    }
  }

  void Finish() {
    // Text after the last line end is a line of its own; a final line end
    // does not start another one.
    if (has_chars_) EndLine();
    while (line_ <= kSettingsLineCount) EndLine();
    places_.CurrentLocation.ZoneHours = ZoneHoursFromText(places_.CurrentLocation.ZoneText);
  }

 private:
  enum class Number { Blanks, Sign, Digits, Ended, Invalid };

  void Take(char c) {
    if (!has_chars_) first_ = c;
    has_chars_ = true;
    if (!IsIntegerLine(line_)) return;
    switch (number_) {
      case Number::Blanks:
        if (IsBlank(c)) break;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          number_ = Number::Sign;
          break;
        }
        [[fallthrough]];
      case Number::Sign:
        if (c >= '0' && c <= '9') {
          value_ = static_cast<uint32_t>(c - '0');
          number_ = Number::Digits;
        } else {
          number_ = Number::Invalid;
        }
        break;
      case Number::Digits:
        if (c >= '0' && c <= '9')
          value_ = value_ * 10u + static_cast<uint32_t>(c - '0');  // wraps at 32 bits
        else
          number_ = Number::Ended;
        break;
      case Number::Ended:
      case Number::Invalid:
        break;
    }
  }

  void EndLine() {
    const bool present = has_chars_ && !rest_missing_;
    const int line = line_;
    if (line <= 5) {
      if (present) places_.CurrentLocation.ZoneText += first_;
    } else if (line < kRegionLine) {
      settings_.*kFlagLines[line - kFirstFlagLine] = present && first_ == '1';
    } else if (line == kRegionLine) {
      // One digit; a missing or unknown one is World.
      settings_.Region = present ? RegionFromNumber(first_ - '0') : Region::World;
    } else if (line == kOnThisDayLine) {
      settings_.ShowOnThisDayAtStartup = present && first_ == '1';
    } else if (line == kHasUserPlaceLine) {
      places_.HasUserPlace = present && first_ == '1';
    } else if (line > kFirstSettingsLineCount) {
      if (line <= kSettingsLineCount)
        settings_.*kLaterSettingLines[line - kFirstSettingsLineCount - 1] =
            present && first_ == '1';
    } else {
      uint32_t value = 0;
      if (present && (number_ == Number::Digits || number_ == Number::Ended)) {
        value = negative_ ? 0u - value_ : value_;
      } else {
        // Not a number: it reads 0 and the rest of the file is ignored.
        rest_missing_ = true;
      }
      StoreNumber(line, value);
    }
    ++line_;
    has_chars_ = false;
    number_ = Number::Blanks;
    negative_ = false;
    value_ = 0;
  }

  void StoreNumber(int line, uint32_t value) {
    if (line == kListIndexLine) {
      places_.CurrentLocation.ListIndex = static_cast<int32_t>(value);
    } else if (line == kCityIdLine) {
      places_.CurrentLocation.CityId = static_cast<int32_t>(value);
    } else {
      const int slot = (line - kFirstRecentLine) / 2;
      const auto v = static_cast<int16_t>(static_cast<uint16_t>(value));
      if ((line - kFirstRecentLine) % 2 == 0)
        places_.RecentPlaces[slot].ListIndex = v;
      else
        places_.RecentPlaces[slot].CityId = v;
    }
  }

  Settings& settings_;
  PlaceState& places_;
  int line_ = 1;
  bool after_cr_ = false;
  bool has_chars_ = false;
  bool rest_missing_ = false;
  char first_ = 0;
  Number number_ = Number::Blanks;
  bool negative_ = false;
  uint32_t value_ = 0;
};

void SetDefaults(Settings& settings, PlaceState& places) {
  settings = Settings{};
  places.CurrentLocation.ZoneText = "+00.0";
  places.CurrentLocation.ZoneHours = 0;
  places.CurrentLocation.ListIndex = 310;
  places.CurrentLocation.CityId = 5190;
  places.HasUserPlace = false;
  places.RecentPlaces.fill(RecentPlace{});
}

void AppendLine(std::string& out, std::string_view text) {
  out.append(text);
  out.append("\r\n");
}

void AppendFlag(std::string& out, bool flag) { AppendLine(out, flag ? "1" : "0"); }


}  // namespace

double ZoneHoursFromText(std::string_view zoneText) {
  const auto at = [&](size_t position) -> char {  // 1-based; 0 past the end
    return position <= zoneText.size() ? zoneText[position - 1] : '\0';
  };
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
  double hours = digit(at(2)) * 10 + digit(at(3));
  if (at(5) == '5') hours += 0.5;
  if (at(1) == '-') hours = -hours;
  return hours;
}

void ParseSettings(std::string_view content, Settings& settings, PlaceState& places) {
  SettingsReader reader(settings, places);
  reader.Feed(content);
  reader.Finish();
}

std::string PathInDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

namespace {

enum class SettingsFile { Missing, Unreadable, Read };

// Opens `path` for reading only when it is a regular file, without waiting
// for a writer: a named pipe at the name must not hold the program. -1
// otherwise, with errno set.
int OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// Reads up to `limit` bytes of `fd` in pieces, handing each to `take`
// until it returns false.
template <typename Take>
void ReadAtMost(int fd, std::size_t limit, Take take) {
  std::array<char, 4096> buffer;
  while (limit > 0) {
    const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), limit));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    limit -= static_cast<std::size_t>(n);
    if (!take(std::string_view(buffer.data(), static_cast<size_t>(n)))) break;
  }
}

// Only a name that does not exist is missing. Anything else that cannot be
// read as a regular file (a dangling link, a named pipe, a device, a
// directory) is left alone: the user's setup is not ours to replace.
SettingsFile ReadExisting(const std::string& path, Settings& settings, PlaceState& places) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? SettingsFile::Missing : SettingsFile::Unreadable;
  const int fd = OpenRegularFile(path);
  if (fd < 0) return SettingsFile::Unreadable;
  SettingsReader reader(settings, places);
  ReadAtMost(fd, kSettingsReadLimit, [&](std::string_view bytes) {
    reader.Feed(bytes);
    return !reader.Done();
  });
  ::close(fd);
  reader.Finish();
  return SettingsFile::Read;
}

}  // namespace

bool ReadSettings(const std::string& directory, Settings& settings, PlaceState& places) {
  switch (ReadExisting(PathInDirectory(directory, kSettingsFileName), settings, places)) {
    case SettingsFile::Missing:
      SetDefaults(settings, places);
      SaveSettings(directory, settings, places);  // a failure leaves the defaults in memory
      return true;
    case SettingsFile::Unreadable:
      SetDefaults(settings, places);
      return false;
    case SettingsFile::Read:
      break;
  }
  return false;
}

bool ReadSettingsIfPresent(const std::string& directory, Settings& settings, PlaceState& places) {
  if (ReadExisting(PathInDirectory(directory, kSettingsFileName), settings, places) ==
      SettingsFile::Read)
    return true;
  SetDefaults(settings, places);
  return false;
}

void WriteSettingFlags(std::string& out, const Settings& settings) {
  for (bool Settings::*flag : kFlagLines) AppendFlag(out, settings.*flag);
  AppendLine(out, std::to_string(RegionNumber(settings.Region)));
  AppendFlag(out, settings.ShowOnThisDayAtStartup);
}

std::string SettingsFileText(const Settings& settings, const PlaceState& places) {
  std::string out;
  const std::string& zone = places.CurrentLocation.ZoneText;
  for (size_t i = 0; i < 5; ++i) AppendLine(out, i < zone.size() ? zone.substr(i, 1) : "");
  WriteSettingFlags(out, settings);
  AppendLine(out, std::to_string(places.CurrentLocation.ListIndex));
  AppendLine(out, std::to_string(places.CurrentLocation.CityId));
  AppendFlag(out, places.HasUserPlace);
  for (const RecentPlace& slot : places.RecentPlaces) {
    AppendLine(out, std::to_string(slot.ListIndex));
    AppendLine(out, std::to_string(slot.CityId));
  }
  for (bool Settings::*flag : kLaterSettingLines) AppendFlag(out, settings.*flag);
  return out;
}

namespace {

constexpr size_t kLongestKeptLine = 255;

// The first five lines of the file as they stand, each with CR LF; false when
// the file cannot be opened or ends before its fifth line.
bool ReadZoneLines(const std::string& path, std::string& out) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  std::string line;
  int lines = 0;
  bool afterCr = false;
  ReadAtMost(fd, kSettingsReadLimit, [&](std::string_view bytes) {
    for (char c : bytes) {
      if (lines == 5) break;
      if (c == '\n' && afterCr) {
        afterCr = false;
        continue;
      }
      afterCr = c == '\r';
      if (c == '\r' || c == '\n') {
        AppendLine(out, line);
        line.clear();
        ++lines;
      } else if (line.size() < kLongestKeptLine) {
        line += c;
      }
    }
    return lines < 5;
  });
  ::close(fd);
  if (lines < 5 && !line.empty()) {
    AppendLine(out, line);  // the file ends without a line end
    ++lines;
  }
  return lines == 5;
}

}  // namespace

bool SaveSettings(const std::string& directory, const Settings& settings,
                  const PlaceState& places, ZoneLines zoneLines) {
  const std::string path = PathInDirectory(directory, kSettingsFileName);
  std::string text = SettingsFileText(settings, places);
  std::string kept;
  if (zoneLines == ZoneLines::AsInFile && ReadZoneLines(path, kept)) {
    size_t end = 0;
    for (int i = 0; i < 5; ++i) end = text.find("\r\n", end) + 2;
    text.replace(0, end, kept);
  }
  std::error_code error;
  return ReplaceFileAtomically(path, text, error);
}

}  // namespace orbicula
