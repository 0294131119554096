#pragma once

#include <QString>

class TIniFile;

// Whether a and b name one section for the store, which finds sections by
// their trimmed name ignoring letter case.
bool NamesSameSection(const QString& a, const QString& b);

// Whether the file holds section, also one past what the list of names holds.
bool HasSection(TIniFile& ini, const QString& section);
