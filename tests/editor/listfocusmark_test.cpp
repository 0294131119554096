#include "editor/listfocusmark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include "stylescope.h"

using namespace Qt::StringLiterals;

namespace {

// A list with the mark and a field to take the focus from it.
struct Page {
  Page() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&list);
    layout->addWidget(&field);
    list.addItems({u"Интернет"_s, u"Игры"_s, u"Работа"_s});
    window.resize(220, 200);
    MarkFocusWithoutCurrentRow(list);
  }
  QWidget window;
  QListWidget list;
  QLineEdit field;
};

// What the screen shows of the list's rows: what was painted, and not
// painted anew as grab() would, so a mark left behind stays in the picture.
QImage Shown(const QListWidget& list) {
  QApplication::processEvents();
  const QWidget* viewport = list.viewport();
  const QPoint at = viewport->mapTo(list.window(), QPoint(0, 0));
  return list.window()
      ->screen()
      ->grabWindow(list.window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void TabInto(Page& page) {
  page.field.setFocus(Qt::TabFocusReason);
  QTest::keyClick(&page.field, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(page.list.hasFocus());
}

class ListFocusMark : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    page_.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page_.window));
    page_.field.setFocus();
    page_.list.setCurrentIndex(QModelIndex());
  }
  const StyleScope style_{GetParam()};
  Page page_;
};

// The mark is the one the style draws for a current row that is not
// selected: the same pixels as the list focused with its first row current.
TEST_P(ListFocusMark, FocusWithNoCurrentRowLooksAsOnACurrentFirstRow) {
  const QImage unfocused = Shown(page_.list);
  TabInto(page_);
  ASSERT_FALSE(page_.list.currentIndex().isValid());
  const QImage focused = Shown(page_.list);
  EXPECT_NE(focused, unfocused) << "the focus shows nowhere";

  page_.list.selectionModel()->setCurrentIndex(page_.list.model()->index(0, 0),
                                               QItemSelectionModel::NoUpdate);
  EXPECT_EQ(Shown(page_.list), focused);
}

// Nothing extra once a row is current or the focus leaves: what the screen
// shows then is what a full repaint shows, so no mark is left behind.
TEST_P(ListFocusMark, MarkGoesWhenARowBecomesCurrentOrTheFocusLeaves) {
  const QImage unfocused = Shown(page_.list);
  TabInto(page_);
  Shown(page_.list);
  page_.list.setCurrentRow(2);
  const QImage onLastRow = Shown(page_.list);
  page_.list.viewport()->repaint();
  EXPECT_EQ(onLastRow, Shown(page_.list)) << "the mark stays on the first row";

  page_.list.setCurrentIndex(QModelIndex());
  page_.list.clearSelection();
  Shown(page_.list);
  page_.field.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Shown(page_.list), unfocused) << "the mark outlives the focus";
}

// An empty list marks its inside.
TEST_P(ListFocusMark, EmptyListShowsTheFocus) {
  page_.list.clear();
  const QImage unfocused = Shown(page_.list);
  TabInto(page_);
  EXPECT_NE(Shown(page_.list), unfocused);
}

INSTANTIATE_TEST_SUITE_P(Styles, ListFocusMark, ::testing::ValuesIn(QStyleFactory::keys()),
                         [](const auto& style) { return style.param.toStdString(); });

}  // namespace
