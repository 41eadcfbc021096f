#include "places/place_list.h"

#include <algorithm>
#include <array>

#include "places/city_table.h"

namespace orbicula {
namespace {

// Windows-1252 byte -> lower case.
constexpr unsigned char FoldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

// Lower-case Windows-1252 byte -> its base letter, for the letters that
// carry accents; everything else is itself.
constexpr unsigned char BaseLetter(unsigned char c) {
  if (c >= 0xE0 && c <= 0xE6) return 'a';
  if (c == 0xE7) return 'c';
  if (c >= 0xE8 && c <= 0xEB) return 'e';
  if (c >= 0xEC && c <= 0xEF) return 'i';
  if (c == 0xF0) return 'd';
  if (c == 0xF1) return 'n';
  if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return 'o';
  if (c >= 0xF9 && c <= 0xFC) return 'u';
  if (c == 0xFD || c == 0xFF) return 'y';
  if (c == 0x9A) return 's';
  if (c == 0x9C) return 'o';
  if (c == 0x9E) return 'z';
  if (c == 0xDF) return 's';
  return c;
}

template <typename Key>
int CompareBy(std::string_view a, std::string_view b, Key key) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ka = key(static_cast<unsigned char>(a[i]));
    int kb = key(static_cast<unsigned char>(b[i]));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SortsBefore(const PlaceListItem& a, const PlaceListItem& b) {
  return ComparePlaceTexts(a.Text, b.Text) < 0;
}

// The 549 name entries in list order, built once.
const std::vector<PlaceListItem>& SortedTable() {
  static const std::vector<PlaceListItem> list = [] {
    std::vector<PlaceListItem> items;
    items.reserve(kCityCount);
    for (int32_t n = 0; n < kCityCount; ++n) {
      int32_t id = CityIdOfEntry(n);
      items.push_back({CityEntry(id)[CityField::NameEntry], id});
    }
    std::stable_sort(items.begin(), items.end(), SortsBefore);
    return items;
  }();
  return list;
}

// The key by which typed text finds a place.
constexpr unsigned char MatchKey(unsigned char c) { return BaseLetter(FoldCase(c)); }

bool SameFrom(std::string_view text, std::size_t start, std::string_view part) {
  for (std::size_t i = 0; i < part.size(); ++i)
    if (MatchKey(static_cast<unsigned char>(text[start + i])) !=
        MatchKey(static_cast<unsigned char>(part[i])))
      return false;
  return true;
}

}  // namespace

int ComparePlaceTexts(std::string_view a, std::string_view b) {
  if (int c = CompareBy(a, b, [](unsigned char x) { return BaseLetter(FoldCase(x)); })) return c;
  if (int c = CompareBy(a, b, FoldCase)) return c;
  return CompareBy(a, b, [](unsigned char x) { return x; });
}

std::string PlaceListName(std::string_view userPlaceName) {
  return std::string(userPlaceName.substr(0, kNameEntryLimit));
}

int32_t UserPlaceListPosition(std::string_view userPlaceName) {
  const std::string name = PlaceListName(userPlaceName);
  const auto& table = SortedTable();
  auto it = std::upper_bound(table.begin(), table.end(), name,
                             [](const std::string& text, const PlaceListItem& item) {
                               return ComparePlaceTexts(text, item.Text) < 0;
                             });
  return static_cast<int32_t>(it - table.begin());
}

std::vector<PlaceListItem> SortedPlaceList(std::optional<std::string_view> userPlaceName) {
  std::vector<PlaceListItem> list = SortedTable();
  if (userPlaceName) {
    int32_t at = UserPlaceListPosition(*userPlaceName);
    list.insert(list.begin() + at, {PlaceListName(*userPlaceName), -1});
  }
  return list;
}

int32_t PlaceListPosition(int32_t cityId, std::optional<std::string_view> userPlaceName) {
  const int32_t userAt = userPlaceName ? UserPlaceListPosition(*userPlaceName) : -1;
  if (cityId == -1) return userAt;
  if (!IsTableCityId(cityId)) return -1;
  const auto& table = SortedTable();
  auto it = std::find_if(table.begin(), table.end(),
                         [cityId](const PlaceListItem& item) { return item.CityId == cityId; });
  int32_t at = static_cast<int32_t>(it - table.begin());
  return (userAt >= 0 && userAt <= at) ? at + 1 : at;
}

bool PlaceTextStartsWith(std::string_view text, std::string_view prefix) {
  return prefix.size() <= text.size() && SameFrom(text, 0, prefix);
}

bool PlaceTextContains(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t start = 0; start + part.size() <= text.size(); ++start)
    if (SameFrom(text, start, part)) return true;
  return false;
}

std::string PlaceMatchText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(MatchKey(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace orbicula
