#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>
#include <string>

// A file's bytes; a failure of the test when it cannot be read.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, QByteArrayView bytes);

// The one temporary-folder fixture: each test gets a folder of its own with
// lunki.ini in it (not yet created).
class TempIniTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Folder() const { return dir_.path(); }
  QString IniPath() const { return dir_.filePath(QStringLiteral("lunki.ini")); }
  QString PathIn(const QString& name) const { return dir_.filePath(name); }
  void WriteIni(QByteArrayView bytes) const { WriteBytes(IniPath(), bytes); }
  QByteArray IniBytes() const { return ReadBytes(IniPath()); }
  // The file as text, for tests that compare it whole; "<no file>" when there is none.
  std::string IniText() const;
  // A path the store cannot write: its folder is a regular file.
  QString UnwritablePath() const;

 private:
  QTemporaryDir dir_;
};
