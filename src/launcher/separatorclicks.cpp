/*
 * An event filter on the menu swallows a mouse release over a separator before QMenu handles it.
 */
#include "launcher/separatorclicks.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

const char kFilterName[] = "vikhrelist-separator-clicks";

// Lives as a child of the menu it watches.
class SeparatorClicks : public QObject {
 public:
  explicit SeparatorClicks(QMenu& menu) : QObject(&menu), menu_(menu) {
    setObjectName(QLatin1String(kFilterName));
    menu.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The release chooses: the press only highlights.
    if (watched != &menu_ || event->type() != QEvent::MouseButtonRelease) return false;
    const QPoint at = static_cast<const QMouseEvent&>(*event).position().toPoint();
    const QAction* chosen = menu_.actionAt(at);
    // True ends the event here; a release over no entry has a null action and goes on to QMenu.
    return chosen && chosen->isSeparator();
  }

 private:
  QMenu& menu_;
};

}  // namespace

void KeepOpenOnSeparators(QMenu& menu) {
  // The object name marks a menu that already has its filter. Only direct children count, so a
  // submenu's filter is not taken for its parent's.
  if (menu.findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly)) return;
  new SeparatorClicks(menu);
}
