/*
 * Keeps the table's name entries in one sorted list and answers position and text searches on it.
 * The shared list never holds the user's place: SortedPlaceList inserts it into a copy, while
 * PlaceListPosition works out the shift it causes. Both take the spot from UserPlaceListPosition,
 * which keeps their indexes in agreement.
 */
#include "places/place_list.h"

#include <algorithm>

#include "places/city_table.h"
#include "platform/cp1252.h"

namespace orbicula {
namespace {

// The first differing key decides; when one text is the beginning of the other, the shorter sorts
// first.
template <typename Key>
int CompareBy(std::string_view a, std::string_view b, Key key) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Without the cast an accented byte could be negative where char is signed, and would reach
    // the key function as the wrong value.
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
    // The stable sort leaves entries with identical texts in table order.
    std::stable_sort(items.begin(), items.end(), SortsBefore);
    return items;
  }();
  return list;
}

// The caller must make sure that start plus the length of part stays within text, as nothing is
// checked here.
bool SameFrom(std::string_view text, std::size_t start, std::string_view part) {
  for (std::size_t i = 0; i < part.size(); ++i)
    if (cp1252::FoldForMatch(static_cast<unsigned char>(text[start + i])) !=
        cp1252::FoldForMatch(static_cast<unsigned char>(part[i])))
      return false;
  return true;
}

}  // namespace

int ComparePlaceTexts(std::string_view a, std::string_view b) {
  // A later pass runs only on a tie. "Cork" and "cork" tie in the first two, and the last puts
  // "Cork" first because 'C' is 67 and 'c' is 99.
  if (int c = CompareBy(a, b, cp1252::FoldForMatch)) return c;
  if (int c = CompareBy(a, b, cp1252::ToLower)) return c;
  return CompareBy(a, b, [](unsigned char x) { return x; });
}

std::string PlaceListName(std::string_view userPlaceName) {
  return std::string(userPlaceName.substr(0, kNameEntryLimit));
}

int32_t UserPlaceListPosition(std::string_view userPlaceName) {
  // The name is cut before the search, so the position fits the text the list really holds.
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
  // The search cannot fail here, because the id has passed IsTableCityId and the list holds every
  // table entry.
  int32_t at = static_cast<int32_t>(it - table.begin());
  // A user's place at or before the city pushes it down by one: with the user's place at 10, table
  // position 10 becomes 11 and 9 stays.
  return (userAt >= 0 && userAt <= at) ? at + 1 : at;
}

bool PlaceTextStartsWith(std::string_view text, std::string_view prefix) {
  return prefix.size() <= text.size() && SameFrom(text, 0, prefix);
}

bool PlaceTextContains(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  // An empty part is found at once at position 0, even in an empty text.
  for (std::size_t start = 0; start + part.size() <= text.size(); ++start)
    if (SameFrom(text, start, part)) return true;
  return false;
}

std::string PlaceMatchText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(cp1252::FoldForMatch(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace orbicula
