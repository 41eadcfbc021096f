/*
 * Draws a month as text lines: a title, a weekday heading and six rows of seven cells. The layout
 * comes from LayOutMonth; a cell's number minus the first weekday tells whether it belongs to the
 * month or a neighbour. Cells are built at full width so that columns line up, and trailing blanks
 * are cut from a line last.
 */
#include "cli/month_text.h"

#include <algorithm>

#include "calendar/calendar_arithmetic.h"

namespace orbicula::cli {
namespace {

constexpr int kCellWidth = 7;
constexpr const char* kMarks[4] = {"nm", "fq", "fm", "lq"};

// A day in its four characters, the digits always in the middle two.
std::string DayField(int32_t day, char open, char close) {
  std::string digits = std::to_string(day);
  if (open == ' ') return (day < 10 ? "  " : " ") + digits + " ";
  return std::string(day < 10 ? " " : "") + open + digits + close;
}

void TrimRight(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

std::vector<std::string> MonthGridLines(int32_t month, int32_t year,
                                        const MonthTextOptions& options) {
  const MonthLayout layout = LayOutMonth(month, year);
  // One entry more than the days, so that the day number is the index; entry 0 stays unused.
  std::vector<std::string> marks(static_cast<std::size_t>(layout.DaysInMonth) + 1, "  ");
  for (const auto& [day, kind] : options.Marks) {
    if (day >= 1 && day <= layout.DaysInMonth && kind >= 0 && kind <= 3)
      marks[static_cast<std::size_t>(day)] = kMarks[kind];
  }

  std::vector<std::string> lines;
  std::string name;
  MonthName(month, name);
  const std::string yearText = std::to_string(year);
  const std::size_t width = 7 * kCellWidth;
  // The min keeps the unsigned subtraction from wrapping when name and year are wider than the
  // grid.
  lines.push_back(name + std::string(width - std::min(width, name.size() + yearText.size()), ' ') +
                  yearText);
  std::string heading;
  for (const char* day : {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"})
    heading += std::string("    ") + day + " ";
  if (options.WeekNumbers) heading += "   Wk";
  TrimRight(heading);
  lines.push_back(heading);

  // 42 cells: the previous month's last days, the month, the next month's first.
  int32_t cell = 0;
  for (int32_t row = 0; row < 6; ++row) {
    std::string line;
    for (int32_t column = 0; column < 7; ++column, ++cell) {
      // With FirstWeekday 3, cell 3 is day 1 and cell 2 gives 0, a day of the previous month.
      const int32_t day = cell - layout.FirstWeekday + 1;
      if (day < 1) {
        line += "   " + DayField(layout.FirstCellDay + cell, '(', ')');
      } else if (day > layout.DaysInMonth) {
        line += "   " + DayField(day - layout.DaysInMonth, '(', ')');
      } else {
        const bool today = options.TodayDay && *options.TodayDay == day;
        line += " " + marks[static_cast<std::size_t>(day)] +
                DayField(day, today ? '[' : ' ', today ? ']' : ' ');
      }
    }
    if (options.WeekNumbers) {
      const int32_t week = layout.WeekNumbers[static_cast<std::size_t>(row)];
      // Pads to five characters, so one-digit and two-digit weeks end in the same column.
      line += (week < 10 ? "    " : "   ") + std::to_string(week);
    }
    TrimRight(line);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace orbicula::cli
