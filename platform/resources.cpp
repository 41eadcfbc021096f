/*
 * Keeps one process-wide store of strings, bitmaps, icons and raw data, and turns XPM text into
 * bitmaps. The Register functions fill the store and the lookups read it, so registration has to
 * come first. Bitmaps, icons and data are handed out as pointers into the store's maps;
 * ClearResources ends their life. ParseXpm leaves the store alone, so its result must be
 * registered to be found by name.
 */
#include "platform/resources.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace orbicula::winsys {
namespace {

struct Store {
  std::map<int, std::string> strings;
  std::map<std::string, Bitmap> bitmaps;
  std::map<std::string, Bitmap> icons;
  std::map<std::pair<std::string, std::string>, std::vector<uint8_t>> data;
};

// The store is built on the first call, so a table registered from another file's static
// initializer already finds it ready.
Store& TheStore() {
  static Store store;
  return store;
}

// Sets transparent on every path. For "none" it still returns a colour, white, because a masked
// pixel needs a value in the bitmap too.
std::optional<Color> ParseColor(std::string value, bool& transparent) {
  transparent = false;
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (value == "none") {
    transparent = true;
    return kWhite;
  }
  if (!value.empty() && value[0] == '#') {
    std::string hex = value.substr(1);
    for (char c : hex)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (hex.size() == 6) {
      // For "#ff8000" v is 0xFF8000, and the shifts give 255, 128 and 0.
      unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
      return Rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
    }
    if (hex.size() == 12) {  // 16 bits per channel: keep the high byte
      // For "#ffff80000000" channel(1) reads the digits at 4 and 5, "80", which is 128.
      auto channel = [&](int i) { return static_cast<int>(std::strtoul(hex.substr(i * 4, 2).c_str(), nullptr, 16)); };
      return Rgb(channel(0), channel(1), channel(2));
    }
    return std::nullopt;
  }
  static const std::map<std::string, Color> names = {
      {"black", kBlack},          {"white", kWhite},           {"red", Rgb(255, 0, 0)},
      {"green", Rgb(0, 255, 0)},  {"blue", Rgb(0, 0, 255)},    {"yellow", Rgb(255, 255, 0)},
      {"gray", kGray},            {"grey", kGray},
  };
  if (auto it = names.find(value); it != names.end()) return it->second;
  return std::nullopt;
}

}  // namespace

void RegisterString(int id, std::string text) { TheStore().strings[id] = std::move(text); }

// A null text is stored as an empty string, so its id still counts as present for HasString.
void RegisterStrings(int firstId, const char* const* texts, size_t count) {
  for (size_t i = 0; i < count; ++i) RegisterString(firstId + static_cast<int>(i), texts[i] ? texts[i] : "");
}

bool HasString(int id) { return TheStore().strings.count(id) != 0; }

std::string LoadString(int id, size_t limit) {
  auto& strings = TheStore().strings;
  auto it = strings.find(id);
  if (it == strings.end()) return {};
  // A limit beyond the text's length returns the whole text.
  return it->second.substr(0, limit);
}

void RegisterBitmap(const std::string& name, Bitmap bitmap) {
  // A name the bitmap already carries is kept, but lookup goes by the key alone.
  if (bitmap.name.empty()) bitmap.name = name;
  TheStore().bitmaps[name] = std::move(bitmap);
}

void RegisterIcon(const std::string& name, Bitmap icon) {
  if (icon.name.empty()) icon.name = name;
  TheStore().icons[name] = std::move(icon);
}

// The pointer survives later registrations under other names, since map nodes don't move;
// registering the same name again changes the bitmap it points to.
const Bitmap* LoadBitmap(const std::string& name) {
  auto& bitmaps = TheStore().bitmaps;
  auto it = bitmaps.find(name);
  return it == bitmaps.end() ? nullptr : &it->second;
}

const Bitmap* LoadIcon(const std::string& name) {
  auto& icons = TheStore().icons;
  auto it = icons.find(name);
  return it == icons.end() ? nullptr : &it->second;
}

void RegisterData(const std::string& type, const std::string& name, std::vector<uint8_t> bytes) {
  TheStore().data[{type, name}] = std::move(bytes);
}

const std::vector<uint8_t>* FindResource(const std::string& type, const std::string& name) {
  auto& data = TheStore().data;
  auto it = data.find({type, name});
  return it == data.end() ? nullptr : &it->second;
}

void ClearResources() { TheStore() = Store{}; }

std::optional<Bitmap> ParseXpm(const std::vector<std::string>& lines, std::string name) {
  if (lines.empty()) return std::nullopt;
  std::istringstream header(lines[0]);
  int width = 0, height = 0, colours = 0, cpp = 0;
  if (!(header >> width >> height >> colours >> cpp) || width <= 0 || height <= 0 || colours <= 0 || cpp <= 0)
    return std::nullopt;
  // A header "3 2 2 1" needs 1 + 2 + 2 = 5 lines. This check lets the loops below index lines
  // freely; surplus lines are ignored.
  if (lines.size() < static_cast<size_t>(1 + colours + height)) return std::nullopt;
  std::map<std::string, std::pair<Color, bool>> palette;
  for (int i = 0; i < colours; ++i) {
    const std::string& line = lines[1 + i];
    if (line.size() < static_cast<size_t>(cpp)) return std::nullopt;
    // The key is cut by position, not read as a token, because a space may be a pixel character.
    std::string key = line.substr(0, cpp);
    std::istringstream rest(line.substr(cpp));
    std::string token, value;
    bool found = false;
    // Skips other visual entries: "m white c red" yields red.
    while (rest >> token) {
      if (token == "c" && rest >> value) {
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
    bool transparent = false;
    std::optional<Color> colour = ParseColor(value, transparent);
    if (!colour) return std::nullopt;
    // A repeated key takes the later colour.
    palette[key] = {*colour, transparent};
  }
  Bitmap bitmap(std::move(name), width, height);
  bool anyTransparent = false;
  std::vector<uint8_t> mask(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const std::string& row = lines[1 + colours + y];
    if (row.size() < static_cast<size_t>(width * cpp)) return std::nullopt;
    for (int x = 0; x < width; ++x) {
      // With two characters per pixel, x = 2 reads characters 4 and 5 of the row.
      auto it = palette.find(row.substr(static_cast<size_t>(x) * cpp, cpp));
      if (it == palette.end()) return std::nullopt;
      bitmap.Set(x, y, it->second.first);
      if (it->second.second) {
        mask[static_cast<size_t>(y) * width + x] = 1;
        anyTransparent = true;
      }
    }
  }
  // A transparent palette entry that no pixel uses leaves the mask empty, which marks the picture
  // opaque.
  if (anyTransparent) bitmap.mask = std::move(mask);
  return bitmap;
}

std::optional<Bitmap> ParseXpm(const char* const* lines, size_t count, std::string name) {
  std::vector<std::string> v;
  v.reserve(count);
  // A null line becomes empty, which fails the parse if it stands for the header, a colour or a
  // row.
  for (size_t i = 0; i < count; ++i) v.emplace_back(lines[i] ? lines[i] : "");
  return ParseXpm(v, std::move(name));
}

}  // namespace orbicula::winsys
