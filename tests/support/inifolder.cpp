/*
 * Whole-file reads and writes for the tests, where ReadBytes and WriteBytes report a failure to
 * the running test but IniText answers a missing file with a marker text.
 */
#include "inifolder.h"

#include <QFile>

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return QByteArray();
  }
  return file.readAll();
}

void WriteBytes(const QString& path, QByteArrayView bytes) {
  QFile file(path);
  // A failed ASSERT leaves only this function; the caller carries on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes.data(), bytes.size()), bytes.size());
}

std::string TempIniTest::IniText() const {
  QFile file(IniPath());
  if (!file.open(QIODevice::ReadOnly)) return "<no file>";
  return file.readAll().toStdString();
}

QString TempIniTest::UnwritablePath() const {
  // Opening for writing creates the regular file, so no path below it can be opened.
  QFile blocker(PathIn(QStringLiteral("not-a-folder")));
  EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
  return blocker.fileName() + QStringLiteral("/lunki.ini");
}
