#include "winsys/sound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "winsys/modules.h"

namespace orbicula::winsys {

SoundSystem::~SoundSystem() = default;

namespace {

// The desktop's audio lives in the sound module, loaded when a device is
// first asked for or a file first played; the bell needs none of it.
class DesktopSound : public SoundSystem {
 public:
  int WaveOutDeviceCount() override {
    auto outputs = reinterpret_cast<int (*)()>(ModuleEntry(kSoundModule, "orbicula_sound_outputs"));
    return outputs ? outputs() : 0;
  }

  bool WaveOutDeviceCaps(int index, WaveOutCaps& caps) override {
    auto name =
        reinterpret_cast<bool (*)(int, char*, int)>(ModuleEntry(kSoundModule, "orbicula_sound_output_name"));
    char text[256];
    if (!name || !name(index, text, sizeof text)) return false;
    caps.name = text;
    return true;
  }

  bool PlaySoundAsync(const std::string& fileName) override {
    if (fileName.empty()) return true;
    QString path = QString::fromLocal8Bit(fileName.c_str());
    if (!path.contains('/')) path = QDir::current().filePath(path);
    auto play = reinterpret_cast<void (*)(const char*)>(ModuleEntry(kSoundModule, "orbicula_sound_play"));
    if (!QFileInfo(path).isFile() || !play) {
      Beep(0);
      return false;
    }
    play(path.toLocal8Bit().constData());
    return true;
  }

  void Beep(unsigned) override { QApplication::beep(); }
};

// Kept for the whole run: sound objects must not outlive the application in
// static destruction.
std::unique_ptr<SoundSystem>& Current() {
  static auto* current = new std::unique_ptr<SoundSystem>;
  return *current;
}

}  // namespace

std::unique_ptr<SoundSystem> MakeDesktopSound() { return std::make_unique<DesktopSound>(); }

SoundSystem& Sound() {
  if (!Current()) Current() = MakeDesktopSound();
  return *Current();
}

void SetSoundSystem(std::unique_ptr<SoundSystem> sound) { Current() = std::move(sound); }

}  // namespace orbicula::winsys
