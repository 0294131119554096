#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A read gives at most this many characters of a value.
inline constexpr qsizetype kValueReadLimit = 2047;
// Lists of section and key names fit this many characters: each name takes
// its length plus one, the list one more.
inline constexpr qsizetype kNameListLimit = 16384;

// Space and tab are the blanks around names and values.
QString TrimBlanks(QStringView text);

// The form in which the store finds a section: blanks trimmed, letter case
// folded. Two names of one folded form name the same section.
QString FoldedName(QStringView name);

// A stored (trimmed) value as a read gives it: one pair of enclosing quotes
// dropped, then cut to kValueReadLimit.
QString ValueAsRead(const QString& storedValue);

// The first characters of text, at most limit of them, never half a surrogate pair.
QString CutText(const QString& text, qsizetype limit);

// The names that fit the name list; the one that fits only in part comes cut short.
QStringList FitNameList(const QStringList& names);
