#include "winsys/qt_fonts.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "winsys/font_family.h"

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

bool IsPanelFace(const std::string& face) {
  return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size())).trimmed().toLower() ==
         QLatin1String("helv");
}

}  // namespace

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

  auto metricsOf = [&](int pixelSize) {
    f.setPixelSize(std::max(1, pixelSize));
    return device ? QFontMetrics(f, device) : QFontMetrics(f);
  };

  int cell = request.height;
  if (cell == 0) cell = 16;
  int pixelSize;
  if (cell > 0) {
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
