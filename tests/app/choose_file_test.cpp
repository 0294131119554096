#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/desktop.h"

namespace {

// The real browse dialog, answered as the user would by a timer once it shows.
struct Browse {
  bool confirmed = false;
  QStringList shownSelection;
};

Browse BrowseWith(QString& fileName, bool confirm, const QString& typed = {}) {
  Browse seen;
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      if (!dialog || !dialog->isVisible()) continue;
      seen.shownSelection = dialog->selectedFiles();
      if (!typed.isEmpty()) dialog->selectFile(typed);
      QDialog& asked = *dialog;
      confirm ? asked.accept() : asked.reject();
    }
  });
  Desktop desktop;
  seen.confirmed = desktop.ChooseFile(nullptr, fileName);
  return seen;
}

// Opening the dialog and closing it, confirmed or not, leaves no settings
// file of Qt's, and the next opening still shows the name chosen last.
TEST(ChooseFileTest, OpensWithTheNameLastChosenAndWritesNoFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString first = folder.filePath(QStringLiteral("first.sh"));
  // Where Qt would keep the dialog's settings: a file there from before
  // (another program's) must stay as it was.
  const QString settingsFile =
      QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
  const auto stamp = [&settingsFile] {
    const QFileInfo info(settingsFile);
    return info.exists()
               ? info.lastModified().toString(Qt::ISODateWithMs) + QString::number(info.size())
               : QString();
  };
  const QString before = stamp();

  QString fileName;
  const Browse chosen = BrowseWith(fileName, true, first);
  ASSERT_TRUE(chosen.confirmed);
  EXPECT_EQ(fileName, first);

  const Browse again = BrowseWith(fileName, false);
  EXPECT_FALSE(again.confirmed);
  EXPECT_EQ(again.shownSelection, QStringList{first});
  EXPECT_EQ(fileName, first) << "a cancelled dialog changes nothing";

  EXPECT_EQ(stamp(), before) << settingsFile.toStdString() << " was written";
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{})
      << "nothing is written beside the chosen name either";
}

}  // namespace
