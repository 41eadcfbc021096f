/*
 * Plays sounds and lists audio outputs through Qt, behind one process-wide SoundSystem that
 * Sound() creates on first use. The desktop version holds a single effect, so a new sound replaces
 * the one before it. A missing file returns false at once; an error found while loading only
 * beeps.
 */
#include "winsys/sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace orbicula::winsys {

SoundSystem::~SoundSystem() = default;

namespace {

class DesktopSound : public SoundSystem {
 public:
  int WaveOutDeviceCount() override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

  bool WaveOutDeviceCaps(int index, WaveOutCaps& caps) override {
    // Read afresh on each call, so an index from an earlier count may no longer fit once devices
    // change.
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (index < 0 || index >= outputs.size()) return false;
    caps.name = outputs[index].description().toStdString();
    return true;
  }

  bool PlaySoundAsync(const std::string& fileName) override {
    if (fileName.empty()) return true;
    QString path = QString::fromLocal8Bit(fileName.c_str());
    if (!path.contains('/')) path = QDir::current().filePath(path);
    if (!QFileInfo(path).isFile()) {
      Beep(0);
      return false;
    }
    // Destroying the previous effect ends its sound; the member keeps the new one alive after this
    // call returns.
    effect_ = std::make_unique<QSoundEffect>();
    QSoundEffect* effect = effect_.get();
    // Connected before the source is set, so that an early loading error is not missed.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
      if (effect->status() == QSoundEffect::Error) QApplication::beep();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    return true;
  }

  void Beep(unsigned) override { QApplication::beep(); }

 private:
  std::unique_ptr<QSoundEffect> effect_;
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
