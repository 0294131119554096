#include "editor/shownfile.h"

#include "config/inifile.h"
#include "config/menunames.h"
#include "editor/menufilechanged.h"
#include "editor/sections.h"
#include "launcher/mainlist.h"

bool ItemFields::operator==(const ItemFields& other) const {
  return icon == other.icon && comand == other.comand && mainMenu == other.mainMenu &&
         inFile == other.inFile && lines == other.lines;
}

ItemFields ReadItemFields(TIniFile& ini, const QString& caption) {
  ItemFields fields;
  fields.icon = ini.ReadInteger(caption, IconKey(), 0);
  fields.comand = ini.ReadString(caption, ComandKey(), QString());
  fields.mainMenu = ini.ReadInteger(caption, ItemKey(), -1);
  fields.inFile = HasSection(ini, caption);
  ini.ReadSectionValues(caption, fields.lines);
  return fields;
}

void CheckMainListShown(TIniFile& ini, const QStringList& shownMainMenus) {
  QStringList inFile = ReadMainMenuCaptions(ini);
  if (inFile != shownMainMenus) throw EMenuFileChanged(std::move(inFile));
}
