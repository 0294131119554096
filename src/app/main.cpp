#include "app/Main.h"

#include <QByteArray>
#include <csignal>
#include <optional>
#include <vector>

#include "app/application.h"
#include "app/busywait.h"
#include "app/displayneeded.h"
#include "platform/freedmemory.h"
#include "platform/windowsystem.h"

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
  // The platform goes to Qt on its command line, not through the
  // environment, which every program the launcher starts inherits.
  QByteArray platformFlag("-platform");
  QByteArray platform = ChoosePlatform(ReadWindowSystemSignals(argc, argv));
  std::vector<char*> arguments(argv, argv + argc);
  if (!platform.isEmpty()) {
    arguments.insert(arguments.begin() + 1, {platformFlag.data(), platform.data()});
  }
  int argumentCount = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  std::optional<TApplication> application;
  {
    const DisplayNeededWord displayNeeded;
    application.emplace(argumentCount, arguments.data());
  }
  const ScopedCommitWait busyWhileWaiting(BusyWindowWait());
  TMainForm mainForm;
  application->SetMainWindow(&mainForm);
  mainForm.show();
  return application->exec();
}
