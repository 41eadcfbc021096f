// The checks made before the user's own place is added.
#include <gtest/gtest.h>

#include "places/position_input.h"

namespace orbicula {
namespace {

TEST(PositionInput, ChecksInTheirOrder) {
  struct Case {
    const char *Name, *LatD, *LatM, *LonD, *LonM, *Zone;
    std::optional<PositionField> Field;
  };
  const Case cases[] = {
      {"Home", "51", "30", "0", "7", "+00.0", std::nullopt},
      {"Home", "89", "59", "359", "59", "+12.0", std::nullopt},
      {"Home", "90", "0", "0", "0", "+00.0", PositionField::LatitudeDegrees},  // the pole
      {"Home", "abc", "0", "0", "0", "+00.0", std::nullopt},  // not a number: 0
      {"", "91", "0", "0", "0", "x", PositionField::Name},
      {"Home", "91", "60", "0", "0", "x", PositionField::LatitudeDegrees},
      {"Home", "", "0", "0", "0", "+00.0", PositionField::LatitudeDegrees},
      {"Home", "-1", "0", "0", "0", "+00.0", PositionField::LatitudeDegrees},
      {"Home", "10", "60", "360", "0", "+00.0", PositionField::LatitudeMinutes},
      {"Home", "10", "0", "360", "0", "+00.0", PositionField::LongitudeDegrees},
      {"Home", "10", "0", "10", "", "+00.0", PositionField::LongitudeMinutes},
      {"Home", "10", "0", "10", "0", "+12.5", PositionField::Zone},
      // What the zone file cannot hold as one line of text is refused.
      {"Pl\r\nace", "51", "30", "0", "7", "+00.0", PositionField::Name},
      {"Pl\nace", "51", "30", "0", "7", "+00.0", PositionField::Name},
      {"Tab\there", "51", "30", "0", "7", "+00.0", PositionField::Name},
      {"One\x01", "51", "30", "0", "7", "+00.0", PositionField::Name},
      {"Del\x7F", "51", "30", "0", "7", "+00.0", PositionField::Name},
      {"Unassigned\x81", "51", "30", "0", "7", "+00.0", PositionField::Name},
      {"K\xF6ln \x80", "51", "30", "0", "7", "+00.0", std::nullopt},  // umlaut and euro sign
      {"Home", "5\t", "30", "0", "7", "+00.0", PositionField::LatitudeDegrees},
      {"Home", "51", "30", "0", "7\n", "+00.0", PositionField::LongitudeMinutes},
      {"Home", "51", "30", "0", "7", "+01.0\r\nx", PositionField::Zone},
      // Digits beyond any value in range would read as 0.
      {"Home", "5555555555555555555555555555555555555555", "30", "0", "7", "+00.0",
       PositionField::LatitudeDegrees},
      {"Home", "51", "30", "0", "-99999999999", "+00.0", PositionField::LongitudeMinutes},
      {"Home", "0000000000000089", "30", "0", "7", "+00.0", std::nullopt},  // 89
  };
  for (const Case& c : cases) {
    const auto problem = CheckPositionTexts(c.Name, c.LatD, c.LatM, c.LonD, c.LonM, c.Zone);
    EXPECT_EQ(problem.has_value(), c.Field.has_value()) << c.LatD << " " << c.Zone;
    if (problem && c.Field) {
      EXPECT_EQ(problem->Field, *c.Field) << problem->Message;
    }
  }
  EXPECT_STREQ(CheckPositionTexts("H", "10", "0", "10", "0", "+1")->Message, "Invalid zone entered!");
  EXPECT_STREQ(CheckPositionTexts("a\tb", "10", "0", "10", "0", "+01.0")->Message, kNameControlCharacters);
}

// A stored name the user cannot change (Edit keeps it) is checked for its
// presence only: a tab a hand-written file gave it does not lock the place.
TEST(PositionInput, AStoredNameIsOnlyCheckedForPresence) {
  EXPECT_FALSE(CheckPositionTexts("a\tb", "10", "0", "10", "0", "+01.0", false).has_value());
  EXPECT_EQ(CheckPositionTexts("", "10", "0", "10", "0", "+01.0", false)->Field, PositionField::Name);
}

}  // namespace
}  // namespace orbicula
