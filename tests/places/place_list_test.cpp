#include "places/place_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "places/city_table.h"

namespace orbicula {
namespace {

int PositionOfText(const std::vector<PlaceListItem>& list, const std::string& prefix) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].Text.rfind(prefix, 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

TEST(ComparePlaceTexts, Order) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"london", "LONDON", 1},             // equal but for case: upper case first
      {"london, a", "LONDON, B", -1},      // case does not decide before the letters do
      {"London", "London, England", -1},   // a prefix first
      {"London, E", "Londonderry", -1},    // "," before letters
      {"C\xE1" "diz", "Cambridge", -1},    // an accented letter sorts with its base letter
      {"C\xE1" "diz", "Cadiz", 1},         // and after it when the rest is equal
      {"C\xC1" "DIZ", "c\xE1" "diz", -1},  // accented capitals fold like the others
      {"D\xFC" "sseldorf", "Durham", 1},
      {"Bishop Auckland", "Bishop's Stortford", -1},
      {"same", "same", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    int r = ComparePlaceTexts(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    int back = ComparePlaceTexts(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

TEST(SortedPlaceList, TableOnly) {
  const auto list = SortedPlaceList();
  ASSERT_EQ(list.size(), 549u);
  std::set<int32_t> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ids.insert(list[i].CityId);
    EXPECT_EQ(list[i].Text, CityEntry(list[i].CityId)[CityField::NameEntry]);
    if (i > 0) {
      EXPECT_LT(ComparePlaceTexts(list[i - 1].Text, list[i].Text), 0) << i;
    }
  }
  EXPECT_EQ(ids.size(), 549u);

  // The default place.
  EXPECT_EQ(list[310].CityId, 5190);
  EXPECT_EQ(list[310].Text.substr(0, 16), "London, England ");
  EXPECT_EQ(PlaceListPosition(5190), 310);
  EXPECT_EQ(list.front().Text.substr(0, 10), "Aberdeen, ");
  EXPECT_EQ(list.back().Text.substr(0, 10), "Zurich, Sw");

  // The two Cromers stand side by side, in entry order.
  int first = PositionOfText(list, "Cromer, England");
  ASSERT_GE(first, 0);
  EXPECT_EQ(list[first].CityId, CityIdOfEntry(221));
  EXPECT_EQ(list[first + 1].CityId, CityIdOfEntry(309));

  // Cadiz is the first of the "Ca" names, not placed after the "Cu" ones.
  int cadiz = PositionOfText(list, "C\xE1" "diz");
  ASSERT_GT(cadiz, 0);
  EXPECT_EQ(list[cadiz - 1].Text[0], 'B');
  EXPECT_EQ(list[cadiz + 1].Text.substr(0, 10), "Caernarvon");
}

TEST(SortedPlaceList, UserPlaceMovesLaterPlacesDown) {
  struct Case {
    const char* name;
    int32_t position;      // where it lands
    int32_t londonIndex;   // London's ListIndex with it
  };
  const Case cases[] = {
      {"Aachen", 0, 311},
      {"aberdeen", 0, 311},             // sorts before "Aberdeen, Scotland  456"
      {"London", 310, 311},             // a prefix of London's entry lands before it
      {"London, England", 310, 311},
      {"London, Englandx", 311, 310},   // 'x' sorts after the padding blank
      {"Londonderry", 311, 310},
      {"Zzyzx", 549, 310},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UserPlaceListPosition(c.name), c.position);
    EXPECT_EQ(PlaceListPosition(-1, c.name), c.position);
    EXPECT_EQ(PlaceListPosition(5190, c.name), c.londonIndex);
    const auto list = SortedPlaceList(c.name);
    ASSERT_EQ(list.size(), 550u);
    EXPECT_EQ(list[c.position].CityId, -1);
    EXPECT_EQ(list[c.position].Text, c.name);
    EXPECT_EQ(list[c.londonIndex].CityId, 5190);
  }
  EXPECT_EQ(PlaceListPosition(-1), -1);  // no user place
  EXPECT_EQ(PlaceListPosition(12345), -1);
}

TEST(SortedPlaceList, UserNameIsCutTo63Characters) {
  const std::string longName(70, 'Q');
  const auto list = SortedPlaceList(longName);
  int32_t at = UserPlaceListPosition(longName);
  EXPECT_EQ(list[at].Text, std::string(63, 'Q'));
  EXPECT_EQ(at, UserPlaceListPosition(std::string(63, 'Q')));
}

TEST(PlaceTextMatching, CaseAndAccentsDoNotCount) {
  struct Case {
    const char* text;
    const char* part;
    bool startsWith, contains;
  } cases[] = {
      {"London, England", "lon", true, true},
      {"London, England", "LONDON, E", true, true},
      {"London, England", "england", false, true},
      {"London, England", "", true, true},
      {"C\xE1" "diz, Spain", "cadiz", true, true},
      {"Cadiz", "C\xC1" "D", true, true},
      {"D\xFC" "sseldorf, Germany", "dusseldorf", true, true},
      {"D\xFC" "sseldorf, Germany", "D\xDC" "SS", true, true},
      {"Bath, England", "Bath, England, UK", false, false},
      {"Bath, England", "bat ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceTextStartsWith(c.text, c.part), c.startsWith) << c.text << " / " << c.part;
    EXPECT_EQ(PlaceTextContains(c.text, c.part), c.contains) << c.text << " / " << c.part;
  }
}

}  // namespace
}  // namespace orbicula
