#include "editor/sections.h"

#include <QStringList>

#include "config/inifile.h"
#include "config/inireadrules.h"

bool NamesSameSection(const QString& a, const QString& b) { return FoldedName(a) == FoldedName(b); }

bool HasSection(TIniFile& ini, const QString& section) {
  // The keys also find a section past what the name list holds, and cost less
  // than the list of every name.
  QStringList keys;
  ini.ReadSectionValues(section, keys);
  if (!keys.isEmpty()) return true;
  QStringList sections;
  ini.ReadSections(sections);
  for (const QString& listed : sections) {
    if (NamesSameSection(listed, section)) return true;
  }
  return false;
}
