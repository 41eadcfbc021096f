// ORBICULA.ZON, the file that holds the user's own place: ten lines of
// Windows-1252 text ended by CR LF.
#ifndef ORBICULA_PLACES_ZONE_FILE_H
#define ORBICULA_PLACES_ZONE_FILE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/region.h"

namespace orbicula {

constexpr const char* kZoneFileName = "ORBICULA.ZON";
// Shown with the stop icon when the file is missing where it is needed.
constexpr const char* kZoneFileMissingMessage = "File: ORBICULA.ZON missing! Please re-install Orbicula";
constexpr const char* kZoneFileMissingCaption = "Fatal Error";
// Lines are read with this limit.
constexpr std::size_t kZoneLineLimit = 79;

struct UserPlaceRecord {
  std::string Name;              // line 1, as the user typed it
  std::string LatitudeDegrees;   // line 2, as typed
  std::string LatitudeMinutes;   // line 3
  std::string LongitudeDegrees;  // line 4
  std::string LongitudeMinutes;  // line 5
  std::string ZoneText;          // line 6, as typed; its first five characters form the zone
  std::string NorthSouth;        // line 7, "N" or "S"
  std::string WestEast;          // line 8, "W" or "E"
  int32_t ListIndex = 0;         // line 9: its list position when it was added
  orbicula::Region Region = orbicula::Region::England;  // line 10: the region chosen for it
};

// The file counts as present only as a regular file of that name.
bool ZoneFileExists(const std::filesystem::path& file = kZoneFileName);

// The zone texts the Position on Earth dialog accepts: of the first five
// characters (only those count) the first is "+" or "-", then two digits,
// ".", and "0" or "5"; from -11.5 to +12.0 hours.
bool ZoneTextAccepted(std::string_view zone);
// What the dialog's zone field shows for a new place.
constexpr const char* kZoneTextDefault = "+00.0";
// Only this much of the file's beginning is read.
constexpr std::size_t kZoneFileReadLimit = 64 * 1024;

// Reads the ten lines. A line ends at CR LF, a bare CR or a bare LF; lines
// past the end of the file read as empty, every text line is cut to 79
// characters, lines 9 and 10 are integers (a line that is not one reads 0)
// and a region outside 0..8 reads as 8 (World). Values outside what the
// Position on Earth dialog accepts are refused where they are read: a
// latitude degree above 89, a longitude degree above 359, minutes above 59
// or a negative number read "0", a zone text the dialog would reject reads
// "+00.0" (an empty one stays empty, as a missing line), a list position outside the place list reads 0. Empty when the
// file is missing or cannot be read as a regular file; callers then show
// the fatal message. `error` says why: ENOENT when nothing is at the name.
std::optional<UserPlaceRecord> ReadZoneFile(const std::filesystem::path& file = kZoneFileName);
std::optional<UserPlaceRecord> ReadZoneFile(const std::filesystem::path& file,
                                            std::error_code& error);

// The file's bytes for a record: ten lines, each ended by CR LF. An empty
// text gives an empty line, so that every later line keeps its number; a
// CR or LF inside a text is written as a space.
std::string ZoneFileText(const UserPlaceRecord& place);

// Replaces the file as a whole: the text goes into a temporary file in the
// same directory, which is flushed to disk and then renamed over the old
// one. On failure the old file stays as it was, nothing else is left
// behind, and the result is false with the reason in *error.
bool WriteZoneFile(const UserPlaceRecord& place, const std::filesystem::path& file = kZoneFileName,
                   std::error_code* error = nullptr);

}  // namespace orbicula

#endif
