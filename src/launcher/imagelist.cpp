/*
 * Hands out catalog pictures by number, either as a pixmap of one size or as an icon offering each
 * size. Both routes reject a number outside the catalog before reading anything, and only icons
 * are kept for later calls.
 */
#include "launcher/imagelist.h"

#include <algorithm>

#include "launcher/sizedicon.h"
#include "launcher/xpmpicture.h"

namespace {

QString CatalogPath(int index, int size) {
  // The number is padded to two digits: picture 7 is looked up as "07".
  return SizedPath(QStringLiteral(":/pictures/catalog/%1").arg(index, 2, 10, QLatin1Char('0')),
                   size, 16);
}

QPixmap CatalogPicture(int index, int size) {
  return QPixmap::fromImage(ReadXpm(CatalogPath(index, size)));
}

}  // namespace

bool IsPictureSize(int size) {
  return std::find(kPictureSizes.begin(), kPictureSizes.end(), size) != kPictureSizes.end();
}

TImageList::TImageList() { EnsurePictureResources(); }

int TImageList::Count() const { return kCatalogCount; }

QPixmap TImageList::Picture(int index, int size) const {
  if (index < 0 || index >= Count() || !IsPictureSize(size)) return {};
  return CatalogPicture(index, size);
}

QIcon TImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  // Array indexing is unchecked, so the range test above has to come first.
  QIcon& icon = icons_[static_cast<size_t>(index)];
  if (icon.isNull()) {
    icon = SizedIcon({kPictureSizes.begin(), kPictureSizes.end()},
                     [index](int size) { return CatalogPicture(index, size); });
  }
  return icon;
}
