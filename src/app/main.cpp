#include <dlfcn.h>

#include <thread>

#include "app/Main.h"
#include "app/application.h"

namespace {

// Qt reads the system's font configuration on the first text the window lays
// out, in the middle of building it, before the tray icon can be added. Read
// here on a thread of its own, it overlaps the connection to the display.
// Qt's own font library is loaded with Qt; its entry point is looked up rather
// than linked so that building needs no font headers.
void ReadFontConfiguration() {
  using Init = int (*)();
  if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

}  // namespace

int main(int argc, char** argv) {
  std::thread fontConfiguration(ReadFontConfiguration);
  TApplication application(argc, argv);
  fontConfiguration.join();
  TMainForm mainForm;
  mainForm.show();
  return application.exec();
}
