/*
 * Sounds the chime: SoundChime chooses between the plain beep and the wave device, and ChimeFile
 * finds the wave file to play.
 */
#include "app/chime.h"

#include <filesystem>

#include "base/settings.h"
#include "platform/library.h"
#include "winsys/sound.h"

namespace orbicula {

std::string ChimeFile(const std::string& directory) {
  std::error_code ec;
  const std::string here = PathInDirectory(directory, kChimeFileName);
  if (std::filesystem::is_regular_file(here, ec)) return here;
  const std::string beside = winsys::ExecutableDirectory() + "/" + kChimeFileName;
  if (std::filesystem::is_regular_file(beside, ec)) return beside;
  return kChimeFileName;
}

void SoundChime(const std::string& directory) {
  winsys::SoundSystem& sound = winsys::Sound();
  const int devices = sound.WaveOutDeviceCount();
  if (devices <= 0) {
    sound.Beep(0);
    return;
  }
  winsys::WaveOutCaps caps;
  // Devices count from 0, so with two of them number 1 is asked; if it gives no capabilities, the
  // hour passes in silence.
  if (!sound.WaveOutDeviceCaps(devices - 1, caps)) return;
  sound.PlaySoundAsync(ChimeFile(directory));
  // The empty request asks for nothing more; the chime plays on.
  sound.PlaySoundAsync("");
}

}  // namespace orbicula
