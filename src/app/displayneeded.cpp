#include "app/displayneeded.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

const char kDisplayNeededText[] =
    "Вихрелист работает только в графическом сеансе (X11 или Wayland): подключиться к нему "
    "не удалось.\n";

QtMessageHandler previousHandler = nullptr;

void SayDisplayNeeded(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  previousHandler(type, context, message);
  if (type != QtFatalMsg) return;
  std::fputs(kDisplayNeededText, stderr);
  std::fflush(stderr);
  // Nothing of the program runs yet: there is nothing to end but the process,
  // and the half-made application object must not be destroyed.
  std::_Exit(1);
}

}  // namespace

DisplayNeededWord::DisplayNeededWord() {
  previousHandler = qInstallMessageHandler(SayDisplayNeeded);
}

DisplayNeededWord::~DisplayNeededWord() { qInstallMessageHandler(previousHandler); }
