/*
 * Gives a button an event filter that turns Return and Enter into a click, owned by the button and
 * gone with it.
 */
#include "editor/enterpress.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool IsEnter(const QKeyEvent& key) {
  // The keypad's Enter carries KeypadModifier, so that one is masked out; Shift+Enter or
  // Ctrl+Enter is left to the button.
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Lives as a child of the button it presses.
class EnterPress : public QObject {
 public:
  explicit EnterPress(QAbstractButton& button) : QObject(&button), button_(button) {
    button.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!IsEnter(key)) return false;
    // Repeats are swallowed without a click, so a held key does not reach the button's parents
    // either.
    if (!key.isAutoRepeat()) button_.click();
    return true;
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

void PressOnEnter(QAbstractButton& button) { new EnterPress(button); }
