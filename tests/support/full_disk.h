// A disk that fills up: while a FullDisk lives, no file of this process can
// grow beyond `bytes`, and a write past that fails with EFBIG ("File too
// large") instead of raising SIGXFSZ.
#ifndef ORBICULA_TESTS_SUPPORT_FULL_DISK_H
#define ORBICULA_TESTS_SUPPORT_FULL_DISK_H

#include <signal.h>
#include <sys/resource.h>

namespace orbicula::testing {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previousAction_);
    ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
    rlimit small = previousLimit_;
    small.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // False when the limit could not be set; the test cannot run then.
  bool Active() const { return active_; }

 private:
  struct sigaction previousAction_ {};
  rlimit previousLimit_{};
  bool active_ = false;
};

}  // namespace orbicula::testing

#endif
