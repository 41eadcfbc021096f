// The user-country dialog: which region's holidays and summer time apply to
// the user's own place.
#ifndef ORBICULA_PLACES_UI_USER_COUNTRY_DIALOG_H
#define ORBICULA_PLACES_UI_USER_COUNTRY_DIALOG_H

#include <cstdint>

#include "base/settings.h"
#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kUserCountryTemplate = "USER_COUNTRY";
inline constexpr int kFirstUserCountryId = 917;  // 917-925, England to World
inline constexpr int kLastUserCountryId = 925;

// Registers the template "USER_COUNTRY" (again: no effect).
void RegisterUserCountryTemplate();

// The dialog modally over `parent` with the buttons of `countryChoice`
// checked (bit r for region r). O&k sets settings.Region (the lowest of
// England to Canada chosen, else World); any other ending leaves it.
// Returns the id that ended the dialog.
int RunUserCountryDialog(winsys::Window* parent, uint16_t countryChoice, Settings& settings);

}  // namespace orbicula

#endif
