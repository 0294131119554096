#include "editor/iconpicker.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "launcher/iconcatalog.h"
#include "launcher/imagelist.h"

namespace {

constexpr int kRowHeight = 16;
constexpr int kVisibleRows = 8;

class FixedRowHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
  }
};

// The catalog's rows; a picture is decoded only once its row is drawn, so
// building the window costs no picture at all.
class CatalogModel : public QAbstractListModel {
 public:
  CatalogModel(const TImageList& pictures, QObject* parent)
      : QAbstractListModel(parent), pictures_(pictures) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(IconCatalogCaptions().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return IconCatalogCaptions().at(index.row());
    if (role == Qt::DecorationRole) return pictures_.Icon(index.row());
    return {};
  }

 private:
  const TImageList& pictures_;
};

// The application's style, but for the open list: a plain list below the
// picker rather than a menu over the current row. A style sheet saying the
// same would bring Qt's style-sheet machinery into the program, a few hundred
// kilobytes resident from the start, for this one rule.
class ListBelowStyle : public QProxyStyle {
 public:
  ListBelowStyle() : QProxyStyle(QApplication::style()->name()) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Widens the open list to its widest row, which a list below the picker
// would cut to the picker's width. Worked out as the list shows, not before,
// so that the pictures are decoded only once the user opens the list.
class PopupWidth : public QObject {
 public:
  explicit PopupWidth(QAbstractItemView& view) : QObject(&view), view_(view) {
    view.window()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || watched != view_.window()) return false;
    QWidget& popup = *view_.window();
    const int frames = popup.width() - view_.maximumViewportSize().width();
    const int needed =
        view_.sizeHintForColumn(0) + view_.verticalScrollBar()->sizeHint().width() + frames;
    if (needed <= popup.width()) return false;
    QRect wider = popup.geometry();
    wider.setWidth(needed);
    // Still on the screen: a picker near its right edge opens the list leftwards.
    if (const QScreen* screen = popup.screen()) {
      const QRect area = screen->availableGeometry();
      if (wider.right() > area.right()) wider.moveRight(area.right());
      if (wider.left() < area.left()) wider.moveLeft(area.left());
    }
    popup.setGeometry(wider);
    return false;
  }

 private:
  QAbstractItemView& view_;
};

}  // namespace

void FillIconPicker(QComboBox& picker, const TImageList& pictures) {
  const QSignalBlocker blocker(picker);
  picker.setEditable(false);
  picker.setIconSize(QSize(16, 16));
  picker.setMaxVisibleItems(kVisibleRows);
  // Styles that open the list as a menu over the current row (Fusion and most
  // desktops' own) show every row that fits the screen, whatever the number of
  // visible rows; a plain list below the picker keeps it. The style changes
  // nothing that is drawn, so every style still draws the picker its own way.
  auto* style = new ListBelowStyle;
  style->setParent(&picker);
  picker.setStyle(style);
  // A list made for such a style has its scroll bar turned off, for the menu
  // would scroll by arrows of its own, which a plain list does not show.
  picker.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A delegate of our own keeps styles from drawing the rows as menu entries,
  // which would ignore the row height.
  picker.setItemDelegate(new FixedRowHeightDelegate(&picker));
  new PopupWidth(*picker.view());
  // A screen reader reads the open list by the picker's name.
  picker.view()->setAccessibleName(picker.accessibleName());
  picker.setModel(new CatalogModel(pictures, &picker));
  picker.setCurrentIndex(-1);
}
