#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "app/qttranslation.h"
#include "testapplication.h"

namespace {

// Qt's texts in Russian while the test runs, as the program installs them at
// start; the other widget tests keep Qt's English.
class QtRussianTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!LoadQtRussian(translator_)) {
      GTEST_SKIP() << "Qt's Russian translations (qtbase_ru.qm, Debian package "
                      "qt6-translations-l10n) are not installed";
    }
    testApp().installTranslator(&translator_);
  }
  void TearDown() override { testApp().removeTranslator(&translator_); }

 private:
  QTranslator translator_;
};

QString WithoutMnemonic(QString text) { return text.remove(u'&'); }

TEST_F(QtRussianTest, TheBrowseDialogAcceptsWithOpen) {
  // Built as the editor's browse dialog is.
  QFileDialog dialog;
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr) << "the dialog is not Qt's own";
  ASSERT_NE(buttons->button(QDialogButtonBox::Open), nullptr);
  EXPECT_EQ(WithoutMnemonic(buttons->button(QDialogButtonBox::Open)->text()),
            QStringLiteral("Открыть"));
  ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
  EXPECT_EQ(WithoutMnemonic(buttons->button(QDialogButtonBox::Cancel)->text()),
            QStringLiteral("Отмена"));
}

TEST_F(QtRussianTest, MessageBoxButtonsAreRussian) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("x"),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes);
  EXPECT_EQ(WithoutMnemonic(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Отмена"));
  EXPECT_EQ(WithoutMnemonic(box.button(QMessageBox::Yes)->text()), QStringLiteral("Да"));
}

TEST_F(QtRussianTest, TheLineEditContextMenuIsRussian) {
  QLineEdit edit;
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts.append(WithoutMnemonic(action->text()).section(u'\t', 0, 0));
  EXPECT_EQ(
      texts.join(u'|').toStdString(),
      "Отменить действие|Повторить действие|Вырезать|Копировать|Вставить|Удалить|Выделить всё");
}

}  // namespace
