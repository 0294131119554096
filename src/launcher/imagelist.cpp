#include "launcher/imagelist.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

// The widget library is static: without an explicit call the linker would drop
// the compiled-in resources from programs that link it.
static void RegisterPictureResources() { Q_INIT_RESOURCE(vikhrelist); }

namespace {

void EnsurePictureResources() {
  static const bool registered = (RegisterPictureResources(), true);
  (void)registered;
}

// The pictures are XPM text, which QImage parses itself from its lines. Going
// through QImageReader instead would first load every image format plugin
// installed, to ask each whether it reads XPM: a few milliseconds and a few
// hundred kilobytes at start-up for nothing.
QImage ReadXpm(const QString& path) {
  EnsurePictureResources();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  std::vector<QByteArray> lines;
  for (int open = text.indexOf('"'); open >= 0;) {
    const int close = text.indexOf('"', open + 1);
    if (close < 0) break;
    lines.push_back(text.mid(open + 1, close - open - 1));
    open = text.indexOf('"', close + 1);
  }
  // QImage indexes the lines by what the header declares: make sure they are there.
  int width = 0, height = 0, colours = 0, charsPerPixel = 0;
  if (lines.empty() ||
      std::sscanf(lines.front().constData(), "%d %d %d %d", &width, &height, &colours,
                  &charsPerPixel) != 4 ||
      width <= 0 || height <= 0 || colours <= 0 || lines.size() < size_t(1 + colours + height)) {
    return {};
  }
  std::vector<const char*> rows;
  rows.reserve(lines.size());
  for (const QByteArray& line : lines) rows.push_back(line.constData());
  return QImage(rows.data());
}

// The file of a picture at one of its sizes: the picture's usual size has the
// plain name, every other size carries the size after a dash.
QString SizedPath(const QString& stem, int size, int plainSize) {
  return size == plainSize ? stem + QStringLiteral(".xpm")
                           : QStringLiteral("%1-%2.xpm").arg(stem).arg(size);
}

QString CatalogPath(int index, int size) {
  return SizedPath(QStringLiteral(":/pictures/catalog/%1").arg(index, 2, 10, QLatin1Char('0')),
                   size, 16);
}

bool IsPictureSize(int size) {
  return std::find(kPictureSizes.begin(), kPictureSizes.end(), size) != kPictureSizes.end();
}

template <size_t N>
QIcon IconOfSizes(const QString& stem, const std::array<int, N>& sizes, int plainSize) {
  QIcon icon;
  for (const int size : sizes)
    icon.addPixmap(QPixmap::fromImage(ReadXpm(SizedPath(stem, size, plainSize))));
  return icon;
}

// Pixels of the bottom-left pixel's colour become transparent, as a button
// shows its glyph.
QPixmap KeyedGlyph(const QString& path) {
  QImage glyph = ReadXpm(path).convertToFormat(QImage::Format_ARGB32);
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

QString GlyphStem(Glyph glyph) {
  switch (glyph) {
    case Glyph::Add:
      return QStringLiteral(":/pictures/add");
    case Glyph::Delete:
      return QStringLiteral(":/pictures/delete");
    case Glyph::Restart:
      return QStringLiteral(":/pictures/restart");
  }
  return {};
}

}  // namespace

TImageList::TImageList() { EnsurePictureResources(); }

int TImageList::Count() const { return kCount; }

QPixmap TImageList::Picture(int index, int size) const {
  if (index < 0 || index >= Count() || !IsPictureSize(size)) return {};
  return QPixmap::fromImage(ReadXpm(CatalogPath(index, size)));
}

QIcon TImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  QIcon& icon = icons_[static_cast<size_t>(index)];
  if (icon.isNull()) {
    for (const int size : kPictureSizes) icon.addPixmap(Picture(index, size));
  }
  return icon;
}

QIcon ApplicationIcon() {
  return IconOfSizes(QStringLiteral(":/pictures/mainicon"), kApplicationIconSizes, 48);
}

QIcon TrayIcon() { return IconOfSizes(QStringLiteral(":/pictures/tray"), kTraySizes, 16); }

QPixmap GlyphPicture(Glyph glyph, int size) {
  if (!IsPictureSize(size)) return {};
  return KeyedGlyph(SizedPath(GlyphStem(glyph), size, 16));
}

QIcon GlyphIcon(Glyph glyph) {
  QIcon icon;
  for (const int size : kPictureSizes) icon.addPixmap(GlyphPicture(glyph, size));
  return icon;
}
