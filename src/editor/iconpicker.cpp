#include "editor/iconpicker.h"

#include <QAbstractListModel>
#include <QComboBox>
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

}  // namespace

void FillIconPicker(QComboBox& picker, const TImageList& pictures) {
  const QSignalBlocker blocker(picker);
  picker.setEditable(false);
  picker.setIconSize(QSize(16, 16));
  picker.setMaxVisibleItems(kVisibleRows);
  // A delegate of our own also keeps styles from drawing the rows as a menu,
  // which would ignore both the row height and the number of visible rows.
  picker.setItemDelegate(new FixedRowHeightDelegate(&picker));
  picker.setModel(new CatalogModel(pictures, &picker));
  picker.setCurrentIndex(-1);
}
