#include "app/application.h"

#include <QMessageBox>

#include "app/errortext.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // An error box closed while the main window is hidden must not end the
  // program; the main window ends it itself when it closes.
  setQuitOnLastWindowClosed(false);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
    return false;
  }
}

void TApplication::ShowException(const std::exception& error) {
  // what() is UTF-8 for the program's own errors and plain ASCII for the library's.
  QMessageBox::critical(nullptr, ApplicationTitle(applicationFilePath()),
                        ErrorDisplayText(QString::fromUtf8(error.what())), QMessageBox::Ok);
}
