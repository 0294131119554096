#include "app/busywait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

// Drops the user's input to every window of the program while it is
// installed, except to a dialog or menu opened meanwhile (an error box
// raised from the event loop): it runs a loop of its own and blocks the
// other windows itself, and without input it would never close.
class InputDrop : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() != modalBefore) {
      return false;
    }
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

  QPointer<QWidget> modalBefore;  // what was modal when the wait began, if anything
};

}  // namespace

CommitWait BusyWindowWait() {
  auto drop = std::make_shared<InputDrop>();
  CommitWait wait;
  wait.began = [drop] {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    drop->modalBefore = QApplication::activeModalWidget();
    QCoreApplication::instance()->installEventFilter(drop.get());
  };
  wait.meanwhile = [] { QCoreApplication::processEvents(); };
  wait.ended = [drop] {
    QCoreApplication::instance()->removeEventFilter(drop.get());
    QGuiApplication::restoreOverrideCursor();
  };
  return wait;
}
