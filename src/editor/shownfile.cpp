/*
 * Takes a snapshot of an item or checks the main list through the caller's TIniFile, so a
 * command's checks and its writes share one read.
 */
#include "editor/shownfile.h"

#include "config/inifile.h"
#include "editor/menufilechanged.h"
#include "editor/sections.h"
#include "launcher/mainlist.h"

bool ItemFields::operator==(const ItemFields& other) const {
  // Comparing lines as well catches an edit that leaves the parsed keys equal.
  return keys == other.keys && inFile == other.inFile && lines == other.lines;
}

ItemFields ReadItemFields(TIniFile& ini, const QString& caption) {
  ItemFields fields;
  fields.keys = ReadItemKeys(ini, caption);
  fields.inFile = HasSection(ini, caption);
  ini.ReadSectionValues(caption, fields.lines);
  return fields;
}

void CheckMainListShown(TIniFile& ini, const QStringList& shownMainMenus) {
  QStringList inFile = ReadMainMenuCaptions(ini);
  if (inFile != shownMainMenus) throw EMenuFileChanged(std::move(inFile));
}
