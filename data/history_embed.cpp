// Build-time tool: turns the UTF-8 month files data/history/MM.txt into a C++
// source that defines orbicula::HistoryText over Windows-1252 byte strings.
//
//   history_embed OUTPUT.cpp MONTHFILE...
//
// Each month file is named after its month ("01.txt" .. "12.txt"). A day is a
// line "@ MM-DD" followed by exactly eight texts; lines starting with '#' and
// blank lines are skipped. Anything that would put a text under the wrong
// number or corrupt it (a wrong count, a day out of place, a character that
// Windows-1252 lacks, a text over 110 characters) stops the build: a table
// shifted by one line would show every later day the wrong texts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1252.h"

namespace {

constexpr int kFirst = 366;
constexpr int kLast = 3293;
constexpr int kTextsPerDay = 8;
constexpr std::size_t kMaxLength = 110;
constexpr int kLeapMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "history_embed: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

// Decodes UTF-8 strictly (no overlong forms, no surrogates) and re-encodes
// the text in Windows-1252. Control characters, the five C1 controls that
// stand for the set's undefined bytes among them, have no place in a text.
std::string Encode(const std::string& utf8, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const orbicula::cp1252::Utf8Char c = orbicula::cp1252::DecodeUtf8(utf8, i);
    if (c.Error == orbicula::cp1252::Utf8Error::Truncated) Fail(where, "truncated UTF-8 sequence");
    if (c.Error != orbicula::cp1252::Utf8Error::None) Fail(where, "invalid UTF-8");
    const auto byte = orbicula::cp1252::FromUnicode(c.CodePoint);
    if (!byte || *byte < 0x20 || *byte == 0x7F || orbicula::cp1252::IsUndefined(*byte)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c.CodePoint));
      Fail(where, std::string("character ") + hex + " has no Windows-1252 form");
    }
    out.push_back(static_cast<char>(*byte));
    i += c.Length;
  }
  return out;
}

// A C++ string literal of the bytes. Octal escapes take at most three digits,
// so a following digit can never run into them (unlike \x).
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b == '?') {
      out += "\\?";  // keeps "??x" from reading as a trigraph under older modes
    } else if (b < 0x20 || b >= 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      out += esc;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

int DayOfLeapYear(int month, int day) {
  int n = day;
  for (int m = 1; m < month; ++m) n += kLeapMonthLength[m - 1];
  return n;
}

// "@ MM-DD" with a valid day of `month`; returns the day or 0.
int ParseHeader(const std::string& line, int month) {
  if (line.size() != 7 || line.compare(0, 2, "@ ") != 0 || line[4] != '-') return 0;
  for (int k : {2, 3, 5, 6})
    if (line[k] < '0' || line[k] > '9') return 0;
  const int mm = (line[2] - '0') * 10 + (line[3] - '0');
  const int dd = (line[5] - '0') * 10 + (line[6] - '0');
  if (mm != month || dd < 1 || dd > kLeapMonthLength[month - 1]) return 0;
  return dd;
}

int ReadMonth(const std::string& path, std::vector<std::string>& table) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() != 6 || name.compare(2, 4, ".txt") != 0 || name[0] < '0' || name[0] > '1' ||
      name[1] < '0' || name[1] > '9')
    Fail(path, "month files are named 01.txt .. 12.txt");
  const int month = (name[0] - '0') * 10 + (name[1] - '0');
  if (month < 1 || month > 12) Fail(path, "month files are named 01.txt .. 12.txt");

  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot read");
  std::string line;
  int lineNo = 0;
  int day = 0;               // day of the current block
  int count = kTextsPerDay;  // texts so far in it
  int lastDay = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = path + ":" + std::to_string(lineNo);
    if (!line.empty() && line.back() == '\r') Fail(where, "CR in line end (use LF)");
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      if (count != kTextsPerDay)
        Fail(where, "day " + std::to_string(day) + " has " + std::to_string(count) +
                        " texts, not 8");
      day = ParseHeader(line, month);
      if (day == 0) Fail(where, "bad day header (want \"@ MM-DD\" of this month)");
      if (day != lastDay + 1) Fail(where, "day out of order or missing before it");
      lastDay = day;
      count = 0;
      continue;
    }
    if (day == 0) Fail(where, "text before the first day header");
    if (count == kTextsPerDay) Fail(where, "more than 8 texts for this day");
    const std::string text = Encode(line, where);
    if (text.size() > kMaxLength) Fail(where, "text longer than 110 characters");
    const int number = 358 + 8 * DayOfLeapYear(month, day) + count;
    table[number - kFirst] = text;
    ++count;
  }
  if (count != kTextsPerDay)
    Fail(path, "last day has " + std::to_string(count) + " texts, not 8");
  if (lastDay != kLeapMonthLength[month - 1])
    Fail(path, "month ends at day " + std::to_string(lastDay));
  return month;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: history_embed OUTPUT.cpp MONTHFILE...\n");
    return 2;
  }
  std::vector<std::string> table(kLast - kFirst + 1);
  std::vector<bool> seen(13, false);
  for (int i = 2; i < argc; ++i) {
    const int month = ReadMonth(argv[i], table);
    if (seen[month]) Fail(argv[i], "month given twice");
    seen[month] = true;
  }

  std::ostringstream src;
  src << "// Generated by history_embed from data/history/*.txt; do not edit.\n"
         "#include \"data/history_texts.h\"\n\n"
         "namespace orbicula {\nnamespace {\n"
         "const char* const kHistoryTexts[" << table.size() << "] = {\n";
  for (const std::string& text : table)
    src << "    " << (text.empty() ? std::string("nullptr") : Literal(text)) << ",\n";
  src << "};\n}  // namespace\n\n"
         "const char* HistoryText(int number) {\n"
         "  if (number < kFirstHistoryText || number > kLastHistoryText) return nullptr;\n"
         "  return kHistoryTexts[number - kFirstHistoryText];\n"
         "}\n\n}  // namespace orbicula\n";

  // Written only once everything has been read, so a failed run leaves no
  // half-written source behind.
  const std::string output = argv[1];
  const std::string temp = output + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << src.str();
    if (!out.flush()) Fail(temp, "cannot write");
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) Fail(output, "cannot replace");
  return 0;
}
