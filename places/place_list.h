// The sorted place list: the 549 name entries and, when one exists, the
// user's own place name, in case-insensitive order. A place's position in
// this list is its ListIndex.
#ifndef ORBICULA_PLACES_PLACE_LIST_H
#define ORBICULA_PLACES_PLACE_LIST_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbicula {

// Orders two list texts (Windows-1252). Letters compare without regard to
// case, and accented letters with their base letter ("C\xE1" "diz" among the
// "Ca" names); texts that are equal so far are then ordered by their
// case-folded bytes and last by their bytes, so only identical texts compare
// equal. Negative, zero or positive, like strcmp.
int ComparePlaceTexts(std::string_view a, std::string_view b);

// Finding places by what the user types: letters match without regard to
// case or accents, as the list orders them ("cadiz" finds "C\xE1" "diz").
bool PlaceTextStartsWith(std::string_view text, std::string_view prefix);
bool PlaceTextContains(std::string_view text, std::string_view part);
// The text as those two compare it: every letter lower case without accent.
std::string PlaceMatchText(std::string_view text);

struct PlaceListItem {
  std::string Text;  // the name entry (at most 63 characters) or the user's place name
  int32_t CityId;    // 3294 + 8n, or -1 for the user's place
};

// The user's place name as the list holds it: at most 63 characters.
std::string PlaceListName(std::string_view userPlaceName);

// The whole list. userPlaceName is the user's place name when HasUserPlace.
std::vector<PlaceListItem> SortedPlaceList(std::optional<std::string_view> userPlaceName = std::nullopt);

// Where a new user place of this name lands in the list of the table
// entries: after every entry that sorts before it or equal to it.
int32_t UserPlaceListPosition(std::string_view userPlaceName);

// ListIndex of a place: a table CityId or -1 for the user's place (which
// then needs userPlaceName). -1 when the place is not in the list.
int32_t PlaceListPosition(int32_t cityId, std::optional<std::string_view> userPlaceName = std::nullopt);

}  // namespace orbicula

#endif
