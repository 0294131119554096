#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>

#include "catalogcaptions.h"

// The sizes every catalog picture and glyph is drawn at: 16 x 16 for screens
// of normal density, 32 x 32 for screens of twice it. An icon offers both, so
// that Qt picks the one that matches the screen, and decodes only that one.
inline constexpr std::array<int, 2> kPictureSizes{16, 32};

// Whether size is one of kPictureSizes.
bool IsPictureSize(int size);

// The icon catalog's pictures, compiled in from the resources: one for each
// caption of the catalog, with a one-bit mask, number 0 fully transparent.
class TImageList {
 public:
  TImageList();
  int Count() const;
  // A null pixmap for a number outside 0 .. Count()-1 or a size that is not
  // one of kPictureSizes.
  QPixmap Picture(int index, int size = 16) const;
  // Every size of the picture; a null icon for a number outside the catalog.
  QIcon Icon(int index) const;

 private:
  // Made on first use, so that creating the list reads no picture and a menu
  // of many entries does not look each picture up again.
  mutable std::array<QIcon, kCatalogCount> icons_;
};
