#include "launcher/imagelist.h"

#include <QImage>
#include <QString>

// The widget library is static: without an explicit call the linker would drop
// the compiled-in resources from programs that link it.
static void RegisterPictureResources() { Q_INIT_RESOURCE(vikhrelist); }

namespace {

void EnsurePictureResources() {
  static const bool registered = (RegisterPictureResources(), true);
  (void)registered;
}

QString CatalogPath(int index) {
  return QStringLiteral(":/pictures/catalog/%1.xpm").arg(index, 2, 10, QLatin1Char('0'));
}

// Pixels of the bottom-left pixel's colour become transparent, as a button
// shows its glyph.
QPixmap KeyedGlyph(const QString& path) {
  EnsurePictureResources();
  QImage glyph = QImage(path).convertToFormat(QImage::Format_ARGB32);
  if (glyph.isNull()) return {};
  const QRgb key = glyph.pixel(0, glyph.height() - 1);
  for (int y = 0; y < glyph.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < glyph.width(); ++x) {
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return QPixmap::fromImage(glyph);
}

}  // namespace

TImageList::TImageList() { EnsurePictureResources(); }

int TImageList::Count() const { return kCount; }

QPixmap TImageList::Picture(int index) const {
  if (index < 0 || index >= Count()) return {};
  // QPixmap's loader keeps what it read in the pixmap cache.
  return QPixmap(CatalogPath(index));
}

QIcon TImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  QIcon& icon = icons_[static_cast<size_t>(index)];
  if (icon.isNull()) icon = QIcon(Picture(index));
  return icon;
}

QIcon ApplicationIcon() {
  EnsurePictureResources();
  return QIcon(QStringLiteral(":/pictures/mainicon.xpm"));
}

QIcon TrayIcon() {
  EnsurePictureResources();
  return QIcon(QStringLiteral(":/pictures/tray.xpm"));
}

QPixmap AddGlyph() { return KeyedGlyph(QStringLiteral(":/pictures/add.xpm")); }

QPixmap DeleteGlyph() { return KeyedGlyph(QStringLiteral(":/pictures/delete.xpm")); }

QPixmap RestartGlyph() { return KeyedGlyph(QStringLiteral(":/pictures/restart.xpm")); }
