// The principal moon phases of one month as the library lists them: the
// record the month grid fills and the moon-phases window and the day panel
// read.
#ifndef ORBICULA_BASE_MOON_PHASE_LIST_H
#define ORBICULA_BASE_MOON_PHASE_LIST_H

#include <array>
#include <cstdint>
#include <string>

#include "platform/civil_date.h"

namespace orbicula {

// Entries 1..PhaseCount (at [0]..[PhaseCount - 1]) are the phases of the
// month in order; entry 6 (at [5]) is the first phase of the following
// month, whose date is also NextPhaseDate. Kinds: 0 new moon,
// 1 first quarter, 2 full moon, 3 last quarter.
struct MoonPhaseList {
  static constexpr int kNextEntry = 5;
  int32_t PhaseCount = 0;
  std::array<int32_t, 6> PhaseDays{};
  std::array<int32_t, 6> PhaseKinds{};
  std::array<std::string, 6> PhaseTimes;  // "18:13" or "09:02 pm"
  CivilDate NextPhaseDate;
};

}  // namespace orbicula

#endif
