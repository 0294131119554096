#pragma once

#include <QtGlobal>

// Where the end of a process shows that is not a child of this one, so that
// no wait for it can reap it or hang.
class ProcessEnd {
 public:
  explicit ProcessEnd(qint64 pid);  // looks the process up once
  ~ProcessEnd();
  ProcessEnd(const ProcessEnd&) = delete;
  ProcessEnd& operator=(const ProcessEnd&) = delete;

  // A descriptor that becomes readable when the process ends; -1 where the
  // kernel gives none, or the process had ended already.
  int Descriptor() const { return descriptor_; }
  // Whether the process had ended, and been reaped, when this was made.
  bool EndedAlready() const { return endedAlready_; }

 private:
  int descriptor_ = -1;
  bool endedAlready_ = false;
};

// Whether process pid is there, also where it is another user's.
bool ProcessExists(qint64 pid);
