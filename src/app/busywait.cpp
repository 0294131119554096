#include "app/busywait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>
#include <vector>

namespace {

int waitsUnderway = 0;

// Whether watched is, or is inside, the window of widget.
bool IsWindowOf(const QObject* watched, const QWidget* widget) {
  if (!widget) return false;
  if (const auto* window = qobject_cast<const QWindow*>(watched)) {
    return window == widget->window()->windowHandle();
  }
  const auto* target = qobject_cast<const QWidget*>(watched);
  return target && target->window() == widget->window();
}

// Drops the user's input to every window of the program while it is
// installed, except to a dialog or menu opened meanwhile (an error box
// raised from the event loop): it runs a loop of its own and blocks the
// other windows itself, and without input it would never close. The window
// manager's request to close a window comes back once the wait is over:
// the main window's close ends the program, which must not happen mid-save.
class InputDrop : public QObject {
 public:
  // A wait may begin inside another's (a commit from a box opened meanwhile):
  // the filter goes with the outermost.
  void Begin() {
    modalsBefore_.emplace_back(QApplication::activeModalWidget());
    if (modalsBefore_.size() == 1) QCoreApplication::instance()->installEventFilter(this);
  }
  void End() {
    modalsBefore_.pop_back();
    if (!modalsBefore_.empty()) return;
    QCoreApplication::instance()->removeEventFilter(this);
    for (const QPointer<QObject>& window : std::exchange(closes_, {})) {
      // Once the command that waited is over.
      QTimer::singleShot(0, window, [window] {
        if (auto* handle = qobject_cast<QWindow*>(window)) {
          handle->close();
        } else if (auto* widget = qobject_cast<QWidget*>(window)) {
          widget->close();
        }
      });
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* opened = QApplication::activePopupWidget();
    if (!opened && modal != modalsBefore_.back()) opened = modal;
    if (event->type() == QEvent::Close && event->spontaneous() && !IsWindowOf(watched, opened)) {
      if (!closes_.contains(watched)) closes_.append(watched);
      event->ignore();
      return true;
    }
    if (opened) return false;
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
      case QEvent::InputMethod:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      default:
        return false;
    }
  }

 private:
  std::vector<QPointer<QWidget>> modalsBefore_;  // what was modal as each wait began
  QList<QPointer<QObject>> closes_;              // windows asked to close meanwhile
};

}  // namespace

bool CommitWaitUnderway() { return waitsUnderway > 0; }

CommitWait BusyWindowWait() {
  auto drop = std::make_shared<InputDrop>();
  CommitWait wait;
  wait.began = [drop] {
    ++waitsUnderway;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    drop->Begin();
  };
  wait.meanwhile = [] { QCoreApplication::processEvents(); };
  wait.ended = [drop] {
    drop->End();
    QGuiApplication::restoreOverrideCursor();
    --waitsUnderway;
  };
  return wait;
}
