// orbicula-cli's commands as one table: each command's name, arguments, the
// options it takes besides the common ones, how its arguments are read, how
// it runs, and its lines in the help. The help and the checks of a command
// line come from the table.
#ifndef ORBICULA_CLI_COMMANDS_H
#define ORBICULA_CLI_COMMANDS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/astro_binding.h"
#include "cli/almanac.h"
#include "cli/command_line.h"

namespace orbicula::cli {

// A command's arguments, read before anything is loaded.
struct Request {
  std::optional<CivilDate> When;     // the date, month or year asked for
  std::optional<int32_t> PhaseKind;  // next: 0..3
};

// The options that only some commands take.
enum CommandOption : unsigned {
  kJsonOption = 1u << 0,       // --json
  kZoneInfoOption = 1u << 1,   // --zoneinfo
  kYearMonthOptions = 1u << 2, // --year, --month
  kDirOption = 1u << 3,        // --dir
  kForceOption = 1u << 4,      // --force
  kPictureOptions = 1u << 5,   // --svg, --png
  kPageOptions = 1u << 6,      // -o, --paper
};

struct Command {
  std::string_view Name;
  // As the help shows it: "day DATE".
  std::string_view Synopsis;
  // Its lines in the help, one '\n' between two.
  std::string_view Help;
  std::size_t MinArguments = 0, MaxArguments = 0;
  // What a missing argument is: "a date YYYY-MM-DD".
  std::string_view Needs;
  unsigned Takes = 0;  // CommandOption bits
  // Runs without the place, the clock law or the library.
  bool Standalone = false;
  // Reads (and checks) o.Arguments into the request; none when null.
  void (*Read)(const Options& o, const CivilDate& today, Request& request) = nullptr;
  // None for help, which the program answers before anything else.
  void (*Run)(const Options& o, const Almanac& a, const Request& request,
              AstroBinding& library) = nullptr;
};

std::span<const Command> Commands();

// The command the line names, its arguments counted and its options
// checked; a usage error when anything does not fit.
const Command& CheckedCommand(const Options& o);

// The text of --help.
const std::string& HelpText();

}  // namespace orbicula::cli

#endif
