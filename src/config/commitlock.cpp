#include "config/commitlock.h"

#include <algorithm>
#include <thread>

#include "platform/writereason.h"

namespace {

CommitWait& ProgramsWait() {
  static CommitWait wait;
  return wait;
}

void RunIfSet(const std::function<void()>& step) {
  if (step) step();
}

// Ends the wait's steps however the constructor leaves.
struct WaitSteps {
  const CommitWait& wait;
  bool began = false;
  void Meanwhile() {
    if (!began) {
      began = true;
      RunIfSet(wait.began);
    }
    RunIfSet(wait.meanwhile);
  }
  ~WaitSteps() {
    if (began) RunIfSet(wait.ended);
  }
};

}  // namespace

ScopedCommitWait::ScopedCommitWait(CommitWait wait) : previous_(std::move(ProgramsWait())) {
  ProgramsWait() = std::move(wait);
}

ScopedCommitWait::~ScopedCommitWait() { ProgramsWait() = std::move(previous_); }

CommitLock::CommitLock(const QString& folder, FileSystem& files) : lock_(files.LockOf(folder)) {
  // A copy of its own: a step that runs the event loop may change the program's.
  const CommitWait wait = ProgramsWait();
  WaitSteps steps{wait};
  // Polled rather than blocking, so that the wait has an end without a signal.
  const auto deadline = std::chrono::steady_clock::now() + wait.bound;
  std::chrono::milliseconds pause{1};
  for (;;) {
    const LockTry attempt = lock_->TryTake();
    if (attempt.state == LockTry::State::Taken) return;
    if (attempt.state == LockTry::State::Failed) {
      problem_ = attempt.problem;
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      problem_ = LockTimeoutReason(wait.bound);
      return;
    }
    steps.Meanwhile();
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds{16});
  }
}

CommitLock::~CommitLock() = default;
