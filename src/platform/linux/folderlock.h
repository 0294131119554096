#pragma once

#include <QString>

#include "platform/filesystem.h"

// A folder's lock on Linux: an exclusive flock() on a descriptor of the
// folder. The folder, not the file: a commit renames a new file over the old
// one, so a lock on the file's descriptor would stay on the old file, and a
// copy opening the name afterwards would lock the new one and go ahead at the
// same time. A lock on the folder survives the rename, needs no file of its
// own that a kill could leave behind, and ends with the descriptor. Other
// programs do not take it, which the commit's check of the file's bytes covers.
class LinuxFolderLock : public FolderLock {
 public:
  explicit LinuxFolderLock(const QString& folder);  // opens the folder
  ~LinuxFolderLock() override;
  LinuxFolderLock(const LinuxFolderLock&) = delete;
  LinuxFolderLock& operator=(const LinuxFolderLock&) = delete;

  LockTry TryTake() override;

 private:
  int folder_ = -1;
  int openError_ = 0;
};
