/*
 * Checks the box in which TApplication::ShowException shows an error. ShowAndClose queues a look
 * at the box, raises it, and returns a copy of what it showed, which the tests compare after the
 * box has gone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "config/exception.h"
#include "testapplication.h"

namespace {

struct SeenBox {
  bool found = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Shows the error and gives what the box showed, closing it with OK.
SeenBox ShowAndClose(const std::exception& error) {
  SeenBox seen;
  // Queued first, since ShowException blocks until the box is closed; seen outlives the wait, so
  // capturing it by reference holds.
  QTimer::singleShot(0, [&seen] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      seen = {true, box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())};
      box->button(QMessageBox::Ok)->click();
    }
  });
  // The qualified name calls TApplication's own display even if the test application overrides it.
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

}  // namespace
