#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>

// The program's own pictures, beside the icon catalog (launcher/imagelist.h).

// The sizes of the tray picture: one for each common height of a panel.
inline constexpr std::array<int, 5> kTraySizes{16, 22, 24, 32, 48};

// The sizes a status-notifier panel draws its icons at by default. Such a
// panel is sent every picture the icon offers and some scale the largest down
// (XFCE's), so the icon sent offers only these.
inline constexpr std::array<int, 2> kStatusNotifierTraySizes{16, 22};

// The sizes of the application icon.
inline constexpr std::array<int, 3> kApplicationIconSizes{16, 32, 48};

QIcon ApplicationIcon();         // "MAINICON", at kApplicationIconSizes
QIcon TrayIcon();                // "TRAY", at kTraySizes, no transparent pixels
QIcon StatusNotifierTrayIcon();  // "TRAY", at kStatusNotifierTraySizes

// The editor's button glyphs, with every pixel of their bottom-left pixel's
// colour keyed out; a null pixmap for a size that is not one of kPictureSizes.
enum class Glyph { Add, Delete, Restart };
QPixmap GlyphPicture(Glyph glyph, int size);
QIcon GlyphIcon(Glyph glyph);  // at every one of kPictureSizes
