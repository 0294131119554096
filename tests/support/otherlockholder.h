#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <chrono>

#include "config/commitlock.h"

// Another copy of the program holding the commit lock on a folder: a child
// that takes it as every copy does and keeps it for hold, or until this
// object goes, which ends it. Held() once the constructor returns, unless
// the child could not take it. The child waits for the lock plainly, with
// none of this process's wait.
class OtherLockHolder {
 public:
  OtherLockHolder(const QString& folder, std::chrono::milliseconds hold) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      ::close(ready[0]);
      // The parent's wait may step its own window or record its own calls.
      const ScopedCommitWait plain{CommitWait{}};
      const CommitLock lock(folder);
      if (lock.Problem() || ::write(ready[1], "x", 1) != 1) _exit(1);
      usleep(useconds_t(std::chrono::microseconds(hold).count()));
      _exit(0);
    }
    // Closed first, so that a child ending without a word ends the read.
    ::close(ready[1]);
    char byte = 0;
    held_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~OtherLockHolder() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  OtherLockHolder(const OtherLockHolder&) = delete;
  OtherLockHolder& operator=(const OtherLockHolder&) = delete;

  bool Held() const { return held_; }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};
