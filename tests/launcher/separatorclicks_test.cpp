/*
 * Clicks the separators of a shown QMenu with the left and the right button and checks that the
 * menus stay open and no entry runs. SetUp builds the tree in a RecordingMenu, has FillQMenu turn
 * it into top_ and waits until the popup is on screen. The test then aims at points taken from the
 * menus' own geometry and reads what ran from the clicked list of menu_.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "launcher/qtmenu.h"
#include "printers.h"
#include "recordingmenu.h"

namespace {

// «Игры» holds «Сапер», a separator and «Косынка»; a separator stands between
// «Игры» and «Блокнот» at the top level too.
class SeparatorClickTest : public ::testing::TestWithParam<Qt::MouseButton> {
 protected:
  void SetUp() override {
    TMenuItem* games = Add(menu_.Items(), QStringLiteral("Игры"));
    Add(*games, QStringLiteral("Сапер"));
    Add(*games, QStringLiteral("-"));
    Add(*games, QStringLiteral("Косынка"));
    Add(menu_.Items(), QStringLiteral("-"));
    Add(menu_.Items(), QStringLiteral("Блокнот"));
    FillQMenu(top_, menu_.Items(), menu_.images);
    top_.popup(QPoint(10, 10));
    // A fatal failure here makes gtest skip the test body, so no click is sent to a menu that
    // never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top_));
  }
  void TearDown() override { top_.hide(); }

  static QPoint Middle(const QMenu& menu, int entry) {
    return menu.actionGeometry(menu.actions().at(entry)).center();
  }

  QMenu* OpenGames() {
    // Making «Игры» the active entry has Qt pop up its submenu, so no click is spent on opening
    // it.
    top_.setActiveAction(top_.actions().at(0));
    QMenu* games = top_.actions().at(0)->menu();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(games));
    return games;
  }

  TMenuItem* Add(TMenuItem& parent, const QString& caption) { return menu_.Add(parent, caption); }

  // Declared before top_, so it is destroyed after the QMenu that was filled from it.
  RecordingMenu menu_;
  QMenu top_;
};

TEST_P(SeparatorClickTest, LeavesTheMenuOpenAndRunsNothing) {
  const Qt::MouseButton button = GetParam();
  ASSERT_TRUE(top_.actions().at(1)->isSeparator());
  QTest::mouseClick(&top_, button, Qt::NoModifier, Middle(top_, 1));
  EXPECT_TRUE(top_.isVisible()) << "a click on the top level's separator closed the menu";

  QMenu* games = OpenGames();
  ASSERT_TRUE(games->actions().at(1)->isSeparator());
  QTest::mouseClick(games, button, Qt::NoModifier, Middle(*games, 1));
  EXPECT_TRUE(games->isVisible()) << "a click on the submenu's separator closed it";
  EXPECT_TRUE(top_.isVisible());
  EXPECT_TRUE(menu_.clicked.isEmpty()) << menu_.clicked.join(u' ').toStdString();

  // The entries around it still run on a click, once.
  QTest::mouseClick(games, button, Qt::NoModifier, Middle(*games, 2));
  // The whole list is compared, so a second run of the entry would fail here too.
  EXPECT_EQ(menu_.clicked, QStringList{QStringLiteral("Косынка")});
  EXPECT_FALSE(top_.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EitherButton, SeparatorClickTest,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton),
                         [](const ::testing::TestParamInfo<Qt::MouseButton>& button) {
                           return button.param == Qt::LeftButton ? "Left" : "Right";
                         });

}  // namespace
