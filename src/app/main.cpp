/*
 * Runs the program from process-wide settings through the choice of Qt platform to the main window
 * and its event loop. The platform is settled before the application is constructed, because Qt
 * reads its command line at that point.
 */
#include "app/Main.h"

#include <QByteArray>
#include <optional>
#include <vector>

#include "app/application.h"
#include "app/busywait.h"
#include "app/displayneeded.h"
#include "platform/filesizelimit.h"
#include "platform/freedmemory.h"
#include "platform/windowsystem.h"

int main(int argc, char** argv) {
  ShareOneHeapWithEveryThread();
  FailWritesPastFileSizeLimit();
  // The platform goes to Qt on its command line, not through the
  // environment, which every program the launcher starts inherits.
  QByteArray platformFlag("-platform");
  QByteArray platform = ChoosePlatform(ReadWindowSystemSignals(argc, argv));
  std::vector<char*> arguments(argv, argv + argc);
  if (!platform.isEmpty()) {
    arguments.insert(arguments.begin() + 1, {platformFlag.data(), platform.data()});
  }
  int argumentCount = static_cast<int>(arguments.size());
  // The count is taken before this null, so it leaves it out: one argument plus the platform pair
  // gives a count of 3 and 4 entries.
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
