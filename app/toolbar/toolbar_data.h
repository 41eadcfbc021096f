// The toolbar resource: little-endian 16-bit words, first the number of
// entries N, then N pairs (bitmap resource number, value). A bitmap number
// of 0 makes the entry a gap whose value is its size in pixels; any other
// number makes it a button whose value is the command id it posts.
#ifndef ORBICULA_APP_TOOLBAR_TOOLBAR_DATA_H
#define ORBICULA_APP_TOOLBAR_TOOLBAR_DATA_H

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orbicula::toolbar {

// The custom resource type the toolbar looks its data up under.
inline constexpr char kToolbarResourceType[] = "ToolBarData";
// The main window's toolbar (data/images.h registers it).
inline constexpr char kMainToolbarResource[] = "ToolBarData_1";

struct ToolbarEntry {
  int bitmap = 0;  // bitmap resource number; 0: a gap
  int value = 0;   // button: command id; gap: size in pixels
  bool IsGap() const { return bitmap == 0; }
  friend bool operator==(const ToolbarEntry&, const ToolbarEntry&) = default;
};

// The entries of a resource, or nothing when the data is too short for its
// own count (bytes after the last entry are padding and ignored).
std::optional<std::vector<ToolbarEntry>> ParseToolbarData(std::span<const uint8_t> bytes);

}  // namespace orbicula::toolbar

#endif
