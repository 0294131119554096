#include "app/application.h"

#include <QMessageBox>

#include "app/errortext.h"
#include "app/qttranslation.h"
#include "app/utf8ctype.h"
#include "config/exception.h"

namespace {

void ShowErrorBox(const std::exception& error) {
  const auto* own = dynamic_cast<const Exception*>(&error);
  // what() is plain ASCII for the library's errors.
  const QString text = own ? ErrorDisplayText(own->Message(), own->Reason())
                           : ErrorDisplayText(QString::fromUtf8(error.what()));
  UseQtRussian();
  QMessageBox::critical(nullptr, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                        QMessageBox::Ok);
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

void TApplication::ShowException(const std::exception& error) { ShowErrorBox(error); }

void ShowError(const std::exception& error) {
  if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance())) {
    application->ShowException(error);
  } else {
    ShowErrorBox(error);
  }
}
