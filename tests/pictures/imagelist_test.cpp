/*
 * Checks the pictures built into the launcher pixel by pixel: the numbered catalog, the tray and
 * application icons, and the button glyphs. Pixmaps need a running QGuiApplication, so main
 * registers an environment that creates one before the first test and ends it after the last. The
 * tests turn each pixmap into an ARGB image and then measure its size, alpha and colours. The
 * glyph tests also load the source picture and compare it with the result.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "launcher/iconcatalog.h"
#include "launcher/imagelist.h"

namespace {

// Made in SetUp rather than in main, so that listing the tests needs no display.
class GuiEnvironment : public ::testing::Environment {
 public:
  // These are static because QGuiApplication keeps referring to argc and argv for as long as it
  // lives.
  void SetUp() override {
    static int argc = 1;
    static char name[] = "pictures_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Ends the application while main is still running; the test framework keeps the environment
  // object itself for longer.
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> application_;
};

// One common format lets whole images be compared with == and pixels be read as plain, not
// premultiplied, colours.
QImage Argb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) == 255;
  return count;
}

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours;
}

class CatalogPicture : public ::testing::TestWithParam<int> {
 protected:
  TImageList images_;
};

TEST_P(CatalogPicture, Is16By16WithOneBitMask) {
  const QImage picture = Argb(images_.Picture(GetParam()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(16, 16));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int alpha = qAlpha(picture.pixel(x, y));
      ASSERT_TRUE(alpha == 0 || alpha == 255) << "pixel " << x << "," << y << " alpha " << alpha;
    }
  EXPECT_FALSE(images_.Icon(GetParam()).isNull());
}

// Range leaves out its end, so this runs pictures 0 to 40. The number must follow the catalog when
// it grows.
INSTANTIATE_TEST_SUITE_P(EveryNumber, CatalogPicture, ::testing::Range(0, 41),
                         [](const auto& info) { return "Picture" + std::to_string(info.param); });

TEST(Catalog, HoldsFortyOnePicturesOfWhichOnlyTheFirstIsBlank) {
  TImageList images;
  EXPECT_EQ(images.Count(), 41);
  EXPECT_EQ(OpaquePixels(Argb(images.Picture(0))), 0);
  for (int k = 1; k < images.Count(); ++k) {
    // A pictogram needs more than a few stray pixels to be recognised.
    EXPECT_GE(OpaquePixels(Argb(images.Picture(k))), 40) << "picture " << k;
  }
}

TEST(Catalog, PicturesArePairwiseDifferent) {
  TImageList images;
  // Picture 0 is left out, being the blank one. Starting b after a compares each pair once.
  for (int a = 1; a < images.Count(); ++a)
    for (int b = a + 1; b < images.Count(); ++b)
      EXPECT_NE(Argb(images.Picture(a)), Argb(images.Picture(b))) << "pictures " << a << " and " << b;
}

TEST(Catalog, NumbersOutsideTheCatalogSelectNoPicture) {
  TImageList images;
  // 41 is the first number past the last picture, 40; the two extremes test the bounds check at
  // the limits of int.
  for (const int number : {-1, -2, 41, 44, INT_MIN, INT_MAX}) {
    EXPECT_TRUE(images.Picture(number).isNull()) << number;
    EXPECT_TRUE(images.Icon(number).isNull()) << number;
  }
}

// The picker shows a caption row per picture: the two lists must agree on
// which numbers exist.
TEST(Catalog, HasAPictureForEveryCaptionAndNoMore) {
  TImageList images;
  EXPECT_EQ(images.Count(), IconCatalogCaptions().size());
  // Runs from -2 to 42, so two numbers beyond each end are compared as well.
  for (int number = -2; number <= images.Count() + 1; ++number)
    EXPECT_EQ(!images.Picture(number).isNull(), IsCatalogPicture(number)) << number;
}

TEST(OtherPictures, TrayIconIsOpaque16By16InSixteenColours) {
  const QIcon icon = TrayIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
  const QImage tray = Argb(icon.pixmap(16, 16));
  ASSERT_EQ(tray.size(), QSize(16, 16));
  EXPECT_EQ(OpaquePixels(tray), 16 * 16);
  EXPECT_LE(Colours(tray).size(), 16);
}

TEST(OtherPictures, ApplicationIconIsAnOrbOf48By48) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
  const QImage orb = Argb(icon.pixmap(48, 48));
  ASSERT_EQ(orb.size(), QSize(48, 48));
  // The point 4,4 lies about 28 pixels from the centre, outside a circle of radius 24, so it must
  // be clear like the corners. The point 24,1 below is 23 away and must be opaque.
  for (const QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47), QPoint(4, 4)})
    EXPECT_EQ(qAlpha(orb.pixel(corner)), 0) << corner.x() << "," << corner.y();
  EXPECT_EQ(qAlpha(orb.pixel(24, 24)), 255);
  EXPECT_EQ(qAlpha(orb.pixel(24, 1)), 255);
  EXPECT_LE(Colours(orb).size(), 256);
}

struct GlyphCase {
  const char* name;
  // A function and not a finished pixmap, because the cases are built before the QGuiApplication
  // exists.
  std::function<QPixmap()> keyed;
  QString source;
  QRgb background;
};

// Keeps the discovered test names short.
void PrintTo(const GlyphCase& glyph, std::ostream* out) { *out << glyph.name; }

class Glyph : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Glyph, IsTransparentExactlyWhereTheSourceHasItsBottomLeftColour) {
  const GlyphCase& glyph = GetParam();
  const QImage source = QImage(glyph.source).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(source.size(), QSize(16, 16));
  // Rows count downwards, so 0,15 is the bottom left pixel, whose colour marks what is to be
  // cleared.
  EXPECT_EQ(source.pixel(0, 15), glyph.background);
  const QImage keyed = Argb(glyph.keyed());
  ASSERT_EQ(keyed.size(), QSize(16, 16));
  int cleared = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (source.pixel(x, y) == glyph.background) {
        EXPECT_EQ(qAlpha(keyed.pixel(x, y)), 0) << x << "," << y;
        ++cleared;
      } else {
        // Alpha is compared too, so a kept pixel must come through wholly unchanged.
        EXPECT_EQ(keyed.pixel(x, y), source.pixel(x, y)) << x << "," << y;
      }
    }
  EXPECT_GT(cleared, 0);
  EXPECT_GE(OpaquePixels(keyed), 60);
}

// The backgrounds differ, 254,0,254 for two glyphs and 255,0,255 for the third, so keying on one
// fixed colour would fail here.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Glyph,
    ::testing::Values(GlyphCase{"Add", AddGlyph, QStringLiteral(":/pictures/add.xpm"), qRgb(254, 0, 254)},
                      GlyphCase{"Delete", DeleteGlyph, QStringLiteral(":/pictures/delete.xpm"), qRgb(254, 0, 254)},
                      GlyphCase{"Restart", RestartGlyph, QStringLiteral(":/pictures/restart.xpm"),
                                qRgb(255, 0, 255)}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

}  // namespace

// The environment has to be registered before RUN_ALL_TESTS. The framework takes ownership of it,
// so it must not be deleted here.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
  return RUN_ALL_TESTS();
}
