#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

#include "inifolder.h"
#include "launcher/menuitem.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.left(300).toStdString() << '"';
}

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

using IniFolderTest = TempIniTest;
