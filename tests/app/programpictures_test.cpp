#include "app/programpictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <ostream>
#include <string>

#include "launcher/imagelist.h"
#include "pictures.h"

namespace {

// The tray picture of each size is its own file: a panel of that height gets
// it as drawn, not a neighbouring size scaled.
TEST(OtherPictures, TrayIconOffersEveryPanelSizeOpaqueInSixteenColours) {
  const QIcon icon = TrayIcon();
  QList<QSize> sizes;
  for (const int size : kTraySizes) sizes.append(QSize(size, size));
  EXPECT_EQ(icon.availableSizes(), sizes);
  for (const int size : kTraySizes) {
    SCOPED_TRACE(size);
    const QImage tray = Argb(icon.pixmap(size, size));
    ASSERT_EQ(tray.size(), QSize(size, size));
    const QString file = size == 16 ? QStringLiteral(":/pictures/tray.xpm")
                                    : QStringLiteral(":/pictures/tray-%1.xpm").arg(size);
    EXPECT_EQ(tray, QImage(file).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(OpaquePixels(tray), size * size);
    EXPECT_LE(Colours(tray).size(), 16);
  }
  EXPECT_EQ(Argb(icon.pixmap(16, 16)), Original(QStringLiteral("tray")));
}

// A status-notifier panel is sent every size the icon offers and may scale the largest down
// to its own: the icon it gets offers only the sizes asked for that were drawn, each the same
// picture as the classic tray's.
TEST(OtherPictures, StatusNotifierTrayIconOffersOnlyTheSizesAskedFor) {
  const QIcon icon = StatusNotifierTrayIcon({32, 44, 66});
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(44, 44)}));
  for (const int size : {32, 44}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Argb(icon.pixmap(size, size)), Argb(TrayIcon().pixmap(size, size)));
  }
  // What Qt sends for a larger request is the largest of these, unscaled.
  EXPECT_EQ(icon.pixmap(64, 64).size(), QSize(44, 44));
}

TEST(OtherPictures, ApplicationIconIsAnOrbAtEachSize) {
  const QIcon icon = ApplicationIcon();
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
  for (const int size : kApplicationIconSizes) {
    SCOPED_TRACE(size);
    const QImage orb = Argb(icon.pixmap(size, size));
    ASSERT_EQ(orb.size(), QSize(size, size));
    const int last = size - 1, inset = size / 12;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last), QPoint(inset, inset)})
      EXPECT_EQ(qAlpha(orb.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(orb.pixel(size / 2, size / 2)), 255);
    EXPECT_EQ(qAlpha(orb.pixel(size / 2, 1)), 255);
    EXPECT_LE(Colours(orb).size(), 256);
  }
}

// The icon the desktop shows, one file per size of its icon theme: the same
// orb, its edge smoothed by partial transparency.
TEST(OtherPictures, ThemeIconsAreTheOrbAtEveryThemeSize) {
  const QImage program = Argb(ApplicationIcon().pixmap(48, 48));
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon =
        QImage(QStringLiteral(VIKHRELIST_THEME_ICONS "/vikhrelist-%1.png").arg(size))
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    bool partly = false;
    for (int x = 0; x < size; ++x) partly |= qAlpha(icon.pixel(x, size / 3)) % 255 != 0;
    EXPECT_TRUE(partly) << "the edge is not smoothed";
    if (size != 48) continue;
    // Where the desktop's icon is solid, the program's own is too.
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (qAlpha(icon.pixel(x, y)) == 255) {
          EXPECT_EQ(qAlpha(program.pixel(x, y)), 255) << x << "," << y;
        }
      }
    }
  }
}

struct GlyphCase {
  const char* name;
  Glyph glyph;
  QString stem;
  QRgb background;
};

// Keeps the discovered test names short.
void PrintTo(const GlyphCase& glyph, std::ostream* out) { *out << glyph.name; }

class GlyphPictures : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphPictures, AreTransparentExactlyWhereTheSourceHasItsBottomLeftColour) {
  const GlyphCase& glyph = GetParam();
  for (const int size : kPictureSizes) {
    SCOPED_TRACE(size);
    const QString file = size == 16 ? glyph.stem + QStringLiteral(".xpm")
                                    : QStringLiteral("%1-%2.xpm").arg(glyph.stem).arg(size);
    const QImage source = QImage(file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(source.size(), QSize(size, size));
    EXPECT_EQ(source.pixel(0, size - 1), glyph.background);
    const QImage keyed = Argb(GlyphPicture(glyph.glyph, size));
    ASSERT_EQ(keyed.size(), QSize(size, size));
    int cleared = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (source.pixel(x, y) == glyph.background) {
          EXPECT_EQ(qAlpha(keyed.pixel(x, y)), 0) << x << "," << y;
          ++cleared;
        } else {
          EXPECT_EQ(keyed.pixel(x, y), source.pixel(x, y)) << x << "," << y;
        }
      }
    EXPECT_GT(cleared, 0);
    EXPECT_GE(OpaquePixels(keyed), 60 * size * size / 256);
  }
  EXPECT_TRUE(GlyphPicture(glyph.glyph, 22).isNull());
}

TEST_P(GlyphPictures, IconHoldsBothSizesAndTheSixteenIsTodays) {
  const GlyphCase& glyph = GetParam();
  const QIcon icon = GlyphIcon(glyph.glyph);
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  EXPECT_EQ(Argb(icon.pixmap(QSize(16, 16), 2.0)), Argb(GlyphPicture(glyph.glyph, 32)));
  const QString name = glyph.stem.mid(glyph.stem.lastIndexOf(QLatin1Char('/')) + 1);
  EXPECT_EQ(QImage(glyph.stem + QStringLiteral(".xpm")).convertToFormat(QImage::Format_ARGB32),
            Original(name));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GlyphPictures,
    ::testing::Values(
        GlyphCase{"Add", Glyph::Add, QStringLiteral(":/pictures/add"), qRgb(254, 0, 254)},
        GlyphCase{"Delete", Glyph::Delete, QStringLiteral(":/pictures/delete"), qRgb(254, 0, 254)},
        GlyphCase{"Restart", Glyph::Restart, QStringLiteral(":/pictures/restart"),
                  qRgb(255, 0, 255)}),
    [](const ::testing::TestParamInfo<GlyphCase>& tested) {
      return std::string(tested.param.name);
    });

}  // namespace
