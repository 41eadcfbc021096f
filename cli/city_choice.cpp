/*
 * Finds the cities a typed text may mean, in three stages: exact names, then names that start with
 * the text, then the nearest spellings. The first stage with a result ends the search. The first
 * two fill CityIds, while guesses go to Nearest, so a caller can tell them apart.
 */
#include "cli/city_choice.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "places/city_table.h"
#include "places/place_list.h"

namespace orbicula::cli {
namespace {

// A name without a comma comes back whole, since find then gives npos.
std::string BeforeComma(const std::string& name) { return name.substr(0, name.find(',')); }

// Edit distance: insertions, deletions and substitutions count one each.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row is enough: row[j] is the distance from the part of `a` read so far to the first j
  // characters of `b`.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous row's value at j - 1, which the inner loop overwrites before it is
    // needed.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string CityName(int32_t cityId) {
  std::string name = TablePlaceName(cityId);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

CityMatch FindCity(std::string_view text) {
  const std::string key = PlaceMatchText(text);
  CityMatch match;
  std::vector<int32_t> starting;
  for (const PlaceListItem& item : SortedPlaceList()) {
    const std::string name = CityName(item.CityId);
    if (PlaceMatchText(BeforeComma(name)) == key || PlaceMatchText(name) == key)
      match.CityIds.push_back(item.CityId);
    else if (PlaceTextStartsWith(item.Text, text))
      starting.push_back(item.CityId);
  }
  if (!match.CityIds.empty()) return match;
  match.CityIds = std::move(starting);
  if (!match.CityIds.empty()) return match;

  std::vector<std::pair<std::size_t, int32_t>> ranked;
  for (const PlaceListItem& item : SortedPlaceList()) {
    const std::string name = PlaceMatchText(BeforeComma(CityName(item.CityId)));
    // A short text is also measured against the name's beginning.
    std::size_t d = Distance(key, name);
    // The added one ranks a matching beginning behind an equally close whole name.
    if (key.size() < name.size()) d = std::min(d, Distance(key, name.substr(0, key.size())) + 1);
    ranked.emplace_back(d, item.CityId);
  }
  // A stable sort leaves equally distant cities in list order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Keys of up to 8 characters allow 2 edits, and one of 9 allows 3.
  const std::size_t limit = std::max<std::size_t>(2, key.size() / 3);
  for (const auto& [d, id] : ranked) {
    if (d > limit || match.Nearest.size() == 3) break;
    match.Nearest.push_back(id);
  }
  return match;
}

}  // namespace orbicula::cli
