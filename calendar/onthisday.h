// The On This Day dialog's choice of texts: which block of the history table
// belongs to a date, and the date text shown above it.
#ifndef ORBICULA_CALENDAR_ONTHISDAY_H
#define ORBICULA_CALENDAR_ONTHISDAY_H

#include <string>

namespace orbicula {

constexpr int kOnThisDayTexts = 8;  // four events, then four births

// The number of the first of the date's eight history texts (358 + 8n). The
// table has a block for every day of a leap year, so from 1 March on a common
// year's date uses the block of the same date in a leap year and 29 February's
// block is only ever shown in leap years. Returns 0 for a month outside 1..12
// or a day outside the month.
int OnThisDayFirstText(int day, int month, int year);

// The dialog's date text: the day in decimal, then the month name with a
// blank on each side ("26 March "). Windows-1252 (plain ASCII here). Empty for
// a month outside 1..12.
std::string OnThisDayDateText(int day, int month);

}  // namespace orbicula

#endif
