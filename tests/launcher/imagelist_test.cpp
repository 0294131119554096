#include "launcher/imagelist.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QString>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "launcher/iconcatalog.h"
#include "pictures.h"

namespace {

constexpr std::array<QPoint, 4> kSides{QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)};

// The light edge that dark pictures get so that they show on dark menus.
constexpr QRgb kLightEdge = qRgb(0xC8, 0xC8, 0xC8);

QString Numbered(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

// Where a picture may differ from its original: a light edge pixel in the
// transparent pixels next to the picture, or on the picture's own pixels along
// the border of the image, where there is no room outside.
void ExpectOriginalSaveTheLightEdge(const QImage& now, const QImage& original) {
  ASSERT_EQ(now.size(), original.size());
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x) {
      if (now.pixel(x, y) == original.pixel(x, y)) continue;
      EXPECT_EQ(now.pixel(x, y), kLightEdge) << "pixel " << x << "," << y << " changed";
      const bool onBorder = x == 0 || y == 0 || x == now.width() - 1 || y == now.height() - 1;
      bool besideThePicture = false;
      for (const QPoint side : kSides)
        besideThePicture |= Opaque(original, x + side.x(), y + side.y());
      EXPECT_TRUE(Opaque(original, x, y) ? onBorder : besideThePicture)
          << "pixel " << x << "," << y << " is not at the picture's edge";
    }
}

class CatalogPicture : public ::testing::TestWithParam<int> {
 protected:
  TImageList images_;
};

TEST_P(CatalogPicture, HasBothSizesWithOneBitMasks) {
  for (const int size : kPictureSizes) {
    SCOPED_TRACE(size);
    const QImage picture = Argb(images_.Picture(GetParam(), size));
    ASSERT_EQ(picture.size(), QSize(size, size));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int alpha = qAlpha(picture.pixel(x, y));
        ASSERT_TRUE(alpha == 0 || alpha == 255) << "pixel " << x << "," << y << " alpha " << alpha;
      }
  }
  EXPECT_TRUE(images_.Picture(GetParam(), 24).isNull());
  EXPECT_TRUE(images_.Picture(GetParam(), 48).isNull());
}

// Qt takes the 16 x 16 picture at normal density and the 32 x 32 one, not a
// magnified 16, on a screen of twice the density.
TEST_P(CatalogPicture, IconOffersEachSizeForItsScreen) {
  const QIcon icon = images_.Icon(GetParam());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  EXPECT_EQ(Argb(icon.pixmap(QSize(16, 16), 1.0)), Argb(images_.Picture(GetParam(), 16)));
  const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(sharp.size(), QSize(32, 32));
  EXPECT_EQ(Argb(sharp), Argb(images_.Picture(GetParam(), 32)));
}

TEST_P(CatalogPicture, SixteenBySixteenIsTodaysDesignSaveTheLightEdge) {
  ExpectOriginalSaveTheLightEdge(Argb(images_.Picture(GetParam())),
                                 Original(QStringLiteral("catalog/") + Numbered(GetParam())));
}

// The 32 x 32 picture is the 16 x 16 one redrawn, not another shape: each
// design pixel's 2 x 2 block keeps at least one pixel of the same opacity, and
// nearly all pixels agree with the 16 x 16 mask magnified.
TEST_P(CatalogPicture, ThirtyTwoKeepsTheSilhouette) {
  const QImage small = Argb(images_.Picture(GetParam(), 16));
  const QImage large = Argb(images_.Picture(GetParam(), 32));
  int agreeing = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int same = 0;
      for (int k = 0; k < 4; ++k)
        same += Opaque(large, 2 * x + k % 2, 2 * y + k / 2) == Opaque(small, x, y);
      EXPECT_GE(same, 1) << "design pixel " << x << "," << y << " lost at 32 x 32";
      agreeing += same;
    }
  EXPECT_GE(agreeing, 0.85 * 32 * 32);
}

