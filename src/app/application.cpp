#include "app/application.h"

#include <QMessageBox>

#include "app/errortext.h"
#include "app/mappedhide.h"
#include "app/qttranslation.h"
#include "config/exception.h"
#include "platform/taskbarentry.h"
#include "platform/utf8ctype.h"

namespace {

void ShowErrorBox(const std::exception& error, QWidget* mainWindow) {
  const auto* own = dynamic_cast<const Exception*>(&error);
  // what() is plain ASCII for the library's errors.
  const QString text = own ? ErrorDisplayText(own->Message(), own->Reason())
                           : ErrorDisplayText(QString::fromUtf8(error.what()));
  UseQtRussian();
  // Over the window when it is shown: centred on it and transient for it. A
  // window whose hide after the start waits for its map (a busy window
  // manager) is on its way off the screen and would take the box with it.
  const bool shown = mainWindow && mainWindow->isVisible() && !mainWindow->isMinimized() &&
                     !HideWaitsForMap(*mainWindow);
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                  text, QMessageBox::Ok, shown ? mainWindow : nullptr);
  KeepOffTaskbar(box);
  box.exec();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // An error box closed while the main window is hidden must not end the
  // program; the main window ends it itself when it closes.
  setQuitOnLastWindowClosed(false);
  UseUtf8CharacterSet();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
    return false;
  }
}

void TApplication::ShowException(const std::exception& error) { ShowErrorBox(error, mainWindow_); }

void ShowError(const std::exception& error) {
  if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance())) {
    application->ShowException(error);
  } else {
    ShowErrorBox(error, nullptr);
  }
}
