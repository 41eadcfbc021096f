#include "app/toolbar/toolbar_data.h"

namespace orbicula::toolbar {

namespace {

int WordAt(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<int>(bytes[offset]) | (static_cast<int>(bytes[offset + 1]) << 8);
}

}  // namespace

std::optional<std::vector<ToolbarEntry>> ParseToolbarData(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  size_t count = static_cast<size_t>(WordAt(bytes, 0));
  // A count that runs past the data would read beyond the resource.
  if (bytes.size() < 2 + 4 * count) return std::nullopt;
  std::vector<ToolbarEntry> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i)
    entries.push_back(ToolbarEntry{WordAt(bytes, 2 + 4 * i), WordAt(bytes, 4 + 4 * i)});
  return entries;
}

}  // namespace orbicula::toolbar
