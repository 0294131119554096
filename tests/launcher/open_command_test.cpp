#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "launcher/mymenu.h"
#include "launcher/shellopen.h"

namespace {

class DesktopOpener : public CommandOpener {
 public:
  void Open(const QString& command) override { OpenCommand(command); }
};

bool WaitForFile(const QString& path, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(20);
  }
  return true;
}

// Choosing the entry really starts the script: its path, spaces and Cyrillic
// included, reaches the system as one program with no arguments.
TEST(OpenCommand, ChoosingAnEntryRunsAnExecutableScript) {
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/вихрь тест XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  const QString marker = dir.filePath(QStringLiteral("marker"));
  const QString script = dir.filePath(QStringLiteral("мой скрипт.sh"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/marker\"\n");
  file.close();
  ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

  DesktopOpener desktop;
  TMymenu entry(desktop);
  entry.Command = script;
  entry.OnClick = [&entry](TMenuItem* sender) { entry.ItemClick(sender); };
  entry.Click();

  ASSERT_TRUE(WaitForFile(marker, 10000));
  QFile written(marker);
  // The marker may exist before the script has written it.
  QDeadlineTimer deadline(5000);
  QByteArray arguments;
  while (arguments.isEmpty() && !deadline.hasExpired()) {
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    arguments = written.readAll().trimmed();
    written.close();
    if (arguments.isEmpty()) QThread::msleep(20);
  }
  EXPECT_EQ(arguments, QByteArray("0"));
}

}  // namespace
