#include "editor/iconpicker.h"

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

}  // namespace

void FillIconPicker(QComboBox& picker, const TImageList& pictures) {
  const QSignalBlocker blocker(picker);
  picker.setEditable(false);
  picker.setIconSize(QSize(16, 16));
  picker.setMaxVisibleItems(kVisibleRows);
  // A delegate of our own also keeps styles from drawing the rows as a menu,
  // which would ignore both the row height and the number of visible rows.
  picker.setItemDelegate(new FixedRowHeightDelegate(&picker));
  picker.clear();
  const QStringList& captions = IconCatalogCaptions();
  for (int number = 0; number < captions.size(); ++number) {
    picker.addItem(pictures.Icon(number), captions.at(number));
  }
  picker.setCurrentIndex(-1);
}
