#include "editor/listclicks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QModelIndex>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <utility>

#include "editor/listfocusmark.h"
#include "editor/listrows.h"

namespace {

// Lives as a child of the list it watches.
class ListClickWatcher : public QObject {
 public:
  ListClickWatcher(QListWidget& list, std::function<void()> onClick)
      : QObject(&list), list_(list), onClick_(std::move(onClick)) {
    list.installEventFilter(this);
    list.viewport()->installEventFilter(this);
    connect(&list, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(&list, &QListWidget::itemPressed, this, [this] { Pressed(); });
    MarkFocusWithoutCurrentRow(list);
  }

 protected:
  // The list would take its selection away on a press in the blank area below
  // its rows, or on a drag into it; the platform's list box keeps it. So these
  // never reach the list, and a drag from a row into the blank area ends as a
  // release on that row.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &list_) return ListEvent(*event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        selectionChangedByPress_ = false;
        [[fallthrough]];
      case QEvent::MouseButtonDblClick:
        pressOnBlank_ = IsOverBlank(*event);
        pressedAt_ = Position(*event);
        return pressOnBlank_;
      case QEvent::MouseButtonRelease:
        if (std::exchange(pressOnBlank_, false)) return true;
        if (!IsOverBlank(*event)) return false;
        ReleaseWherePressed(static_cast<const QMouseEvent&>(*event));
        return true;
      case QEvent::MouseMove:
        return static_cast<const QMouseEvent&>(*event).buttons() != Qt::NoButton &&
               IsOverBlank(*event);
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  bool ListEvent(const QEvent& event) {
    if (event.type() == QEvent::FocusIn) LeaveNoRowCurrent();
    if (event.type() != QEvent::KeyPress) return false;
    const int row = FirstRowFor(static_cast<const QKeyEvent&>(event));
    if (row < 0) return false;
    list_.setCurrentRow(row);
    return true;
  }

  // Qt's list makes its first row current when it takes the focus, without
  // selecting it; the next Down would then skip that row. A list that has
  // been given a current row, even none, keeps it.
  void LeaveNoRowCurrent() {
    if (SelectedRow(list_) >= 0) return;
    const QSignalBlocker blocker(list_);
    list_.setCurrentIndex(QModelIndex());
  }

  // The row that a move key selects while none is: from above the rows, Down
  // and Home reach the first; from below them, Up and End the last. Space,
  // which selects the current row, takes the first. -1 for other keys, and
  // when a row is selected.
  int FirstRowFor(const QKeyEvent& key) const {
    if (key.modifiers() & ~Qt::KeypadModifier) return -1;
    if (list_.count() == 0 || SelectedRow(list_) >= 0) return -1;
    switch (key.key()) {
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_Space:
        return 0;
      case Qt::Key_Up:
      case Qt::Key_End:
        return list_.count() - 1;
      default:
        return -1;
    }
  }

  static QPoint Position(const QEvent& mouseEvent) {
    return static_cast<const QMouseEvent&>(mouseEvent).position().toPoint();
  }
  bool IsOverBlank(const QEvent& mouseEvent) const {
    return list_.itemAt(Position(mouseEvent)) == nullptr;
  }
  void ReleaseWherePressed(const QMouseEvent& release) {
    QWidget* viewport = list_.viewport();
    QMouseEvent moved(QEvent::MouseButtonRelease, pressedAt_, viewport->mapToGlobal(pressedAt_),
                      release.button(), release.buttons(), release.modifiers());
    QCoreApplication::sendEvent(viewport, &moved);
  }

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
  bool pressOnBlank_ = false;  // its release is the blank area's too
  QPoint pressedAt_;
};

}  // namespace

void WatchListClicks(QListWidget& list, std::function<void()> onClick) {
  new ListClickWatcher(list, std::move(onClick));
}
