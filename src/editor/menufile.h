#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The editor's commands on the configuration file. Each opens one TIniFile on
// fileName and commits it as its last step, so that a command reaches the
// file whole or not at all.

// The caption that adding a main menu gives it.
QString NewMainMenuCaption();
// The caption of every item added: repeated adds share its section.
QString NewItemCaption();

// The captions of the items whose "item" is mainMenu, in file order.
QStringList ReadItemsOfMainMenu(const QString& fileName, int mainMenu);

struct ItemFields {
  int icon = 0;
  QString comand;
};
ItemFields ReadItemFields(const QString& fileName, const QString& caption);

// Replaces the main list with p0 .. p(n-1) holding captions; no captions, no main list.
void WriteMainList(const QString& fileName, const QStringList& captions);

// Writes the main list of remainingCaptions after main menu deletedMainMenu
// has gone (-1: none went). The items under it go with it and those of the
// later main menus move up one number, so that each stays under its menu.
void DeleteMainMenu(const QString& fileName, const QStringList& remainingCaptions,
                    int deletedMainMenu);

// Writes the section of NewItemCaption() anew under mainMenu (-1: none).
void AddNewItem(const QString& fileName, int mainMenu);

void DeleteItem(const QString& fileName, const QString& caption);

struct MainMenuSave {
  int row = -1;  // the main menu number, 0 or more
  QString caption;
};

struct ItemSave {
  QString previousCaption;  // the caption the item was listed under
  QString caption;          // the caption it is saved under
  QString comand;
  int icon = -1;  // -1 when no picture is chosen
};

// Saves what is selected: the main menu's caption, the item, or both. The
// item moves to mainMenu's number when one is given and keeps its own
// otherwise; its section is written anew at the end of the file, and the
// section of its previous caption goes. Raises ECaptionError, writing
// nothing, for an empty caption, the main list's name, or the caption of
// another item.
void SaveSelection(const QString& fileName, const std::optional<MainMenuSave>& mainMenu,
                   const std::optional<ItemSave>& item);
