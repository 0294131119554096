#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

#include "launcher/menuitem.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.left(300).toStdString() << '"';
}

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Names in the folder other than the given ones: what a commit left behind.
QStringList OtherEntries(const QString& folder, const QStringList& expected);

// What the launcher build made of a file.
struct BuiltMenu {
  int mainMenus = 0;
  int topLevel = 0;
  int children = 0;
  bool deeperThanTwoLevels = false;
  QStringList topCaptions;
};
BuiltMenu BuildFrom(const QString& path);

// Each test gets a folder of its own with lunki.ini in it (not yet created).
class IniFolderTest : public ::testing::Test {
 protected:
  QString Folder() const { return dir_.path(); }
  QString IniPath() const { return dir_.filePath(QStringLiteral("lunki.ini")); }
  QString PathIn(const QString& name) const { return dir_.filePath(name); }
  void WriteIni(const QByteArray& bytes) const { WriteBytes(IniPath(), bytes); }
  QByteArray IniBytes() const { return ReadBytes(IniPath()); }

 private:
  QTemporaryDir dir_;
};
