/*
 * Refers to a process through a pidfd, which stays with that process even if its number is reused,
 * and tests by number whether one exists.
 */
#include "platform/processend.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

ProcessEnd::ProcessEnd(qint64 pid) {
  descriptor_ = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
  // ESRCH alone means the process is gone; after any other error the descriptor is negative and
  // this stays false.
  endedAlready_ = descriptor_ < 0 && errno == ESRCH;
}

ProcessEnd::~ProcessEnd() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// Signal 0 sends nothing and only checks; EPERM means the process exists but may not be signalled.
bool ProcessExists(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }
