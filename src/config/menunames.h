#pragma once

#include <QString>

// The names the menu file is made of, shared by the launcher that reads it
// and the editor that writes it.
inline QString MainListSection() { return QStringLiteral("mainlist"); }
inline QString ComandKey() { return QStringLiteral("comand"); }
inline QString IconKey() { return QStringLiteral("icon"); }
inline QString ItemKey() { return QStringLiteral("item"); }
// The main list's key of main menu number: "p" and the number in decimal.
inline QString MainListKey(int number) { return QLatin1Char('p') + QString::number(number); }
