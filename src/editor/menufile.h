#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "editor/shownfile.h"

// The editor's commands on the configuration file. Each opens one TIniFile on
// fileName. The two reads only read; every other command checks there that the
// file still says what the page showed, and commits it as its last step, so
// that it reaches the file whole or not at all. A commit that finds the file
// changed since the command read it writes nothing, and the command runs again
// from a fresh read, its checks and question included, so that they hold
// against the bytes it writes over; a few times, then EFileChangedSinceRead
// goes to the caller. The main list a command returns is the file's after the
// command, for the rows to show.

// The caption that adding a main menu gives it.
QString NewMainMenuCaption();
// The caption of every item added: repeated adds share its section.
QString NewItemCaption();

// The captions of the items whose "item" is mainMenu, in file order.
QStringList ReadItemsOfMainMenu(const QString& fileName, int mainMenu);

ItemFields ReadItemFields(const QString& fileName, const QString& caption);

// Appends a main menu captioned NewMainMenuCaption() to the main list the file
// holds now, writing the list anew as p0 .. pn.
QStringList AddMainMenu(const QString& fileName);

// Deletes main menu row of shownMainMenus, the main list as the page shows it,
// with shownItems, the captions the page lists under it. Those items go with
// it and those of the later main menus move up one number, so that each stays
// under its menu; no main menu left, no main list. When items go with it,
// confirmDeletion is asked first with how many (one per section): false
// writes nothing and gives nullopt. Raises, writing nothing:
// EMenuFileChanged when the file's main list is no longer shownMainMenus;
// EMainMenuItemsChanged when the file's items under row are no longer those of
// shownItems (order and repeats aside); EListError when row is not one of its rows.
std::optional<QStringList> DeleteMainMenu(const QString& fileName,
                                          const QStringList& shownMainMenus, int row,
                                          const QStringList& shownItems,
                                          const std::function<bool(int items)>& confirmDeletion);

// Writes the section of NewItemCaption() anew under mainMenu (-1: none), a
// row of shownMainMenus. Raises, writing nothing: ECaptionError when that
// section holds a command, for it is an item saved under that caption, which
// another add would empty; EMenuFileChanged when a main menu is given and the
// file's main list is no longer shownMainMenus; EListError when mainMenu is
// not -1 and not one of its rows.
void AddNewItem(const QString& fileName, const QStringList& shownMainMenus, int mainMenu);

void DeleteItem(const QString& fileName, const QString& caption);

struct MainMenuSave {
  int row = -1;  // the main menu number, 0 or more
  QString caption;
};

// Fields are assigned by name, so that a key added to ItemKeys cannot be
// filled from the wrong field.
struct ItemSave {
  QString previousCaption;  // the caption the item was listed under
  QString caption;          // the caption it is saved under
  // What the page writes: its icon is -1 when no picture is chosen; its item
  // is kept only when no main menu is given and the file no longer has the item.
  ItemKeys keys;
  ItemFields shown;  // the item as the page showed it under previousCaption
};

struct SaveResult {
  bool written = false;  // false: the user kept the file's item and nothing was written
  QStringList mainMenus;
  ItemFields item;  // the item as the file now holds it: the one saved or the one kept
};

// Saves what is selected: the main menu's caption, the item, or both. The
// item moves to mainMenu's number when one is given and keeps its own
// otherwise; its section is written anew at the end of the file, and the
// section of its previous caption goes. The new section keeps every other key
// of the previous one in its order, and a command the page left as it read
// it keeps its stored text, also where a read cut it.
// Refuses, writing nothing: with EMenuFileChanged when a main menu is given
// and the file's main list is no longer shownMainMenus; with EListError when
// that main menu is not one of its rows; with ECaptionError for an empty
// caption, the main list's name, or the caption of another item.
// When the item's section no longer reads as shown, overwriteChangedItem is
// asked: true writes the page's fields over it, false writes nothing. It is
// asked again when a fresh read finds the section changed once more.
SaveResult SaveSelection(const QString& fileName, const QStringList& shownMainMenus,
                         const std::optional<MainMenuSave>& mainMenu,
                         const std::optional<ItemSave>& item,
                         const std::function<bool()>& overwriteChangedItem);
