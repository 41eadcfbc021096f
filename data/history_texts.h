// The built-in On This Day table: eight texts for each of the 366 days of a
// leap year, numbered 366 to 3293. Day n (1 = 1 January, 60 = 29 February,
// 366 = 31 December) owns 358 + 8n .. 365 + 8n: four events, then four births.
// The texts are Windows-1252 bytes, NUL-terminated, at most 110 characters.
#ifndef ORBICULA_DATA_HISTORY_TEXTS_H
#define ORBICULA_DATA_HISTORY_TEXTS_H

namespace orbicula {

constexpr int kFirstHistoryText = 366;
constexpr int kLastHistoryText = 3293;

// The text with this number, or nullptr outside 366..3293 and for a day whose
// month file is missing (the build embeds whichever month files exist).
const char* HistoryText(int number);

}  // namespace orbicula

#endif
