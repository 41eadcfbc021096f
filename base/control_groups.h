// A run of check boxes or radio buttons with consecutive ids and a 16-bit
// set whose bit i stands for control first + i: how the Preferences and
// user-country dialogs move their groups in and out. Works on any dialog
// with Check(id, state) and IsChecked(id).
#ifndef ORBICULA_BASE_CONTROL_GROUPS_H
#define ORBICULA_BASE_CONTROL_GROUPS_H

#include <cstdint>

#include "base/region.h"

namespace orbicula {

constexpr int kMostGroupControls = 16;

// Puts a check mark on each control whose bit is set; the others are left
// as they are.
template <class DialogT>
void CheckGroupFromSet(DialogT& dialog, int firstId, int lastId, uint16_t set) {
  for (int i = 0; i <= lastId - firstId && i < kMostGroupControls; ++i)
    if (set & (1u << i)) dialog.Check(firstId + i, 1);
}

// The set of the controls that carry a check mark.
template <class DialogT>
uint16_t SetFromGroup(const DialogT& dialog, int firstId, int lastId) {
  uint16_t set = 0;
  for (int i = 0; i <= lastId - firstId && i < kMostGroupControls; ++i)
    if (dialog.IsChecked(firstId + i)) set |= static_cast<uint16_t>(1u << i);
  return set;
}

// The nine region buttons: the set of one region, and the region of a set
// (the lowest of bits 0 to 7; World when none of them is set, so World's
// own bit 8 is never looked at).
constexpr uint16_t CountryChoiceOf(Region region) {
  return static_cast<uint16_t>(1u << RegionNumber(region));
}
constexpr Region RegionOfCountryChoice(uint16_t set) {
  for (int32_t r = 0; r < RegionNumber(Region::World); ++r)
    if (set & (1u << r)) return RegionFromNumber(r);
  return Region::World;
}

}  // namespace orbicula

#endif
