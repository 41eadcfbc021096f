// Finding the table city a user means by --city TEXT.
#ifndef ORBICULA_CLI_CITY_CHOICE_H
#define ORBICULA_CLI_CITY_CHOICE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbicula::cli {

struct CityMatch {
  // One id: the city. Several: the text is ambiguous, these are the
  // candidates in list order. None: nothing matches.
  std::vector<int32_t> CityIds;
  // When nothing matches: the table names nearest to the text, nearest first.
  std::vector<int32_t> Nearest;
};

// `text` is Windows-1252. Letters match without regard to case or accents.
// A city whose name before the comma, or whose whole name, equals the text
// wins over longer names that start with it ("Perth" is not "Perth Amboy");
// failing that, every name that starts with the text is a candidate.
CityMatch FindCity(std::string_view text);

// A table city's name without its trailing blank: "London, England".
std::string CityName(int32_t cityId);

}  // namespace orbicula::cli

#endif
