// A tiny program for the single-instance test: started as
//   instance_probe first <class>   claims the instance with a minimized
//                                  window, prints "first", and prints
//                                  "restored" and ends 0 once a later start
//                                  brought the window back;
//   instance_probe second <class>  claims, ends 0 when it was the second;
//   instance_probe crash <class>   claims and dies, leaving its socket.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <QTimer>

#include "winsys/application.h"
#include "winsys/single_instance.h"
#include "winsys/window.h"

using namespace orbicula::winsys;

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string mode = argv[1], className = argv[2];
  Application app("probe");
  // A desktop session's usual descriptor limit, or lower: a flood of
  // connections must not be able to use them up.
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = std::min<rlim_t>(files.rlim_cur, 256);
  ::setrlimit(RLIMIT_NOFILE, &files);
  if (mode == "second") {
    switch (ClaimSingleInstance(className)) {
      case InstanceRole::Second: return 0;
      case InstanceRole::Unanswered: return 4;  // a copy runs but did not come forward
      default: return 1;
    }
  }

  Window::Attributes a;
  a.className = className;
  a.caption = "probe";
  a.width = 100;
  a.height = 60;
  Window window(a);
  window.Create();
  window.Minimize();
  InstanceRole role = ClaimSingleInstance(className);
  if (role != InstanceRole::First) {
    std::printf("not first\n");
    return 1;
  }
  if (mode == "crash") {
    std::fflush(stdout);
    std::raise(SIGKILL);
  }
  std::printf("first\n");
  std::fflush(stdout);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!window.IsIconic()) {
      std::printf("restored\n");
      std::fflush(stdout);
      app.Quit(0);
    }
  });
  poll.start(20);
  QTimer::singleShot(15000, [&] { app.Quit(3); });
  int code = app.Run();
  ReleaseSingleInstance();
  return code;
}
