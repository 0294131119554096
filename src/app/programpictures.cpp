/*
 * Builds the program's icons and button glyphs from XPM pictures in its resources. Each icon is a
 * list of sizes plus a function that reads the picture for one size; glyphs also have their
 * background colour made transparent on the way.
 */
#include "app/programpictures.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <utility>

#include "launcher/imagelist.h"
#include "launcher/sizedicon.h"
#include "launcher/xpmpicture.h"

namespace {

QIcon IconOfSizes(const QString& stem, std::vector<int> sizes, int plainSize) {
  // The stem is captured by value, so the function stays valid after this call returns.
  return SizedIcon(std::move(sizes), [stem, plainSize](int size) {
    return QPixmap::fromImage(ReadXpm(SizedPath(stem, size, plainSize)));
  });
}

// Pixels of the bottom-left pixel's colour become transparent, as a button
// shows its glyph.
QPixmap KeyedGlyph(const QString& path) {
  QImage glyph = ReadXpm(path).convertToFormat(QImage::Format_ARGB32);
  // A null image has height 0, so going on would ask for a pixel in row -1.
  if (glyph.isNull()) return {};
  // Read once before the loop, which clears this very pixel when it reaches the last row.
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

QIcon ApplicationIcon() {
  return IconOfSizes(QStringLiteral(":/pictures/mainicon"),
                     {kApplicationIconSizes.begin(), kApplicationIconSizes.end()}, 48);
}

QIcon TrayIcon() {
  return IconOfSizes(QStringLiteral(":/pictures/tray"), {kTraySizes.begin(), kTraySizes.end()}, 16);
}

QIcon StatusNotifierTrayIcon(const std::vector<int>& sizes) {
  std::vector<int> drawn;
  for (const int size : sizes) {
    // Sizes without a picture are dropped: of 48 and 66, just 48 stays. The order given is kept.
    if (std::find(kTraySizes.begin(), kTraySizes.end(), size) != kTraySizes.end())
      drawn.push_back(size);
  }
  return IconOfSizes(QStringLiteral(":/pictures/tray"), std::move(drawn), 16);
}

QPixmap GlyphPicture(Glyph glyph, int size) {
  if (!IsPictureSize(size)) return {};
  return KeyedGlyph(SizedPath(GlyphStem(glyph), size, 16));
}

QIcon GlyphIcon(Glyph glyph) {
  return SizedIcon({kPictureSizes.begin(), kPictureSizes.end()},
                   [glyph](int size) { return GlyphPicture(glyph, size); });
}
