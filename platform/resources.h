// The program's built-in resources: numbered strings, bitmaps and icons by
// name, and raw data by type and name (the toolbar's "ToolBarData"). The
// data modules register their tables at start-up; everyone else loads them.
// Bitmaps and icons are kept as XPM text so that they diff readably.
#ifndef ORBICULA_PLATFORM_RESOURCES_H
#define ORBICULA_PLATFORM_RESOURCES_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace orbicula::winsys {

// Strings are Windows-1252. Registering an id again replaces its text.
void RegisterString(int id, std::string text);
// Consecutive ids from firstId; texts may be string literals (the table is
// copied).
void RegisterStrings(int firstId, const char* const* texts, size_t count);
bool HasString(int id);
// LoadString: the text cut to at most `limit` characters; empty when the
// id has no string.
std::string LoadString(int id, size_t limit = 255);

void RegisterBitmap(const std::string& name, Bitmap bitmap);
void RegisterIcon(const std::string& name, Bitmap icon);
// Null when there is no such resource.
const Bitmap* LoadBitmap(const std::string& name);
const Bitmap* LoadIcon(const std::string& name);

// Custom resources ("ToolBarData", "ToolBarData_1").
void RegisterData(const std::string& type, const std::string& name, std::vector<uint8_t> bytes);
const std::vector<uint8_t>* FindResource(const std::string& type, const std::string& name);

// Drops every registered resource (tests).
void ClearResources();

// Parses XPM text: the lines between the quotes of an XPM file, header line
// first ("w h colours chars-per-pixel"), then the colours ("c #RRGGBB",
// "c None" for transparent, or one of black, white, red, green, blue,
// yellow, gray, grey), then the rows. Nothing on failure.
std::optional<Bitmap> ParseXpm(const char* const* lines, size_t count, std::string name = {});
std::optional<Bitmap> ParseXpm(const std::vector<std::string>& lines, std::string name = {});

}  // namespace orbicula::winsys

#endif
