/*
 * Tests the texts of a user's own place in a fixed order, name first and zone last, and stops at
 * the first one that fails, handing back the field and the message to show. The numeric fields
 * share one range test, which also refuses empty texts, control characters and overlong digit
 * strings. A second lookup gives the message for a text with characters outside Windows-1252.
 * Nothing is stored between calls.
 */
#include "places/position_input.h"

#include <algorithm>

#include "places/location.h"
#include "places/zone_file.h"
#include "platform/cp1252.h"

namespace orbicula {
namespace {

constexpr const char* kLatitudeDegreesMessage = "Latitude degrees must be between 0 and 90";
constexpr const char* kLatitudeMinutesMessage = "Latitude minutes must be between 0 and 59";
constexpr const char* kLongitudeDegreesMessage = "Longitude degrees must be between 0 and 359";
constexpr const char* kLongitudeMinutesMessage = "Longitude minutes must be between 0 and 59";
constexpr const char* kZoneMessage = "Invalid zone entered!";

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

// A number written in more digits than any value in range has: the integer
// rule would read it as 0, which is in range, and the label would show its
// first digits. Blanks and a sign may come first, as the rule allows.
bool TooManyDigits(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  // Nine digits, at most 999999999, fit an int32_t, so the range test can judge them; ten or more
  // are refused here. Leading zeros are already gone: "0000000045" has shrunk to "45" and passes,
  // while "4294967296" keeps its ten digits and is refused.
  return text.size() > 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsControlCharacter(char c) {
  // Where char is signed, an accented letter such as 0xE9 is negative and would pass the < 0x20
  // test as a control character, so the byte is compared unsigned.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || cp1252::IsUndefined(byte);
}

std::optional<PositionProblem> CheckPositionTexts(std::string_view name,
                                                  std::string_view latitudeDegrees,
                                                  std::string_view latitudeMinutes,
                                                  std::string_view longitudeDegrees,
                                                  std::string_view longitudeMinutes,
                                                  std::string_view zone, bool nameTyped) {
  auto outside = [](std::string_view text, int low, int high) {
    const int32_t value = IntegerFromText(text);
    // The range test alone is not enough: an empty text, or one the integer rule reads as 0, would
    // lie within every range used below.
    return text.empty() || HasControlCharacter(text) || TooManyDigits(text) || value < low || value > high;
  };
  if (name.empty()) return PositionProblem{PositionField::Name, "You must give your city a name"};
  if (nameTyped && HasControlCharacter(name)) return PositionProblem{PositionField::Name, kNameControlCharacters};
  if (outside(latitudeDegrees, 0, kHighestLatitudeDegrees))
    return PositionProblem{PositionField::LatitudeDegrees, kLatitudeDegreesMessage};
  if (outside(latitudeMinutes, 0, 59))
    return PositionProblem{PositionField::LatitudeMinutes, kLatitudeMinutesMessage};
  if (outside(longitudeDegrees, 0, 359))
    return PositionProblem{PositionField::LongitudeDegrees, kLongitudeDegreesMessage};
  if (outside(longitudeMinutes, 0, 59))
    return PositionProblem{PositionField::LongitudeMinutes, kLongitudeMinutesMessage};
  if (!ZoneTextAccepted(zone) || HasControlCharacter(zone))
    return PositionProblem{PositionField::Zone, kZoneMessage};
  return std::nullopt;
}

const char* ForeignCharacterMessage(PositionField field) {
  switch (field) {
    case PositionField::Name: return kNameForeignCharacters;
    case PositionField::LatitudeDegrees: return kLatitudeDegreesMessage;
    case PositionField::LatitudeMinutes: return kLatitudeMinutesMessage;
    case PositionField::LongitudeDegrees: return kLongitudeDegreesMessage;
    case PositionField::LongitudeMinutes: return kLongitudeMinutesMessage;
    case PositionField::Zone: return kZoneMessage;
  }
  // Reached only by a value that is none of the enumerators; the switch has no default.
  return kNameForeignCharacters;
}

}  // namespace orbicula
