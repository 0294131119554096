#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "app/nosettingsfile.h"
#include "app/qttranslation.h"
#include "config/exception.h"
#include "formfixture.h"
#include "testapplication.h"

namespace {

// What the program installs is a child of the application: taken away after
// each test, so the other widget tests keep Qt's English.
void ForgetQtRussian() {
  // Deleting a QTranslator also removes it from the application. With none installed, findChild
  // gives null and the delete does nothing, so this may be called at any time.
  delete QCoreApplication::instance()->findChild<QTranslator*>(QString(),
                                                               Qt::FindDirectChildrenOnly);
}

// Looks the text up anew on each call, so it shows the state at that moment: without a translator
// the source text "Cancel" comes back.
QString QtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

// Qt's texts in Russian while the test runs, as the program has them once
// they can show.
class QtRussianTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!UseQtRussian()) {
      GTEST_SKIP() << "Qt's Russian translations (qtbase_ru.qm, Debian package "
                      "qt6-translations-l10n) are not installed";
    }
  }
  // Runs after a skipped SetUp too, when there may be nothing to delete.
  void TearDown() override { ForgetQtRussian(); }
};

// Drops the mark of the shortcut letter, so the tests compare words and not the letter the
// translation picked.
QString WithoutMnemonic(QString text) { return text.remove(u'&'); }

TEST_F(QtRussianTest, TheBrowseDialogAcceptsWithOpen) {
  // Built as the editor's browse dialog is, and like it keeping no settings
  // file: a file dialog writes one as it closes.
  KeepQtSettingsOffDisk();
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
  // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  // An action's text may carry its shortcut after a tab; section keeps what stands before it.
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts.append(WithoutMnemonic(action->text()).section(u'\t', 0, 0));
  EXPECT_EQ(
      texts.join(u'|').toStdString(),
      "Отменить действие|Повторить действие|Вырезать|Копировать|Вставить|Удалить|Выделить всё");
}

TEST_F(QtRussianTest, IsInstalledOnce) {
  // SetUp has installed the translator already: a second call must still report success, yet add
  // no second child.
  ASSERT_TRUE(UseQtRussian());
  EXPECT_EQ(QCoreApplication::instance()
                ->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)
                .size(),
            1);
}

// Qt's texts come in when something that shows them can first be seen, not at
// start: while the window waits in the tray, nothing can.
class QtRussianWhenNeededTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // Installed only to learn whether the translations are there, then removed so that the test
    // body starts in English.
    if (!UseQtRussian()) GTEST_SKIP() << "Qt's Russian translations are not installed";
    ForgetQtRussian();
  }
  void TearDown() override {
    FormFixture::TearDown();
    ForgetQtRussian();
  }
};

TEST_F(QtRussianWhenNeededTest, NotWhileTheWindowWaitsInTheTrayButOnceItIsOpened) {
  TMainForm& window = CreateForm();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.TimerTimer(window.Timer);
  ASSERT_FALSE(window.isVisible());
  EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));

  window.N3Click(window.N3);
  EXPECT_EQ(QtCancel(), QStringLiteral("Отмена"));
}

TEST_F(QtRussianWhenNeededTest, WhenTheWindowStaysForWantOfANotificationArea) {
  TMainForm& window = CreateForm([](TestDesktop& d) { d.trayAvailable = false; });
  window.show();
  window.TimerTimer(window.Timer);
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(QtCancel(), QStringLiteral("Отмена"));
}

TEST_F(QtRussianWhenNeededTest, BeforeTheErrorDisplayShows) {
  QString buttons;
  // Queued before the call because the message box holds ShowException until it is closed: the
  // timer fires inside the box's event loop, reads the text while the box is up and clicks Ok to
  // let the call return.
  QTimer::singleShot(0, [&buttons] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      buttons = QtCancel();
      box->button(QMessageBox::Ok)->click();
    }
  });
  testApp().TApplication::ShowException(Exception(QStringLiteral("x")));
  EXPECT_EQ(buttons, QStringLiteral("Отмена"));
}

}  // namespace
