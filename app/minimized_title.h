// The caption of the minimized main window: the date and the time that the
// task bar shows under the moon.
#ifndef ORBICULA_APP_MINIMIZED_TITLE_H
#define ORBICULA_APP_MINIMIZED_TITLE_H

#include <string>

#include "base/settings.h"
#include "platform/clock.h"

namespace orbicula {

// "  Tue, 21 Feb  10:15 am" or "   Sat, Jul 1   21:07:09": the weekday,
// the date in the order the settings ask for and the time with seconds when
// ShowSeconds is set. Blanks are added before the text in July and before
// the time in April and July on days below 10.
std::string MinimizedTitle(const winsys::SystemTime& now, const Settings& settings);

}  // namespace orbicula

#endif
