// The sound services of the hourly chime: the wave-output devices, playing a
// WAV file asynchronously, and beeps. The program's sound system plays
// through the desktop's audio outputs; tests replace it.
#ifndef ORBICULA_WINSYS_SOUND_H
#define ORBICULA_WINSYS_SOUND_H

#include <memory>
#include <string>

namespace orbicula::winsys {

// What waveOutGetDevCaps returns: the device's name, the one part a caller
// reads.
struct WaveOutCaps {
  std::string name;
};

class SoundSystem {
 public:
  virtual ~SoundSystem();
  // waveOutGetNumDevs.
  virtual int WaveOutDeviceCount() = 0;
  // waveOutGetDevCaps; false when the device cannot be asked.
  virtual bool WaveOutDeviceCaps(int index, WaveOutCaps& caps) = 0;
  // sndPlaySound with the asynchronous flag: starts the file playing and
  // returns. A bare file name is looked for in the current directory. A file
  // that cannot be played sounds the default beep instead. An empty name asks
  // for nothing: a sound already playing goes on.
  virtual bool PlaySoundAsync(const std::string& fileName) = 0;
  // MessageBeep.
  virtual void Beep(unsigned sound) = 0;
};

// The desktop's audio (Qt Multimedia, in the sound module, loaded on first
// use) and its bell.
std::unique_ptr<SoundSystem> MakeDesktopSound();

SoundSystem& Sound();
void SetSoundSystem(std::unique_ptr<SoundSystem> sound);

}  // namespace orbicula::winsys

#endif
