/*
 * Carries the editor page's clicks between its two lists, its edit fields and the menu file. A
 * main menu is addressed by its row number, an item by the caption in its row, so the rows must
 * match the file for a command to reach the right entry. Selecting a row loads the fields; edits
 * in them reach the file when savebuttonClick runs.
 */
#include <QCoreApplication>
#include <QSignalBlocker>
#include <optional>

#include "app/Main.h"
#include "editor/listerror.h"
#include "editor/listrows.h"
#include "editor/menufile.h"
#include "launcher/iconcatalog.h"

// Each command changes the file first and the rows only once the file has
// taken the change, so that the rows keep mirroring the file when a write fails.

void TMainForm::mainmenuClick(QObject* /*sender*/) {
  // Emptied before anything can throw, so a failed read does not leave another main menu's items
  // under the new selection.
  ReplaceRowsQuietly(*Listmenu, {});
  const int row = SelectedRow(*mainmenu);
  if (row < 0) throw EListError::IndexOutOfBounds(row);
  captionmainmenu->setText(mainmenu->item(row)->text());
  ReplaceRowsQuietly(*Listmenu, ReadItemsOfMainMenu(desktop().ConfigFilePath(), row));
}

void TMainForm::ListmenuClick(QObject* /*sender*/) {
  const int row = SelectedRow(*Listmenu);
  if (row < 0) throw EListError::IndexOutOfBounds(row);
  const QString caption = Listmenu->item(row)->text();
  // Read before any field is set: if this throws, the fields still belong together.
  const ItemFields fields = ReadItemFields(desktop().ConfigFilePath(), caption);
  captionpunkt->setText(caption);
  {
    // Showing the stored icon must not send the combo box's change signals as a user's choice
    // would.
    const QSignalBlocker blocker(ComboIcons);
    // A number outside the catalog selects no icon, and saving then passes on -1.
    ComboIcons->setCurrentIndex(IsCatalogPicture(fields.icon) ? fields.icon : -1);
  }
  comand->setText(fields.comand);
}

void TMainForm::BitBtn1Click(QObject* /*sender*/) {
  EnsureCanAppend(*mainmenu);
  QStringList rows = RowTexts(*mainmenu);
  rows.append(NewMainMenuCaption());
  WriteMainList(desktop().ConfigFilePath(), rows);
  AppendRowQuietly(*mainmenu, rows.constLast());
}

void TMainForm::BitBtn2Click(QObject* /*sender*/) {
  const int row = SelectedRow(*mainmenu);
  QStringList rows = RowTexts(*mainmenu);
  // The list is a copy, so the widget keeps its row until the file call returns. Without a
  // selection the copy stays whole and row goes on as a negative number.
  if (row >= 0) rows.removeAt(row);
  DeleteMainMenu(desktop().ConfigFilePath(), rows, row);
  if (row >= 0) RemoveRowQuietly(*mainmenu, row);
  ClearSelectionQuietly(*mainmenu);
}

void TMainForm::BitBtn3Click(QObject* /*sender*/) {
  EnsureCanAppend(*Listmenu);
  AddNewItem(desktop().ConfigFilePath(), SelectedRow(*mainmenu));
  AppendRowQuietly(*Listmenu, NewItemCaption());
}

void TMainForm::BitBtn4Click(QObject* /*sender*/) {
  const int row = SelectedRow(*Listmenu);
  if (row < 0) throw EListError::IndexOutOfBounds(row);
  DeleteItem(desktop().ConfigFilePath(), Listmenu->item(row)->text());
  RemoveRowQuietly(*Listmenu, row);
  ClearSelectionQuietly(*Listmenu);
}

void TMainForm::savebuttonClick(QObject* /*sender*/) {
  const int mainRow = SelectedRow(*mainmenu);
  const int itemRow = SelectedRow(*Listmenu);
  // Each half is filled when its list has a selection, and both go to the file in one call.
  std::optional<MainMenuSave> mainMenu;
  if (mainRow >= 0) mainMenu = MainMenuSave{mainRow, captionmainmenu->text()};
  std::optional<ItemSave> item;
  if (itemRow >= 0) {
    // The row still holds the old caption, which names the item to change; the edit field holds
    // the new one.
    item = ItemSave{Listmenu->item(itemRow)->text(), captionpunkt->text(), comand->text(),
                    ComboIcons->currentIndex()};
  }
  if (!mainMenu && !item) return;
  SaveSelection(desktop().ConfigFilePath(), mainMenu, item);
  if (mainMenu) SetRowTextQuietly(*mainmenu, mainRow, mainMenu->caption);
  if (item) SetRowTextQuietly(*Listmenu, itemRow, item->caption);
}

void TMainForm::Button1Click(QObject* /*sender*/) {
  // The dialog works on a copy, so cancelling keeps the last choice.
  QString fileName = lastChosenFile_;
  if (!desktop().ChooseFile(this, fileName)) return;
  lastChosenFile_ = fileName;
  comand->setText(fileName);
}

void TMainForm::BitBtn5Click(QObject* /*sender*/) {
  // The new instance's start is not examined: this one ends either way.
  desktop().StartExecutable(QCoreApplication::applicationFilePath());
  close();
}
