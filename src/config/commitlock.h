#pragma once

#include <QString>
#include <chrono>
#include <optional>

// Serialises commits to one folder's files across every copy of the program:
// an exclusive flock() on a descriptor of the folder the file is replaced in.
// The folder, not the file: a commit renames a new file over the old one, so
// a lock on the file's descriptor would stay on the old file, and a copy
// opening the name afterwards would lock the new one and go ahead at the same
// time. A lock on the folder survives the rename, needs no file of its own
// that a kill could leave behind, and ends with the descriptor, so a killed
// copy never holds it. Every copy takes it the same way; other programs do
// not take it, which the commit's check of the file's bytes covers.
class CommitLock {
 public:
  // How long a commit waits for another copy's commit, which takes
  // milliseconds unless its disk is in trouble.
  static constexpr std::chrono::milliseconds kWait{5000};

  // Waits for the lock at most `wait`; Problem() tells whether it is held.
  explicit CommitLock(const QString& folder, std::chrono::milliseconds wait = kWait);
  ~CommitLock();  // releases it
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;

  // Why the lock could not be had, in words for the user; nothing when held.
  const std::optional<QString>& Problem() const { return problem_; }

 private:
  int folder_ = -1;
  std::optional<QString> problem_;
};
