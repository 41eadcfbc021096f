// The program's start-up and shut-down: the dialog look, the settings, the
// application object, the single instance, the main window and its message
// loop. main() calls RunOrbicula and returns its exit code.
#ifndef ORBICULA_APP_PROGRAM_H
#define ORBICULA_APP_PROGRAM_H

#include <string>

namespace orbicula::winsys {
class Application;
}

namespace orbicula {

inline constexpr const char* kApplicationName = "SBarApp";

// 0 after a normal run and for a second copy (which brought the first one
// forward and says so on standard error); non-zero when the program could
// not start (the astronomy library could not be loaded).
int RunOrbicula();

// What `orbicula --help` prints.
extern const char* const kUsage;

// True when the command line asks for the usage (--help or -h); main()
// prints it and ends without opening a window. Other arguments are ignored.
bool AsksForUsage(int argc, const char* const* argv);

// The same on an application object that exists already: the settings of
// `directory` ("" the current one), the single instance, the main window
// and its message loop.
int RunOrbiculaIn(winsys::Application& app, const std::string& directory = "");

}  // namespace orbicula

#endif
