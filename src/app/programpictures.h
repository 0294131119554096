#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>
#include <vector>

#include "app/traymode.h"

// The program's own pictures, beside the icon catalog (launcher/imagelist.h).

// The sizes of the application icon.
inline constexpr std::array<int, 3> kApplicationIconSizes{16, 32, 48};

QIcon ApplicationIcon();  // "MAINICON", at kApplicationIconSizes
QIcon TrayIcon();         // "TRAY", at kTraySizes, no transparent pixels
// "TRAY" at those of sizes it is drawn at (kTraySizes); sizes come from
// StatusNotifierIconSizes (app/traymode.h).
QIcon StatusNotifierTrayIcon(const std::vector<int>& sizes);

// The editor's button glyphs, with every pixel of their bottom-left pixel's
// colour keyed out; a null pixmap for a size that is not one of kPictureSizes.
enum class Glyph { Add, Delete, Restart };
QPixmap GlyphPicture(Glyph glyph, int size);
QIcon GlyphIcon(Glyph glyph);  // at every one of kPictureSizes
