// Fuzz entry point: the zone-file reader on arbitrary file contents, through
// a real file in a scratch directory. Whatever the file holds, the record
// read from it stays within what the Position on Earth dialog accepts, the
// place made from it and the moon report's zone text are computed without
// overflow, and writing the record and reading it back gives it again.
// libFuzzer drives it in a fuzz build; corpus_main.cpp replays the seed
// corpus in the ordinary tests.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/region.h"
#include "places/location.h"
#include "places/position_input.h"
#include "places/zone_file.h"
#include "reports/report_writers.h"

namespace {

char scratch[] = "/tmp/orbicula-zone-fuzz-XXXXXX";

std::filesystem::path ScratchFile() {
  static const bool made = [] {
    if (::mkdtemp(scratch) == nullptr) ::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch, ignored);
    });
    return true;
  }();
  (void)made;
  return std::filesystem::path(scratch) / orbicula::kZoneFileName;
}

void Check(bool condition) {
  if (!condition) ::abort();
}

void CheckNumber(const std::string& text, int32_t high) {
  const int32_t value = orbicula::IntegerFromText(text);
  Check(value >= 0 && value <= high);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ScratchFile();
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    ::abort();
  }
  const std::optional<orbicula::UserPlaceRecord> place = orbicula::ReadZoneFile(file);
  Check(place.has_value());
  for (const std::string* text : {&place->Name, &place->LatitudeDegrees, &place->LatitudeMinutes,
                                  &place->LongitudeDegrees, &place->LongitudeMinutes,
                                  &place->ZoneText, &place->NorthSouth, &place->WestEast})
    Check(text->size() <= orbicula::kZoneLineLimit && text->find_first_of("\r\n") == std::string::npos);
  CheckNumber(place->LatitudeDegrees, orbicula::kHighestLatitudeDegrees);
  CheckNumber(place->LatitudeMinutes, 59);
  CheckNumber(place->LongitudeDegrees, 359);
  CheckNumber(place->LongitudeMinutes, 59);
  Check(place->ZoneText.empty() || orbicula::ZoneTextAccepted(place->ZoneText));
  Check(orbicula::RegionNumber(place->Region) >= 0 && orbicula::RegionNumber(place->Region) <= 8);
  Check(place->ListIndex >= 0 && place->ListIndex <= 549);

  orbicula::Location location;
  orbicula::SetLocationFromTexts(location, place->LatitudeDegrees, place->LatitudeMinutes,
                                 place->NorthSouth, place->LongitudeDegrees,
                                 place->LongitudeMinutes, place->WestEast, place->ZoneText);
  Check(std::fabs(location.Latitude) <= 91 && std::fabs(location.Longitude) <= 360);
  Check(location.ZoneHours >= -12 && location.ZoneHours < 13);
  Check(!orbicula::MoonReportZoneText(location.ZoneHours).empty());

  // Written and read again, the record is the same.
  Check(orbicula::WriteZoneFile(*place, file));
  const std::optional<orbicula::UserPlaceRecord> again = orbicula::ReadZoneFile(file);
  Check(again.has_value());
  Check(orbicula::ZoneFileText(*again) == orbicula::ZoneFileText(*place));
  return 0;
}
