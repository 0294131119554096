#include "app/Main.h"
#include "app/application.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  MainForm = new TMainForm;
  MainForm->show();
  const int code = application.exec();
  delete MainForm;
  MainForm = nullptr;
  return code;
}
