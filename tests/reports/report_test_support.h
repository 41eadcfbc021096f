// Shared by the report writer tests: the lines of a written file and the
// page of a printer run as text.
#ifndef ORBICULA_TESTS_REPORTS_REPORT_TEST_SUPPORT_H
#define ORBICULA_TESTS_REPORTS_REPORT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "places/location.h"
#include "platform/recording_surface.h"
#include "reports/report_writers.h"
#include "tests/support/astro_fixture.h"
#include "tests/support/temp_dir.h"

namespace orbicula::testing {

// The lines of a CR LF text; text after the last line end fails the test.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// A writer run in file mode into a fresh directory: the file's lines.
template <class Writer>
std::vector<std::string> FileLines(Writer writer, ReportSettings settings, const char* fileName) {
  TempDir dir;
  settings.ReportsToDisk = true;
  settings.Directory = dir.path();
  ReportRunState run;
  const ReportStatus status = writer(nullptr, settings, run);
  EXPECT_TRUE(status.Ok) << status.Message;
  return SplitLines(ReadBytes(dir.File(fileName)));
}

// The page as lines of text: every TextOut put back at column x / charWidth
// of line y / lineHeight. Positions that are not on that grid fail the test.
inline std::vector<std::string> PageLines(const winsys::RecordingSurface& page,
                                          PrinterMetrics metrics) {
  std::map<int, std::string> rows;
  int last = -1;
  for (const winsys::DrawCall& call : page.CallsNamed("TextOut")) {
    const int x = call.args[0], y = call.args[1];
    EXPECT_EQ(x % metrics.ReportCharWidth, 0) << call.ToString();
    EXPECT_EQ(y % metrics.ReportLineHeight, 0) << call.ToString();
    const int row = y / metrics.ReportLineHeight;
    const size_t column = static_cast<size_t>(x / metrics.ReportCharWidth);
    std::string& line = rows[row];
    if (line.size() < column) line.resize(column, ' ');
    line.replace(column, call.text.size(), call.text);
    last = std::max(last, row);
  }
  std::vector<std::string> lines(static_cast<size_t>(last + 1));
  for (auto& [row, text] : rows) lines[static_cast<size_t>(row)] = text;
  return lines;
}

inline std::vector<std::string> WithoutTrailingEmptyLines(std::vector<std::string> lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// London, the default place, as the program loads it.
inline ReportSettings LondonSettings(int32_t year, int32_t month = 1) {
  PlaceState places;
  places.CurrentLocation.CityId = 5190;
  LoadCurrentLocation(places);
  ReportSettings s;
  s.DisplayedYear = year;
  s.DisplayedMonth = month;
  s.CurrentLocation = places.CurrentLocation;
  s.PlaceName = PlaceName(5190).value_or("");
  return s;
}

// A place of the user's own, as the zone file would give it.
inline ReportSettings UserPlaceSettings(const std::string& name, const char* latDegrees,
                                        const char* latMinutes, const char* northSouth,
                                        const char* lonDegrees, const char* lonMinutes,
                                        const char* westEast, const char* zone) {
  ReportSettings s;
  s.CurrentLocation.CityId = kUserPlaceCityId;
  SetLocationFromTexts(s.CurrentLocation, latDegrees, latMinutes, northSouth, lonDegrees,
                       lonMinutes, westEast, zone);
  s.PlaceName = name;
  return s;
}

}  // namespace orbicula::testing

#endif
