// One running copy per user: the first start listens on a local socket
// named after the main window's class, in the user's own runtime directory;
// a later start asks it to come forward (restore itself when minimized, else
// rise to the top) and then ends.
//
// The runtime directory is XDG_RUNTIME_DIR when that is a directory of the
// user's own that nobody else may enter (0700), else "orbicula-<uid>" in the
// temporary directory, made with mode 0700 and used only while its owner and
// mode still say it is private. Both ends check the other's user id: the
// first copy accepts the one request only from the same user, and a later
// start sends nothing to a server of another user (it counts as none). A
// socket is removed only when it is ours and nobody listens on it; a copy
// that is running but does not answer is left alone (and a later start says
// so rather than counting it brought forward). Anything else at the name (a
// file, a folder, a link) is not removed either: every start then passes
// over it to the next of a few names (".2", ".3", ...), in the same order,
// so that the copies still meet. The first copy holds a few connections at
// a time, each for a short while, and reads a request as it accepts it, so
// a flood of silent connections can neither take it down nor keep a later
// start from reaching it.
#ifndef ORBICULA_WINSYS_SINGLE_INSTANCE_H
#define ORBICULA_WINSYS_SINGLE_INSTANCE_H

#include <sys/types.h>

#include <functional>
#include <string>

namespace orbicula::winsys {

enum class InstanceRole {
  First,       // this copy runs; later starts will be sent to it
  Second,      // another copy runs and came forward; exit with 0
  Unanswered,  // another copy listens but never said it came forward (it
               //   hangs, or is flooded): do not run beside it, say so
  Failed,      // neither: the socket could not be made (the program may run)
};

// Needs the Application. The window with this class name is the one brought
// forward when a later start asks.
InstanceRole ClaimSingleInstance(const std::string& className);
// Stops listening (the first copy is ending) and removes the socket.
void ReleaseSingleInstance();
// The socket's full path, in the runtime directory described above (which
// is made when missing); empty when there is no private directory to use.
std::string InstanceSocketName(const std::string& className);

// How many connections the first copy holds at once, and for how long a
// connection that has not sent its request is kept.
constexpr int kInstanceConnectionLimit = 8;
constexpr int kInstanceConnectionTimeoutMs = 1000;

// The user id of the process at the other end of a connected local socket,
// or -1 when it cannot be told. Tests replace it to play another user;
// an empty function restores the system's.
using PeerUserSource = std::function<long(int fd)>;
void SetPeerUserSource(PeerUserSource source);

}  // namespace orbicula::winsys

#endif
