#include "app/Main.h"
#include "app/application.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  TMainForm mainForm;
  mainForm.show();
  return application.exec();
}
