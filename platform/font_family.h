// Which installed family stands for a requested face: the old faces map to
// the Liberation families, by name first, then by the pitch and family bits.
// Every surface that draws text resolves faces through this one table.
#ifndef ORBICULA_PLATFORM_FONT_FAMILY_H
#define ORBICULA_PLATFORM_FONT_FAMILY_H

#include "platform/surface.h"

namespace orbicula::winsys {

inline constexpr const char* kSerifFamily = "Liberation Serif";
inline constexpr const char* kSansFamily = "Liberation Sans";
inline constexpr const char* kMonoFamily = "Liberation Mono";

// One of the three family names above.
const char* FontFamilyOf(const FontRequest& request);

}  // namespace orbicula::winsys

#endif
