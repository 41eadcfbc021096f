// The welcome dialog of a first run and the about box.
#ifndef ORBICULA_APP_WELCOME_ABOUT_H
#define ORBICULA_APP_WELCOME_ABOUT_H

#include "winsys/window.h"

namespace orbicula {

inline constexpr const char* kWelcomeTemplate = "WELCOME";
inline constexpr const char* kAboutTemplate = "ABOUT_R";
inline constexpr int kAboutLineId = 1100;
inline constexpr const char* kAboutLine = "Orbicula, v2.15";

// Registers both templates (again: no effect).
void RegisterWelcomeAboutTemplates();

// The welcome dialog, modally, centred on the screen; Ok or Escape ends it.
void ShowWelcome(winsys::Window* parent);
// The about box, modally.
void ShowAbout(winsys::Window* parent);

}  // namespace orbicula

#endif
