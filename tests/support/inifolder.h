#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A file's bytes; a failure of the test when it cannot be read.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Each test gets a folder of its own with lunki.ini in it (not yet created).
class TempIniTest : public ::testing::Test {
 protected:
  QString Folder() const { return dir_.path(); }
  QString IniPath() const { return dir_.filePath(QStringLiteral("lunki.ini")); }
  QString PathIn(const QString& name) const { return dir_.filePath(name); }
  void WriteIni(const QByteArray& bytes) const { WriteBytes(IniPath(), bytes); }
  QByteArray IniBytes() const { return ReadBytes(IniPath()); }

 private:
  QTemporaryDir dir_;
};
