#pragma once

#include <QString>

class TIniFile;

// Whether a and b name one section for the store: the same FoldedName.
bool NamesSameSection(const QString& a, const QString& b);

// Whether the file holds section, also one past what the list of names holds.
bool HasSection(TIniFile& ini, const QString& section);
