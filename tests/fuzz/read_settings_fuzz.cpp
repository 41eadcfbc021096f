// Fuzz entry point: the settings reader on arbitrary file contents, through
// the parser and through a real file in a scratch directory. libFuzzer
// drives it in a fuzz build; corpus_main.cpp replays the seed corpus in the
// ordinary tests.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/settings.h"

namespace {

// Made on the first input and removed when the process ends; a plain array,
// so that it is still there when the exit handler runs.
char scratch[] = "/tmp/orbicula-fuzz-XXXXXX";

std::string ScratchDirectory() {
  static const bool made = [] {
    if (::mkdtemp(scratch) == nullptr) ::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch, ignored);
    });
    return true;
  }();
  (void)made;
  return scratch;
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
