#include "editor/sections.h"

#include <QStringList>

#include "config/inifile.h"
#include "config/inireadrules.h"

namespace {

QString StoreName(const QString& section) { return TrimBlanks(section).toCaseFolded(); }

}  // namespace

bool NamesSameSection(const QString& a, const QString& b) { return StoreName(a) == StoreName(b); }

bool HasSection(TIniFile& ini, const QString& section) {
  QStringList sections;
  ini.ReadSections(sections);
  for (const QString& listed : sections) {
    if (NamesSameSection(listed, section)) return true;
  }
  // A section past what the name list holds still has its keys.
  QStringList keys;
  ini.ReadSectionValues(section, keys);
  return !keys.isEmpty();
}
