/*
 * Checks what the desktop's yes-or-no question returns for Enter, Escape and both of its buttons,
 * using a real message box. Each answer is queued before the box opens and is carried out by the
 * box's own event loop, which looks for the box among the application's top-level widgets. A table
 * pairs the answers with their results, and one last question is opened to read its text and
 * buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/desktop.h"
#include "printers.h"

namespace {

QMessageBox* ShownBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box && box->isVisible()) return box;
  }
  return nullptr;
}

// The desktop's own question, answered by what the user does once it is up.
bool AskAndAnswer(const std::function<void(QMessageBox&)>& answer) {
  // Queued before Confirm, which does not return until the box is closed; an answer placed after
  // that call would come too late.
  QTimer::singleShot(0, [answer] {
    QMessageBox* box = ShownBox();
    ASSERT_NE(box, nullptr);
    answer(*box);
  });
  Desktop desktop;
  return desktop.Confirm(nullptr, QStringLiteral("Записать?"));
}

QPushButton* ButtonCaptioned(QMessageBox& box, const char* caption) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == QString::fromUtf8(caption)) return qobject_cast<QPushButton*>(button);
  }
  ADD_FAILURE() << "no button " << caption;
  return nullptr;
}

TEST(OverwriteQuestionTest, OnlyYesAnswersYesAndAReflexiveEnterKeepsTheFile) {
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool yes;
  };
  const auto click = [](const char* caption) {
    return [caption](QMessageBox& box) {
      if (QPushButton* button = ButtonCaptioned(box, caption)) button->click();
    };
  };
  const Case cases[] = {
      {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"Да", click("Да"), true},
      {"Нет", click("Нет"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AskAndAnswer(c.answer), c.yes) << c.name;
  }
  AskAndAnswer([](QMessageBox& box) {
    EXPECT_EQ(box.text(), QStringLiteral("Записать?"));
    QStringList captions;
    for (const QAbstractButton* button : box.buttons()) captions.append(button->text());
    // Sorted because the order of the buttons depends on the platform's style.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    // This default is why Enter gives false in the table above.
    EXPECT_EQ(box.defaultButton(), ButtonCaptioned(box, "Нет"));
    box.reject();
  });
}

}  // namespace
