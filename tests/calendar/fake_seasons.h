// Season starts for tests that must not depend on the astronomy library.
#ifndef ORBICULA_TESTS_CALENDAR_FAKE_SEASONS_H
#define ORBICULA_TESTS_CALENDAR_FAKE_SEASONS_H

#include <array>
#include <vector>

#include "calendar/seasons.h"

namespace orbicula::testing {

struct SeasonCall {
  double ZoneHours;
  int32_t Year, Season, JanuaryFirstWeekday, Region;
};

// Hands out fixed starts for every year and records the calls.
class FakeSeasons {
 public:
  // 1995 at Greenwich without summer time: 21 March 2:20, 21 June 20:37,
  // 23 September 12:09, 22 December 8:17.
  std::array<SeasonStart, 4> Starts = {SeasonStart{21, 3, 1995, 2, 20},
                                       SeasonStart{21, 6, 1995, 20, 37},
                                       SeasonStart{23, 9, 1995, 12, 9},
                                       SeasonStart{22, 12, 1995, 8, 17}};
  std::vector<SeasonCall> Calls;

  SeasonSource Source() {
    return [this](double zone, int32_t year, int32_t season, int32_t j, int32_t region) {
      Calls.push_back({zone, year, season, j, region});
      SeasonStart s = Starts[static_cast<size_t>(season)];
      s.Year = year;
      return s;
    };
  }
};

}  // namespace orbicula::testing

#endif
