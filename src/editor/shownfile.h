#pragma once

#include <QString>
#include <QStringList>

#include "launcher/itemkeys.h"

class TIniFile;

// What the page has shown of the file. A command compares it with a fresh read
// inside its own TIniFile before it writes, so that it never writes over what
// changed in the file after the page showed it.

// An item as the page shows it, with the section it was read from.
struct ItemFields {
  ItemKeys keys;
  bool inFile = false;  // without its section every key is a default
  QStringList lines;    // every key line of the section, as read

  bool operator==(const ItemFields& other) const;
  bool operator!=(const ItemFields& other) const { return !(*this == other); }
};
ItemFields ReadItemFields(TIniFile& ini, const QString& caption);

// Raises EMenuFileChanged, which carries the file's main list, unless that list
// is shownMainMenus row for row: captions alone cannot tell two main menus of
// one caption apart, so only the whole list shows that none has moved.
void CheckMainListShown(TIniFile& ini, const QStringList& shownMainMenus);
