#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (const QString& text : list) *out << ' ' << '"' << text.toStdString() << '"';
  *out << " }";
}

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// A fixture file from tests/data/config.
QByteArray FixtureBytes(const char* name);

// Each test gets a folder of its own with lunki.ini in it (not yet created).
class TempIniTest : public ::testing::Test {
 protected:
  QString IniPath() const { return dir_.filePath(QStringLiteral("lunki.ini")); }
  QString PathIn(const QString& name) const { return dir_.filePath(name); }
  void WriteIni(const QByteArray& bytes) const { WriteBytes(IniPath(), bytes); }
  QByteArray IniBytes() const { return ReadBytes(IniPath()); }

 private:
  QTemporaryDir dir_;
};
