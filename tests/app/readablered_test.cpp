#include "app/readablered.h"

#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPalette>
#include <cmath>

#include "formfixture.h"

namespace {

TEST(ContrastRatio, FollowsRelativeLuminance) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0, 1e-9);
  // Pure red falls short on white: the reason the notice is not pure red.
  EXPECT_NEAR(ContrastRatio(Qt::red, Qt::white), 4.0, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

// The curve from a channel to its light, to the last digits at every level of
// each channel: the contrast to black of a grey is (L + 0.05) / 0.05.
TEST(ContrastRatio, FollowsTheStandardCurveAtEveryLevel) {
  for (int level = 0; level <= 255; ++level) {
    const double channel = QColor(level, level, level).redF();
    const double linear =
        channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    EXPECT_NEAR(ContrastRatio(QColor(level, level, level), Qt::black), (linear + 0.05) / 0.05,
                1e-12)
        << "level " << level;
  }
}

bool IsRed(const QColor& colour) {
  return colour.hslHue() == 0 && colour.hslSaturation() == 255 && colour.lightness() > 0 &&
         colour.lightness() < 255;
}

struct PaletteCase {
  const char* name;
  QColor window;
  QColor button;
  QColor text;
};

class NoticeColourTest : public FormFixture, public ::testing::WithParamInterface<PaletteCase> {};

// The red is chosen for the palette the window has, also one set after it
// was built (a theme changed while the program runs), and reads on what the
// style draws behind the notice.
TEST_P(NoticeColourTest, TheNoticeStaysRedAndReadsOnTheWindow) {
  const PaletteCase& c = GetParam();
  TMainForm& window = CreateForm();
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, c.window);
  palette.setColor(QPalette::Button, c.button);
  palette.setColor(QPalette::WindowText, c.text);
  palette.setColor(QPalette::ButtonText, c.text);
  window.setPalette(palette);
  window.PageControl->setCurrentIndex(0);

  QLabel& notice = *window.Label7;
  const QColor red = notice.palette().color(QPalette::Active, QPalette::WindowText);
  EXPECT_EQ(notice.palette().color(QPalette::Inactive, QPalette::WindowText), red);
  EXPECT_TRUE(IsRed(red)) << red.name().toStdString();
  EXPECT_GE(ContrastRatio(red, c.window), 4.5) << red.name().toStdString();
  EXPECT_GE(ContrastRatio(red, c.button), 4.5) << red.name().toStdString();

  // What is drawn behind the text: the most frequent colour of its rectangle.
  const QImage drawn = window.grab(QRect(notice.mapTo(&window, QPoint(0, 0)), notice.size()))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  QMap<QRgb, int> counts;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) ++counts[drawn.pixel(x, y)];
  }
  QRgb background = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > counts.value(background)) background = it.key();
  }
  EXPECT_GE(ContrastRatio(red, QColor(background)), 4.5)
      << red.name().toStdString() << " on " << QColor(background).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, NoticeColourTest,
    ::testing::Values(
        PaletteCase{"FusionLight", QColor(0xEF, 0xEF, 0xEF), QColor(0xEF, 0xEF, 0xEF), Qt::black},
        PaletteCase{"BreezeLight", QColor(0xEF, 0xF0, 0xF1), QColor(0xFC, 0xFC, 0xFC),
                    QColor(0x23, 0x26, 0x29)},
        PaletteCase{"White", Qt::white, Qt::white, Qt::black},
        // BreezeDark.colors: [Colors:Window] and [Colors:Button] BackgroundNormal.
        PaletteCase{"BreezeDark", QColor(42, 46, 50), QColor(49, 54, 59), QColor(252, 252, 252)},
        PaletteCase{"FusionDark", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), Qt::white},
        PaletteCase{"AdwaitaDark", QColor(0x24, 0x24, 0x24), QColor(0x30, 0x30, 0x30), Qt::white},
        PaletteCase{"GreyDark", QColor(0x41, 0x45, 0x4A), QColor(0x41, 0x45, 0x4A), Qt::white}),
    [](const testing::TestParamInfo<PaletteCase>& tested) {
      return std::string(tested.param.name);
    });

}  // namespace
