// The nine regions whose holidays and summer time the almanac knows, and the
// groups of them that share rules. Region numbers are those of orbicula.ini
// and ORBICULA.ZON (one digit) and of the astronomy library's calls.
#ifndef ORBICULA_BASE_REGION_H
#define ORBICULA_BASE_REGION_H

#include <array>
#include <cstdint>
#include <initializer_list>

#include "astro/calendar_rules.h"

namespace orbicula {

enum class Region : int32_t {
  England = 0,
  Wales = 1,
  Scotland = 2,
  NorthernIreland = 3,
  Eire = 4,
  UnitedStates = 5,
  Europe = 6,
  Canada = 7,
  World = 8,
};

constexpr int32_t kRegionCount = 9;

inline constexpr std::array<Region, kRegionCount> kAllRegions = {
    Region::England, Region::Wales,  Region::Scotland, Region::NorthernIreland, Region::Eire,
    Region::UnitedStates, Region::Europe, Region::Canada, Region::World};

constexpr int32_t RegionNumber(Region region) { return static_cast<int32_t>(region); }

// A number outside 0..8 is World, as a damaged file reads.
constexpr Region RegionFromNumber(int32_t number) {
  return number >= 0 && number < kRegionCount ? static_cast<Region>(number) : Region::World;
}

// The region's name as the place lines, the reports dialog, the city list
// and the pictures write it.
constexpr const char* RegionName(Region region) {
  constexpr const char* kNames[kRegionCount] = {"England", "Wales",  "Scotland", "N. Ireland", "Eire",
                                                "U.S.A.",  "Europe", "Canada",   "World"};
  return kNames[RegionNumber(region)];
}

// How the calendar groups the regions for its holidays and summer-time days.
enum class CalendarGroup { BritishIsles, NorthAmerica, Europe, None };

// England, Wales, Scotland, N. Ireland and Eire; the U.S.A. and Canada;
// Europe; World belongs to none.
constexpr CalendarGroup CalendarGroupOf(Region region) {
  switch (region) {
    case Region::UnitedStates:
    case Region::Canada: return CalendarGroup::NorthAmerica;
    case Region::Europe: return CalendarGroup::Europe;
    case Region::World: return CalendarGroup::None;
    default: return CalendarGroup::BritishIsles;
  }
}

constexpr bool InBritishIsles(Region region) {
  return CalendarGroupOf(region) == CalendarGroup::BritishIsles;
}

// England, Wales, Scotland and N. Ireland: the British Isles without Eire.
constexpr bool InUnitedKingdom(Region region) {
  return InBritishIsles(region) && region != Region::Eire;
}

// The summer-time days the calendar marks for a region's group: the U.S.A.
// days for all of North America, none for World.
constexpr SummerTimeGroup CalendarSummerTimeGroupOf(Region region) {
  switch (CalendarGroupOf(region)) {
    case CalendarGroup::BritishIsles: return SummerTimeGroup::British;
    case CalendarGroup::NorthAmerica: return SummerTimeGroup::UnitedStates;
    case CalendarGroup::Europe: return SummerTimeGroup::European;
    case CalendarGroup::None: break;
  }
  return SummerTimeGroup::None;
}

// A set of regions, for the rules that name who keeps a day.
class RegionSet {
 public:
  constexpr RegionSet() = default;
  constexpr RegionSet(std::initializer_list<Region> regions) {
    for (const Region r : regions) bits_ |= Bit(r);
  }
  template <typename Predicate>
  static constexpr RegionSet Where(Predicate inSet) {
    RegionSet set;
    for (const Region r : kAllRegions)
      if (inSet(r)) set.bits_ |= Bit(r);
    return set;
  }
  // After Where: clang evaluates a constant call only to what is defined above it.
  static constexpr RegionSet Every() { return Where([](Region) { return true; }); }

  constexpr bool Has(Region region) const { return (bits_ & Bit(region)) != 0; }
  constexpr RegionSet operator|(RegionSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr RegionSet Without(RegionSet other) const { return FromBits(bits_ & ~other.bits_); }
  friend constexpr bool operator==(RegionSet, RegionSet) = default;

 private:
  static constexpr uint16_t Bit(Region r) { return static_cast<uint16_t>(1u << RegionNumber(r)); }
  static constexpr RegionSet FromBits(unsigned bits) {
    RegionSet set;
    set.bits_ = static_cast<uint16_t>(bits);
    return set;
  }
  uint16_t bits_ = 0;
};

// The astronomy library's summer-time rule of a region: British Summer Time
// for the British Isles, the U.S.A. and European rules, none for Canada and
// World (the library's own grouping, which it applies to the raw number).
constexpr SummerTimeGroup SummerTimeGroupOf(Region region) {
  return SummerTimeGroupOf(RegionNumber(region));
}

}  // namespace orbicula

#endif
