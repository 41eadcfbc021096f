// The checks the Position on Earth dialog makes before it adds or rewrites
// the user's own place, in its order, with its messages.
#ifndef ORBICULA_PLACES_POSITION_INPUT_H
#define ORBICULA_PLACES_POSITION_INPUT_H

#include <optional>
#include <string_view>

namespace orbicula {

// The highest latitude degrees a user's place may have: a pole is refused
// too, since the sunrise arithmetic cannot take it.
constexpr int kHighestLatitudeDegrees = 89;

enum class PositionField {
  Name,
  LatitudeDegrees,
  LatitudeMinutes,
  LongitudeDegrees,
  LongitudeMinutes,
  Zone,
};

struct PositionProblem {
  PositionField Field;
  const char* Message;  // the "Input error" box's text
};

// The messages for a field that holds what the zone file cannot keep.
inline constexpr const char* kNameControlCharacters =
    "Your city's name must not contain line breaks, tabs or other control characters";
inline constexpr const char* kNameForeignCharacters =
    "Your city's name may contain only Western European letters and signs";

// A line break, a tab, any other control character or DEL (and the five
// unassigned codes of Windows-1252, which stand for control characters).
bool IsControlCharacter(char c);

// The first check that fails, or nothing. Numbers are read by the integer
// rule of the place texts (IntegerFromText), so "abc" counts as 0 and
// passes; an empty text fails, and so does a number of digits too large to
// read (it would read as 0). Latitude degrees run to 89 only. The zone is
// checked by ZoneTextAccepted. No text may hold a control character: the
// name's has a message of its own, a number's or the zone's is refused with
// that field's message. With `nameTyped` false the name is the stored one,
// which the user cannot change: only its presence is checked.
std::optional<PositionProblem> CheckPositionTexts(std::string_view name,
                                                  std::string_view latitudeDegrees,
                                                  std::string_view latitudeMinutes,
                                                  std::string_view longitudeDegrees,
                                                  std::string_view longitudeMinutes,
                                                  std::string_view zone, bool nameTyped = true);

// The message for `field` when the user's text there has a character
// outside Windows-1252 (which the program would keep only as "?").
const char* ForeignCharacterMessage(PositionField field);

}  // namespace orbicula

#endif
