#include "launcher/menutypeahead.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

#include "launcher/typeahead.h"

namespace {

const char kFilterName[] = "vikhrelist-type-ahead";

bool Searchable(const QAction& action) { return action.isVisible() && !action.isSeparator(); }

// The menu's own rule for its accelerators, so that they keep every key they
// take: one character, typed without a modifier but Shift.
bool TakenByAccelerator(const QMenu& menu, const QKeyEvent& typed) {
  const QString text = typed.text();
  if (text.size() != 1 || (typed.modifiers() & ~Qt::ShiftModifier)) return false;
  const int key = text.at(0).toUpper().unicode();
  for (const QAction* action : menu.actions()) {
    if (!Searchable(*action)) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (!mnemonic.isEmpty() && mnemonic[0].key() == key) return true;
  }
  return false;
}

// A key that types text, with no modifier but Shift (or the keypad's); blanks
// are left to the menu, which may choose the highlighted entry with one.
bool TypesText(const QKeyEvent& key) {
  if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  const QString text = key.text();
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!c.isPrint() || c.isSpace()) return false;
  return true;
}

class MenuTypeAhead : public QObject {
 public:
  explicit MenuTypeAhead(QMenu& menu) : QObject(&menu), menu_(menu) {
    setObjectName(QLatin1String(kFilterName));
    menu.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &menu_) return false;
    if (event->type() == QEvent::Hide) search_.Reset();
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!TypesText(key) || TakenByAccelerator(menu_, key)) return false;
    const QList<QAction*> actions = menu_.actions();
    QStringList captions;
    for (const QAction* action : actions)
      captions.append(Searchable(*action) ? action->text() : QString());
    const int current = static_cast<int>(actions.indexOf(menu_.activeAction()));
    const int found = search_.Type(captions, current, key.text());
    if (found >= 0) Highlight(actions.at(found));
    return true;
  }

 private:
  // Moves the highlight as Down and Up do, which open no submenu; the
  // menu's setActiveAction would open the submenu of a main menu found, and
  // the next letters would search that submenu. Each step passes one entry
  // that the keys can reach, so the steps never outnumber the entries.
  void Highlight(QAction* target) {
    const QList<QAction*> actions = menu_.actions();
    const bool below = actions.indexOf(target) > actions.indexOf(menu_.activeAction());
    const Qt::Key step = below ? Qt::Key_Down : Qt::Key_Up;
    for (qsizetype k = 0; k < actions.size() && menu_.activeAction() != target; ++k) {
      QKeyEvent press(QEvent::KeyPress, step, Qt::NoModifier);
      QCoreApplication::sendEvent(&menu_, &press);
    }
  }

  QMenu& menu_;
  TypeAhead search_;
};

}  // namespace

void InstallTypeAhead(QMenu& menu) {
  if (menu.findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly)) return;
  new MenuTypeAhead(menu);
}
