#pragma once

#include <QApplication>
#include <exception>

// The application object. It is the one place where an error raised by any
// handler ends up: the error is shown and the program goes on.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The default error display: a critical message box with one OK button.
  virtual void ShowException(const std::exception& error);
};
