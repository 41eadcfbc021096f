// One running copy per user: the first start listens on a local socket
// named after the main window's class and the user; a later start asks it to
// come forward (restore itself when minimized, else rise to the top) and
// then ends. A socket left behind by a run that crashed is cleaned up. The
// first copy accepts that one request only, and only from the same user.
#ifndef ORBICULA_WINSYS_SINGLE_INSTANCE_H
#define ORBICULA_WINSYS_SINGLE_INSTANCE_H

#include <string>

namespace orbicula::winsys {

enum class InstanceRole {
  First,   // this copy runs; later starts will be sent to it
  Second,  // another copy runs and was asked to come forward; exit with 0
  Failed,  // neither: the socket could not be made (the program may run)
};

// Needs the Application. The window with this class name is the one brought
// forward when a later start asks.
InstanceRole ClaimSingleInstance(const std::string& className);
// Stops listening (the first copy is ending).
void ReleaseSingleInstance();
// The socket's name (in the temporary directory).
std::string InstanceSocketName(const std::string& className);

}  // namespace orbicula::winsys

#endif
