// The hourly chime: CHIME.WAV through the wave-output device when there is
// one, the default beep when there is none.
#ifndef ORBICULA_APP_CHIME_H
#define ORBICULA_APP_CHIME_H

#include <string>

namespace orbicula {

constexpr const char* kChimeFileName = "CHIME.WAV";

// CHIME.WAV in `directory` ("" the current one) when it is there, else the
// one next to the program; a bare name when neither exists, which the sound
// service answers with its beep.
std::string ChimeFile(const std::string& directory);

void SoundChime(const std::string& directory);

}  // namespace orbicula

#endif
