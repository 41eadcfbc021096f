// What orbicula-cli prints: lines for the terminal, or with --json the same
// lines and the command's fields gathered into one document.
#ifndef ORBICULA_CLI_OUTPUT_H
#define ORBICULA_CLI_OUTPUT_H

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/almanac.h"
#include "reports/report_writers.h"

namespace orbicula::cli {

// With --json the lines a command prints are gathered into the document
// it prints at the end instead.
struct JsonOutput {
  bool Active = false;
  nlohmann::ordered_json Document = nlohmann::ordered_json::object();
  nlohmann::ordered_json Lines = nlohmann::ordered_json::array();
};
JsonOutput& Json();

// One line of Windows-1252 text.
void Print(std::string_view bytes);

// A JSON text (UTF-8, as dump() writes it) with DEL and the C1 controls,
// which JSON lets stand raw in a string, written as \u escapes like the C0
// ones: a terminal showing the document obeys none of them.
std::string JsonWithoutRawControls(std::string_view json);

// The gathered document on standard output, its lines last; --json ends.
void PrintJsonDocument();

// A field of the JSON document; nothing without --json.
void JsonField(const char* name, nlohmann::ordered_json value);

// Report lines on standard output.
class TerminalOutput final : public ReportOutput {
 public:
  void Piece(std::string_view text) override { line_ += text; }
  void Line(std::string_view text) override {
    line_ += text;
    Print(line_);
    line_.clear();
  }
  void EmptyLine() override { Line({}); }

 private:
  std::string line_;
};

// The place line, or with --json the place and the region in the document.
void PrintPlace(const Almanac& a);

nlohmann::ordered_json PhaseJson(const Almanac& a, AstroLibrary& library, const Phase& p,
                                 const std::string& text);

// The day's sunrise and sunset in the document.
void SunJson(const Almanac& a, AstroLibrary& library, const CivilDate& d, const DaySun& sun);

void PrintPhaseRow(int32_t kind, int32_t day, int32_t month, int32_t year,
                   const std::string& time);

}  // namespace orbicula::cli

#endif
