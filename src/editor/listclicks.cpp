#include "editor/listclicks.h"

#include <QEvent>
#include <QListWidget>

#include "editor/listrows.h"

namespace {

// Lives as a child of the list it watches.
class ListClickWatcher : public QObject {
 public:
  ListClickWatcher(QListWidget& list, std::function<void()> onClick)
      : QObject(&list), list_(list), onClick_(std::move(onClick)) {
    list.viewport()->installEventFilter(this);
    connect(&list, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(&list, &QListWidget::itemPressed, this, [this] { Pressed(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) selectionChangedByPress_ = false;
    return QObject::eventFilter(watched, event);
  }

 private:
  void SelectionChanged() {
    selectionChangedByPress_ = true;
    // Taking the selection away (Ctrl+click) selects nothing.
    if (SelectedRow(list_) >= 0) onClick_();
  }

  // A press that changed the selection has been reported already.
  void Pressed() {
    if (!selectionChangedByPress_) onClick_();
  }

  QListWidget& list_;
  std::function<void()> onClick_;
  bool selectionChangedByPress_ = false;
};

}  // namespace

void WatchListClicks(QListWidget& list, std::function<void()> onClick) {
  new ListClickWatcher(list, std::move(onClick));
}
