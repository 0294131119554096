#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// The keys of an item's section. A new record holds what a missing or empty
// key reads as, so the defaults are written here alone.
struct ItemKeys {
  QString comand;  // what the item opens; empty: nothing
  int icon = 0;    // picture number; 0 is the blank picture
  int item = -1;   // number of the main menu it is shown under; -1: none

  bool operator==(const ItemKeys& other) const;
  bool operator!=(const ItemKeys& other) const { return !(*this == other); }
};

// The item's keys as the store reads them, the section looked up once.
ItemKeys ReadItemKeys(TIniFile& ini, const QString& section);

// The names of an item's keys, in the order ItemKeysFrom takes their values.
const QStringList& ItemKeyNames();
// The item's keys from the values ReadStrings gives for ItemKeyNames().
ItemKeys ItemKeysFrom(const QStringList& values);

// The item's "item" alone, for a pass over every section that needs no more.
int ReadItemNumber(TIniFile& ini, const QString& section);

// Writes every key of the item into section, in the order comand, icon, item;
// a key the section lacks is added at its end.
void WriteItemKeys(TIniFile& ini, const QString& section, const ItemKeys& keys);
