// libFuzzer target: the settings reader on arbitrary file contents, through
// the parser and through a real file in a scratch directory.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/settings.h"

namespace {

const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/orbicula-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) ::abort();
    return std::string(made);
  }();
  return dir;
}

void Check(bool condition) {
  if (!condition) ::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  orbicula::Settings settings;
  orbicula::PlaceState places;
  orbicula::ParseSettings(content, settings, places);
  Check(RegionNumber(settings.Region) >= 0 && RegionNumber(settings.Region) <= 8);
  Check(places.CurrentLocation.ZoneText.size() <= 5);

  // What is read back out of a saved file is what was saved.
  const std::string saved = orbicula::SettingsFileText(settings, places);
  orbicula::Settings again;
  orbicula::PlaceState againPlaces;
  orbicula::ParseSettings(saved, again, againPlaces);
  Check(again == settings);
  Check(orbicula::SettingsFileText(again, againPlaces) == saved);

  // The file path: write the input as orbicula.ini and read it.
  const std::string path = ScratchDirectory() + "/" + orbicula::kSettingsFileName;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    orbicula::Settings fromFile;
    orbicula::PlaceState fromFilePlaces;
    Check(!orbicula::ReadSettings(ScratchDirectory(), fromFile, fromFilePlaces));
    Check(fromFile == settings);
  }
  return 0;
}
