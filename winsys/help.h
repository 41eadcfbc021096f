// WinHelp: the program's help file in the program's own viewer (see
// help_file.h for the file). One viewer window at a time.
#ifndef ORBICULA_WINSYS_HELP_H
#define ORBICULA_WINSYS_HELP_H

#include <cstdint>
#include <string>

namespace orbicula::winsys {

class Window;

namespace help {
inline constexpr unsigned kQuit = 0x0002;   // close the viewer
inline constexpr unsigned kIndex = 0x0003;  // open at the index
}  // namespace help

// A bare file name is looked for in the current directory. When the file is
// missing or unreadable the viewer says so in a message box (caption
// "Help") and nothing opens; returns whether the viewer shows the file.
bool WinHelp(Window* parent, const std::string& helpFile, unsigned command, uint32_t data = 0);

// The viewer's state, for tests: whether it is open, its caption, the title
// of the topic shown, and following a link of that topic by its title.
bool HelpViewerOpen();
std::string HelpViewerCaption();
std::string HelpViewerTopic();
bool HelpViewerFollow(const std::string& topicTitle);

}  // namespace orbicula::winsys

#endif
