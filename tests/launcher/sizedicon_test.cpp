#include "launcher/sizedicon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <vector>

namespace {

// An icon of opaque 16 x 16 and 32 x 32 squares, red and blue, that notes
// each size it is asked to decode.
class SizedIconTest : public ::testing::Test {
 protected:
  QIcon icon_ = SizedIcon({16, 32}, [this](int size) {
    decoded_.push_back(size);
    QPixmap picture(size, size);
    picture.fill(size == 16 ? Qt::red : Qt::blue);
    return picture;
  });
  std::vector<int> decoded_;
};

TEST_F(SizedIconTest, DecodesOnlyTheSizeDrawnAndEachSizeOnce) {
  EXPECT_EQ(icon_.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  EXPECT_FALSE(icon_.isNull());
  EXPECT_TRUE(decoded_.empty());

  QImage canvas(16, 16, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  icon_.paint(&painter, canvas.rect());
  painter.end();
  EXPECT_EQ(canvas.pixel(8, 8), QColor(Qt::red).rgb());
  EXPECT_EQ(icon_.pixmap(QSize(16, 16), 1.0).size(), QSize(16, 16));
  EXPECT_EQ(decoded_, std::vector<int>{16});

  const QPixmap sharp = icon_.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(sharp.size(), QSize(32, 32));
  EXPECT_EQ(sharp.toImage().pixel(0, 0), QColor(Qt::blue).rgb());
  icon_.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(decoded_, (std::vector<int>{16, 32}));
}

// As Qt's own icons pick: the smallest size that covers the request, else the
// largest, scaled down to fit the request and never up.
TEST_F(SizedIconTest, PicksTheSmallestSizeThatCoversTheRequest) {
  struct Case {
    int request;
    QRgb colour;
    int side;
  };
  for (const Case c : {Case{8, QColor(Qt::red).rgb(), 8}, Case{16, QColor(Qt::red).rgb(), 16},
                       Case{20, QColor(Qt::blue).rgb(), 20}, Case{32, QColor(Qt::blue).rgb(), 32},
                       Case{48, QColor(Qt::blue).rgb(), 32}}) {
    const QSize request(c.request, c.request);
    const QImage picture = icon_.pixmap(request, 1.0).toImage();
    EXPECT_EQ(picture.size(), QSize(c.side, c.side)) << c.request;
    EXPECT_EQ(icon_.actualSize(request), QSize(c.side, c.side)) << c.request;
    EXPECT_EQ(picture.pixel(c.side / 2, c.side / 2), c.colour) << c.request;
  }
}

// A disabled button's glyph is drawn greyed by the style from the same picture.
TEST_F(SizedIconTest, OtherModesAreMadeByTheStyleFromTheSameSize) {
  const QImage normal = icon_.pixmap(QSize(16, 16), 1.0).toImage();
  const QImage disabled = icon_.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
  EXPECT_EQ(disabled.size(), QSize(16, 16));
  EXPECT_NE(disabled.convertToFormat(QImage::Format_ARGB32),
            normal.convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(decoded_, std::vector<int>{16});
  EXPECT_TRUE(icon_.availableSizes(QIcon::Disabled).isEmpty());
}

}  // namespace
