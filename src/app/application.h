#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <exception>

// The application object. Its notify is the backstop where an error raised in
// any event's handling ends up when nothing nearer (Guarded) caught it: the
// error is shown and the program goes on.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The default error display: a critical message box with one OK button,
  // which belongs to the main window: over it, centred on it, when it is
  // shown; never a taskbar entry of its own (on X11).
  virtual void ShowException(const std::exception& error);

  // The window the error boxes belong to.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }

 private:
  QPointer<QWidget> mainWindow_;
};

// Shows the error through the running application's default error display
// (a box of no window's when the application is not a TApplication).
void ShowError(const std::exception& error);
