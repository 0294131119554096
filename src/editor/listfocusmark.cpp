#include "editor/listfocusmark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Lives as a child of the list it marks.
class FocusMark : public QObject {
 public:
  explicit FocusMark(QListWidget& list) : QObject(&list), list_(list) {
    list.viewport()->installEventFilter(this);
    // The list repaints the rows whose currency changed; the mark lies on the
    // first row, which need not be one of them.
    connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
              if (!current.isValid() || !previous.isValid()) list_.viewport()->update();
            });
  }

 protected:
  // The mark goes over the rows, so the list paints first.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painting_ || !Shown()) {
      return QObject::eventFilter(watched, event);
    }
    painting_ = true;
    QCoreApplication::sendEvent(watched, event);
    painting_ = false;
    Paint();
    return true;
  }

 private:
  bool Shown() const { return list_.hasFocus() && !list_.currentIndex().isValid(); }

  // As the style draws the focus of a current row.
  void Paint() {
    QStyleOptionFocusRect option;
    option.initFrom(&list_);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    option.backgroundColor = list_.palette().color(QPalette::Window);
    option.rect =
        list_.count() > 0 ? list_.visualItemRect(list_.item(0)) : list_.viewport()->rect();
    QPainter painter(list_.viewport());
    list_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &list_);
  }

  QListWidget& list_;
  bool painting_ = false;
};

}  // namespace

void MarkFocusWithoutCurrentRow(QListWidget& list) { new FocusMark(list); }
