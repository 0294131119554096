#include "app/idlethreads.h"

#include <QThreadPool>

void EndIdlePooledThreads() {
  // Between drawings the pool runs nothing; a thread may still be marking
  // its last piece done, which the wait lets it finish (microseconds).
  constexpr int kLongestWait = 100;
  QThreadPool::globalInstance()->waitForDone(kLongestWait);
}
