#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/mappedhide.h"
#include "config/exception.h"
#include "testapplication.h"

namespace {

struct SeenBox {
  bool found = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QWidget* owner = nullptr;
  QPoint centre;
};

// Shows the error and gives what the box showed, closing it with OK.
SeenBox ShowAndClose(const std::exception& error) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      seen = {true,
              box->windowTitle(),
              box->text(),
              box->icon(),
              int(box->buttons().size()),
              box->parentWidget(),
              box->frameGeometry().center()};
      box->button(QMessageBox::Ok)->click();
    }
  });
  testApp().TApplication::ShowException(error);
  return seen;
}

TEST(ErrorDisplayTest, IsACriticalBoxWithOneOkButtonTitledAfterTheProgram) {
  const SeenBox seen = ShowAndClose(Exception(QStringLiteral("Unable to write to /x/lunki.ini")));

  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.title, QStringLiteral("app_widget_tests"));
  EXPECT_EQ(seen.text, QStringLiteral("Unable to write to /x/lunki.ini."));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);
}

// Each line gets its own full stop, and a line break parts them.
TEST(ErrorDisplayTest, TheStoresReasonStandsOnASecondLine) {
  const SeenBox seen = ShowAndClose(EIniFileException(
      QStringLiteral("Unable to write to /x/lunki.ini"), QStringLiteral("Нет места на диске")));
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.text, QStringLiteral("Unable to write to /x/lunki.ini.\nНет места на диске."));
}

// The main window in each state the box can meet it in. Leaving: shown, with
// its hide after the start waiting for the window system's map.
enum class WindowState { Shown, Leaving, Hidden, Minimised, None };

class ErrorBoxOwnerTest : public ::testing::TestWithParam<WindowState> {
 protected:
  void TearDown() override { testApp().SetMainWindow(nullptr); }
};

TEST_P(ErrorBoxOwnerTest, BelongsToTheWindowOnlyWhileItIsShown) {
  QWidget window;
  // Inside the offscreen screen (800 × 600), away from its centre.
  window.setGeometry(350, 250, 407, 316);
  testApp().SetMainWindow(GetParam() == WindowState::None ? nullptr : &window);
  if (GetParam() == WindowState::Shown || GetParam() == WindowState::Leaving) window.show();
  if (GetParam() == WindowState::Minimised) window.showMinimized();
  if (GetParam() == WindowState::Leaving) {
    (new MappedHide(window))->Request();
    ASSERT_TRUE(HideWaitsForMap(window)) << "the map is carried out on the event loop";
  }

  const SeenBox seen = ShowAndClose(Exception(QStringLiteral("Unable to write to /x/lunki.ini")));

  ASSERT_TRUE(seen.found);
  if (GetParam() == WindowState::Shown) {
    EXPECT_EQ(seen.owner, &window);
    const QPoint offset = seen.centre - window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2)
        << "centred at " << seen.centre.x() << "," << seen.centre.y();
  } else {
    // Over a window that is not on the screen it would stand where nothing
    // is; over one leaving it, it would be hidden with it.
    EXPECT_EQ(seen.owner, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(States, ErrorBoxOwnerTest,
                         ::testing::Values(WindowState::Shown, WindowState::Leaving,
                                           WindowState::Hidden, WindowState::Minimised,
                                           WindowState::None));

}  // namespace
