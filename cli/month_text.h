// The month as the main window shows it, as lines for a terminal: the
// Monday-first grid of six rows with the neighbouring months' days in
// parentheses, today in brackets, the ISO week at the right of each row and
// the moon-phase marks before the day numbers.
#ifndef ORBICULA_CLI_MONTH_TEXT_H
#define ORBICULA_CLI_MONTH_TEXT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <utility>

namespace orbicula::cli {

struct MonthTextOptions {
  std::optional<int32_t> TodayDay;  // set when today lies in the month
  bool WeekNumbers = true;
  // The phase marks: day of the month and kind (0 new .. 3 last quarter).
  std::vector<std::pair<int32_t, int32_t>> Marks;
};

// Windows-1252 lines without trailing blanks:
//   "February                                     2010"
//   "     Mo     Tu     We     Th     Fr     Sa     Su    Wk"
//   "      1      2      3      4 lq   5      6      7     5"
// A cell is seven characters: a blank, the phase mark ("nm", "fq", "fm",
// "lq") and the day, " 15 ", "[15]" for today, "(28)" for a neighbouring
// month's day.
std::vector<std::string> MonthGridLines(int32_t month, int32_t year,
                                        const MonthTextOptions& options);

}  // namespace orbicula::cli

#endif
