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

// The two checks for the main list differ on purpose: the build keeps the
// file's reading as it always was, the editor must never write into what the
// store reads as the main list.

// The build's skip (and the editor's list of a main menu's items): only the
// exact spelling, so a section "MainList" is an item of the launcher menu.
inline bool IsMainListExactly(const QString& section) { return section == MainListSection(); }

// The store's folded match: the store finds sections by FoldedName, so to it
// "MainList" and " mainlist " are the main list too.
inline bool StoreTakesAsMainList(const QString& section) {
  return FoldedName(section) == MainListSection();
}
