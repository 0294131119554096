#include "app/Main.h"

#include <csignal>

#include "app/application.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A write past the file size limit must fail with the store's error and
  // leave the file as it was, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  TApplication application(argc, argv);
  TMainForm mainForm;
  mainForm.show();
  return application.exec();
}
