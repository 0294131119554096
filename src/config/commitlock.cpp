#include "config/commitlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <thread>

#include "config/writereason.h"

CommitLock::CommitLock(const QString& folder, std::chrono::milliseconds wait) {
  folder_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    problem_ = SystemWriteReason(errno);
    return;
  }
  // Polled rather than blocking, so that the wait has an end without a signal.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::chrono::milliseconds pause{1};
  while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      problem_ = SystemWriteReason(errno);
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      problem_ = LockTimeoutReason(wait);
      return;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds{16});
  }
}

CommitLock::~CommitLock() {
  if (folder_ >= 0) ::close(folder_);  // closing the only descriptor releases the lock
}
