/*
 * Starts the program, runs its message loop and undoes the start-up steps in the end. The dialog
 * look, the images, the toolbar data and the settings are set up before the single-instance claim
 * decides whether this process opens a window. Every outcome after that falls through to one exit,
 * where the dialog look is unregistered and the exit code returned.
 */
#include "app/program.h"

#include <cstdio>
#include <string_view>

#include "app/main_window.h"
#include "base/astro_binding.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/weekday.h"
#include "data/images.h"
#include "platform/clock.h"
#include "reports/report_contract.h"
#include "winsys/application.h"
#include "winsys/ctl3d.h"
#include "winsys/printing.h"
#include "winsys/single_instance.h"

namespace orbicula {

const char* const kUsage =
    "Usage: orbicula [--help]\n"
    "The desk almanac's window: a month of 1753-2153 with today, the clock,\n"
    "the day's festival, sunrise and sunset at your place and the moon's phases.\n"
    "\n"
    "Started from a terminal it keeps orbicula.ini, ORBICULA.ZON and its reports\n"
    "in the current directory; from the desktop's menu in the folder Orbicula in\n"
    "your documents folder. A second start brings the running one forward.\n"
    "The same almanac without a window: orbicula-cli --help. Manual: orbicula(1).\n";

// Starts at 1 to pass over the program name. Only a whole argument matches, so "--help=all" does
// not count.
bool AsksForUsage(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

int RunOrbicula() {
  // The window system's connection comes first: the dialog look and every
  // window need it.
  winsys::Application app(kApplicationName);
  return RunOrbiculaIn(app);
}

int RunOrbiculaIn(winsys::Application& app, const std::string& directory) {
  // look3d stays true only if both steps succeed. A failed subclassing unregisters at once, so the
  // unregistering at the end happens only when it is still due.
  bool look3d = winsys::Ctl3dRegister();
  if (look3d && !winsys::Ctl3dAutoSubclass()) {
    winsys::Ctl3dUnregister();
    look3d = false;
  }

  // Registered before the main window is built, because its toolbar and pictures are looked up by
  // resource name.
  RegisterImages();
  RegisterToolBarData();
  winsys::SetOutputFileWriter(WritePrintedFile);

  ProgramState state;
  state.directory = directory;
  const winsys::SystemTime now = winsys::Now();
  state.run.Today = TodayOf(now);
  state.run.FirstRun = ReadSettings(state.directory, state.settings, state.places);
  state.run.StartMinimized = winsys::StartMinimizedRequested();

  int exitCode = 0;
  const winsys::InstanceRole role = winsys::ClaimSingleInstance(kMainWindowClass);
  if (role == winsys::InstanceRole::Unanswered) {
    // A copy runs but did not come forward: a second one beside it would
    // share its files, so this start ends and says why.
    std::fputs("orbicula: Orbicula is already running but did not answer; "
               "it was not brought forward\n",
               stderr);
    exitCode = 1;
  } else if (role == winsys::InstanceRole::Second) {
    // Nothing of this start shows on the screen; a terminal learns why.
    std::fputs("orbicula: Orbicula is already running; it was brought forward\n", stderr);
  } else {
    // Declared before the window so that it is destroyed after it; the window is given references
    // to reach through until its own end.
    AstroBinding library;
    MainWindow window(state, library);
    if (window.Create()) {
      if (state.run.StartMinimized) window.Minimize();
      app.SetMainWindow(&window);
      exitCode = app.Run();
    } else {
      exitCode = 1;
    }
    // This branch also takes any role other than First, Second and Unanswered. Such a start runs
    // normally but has no claim to give back. A failed Create passes through here too, so the
    // claim is released either way.
    if (role == winsys::InstanceRole::First) winsys::ReleaseSingleInstance();
  }

  if (look3d) winsys::Ctl3dUnregister();
  return exitCode;
}

}  // namespace orbicula
