#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/filesystem.h"

// How long a commit waits for another copy's commit, which takes milliseconds
// unless its disk is in trouble.
inline constexpr std::chrono::milliseconds kCommitLockBound{5000};

// What a commit does while another copy holds the lock: how long it waits at
// most, and what it lets happen meanwhile (the program keeps its window
// drawn). began runs once when the lock is found held, meanwhile every few
// milliseconds after, ended once when the wait is over, the lock had or not;
// any of them may be empty.
struct CommitWait {
  std::chrono::milliseconds bound = kCommitLockBound;
  std::function<void()> began;
  std::function<void()> meanwhile;
  std::function<void()> ended;
};

// Makes wait the one every CommitLock of the program follows for as long as
// it lives; the one before comes back after it. Only the thread that commits
// may make one.
class ScopedCommitWait {
 public:
  explicit ScopedCommitWait(CommitWait wait);
  ~ScopedCommitWait();
  ScopedCommitWait(const ScopedCommitWait&) = delete;
  ScopedCommitWait& operator=(const ScopedCommitWait&) = delete;

 private:
  CommitWait previous_;
};

// Serialises commits to one folder's files across every copy of the program,
// through the lock of the folder the file is written in (FolderLock in
// platform/filesystem.h). Every copy takes it the same way.
class CommitLock {
 public:
  // Waits for the lock as the program's CommitWait says; Problem() tells
  // whether it is held.
  explicit CommitLock(const QString& folder, FileSystem& files = SystemFileSystem());
  ~CommitLock();  // releases it
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;

  // Why the lock could not be had, in words for the user; nothing when held.
  const std::optional<QString>& Problem() const { return problem_; }

 private:
  std::unique_ptr<FolderLock> lock_;
  std::optional<QString> problem_;
};
