// orbicula-cli: the almanac without a window. It reads orbicula.ini and
// ORBICULA.ZON from the current directory when they are there (else from the
// desktop entry's folder), lets the command line override them, and never
// writes either file.
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/astro_binding.h"
#include "base/region.h"
#include "cli/almanac.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/terminal_text.h"

namespace orbicula::cli {
namespace {

int Run(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(HelpText().c_str(), stderr);
    return 2;
  }
  const Options o = ParseCommandLine(args);
  if (o.Help || o.Command == "help") {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (o.Version) {
    std::fputs("orbicula-cli " ORBICULA_VERSION "\n", stdout);
    return 0;
  }
  const Command& command = CheckedCommand(o);
  Almanac a;
  SetClock(o, a);
  // Arguments are checked before anything is loaded.
  Request request;
  if (command.Read) command.Read(o, a.Today.Date, request);

  SetUp(o, a);
  if (a.OwnPlace && !o.Region)
    std::fprintf(stderr, "%s: the place of one's own keeps the settings' region, %s; --region names another\n",
                 kProgram, RegionName(a.settings.Region));
  AstroBinding library;
  Json().Active = o.Json;
  JsonField("command", o.Command);
  if (!command.Standalone) {
    LoadPlace(a);
    ChooseClock(o, a, library);
    // A date relative to today counts from the zone's today.
    if (TakeZoneToday(a) && command.Read) command.Read(o, a.Today.Date, request);
    LoadLibrary(o, library);
  }
  command.Run(o, a, request, library);
  if (o.Json) PrintJsonDocument();
  return 0;
}

}  // namespace
}  // namespace orbicula::cli

int main(int argc, char** argv) {
  using namespace orbicula::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = 0;
  try {
    status = Run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, TerminalTextFromUtf8(e.Message).c_str());
    status = 2;
  } catch (const RunError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, TerminalTextFromUtf8(e.Message).c_str());
    status = 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    status = 1;
  } catch (...) {
    std::fprintf(stderr, "%s: stopped by an unexpected error\n", kProgram);
    status = 1;
  }
  // A write that failed on the way (a full disk, a closed descriptor) leaves
  // the error flag set even when the last flush has nothing left to fail.
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!written && status == 0) {
    std::fprintf(stderr, "%s: cannot write the output\n", kProgram);
    status = 1;
  }
  return status;
}
