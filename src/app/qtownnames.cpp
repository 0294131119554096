/*
 * Gives the scroll buttons of a window's tab bars accessible names in the current translation,
 * once at the call and again on each language change the window receives. The watch is an event
 * filter owned by the window.
 */
#include "app/qtownnames.h"

#include <QEvent>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

namespace {

void NameScrollButtons(const QWidget& window) {
  const struct {
    const char* objectName;  // as Qt's tab bar names its buttons
    const char* text;
  } buttons[] = {{"ScrollLeftButton", "Scroll Left"}, {"ScrollRightButton", "Scroll Right"}};
  for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
    for (const auto& button : buttons) {
      // A button that is not there is skipped. QTabBar::tr looks the text up in Qt's own context,
      // where its translation is kept.
      if (auto* found = bar->findChild<QToolButton*>(QLatin1String(button.objectName),
                                                     Qt::FindDirectChildrenOnly))
        found->setAccessibleName(QTabBar::tr(button.text));
    }
  }
}

class TranslationWatch : public QObject {
 public:
  explicit TranslationWatch(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::LanguageChange) NameScrollButtons(window_);
    // False lets the window handle the event as usual.
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void KeepQtOwnNamesTranslated(QWidget& window) {
  NameScrollButtons(window);
  new TranslationWatch(window);
}
