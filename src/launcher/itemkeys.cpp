#include "launcher/itemkeys.h"

#include <QStringList>

#include "config/inifile.h"
#include "config/iniinteger.h"
#include "config/menunames.h"

bool ItemKeys::operator==(const ItemKeys& other) const {
  return comand == other.comand && icon == other.icon && item == other.item;
}

const QStringList& ItemKeyNames() {
  static const QStringList kKeys{ComandKey(), IconKey(), ItemKey()};
  return kKeys;
}

ItemKeys ReadItemKeys(TIniFile& ini, const QString& section) {
  return ItemKeysFrom(ini.ReadStrings(section, ItemKeyNames()));
}

ItemKeys ItemKeysFrom(const QStringList& values) {
  ItemKeys keys;
  keys.comand = values.at(0);
  // ReadInteger's rule: a text that is no integer, the empty one included, is the default.
  keys.icon = ParseIniInteger(values.at(1)).value_or(keys.icon);
  keys.item = ParseIniInteger(values.at(2)).value_or(keys.item);
  return keys;
}

int ReadItemNumber(TIniFile& ini, const QString& section) {
  return ini.ReadInteger(section, ItemKey(), ItemKeys().item);
}

void WriteItemKeys(TIniFile& ini, const QString& section, const ItemKeys& keys) {
  ini.WriteString(section, ComandKey(), keys.comand);
  ini.WriteInteger(section, IconKey(), keys.icon);
  ini.WriteInteger(section, ItemKey(), keys.item);
}
