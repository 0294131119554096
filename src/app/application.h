#pragma once

#include <QApplication>
#include <exception>

// The application object. Its notify is the backstop where an error raised in
// any event's handling ends up when nothing nearer (Guarded) caught it: the
// error is shown and the program goes on.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The default error display: a critical message box with one OK button.
  virtual void ShowException(const std::exception& error);
};

// Shows the error through the running application's default error display
// (the box itself when the application is not a TApplication).
void ShowError(const std::exception& error);
