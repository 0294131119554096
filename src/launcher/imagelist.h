#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>

// The icon catalog's pictures, compiled in from the resources: 41 pictures of
// 16 x 16 with a one-bit mask, number 0 fully transparent.
class TImageList {
 public:
  TImageList();
  int Count() const;
  // A null pixmap / icon for a number outside 0 .. Count()-1.
  QPixmap Picture(int index) const;
  QIcon Icon(int index) const;

 private:
  static constexpr int kCount = 41;
  // Made on first use, so that creating the list reads no picture and a menu
  // of many entries does not look each picture up again.
  mutable std::array<QIcon, kCount> icons_;
};

// The other pictures of the program.
QIcon ApplicationIcon();  // "MAINICON", 48 x 48
QIcon TrayIcon();         // "TRAY", 16 x 16, no transparent pixels
// Button glyphs with every pixel of their bottom-left pixel's colour keyed out.
QPixmap AddGlyph();
QPixmap DeleteGlyph();
QPixmap RestartGlyph();
