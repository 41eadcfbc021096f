#include "winsys/qt_fonts.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QDBusConnection>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/font_family.h"

namespace orbicula::winsys {
namespace {

// Whatever changes the resolved font or its metrics must be part of the key and of Tie(), or two
// different requests would share one cache entry.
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

// The thread's progress, and what it does once the configuration is read:
// the main thread decides when the application object (and with it the
// platform's font database) exists, or, awaiting the thread first, ends it.
enum class Decision { Pending, GoOn, End };

struct HandOver {
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;
  bool read = false;
  Decision decision = Decision::Pending;
  bool connectSessionBus = false;
};

HandOver& Progress() {
  static auto* handOver = new HandOver;
  return *handOver;
}

template <typename Change>
void Update(Change change) {
  HandOver& h = Progress();
  {
    std::lock_guard<std::mutex> hold(h.lock);
    change(h);
  }
  h.changed.notify_all();
}

void Decide(Decision decision, bool connectSessionBus) {
  Update([&](HandOver& h) {
    if (h.decision != Decision::Pending) return;
    h.decision = decision;
    h.connectSessionBus = connectSessionBus;
  });
}

// Waits for the decision: whether to go on, and with the session bus.
bool MayGoOn(bool& connectSessionBus) {
  HandOver& h = Progress();
  std::unique_lock<std::mutex> hold(h.lock);
  h.changed.wait(hold, [&h] { return h.decision != Decision::Pending; });
  connectSessionBus = h.connectSessionBus;
  return h.decision == Decision::GoOn;
}

// fontconfig's own initialisation: its configuration files, then (since
// 2.13.91) every file of the folder of available ones as well, parsed
// again for their descriptions, which only a listing of the configuration
// shows; nearly half of the time. The same configuration is loaded here
// without them; where it cannot be (no configuration file, no cache folder
// named), fontconfig's own initialisation with its fallbacks runs instead.
void LoadFontConfiguration() {
  FcConfig* config = FcConfigCreate();
  bool loaded = config && FcConfigParseAndLoad(config, nullptr, FcTrue);
  if (loaded) {
    FcStrList* cacheFolders = FcConfigGetCacheDirs(config);
    loaded = cacheFolders && FcStrListNext(cacheFolders) != nullptr;
    if (cacheFolders) FcStrListDone(cacheFolders);
  }
  // The current configuration keeps a reference of its own.
  loaded = loaded && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
  if (config) FcConfigDestroy(config);
  if (!loaded) FcInit();
}

// The scheduler may put a new thread on the processor of the thread that
// started it, and the two then take turns there while other processors
// idle: the main thread's own start-up would wait out the whole parse. The
// font configuration's thread leaves that processor to the main thread
// (when it may run on any other) until the read is done, so that the bus
// connection's thread, which it starts afterwards, may run anywhere.
class OffProcessor {
 public:
  explicit OffProcessor(int processor) {
    CPU_ZERO(&allowed_);
    if (processor < 0 || sched_getaffinity(0, sizeof allowed_, &allowed_) != 0) return;
    if (!CPU_ISSET(processor, &allowed_) || CPU_COUNT(&allowed_) < 2) return;
    cpu_set_t others = allowed_;
    CPU_CLR(processor, &others);
    moved_ = sched_setaffinity(0, sizeof others, &others) == 0;
  }
  void Leave() {
    if (moved_) sched_setaffinity(0, sizeof allowed_, &allowed_);
    moved_ = false;
  }

 private:
  cpu_set_t allowed_;
  bool moved_ = false;
};

}  // namespace

void StartFontConfiguration() {
  std::lock_guard<std::mutex> hold(ConfigurationLock());
  if (Progress().started) return;
  Update([](HandOver& h) { h.started = true; });
  const int mainProcessor = sched_getcpu();
  ConfigurationThread() = std::thread([mainProcessor] {
    OffProcessor off(mainProcessor);
    LoadFontConfiguration();
    Update([](HandOver& h) { h.read = true; });
    bool connectSessionBus = false;
    if (!MayGoOn(connectSessionBus)) return;
    off.Leave();
    // Qt's screen-reader bridge asks for the session bus when the first
    // window takes shape, and waits there while the connection is made (a
    // few round trips to the bus daemon). QtDBus makes and keeps its
    // connections in a thread of its own, its manager's, which hands the
    // shared session connection out under its lock to whichever thread
    // asks: asked for here, the same connection is made while the main
    // thread builds its window.
    if (connectSessionBus) QDBusConnection::sessionBus();
    // Qt's font database (every installed face listed from fontconfig),
    // which the first font request would otherwise fill on the main thread.
    // QFontDatabase serialises all its work under a lock of its own and may
    // be used from any thread; the font engines, which Qt keeps per thread,
    // are still loaded where the fonts are used.
    QFontDatabase::families();
  });
}

bool ConnectsSessionBusEarly(const QString& platform, const QString& busAddress) {
  const bool bridged = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  return bridged && !busAddress.isEmpty();
}

void ApplicationCreated() {
  Decide(Decision::GoOn, ConnectsSessionBusEarly(QGuiApplication::platformName(),
                                                 qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
}

void AwaitFontConfigurationRead() {
  HandOver& h = Progress();
  std::unique_lock<std::mutex> hold(h.lock);
  h.changed.wait(hold, [&h] { return !h.started || h.read; });
}

void AwaitFontConfiguration() {
  std::lock_guard<std::mutex> hold(ConfigurationLock());
  Decide(Decision::End, false);
  if (ConfigurationThread().joinable()) ConfigurationThread().join();
}

QString FamilyFor(const FontRequest& request) {
  return QString::fromLatin1(FontFamilyOf(request));
}

FontRequest DeviceDefaultFont(DeviceKind kind, int dpi) {
  if (kind == DeviceKind::Printer) {
    // Ten points in device pixels: at 300 dpi, 10 * 300 / 72 is 41.7, rounded to 42. The height is
    // passed as -42 because a negative height means the character size, not the cell.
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
