#include "app/Main.h"

#include <csignal>

#include "app/application.h"
#include "app/freedmemory.h"

namespace {

// A write past the file size limit must fail with the store's error and leave
// the file as it was, not end the program. Caught rather than ignored: an
// ignored signal would stay ignored in every program the launcher starts.
void OnFileSizeLimit(int) {}

}  // namespace

int main(int argc, char** argv) {
  ShareOneHeapWithEveryThread();
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, OnFileSizeLimit);
#endif
  TApplication application(argc, argv);
  TMainForm mainForm;
  mainForm.show();
  return application.exec();
}
