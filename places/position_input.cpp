/*
 * Tests the typed name, coordinates and zone in a fixed order and stops at the first that fails,
 * pairing the field at fault with the text to show. Nothing is changed or displayed here; an empty
 * result means that every text passed.
 */
#include "places/position_input.h"

#include "places/location.h"
#include "places/zone_file.h"

namespace orbicula {

std::optional<PositionProblem> CheckPositionTexts(std::string_view name,
                                                  std::string_view latitudeDegrees,
                                                  std::string_view latitudeMinutes,
                                                  std::string_view longitudeDegrees,
                                                  std::string_view longitudeMinutes,
                                                  std::string_view zone) {
  auto outside = [](std::string_view text, int low, int high) {
    const int32_t value = IntegerFromText(text);
    // The empty test is needed because a text without a number reads as 0, which lies inside each
    // range used below. With 0 to 59, "59" passes while "60" and "" fail.
    return text.empty() || value < low || value > high;
  };
  if (name.empty()) return PositionProblem{PositionField::Name, "You must give your city a name"};
  if (outside(latitudeDegrees, 0, kHighestLatitudeDegrees))
    return PositionProblem{PositionField::LatitudeDegrees,
                           "Latitude degrees must be between 0 and 90"};
  if (outside(latitudeMinutes, 0, 59))
    return PositionProblem{PositionField::LatitudeMinutes,
                           "Latitude minutes must be between 0 and 59"};
  if (outside(longitudeDegrees, 0, 359))
    return PositionProblem{PositionField::LongitudeDegrees,
                           "Longitude degrees must be between 0 and 359"};
  if (outside(longitudeMinutes, 0, 59))
    return PositionProblem{PositionField::LongitudeMinutes,
                           "Longitude minutes must be between 0 and 59"};
  if (!ZoneTextAccepted(zone)) return PositionProblem{PositionField::Zone, "Invalid zone entered!"};
  return std::nullopt;
}

}  // namespace orbicula
