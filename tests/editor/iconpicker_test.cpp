/*
 * Opens the icon picker under each style Qt offers and checks its list and its closed look. Each
 * pass sets up a StyleScope first, then builds a fresh window and picker and has FillIconPicker
 * fill it. The first test measures the open popup through ShownWhole and WholeRowsShown, while the
 * second compares two grabs of the picker as images.
 */
#include "editor/iconpicker.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "launcher/imagelist.h"
#include "stylescope.h"

namespace {

// Whether the open list shows row from its top to its bottom.
bool ShownWhole(const QAbstractItemView& view, const QModelIndex& row) {
  const QRect viewport = view.viewport()->rect();
  const QRect shown = view.visualRect(row);
  // QRect's bottom is top + height - 1, so both ends are inclusive: in a viewport 128 high, a
  // 16-pixel row at 112 ends at 127 and counts, one at 113 does not.
  return shown.top() >= viewport.top() && shown.bottom() <= viewport.bottom();
}

int WholeRowsShown(const QAbstractItemView& view) {
  int rows = 0;
  for (int row = 0; row < view.model()->rowCount(); ++row)
    if (ShownWhole(view, view.model()->index(row, 0))) ++rows;
  return rows;
}

// Run once at 1x and once with QT_SCALE_FACTOR=2 (tests/editor/CMakeLists.txt).
TEST(IconPicker, OpensWithEightRowsOfSixteenPixelsInEveryStyle) {
  const QStringList styles = QStyleFactory::keys();
  // With no styles the loop would pass without checking anything.
  ASSERT_FALSE(styles.isEmpty());
  for (const QString& key : styles) {
    SCOPED_TRACE(key.toStdString());
    const StyleScope style(key);
    TImageList pictures;
    QWidget window;
    window.resize(400, 300);
    QComboBox picker(&window);
    picker.setGeometry(8, 115, 145, 22);
    FillIconPicker(picker, pictures);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // -1 leaves no row chosen; 20 and 40 lie past the first eight rows, so the list has to scroll
    // to show them.
    for (const int current : {-1, 0, 20, 40}) {
      SCOPED_TRACE(current);
      picker.setCurrentIndex(current);
      picker.showPopup();
      QAbstractItemView& view = *picker.view();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
      // Widget sizes are in device-independent pixels, so 128 holds at either scale.
      EXPECT_EQ(view.viewport()->height(), 8 * 16);
      for (int row = 0; row < picker.count(); ++row) {
        EXPECT_LE(view.visualRect(view.model()->index(row, 0)).width(), view.viewport()->width())
            << "row " << row << " is cut short";
      }
      EXPECT_EQ(WholeRowsShown(view), 8);
      EXPECT_TRUE(view.verticalScrollBar()->isVisible()) << "the other rows cannot be reached";
      if (current >= 0) {
        EXPECT_TRUE(ShownWhole(view, view.currentIndex())) << "the chosen row is out of sight";
      }
      picker.hidePopup();
    }
    // Proves the scale factor took effect; otherwise the 2x run could repeat the 1x one unnoticed.
    EXPECT_EQ(window.devicePixelRatio(), qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                             : 1.0);
  }
}

// What keeps the list below the picker must not change how any style draws
// the picker itself.
TEST(IconPicker, IsDrawnAsItsStyleDrawsAPlainPicker) {
  for (const QString& key : QStyleFactory::keys()) {
    SCOPED_TRACE(key.toStdString());
    const StyleScope style(key);
    TImageList pictures;
    QWidget window;
    QComboBox picker(&window);
    picker.setGeometry(8, 115, 145, 22);
    FillIconPicker(picker, pictures);
    picker.setCurrentIndex(19);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage filled = picker.grab().toImage();
    // A null style makes the widget fall back to the application's, so only the style differs
    // between the two grabs.
    picker.setStyle(nullptr);
    ASSERT_EQ(picker.style(), QApplication::style());
    EXPECT_EQ(picker.grab().toImage(), filled);
  }
}

}  // namespace
