#pragma once

#include <QString>

#include "config/inireadrules.h"

// The names the menu file is made of, shared by the launcher that reads it
// and the editor that writes it.
inline QString MainListSection() { return QStringLiteral("mainlist"); }
inline QString ComandKey() { return QStringLiteral("comand"); }
inline QString IconKey() { return QStringLiteral("icon"); }
inline QString ItemKey() { return QStringLiteral("item"); }
// The main list's key of main menu number: "p" and the number in decimal.
inline QString MainListKey(int number) { return QLatin1Char('p') + QString::number(number); }

// The two tests for the main list differ on purpose. The launcher's build and
// the editor's list of a main menu's items skip only the exact spelling, so a
// section "MainList" stays an item there as it always has; the store finds
// sections by their folded name, so to it "MainList" is the main list too.
inline bool IsMainListExactly(const QString& section) { return section == MainListSection(); }
inline bool StoreTakesAsMainList(const QString& section) {
  return FoldedName(section) == MainListSection();
}
