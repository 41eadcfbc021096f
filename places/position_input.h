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

// The first check that fails, or nothing. Numbers are read by the integer
// rule of the place texts (IntegerFromText), so "abc" counts as 0 and
// passes; an empty text fails. Latitude degrees run to 89 only. The zone is checked by ZoneTextAccepted.
std::optional<PositionProblem> CheckPositionTexts(std::string_view name,
                                                  std::string_view latitudeDegrees,
                                                  std::string_view latitudeMinutes,
                                                  std::string_view longitudeDegrees,
                                                  std::string_view longitudeMinutes,
                                                  std::string_view zone);

}  // namespace orbicula

#endif
