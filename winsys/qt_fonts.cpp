#include "winsys/qt_fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/font_family.h"

namespace orbicula::winsys {
namespace {

struct Key {
  std::string face;
  int height, weight, pitchAndFamily, quality;
  bool italic, underline;
  int dpiY;
  int kind;
  auto Tie() const {
    return std::tie(face, height, weight, pitchAndFamily, quality, italic, underline, dpiY, kind);
  }
  bool operator<(const Key& o) const { return Tie() < o.Tie(); }
};

// Horizontal stretch, in percent, of the "Helv" face.
constexpr int kPanelStretch = 92;
// Horizontal stretch, in percent, of the "Times" face of the month grid.
constexpr int kGridStretch = 84;

// The main window's fonts as the search below fits them with the Liberation
// fonts the program is made for: the request's cell height at the screen's
// 96 dots per inch, the largest pixel size whose cell fits it, and that
// size's own cell height. The window's first paint then loads each font
// once instead of once per size tried; a font that answers otherwise
// (another version installed) is searched for as any other request.
struct FittedSize {
  const char* family;
  int stretch;  // 0: the face's own
  int weight;
  int cell;
  int pixelSize;
  int height;
};
constexpr int kScreenDpi = 96;
constexpr FittedSize kFittedSizes[] = {
    {"Liberation Sans", kPanelStretch, 400, 12, 11, 12},
    {"Liberation Serif", kGridStretch, 400, 20, 18, 20},
    {"Liberation Serif", kGridStretch, 400, 12, 11, 12},
};

bool IsFace(const std::string& face, const char* name) {
  return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size())).trimmed().toLower() ==
         QLatin1String(name);
}

bool IsPanelFace(const std::string& face) { return IsFace(face, "helv"); }

}  // namespace

namespace {

std::mutex& ConfigurationLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::thread& ConfigurationThread() {
  static auto* thread = new std::thread;
  return *thread;
}

}  // namespace

void StartFontConfiguration() {
  std::lock_guard<std::mutex> hold(ConfigurationLock());
  static bool started = false;
  if (started) return;
  started = true;
  ConfigurationThread() = std::thread([] { FcInit(); });
}

void AwaitFontConfiguration() {
  std::lock_guard<std::mutex> hold(ConfigurationLock());
  if (ConfigurationThread().joinable()) ConfigurationThread().join();
}

QString FamilyFor(const FontRequest& request) {
  return QString::fromLatin1(FontFamilyOf(request));
}

FontRequest DeviceDefaultFont(DeviceKind kind, int dpi) {
  if (kind == DeviceKind::Printer) {
    int em = static_cast<int>(std::lround(10.0 * dpi / 72.0));
    return FontRequest{"Courier", -std::max(1, em), font::kNormal,
                       static_cast<uint8_t>(font::kFixedPitch | font::kFamilyModern), font::kDefaultQuality};
  }
  return FontRequest{"System", 16, font::kBold, static_cast<uint8_t>(font::kVariablePitch | font::kFamilySwiss),
                     font::kDefaultQuality};
}

ResolvedFont ResolveFont(const FontRequest& requested, QPaintDevice* device, DeviceKind kind) {
  int dpi = device ? device->logicalDpiY() : 96;
  FontRequest request = requested;
  if (request.face.empty() && request.height == 0) request = DeviceDefaultFont(kind, dpi);

  // Kept for the whole run: fonts must not outlive the GUI application in
  // static destruction.
  static auto& cache = *new std::map<Key, ResolvedFont>;
  Key key{request.face, request.height, request.weight, request.pitchAndFamily, request.quality,
          request.italic, request.underline, dpi, static_cast<int>(kind)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  AwaitFontConfiguration();

  QFont f(FamilyFor(request));
  f.setStyleStrategy(request.quality == font::kNonAntialiasedQuality ? QFont::NoAntialias : QFont::PreferDefault);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight == 0 ? 400 : request.weight, 1, 1000)));
  f.setItalic(request.italic);
  f.setUnderline(request.underline);
  // The panel face's fixed positions (labels ending before the dates at
  // x 166, a sun line centred in its 287-pixel band) were laid out for a
  // narrower face than Liberation Sans: condensed a little, its texts keep
  // clear of their neighbours.
  if (IsPanelFace(request.face)) f.setStretch(kPanelStretch);
  // So the grid's face: laid out for narrower figures than Liberation
  // Serif's, the moon marks and week numbers would touch the day numbers
  // beside them at their fixed positions.
  if (IsFace(request.face, "times")) f.setStretch(kGridStretch);

  auto metricsOf = [&](int pixelSize) {
    f.setPixelSize(std::max(1, pixelSize));
    return device ? QFontMetrics(f, device) : QFontMetrics(f);
  };

  int cell = request.height;
  if (cell == 0) cell = 16;
  int pixelSize = 0;
  if (cell > 0 && dpi == kScreenDpi && !request.italic) {
    for (const FittedSize& fitted : kFittedSizes) {
      if (fitted.cell != cell || fitted.weight != f.weight() || fitted.stretch != f.stretch() ||
          f.family() != QLatin1String(fitted.family))
        continue;
      if (metricsOf(fitted.pixelSize).height() == fitted.height &&
          QFontInfo(f).family() == QLatin1String(fitted.family))
        pixelSize = fitted.pixelSize;
      break;
    }
  }
  if (pixelSize > 0) {
    // Known to fit.
  } else if (cell > 0) {
    // The largest character size whose cell still fits the request.
    pixelSize = cell;
    while (pixelSize > 1 && metricsOf(pixelSize).height() > cell) --pixelSize;
  } else {
    pixelSize = -cell;
  }
  QFontMetrics fm = metricsOf(pixelSize);
  TextMetrics m;
  m.height = cell > 0 ? cell : fm.height();
  m.ascent = std::min(fm.ascent(), m.height);
  m.descent = m.height - m.ascent;
  m.internalLeading = std::max(0, m.height - pixelSize);
  m.externalLeading = std::max(0, fm.leading());
  m.aveCharWidth = fm.averageCharWidth();
  m.maxCharWidth = fm.maxWidth();
  ResolvedFont resolved{f, m};
  cache.emplace(key, resolved);
  return resolved;
}

}  // namespace orbicula::winsys
