// The sound module: the desktop's audio outputs and playing a WAV file, on
// Qt Multimedia. Loaded by the layer's sound system on the first chime.
#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstring>

namespace {

// Kept for the whole run: sound objects must not outlive the application in
// static destruction.
QSoundEffect*& Effect() {
  static QSoundEffect* effect = nullptr;
  return effect;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int orbicula_sound_outputs() {
  return static_cast<int>(QMediaDevices::audioOutputs().size());
}

// The output's name, cut to fit `size` bytes with its terminating zero;
// false when there is no such output.
__attribute__((visibility("default"))) bool orbicula_sound_output_name(int index, char* name, int size) {
  const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
  if (index < 0 || index >= outputs.size() || size <= 0) return false;
  const QByteArray text = outputs[index].description().toUtf8();
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(name, text.constData(), static_cast<size_t>(n));
  name[n] = '\0';
  return true;
}

// Starts the file (an absolute path) playing; one that cannot be played
// sounds the bell.
__attribute__((visibility("default"))) void orbicula_sound_play(const char* path) {
  delete Effect();
  auto* effect = new QSoundEffect;
  Effect() = effect;
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
    if (effect->status() == QSoundEffect::Error) QApplication::beep();
  });
  effect->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
  effect->play();
}
}
