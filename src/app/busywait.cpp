#include "app/busywait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <memory>

namespace {

// Drops the user's input to every window of the program while it is installed.
class InputDrop : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

CommitWait BusyWindowWait() {
  auto drop = std::make_shared<InputDrop>();
  CommitWait wait;
  wait.began = [drop] {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::instance()->installEventFilter(drop.get());
  };
  wait.meanwhile = [] { QCoreApplication::processEvents(); };
  wait.ended = [drop] {
    QCoreApplication::instance()->removeEventFilter(drop.get());
    QGuiApplication::restoreOverrideCursor();
  };
  return wait;
}