// The 32 x 32 picture has detail of its own: it is not the 16 x 16 one with
// each pixel doubled.
TEST_P(CatalogPicture, ThirtyTwoIsNotAMagnifiedSixteen) {
  if (GetParam() == 0) GTEST_SKIP() << "the blank picture has no detail";
  const QImage small = Argb(images_.Picture(GetParam(), 16));
  const QImage magnified = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  EXPECT_NE(Argb(images_.Picture(GetParam(), 32)), magnified);
}

INSTANTIATE_TEST_SUITE_P(EveryNumber, CatalogPicture, ::testing::Range(0, 41),
                         [](const ::testing::TestParamInfo<int>& tested) {
                           return "Picture" + Numbered(tested.param).toStdString();
                         });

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
  for (int a = 1; a < images.Count(); ++a)
    for (int b = a + 1; b < images.Count(); ++b)
      EXPECT_NE(Argb(images.Picture(a)), Argb(images.Picture(b)))
          << "pictures " << a << " and " << b;
}

TEST(Catalog, NumbersOutsideTheCatalogSelectNoPicture) {
  TImageList images;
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
  for (int number = -2; number <= images.Count() + 1; ++number)
    EXPECT_EQ(!images.Picture(number).isNull(), IsCatalogPicture(number)) << number;
}

// Colour difference (CIE76) between two colours, through CIELAB.
double Difference(QRgb one, QRgb other) {
  const auto lab = [](QRgb colour) {
    const auto linear = [](int c) {
      const double v = c / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(qRed(colour)), g = linear(qGreen(colour)), b = linear(qBlue(colour));
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return std::array<double, 3>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
  };
  const auto p = lab(one), q = lab(other);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The share of a picture's rim that stands out from a menu's background: a
// rim pixel counts when it, or a pixel up to one design pixel inside it,
// differs from the background by a colour difference of at least 25 (CIE76;
// 2.3 is just noticeable, 25 reads at a glance).
double RimSeenShare(const QImage& picture, QRgb background) {
  const int depth = picture.width() / 16;
  int seen = 0, rim = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (!Opaque(picture, x, y)) continue;
      bool onRim = false;
      for (const QPoint side : kSides) onRim |= !Opaque(picture, x + side.x(), y + side.y());
      if (!onRim) continue;
      double best = Difference(picture.pixel(x, y), background);
      for (const QPoint side : kSides)
        for (int k = 1; k <= depth && Opaque(picture, x + k * side.x(), y + k * side.y()); ++k)
          best = std::max(
              best, Difference(picture.pixel(x + k * side.x(), y + k * side.y()), background));
      ++rim;
      seen += best >= 25.0;
    }
  return rim == 0 ? 1.0 : double(seen) / rim;
}

struct MenuBackground {
  const char* name;
  QRgb colour;
};

// A dark menu (a dark style's or palette's), the default grey and a white one.
constexpr std::array<MenuBackground, 3> kMenus{MenuBackground{"Dark", qRgb(0x2A, 0x2A, 0x2A)},
                                               MenuBackground{"Grey", qRgb(0xD4, 0xD0, 0xC8)},
                                               MenuBackground{"White", qRgb(0xFF, 0xFF, 0xFF)}};

void PrintTo(const MenuBackground& menu, std::ostream* out) { *out << menu.name; }

class OnMenu : public ::testing::TestWithParam<MenuBackground> {};

// At least three quarters of every picture's rim stand out, at both sizes:
// before the light edge the black note (11) and the black mine (19) showed
// none of theirs on a dark menu.
TEST_P(OnMenu, EveryPictureStandsOut) {
  TImageList images;
  for (int number = 1; number < images.Count(); ++number)
    for (const int size : kPictureSizes) {
      const double share = RimSeenShare(Argb(images.Picture(number, size)), GetParam().colour);
      EXPECT_GE(share, 0.75) << "picture " << number << " at " << size << " shows " << share
                             << " of its rim";
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, OnMenu, ::testing::ValuesIn(kMenus),
                         [](const ::testing::TestParamInfo<MenuBackground>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
