/*
 * Opens the folder once, in the constructor, and tries an exclusive flock() on that descriptor in
 * TryTake, without ever waiting for it. A constructor has no outcome to return, so a failed open
 * is kept as its errno and reported by each TryTake.
 */
#include "platform/linux/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/writereason.h"

LinuxFolderLock::LinuxFolderLock(const QString& folder) {
  folder_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) openError_ = errno;
}

LinuxFolderLock::~LinuxFolderLock() {
  if (folder_ >= 0) ::close(folder_);  // closing the only descriptor releases the lock
}

LockTry LinuxFolderLock::TryTake() {
  if (folder_ < 0) {
    return {LockTry::State::Failed,
            openError_ == EACCES ? FolderUnreadableReason() : SystemWriteReason(openError_)};
  }
  for (;;) {
    if (::flock(folder_, LOCK_EX | LOCK_NB) == 0) return {LockTry::State::Taken, QString()};
    if (errno == EINTR) continue;
    // Held through another open of the folder, even one in this same process; a later TryTake may
    // succeed.
    if (errno == EWOULDBLOCK) return {LockTry::State::HeldElsewhere, QString()};
    return {LockTry::State::Failed, SystemWriteReason(errno)};
  }
}
