// Season starts for tests that must not depend on the astronomy library.
#ifndef ORBICULA_TESTS_SUPPORT_FAKE_SEASONS_H
#define ORBICULA_TESTS_SUPPORT_FAKE_SEASONS_H

#include <array>
#include <vector>

#include "calendar/seasons.h"
#include "tests/support/astro_fixture.h"

namespace orbicula::testing {

struct SeasonCall {
  double ZoneHours;
  int32_t Year, Season, JanuaryFirstWeekday, Region;
};

// A library that answers FIRSTEQUINOX with fixed starts for every year and
// records the calls; its other calls cannot be made.
class FakeSeasons : public FakeAstroLibrary {
 public:
  // 1995 at Greenwich without summer time: 21 March 2:20, 21 June 20:37,
  // 23 September 12:09, 22 December 8:17.
  std::array<SeasonStart, 4> Starts = {SeasonStart{{Year{1995}, Month{3}, Day{21}}, 2, 20},
                                       SeasonStart{{Year{1995}, Month{6}, Day{21}}, 20, 37},
                                       SeasonStart{{Year{1995}, Month{9}, Day{23}}, 12, 9},
                                       SeasonStart{{Year{1995}, Month{12}, Day{22}}, 8, 17}};
  std::vector<SeasonCall> Calls;

  bool FIRSTEQUINOX(double zone, int32_t year, int32_t season, int16_t j, int16_t region,
                    int16_t& day, int16_t& month, int16_t& eventYear, int16_t& hour,
                    int16_t& minute) override {
    Calls.push_back({zone, year, season, j, region});
    const SeasonStart& s = Starts[static_cast<size_t>(season)];
    day = static_cast<int16_t>(s.Date.Day());
    month = static_cast<int16_t>(s.Date.Month());
    eventYear = static_cast<int16_t>(year);
    hour = static_cast<int16_t>(s.Hour);
    minute = static_cast<int16_t>(s.Minute);
    return true;
  }
};

}  // namespace orbicula::testing

#endif
