#include "app/Main.h"

#include <QTranslator>

#include "app/application.h"
#include "app/qttranslation.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  QTranslator qtRussian;
  if (LoadQtRussian(qtRussian)) application.installTranslator(&qtRussian);
  TMainForm mainForm;
  mainForm.show();
  return application.exec();
}
