#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QString>

// What the tests of the catalog and of the program's own pictures look at.

inline QImage Argb(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

inline int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) == 255;
  return count;
}

inline QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours;
}

inline bool Opaque(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
         qAlpha(image.pixel(x, y)) == 255;
}

// Today's 16 x 16 designs, kept beside the tests as they were before the light edge.
inline QImage Original(const QString& name) {
  return QImage(QStringLiteral(VIKHRELIST_ORIGINAL_PICTURES "/") + name + QStringLiteral(".xpm"))
      .convertToFormat(QImage::Format_ARGB32);
}
