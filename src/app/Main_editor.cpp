#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <optional>

#include "app/Main.h"
#include "app/application.h"
#include "editor/listerror.h"
#include "editor/listrows.h"
#include "editor/menufile.h"
#include "editor/menufilechanged.h"
#include "launcher/iconcatalog.h"

// Each command changes the file first and the rows only once the file has
// taken the change, so that the rows keep mirroring the file when a write
// fails. The rows of mainmenu and the item each row of Listmenu last showed
// are what the page has shown: the commands check the file against them.

namespace {

// The item's section as the page showed it, kept with its row.
constexpr int kShownItemRole = Qt::UserRole;

ItemFields ShownItem(const QListWidgetItem& row) {
  return row.data(kShownItemRole).value<ItemFields>();
}

void ShowItem(TMainForm& page, QListWidgetItem& row, const ItemFields& fields) {
  row.setData(kShownItemRole, QVariant::fromValue(fields));
  page.captionpunkt->setText(row.text());
  {
    const QSignalBlocker blocker(page.ComboIcons);
    page.ComboIcons->setCurrentIndex(IsCatalogPicture(fields.keys.icon) ? fields.keys.icon : -1);
  }
  page.comand->setText(fields.keys.comand);
}

// A command refused because the main list changed in the file still leaves
// the rows showing the file.
template <typename Command>
auto ShowingMainListOnRefusal(QListWidget& mainmenu, Command command) {
  try {
    return command();
  } catch (const EMenuFileChanged& changed) {
    MatchRowsQuietly(mainmenu, changed.MainMenus());
    throw;
  }
}

QString OverwriteQuestion(const QString& caption) {
  return QStringLiteral(
             "Пункт «%1» в файле меню изменили после того, как страница его показала. "
             "Записать поверх него то, что показано на странице?\n\n"
             "«Нет» оставит файл как есть и покажет пункт таким, каков он в файле.")
      .arg(caption);
}

// "1 пункт", "2 пункта", "5 пунктов", as Russian counts them.
QString ItemCount(int count) {
  const int lastTwo = count % 100;
  const int last = count % 10;
  const char* word = "пунктов";
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) word = "пункт";
    if (last >= 2 && last <= 4) word = "пункта";
  }
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

QString DeleteMainMenuQuestion(const QString& caption, int items) {
  return QStringLiteral(
             "Удалить главное меню «%1» вместе с его пунктами (%2)? "
             "Их разделы будут стёрты из файла меню.")
      .arg(caption, ItemCount(items));
}

}  // namespace

void TMainForm::mainmenuClick(QObject* /*sender*/) {
  ReplaceRowsQuietly(*Listmenu, {});
  const int row = SelectedRow(*mainmenu);
  if (row < 0) throw EListError::IndexOutOfBounds(row);
  captionmainmenu->setText(mainmenu->item(row)->text());
  ReplaceRowsQuietly(*Listmenu, ReadItemsOfMainMenu(desktop().ConfigFilePath(), row));
}

void TMainForm::ListmenuClick(QObject* /*sender*/) {
  const int row = SelectedRow(*Listmenu);
  if (row < 0) throw EListError::IndexOutOfBounds(row);
  QListWidgetItem& item = *Listmenu->item(row);
  ShowItem(*this, item, ReadItemFields(desktop().ConfigFilePath(), item.text()));
}

void TMainForm::BitBtn1Click(QObject* /*sender*/) {
  EnsureCanAppend(*mainmenu);
  MatchRowsQuietly(*mainmenu, AddMainMenu(desktop().ConfigFilePath()));
}

void TMainForm::BitBtn2Click(QObject* /*sender*/) {
  const int row = SelectedRow(*mainmenu);
  if (row < 0) return;
  const QString caption = mainmenu->item(row)->text();
  const auto confirm = [&](int items) {
    return desktop().Confirm(this, DeleteMainMenuQuestion(caption, items));
  };
  const std::optional<QStringList> remaining = ShowingMainListOnRefusal(*mainmenu, [&] {
    try {
      return DeleteMainMenu(desktop().ConfigFilePath(), RowTexts(*mainmenu), row,
                            RowTexts(*Listmenu), confirm);
    } catch (const EMainMenuItemsChanged& changed) {
      ReplaceRowsQuietly(*Listmenu, changed.Items());
      throw;
    }
  });
  if (!remaining) return;
  RemoveRowQuietly(*mainmenu, row);
  ClearSelectionQuietly(*mainmenu);
  MatchRowsQuietly(*mainmenu, *remaining);
  // Its items went with it.
  ReplaceRowsQuietly(*Listmenu, {});
}

void TMainForm::BitBtn3Click(QObject* /*sender*/) {
  EnsureCanAppend(*Listmenu);
  ShowingMainListOnRefusal(*mainmenu, [&] {
    AddNewItem(desktop().ConfigFilePath(), RowTexts(*mainmenu), SelectedRow(*mainmenu));
  });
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
  std::optional<MainMenuSave> mainMenu;
  if (mainRow >= 0) mainMenu = MainMenuSave{mainRow, captionmainmenu->text()};
  std::optional<ItemSave> item;
  if (itemRow >= 0) {
    const QListWidgetItem& row = *Listmenu->item(itemRow);
    item.emplace();
    item->previousCaption = row.text();
    item->caption = captionpunkt->text();
    item->shown = ShownItem(row);
    item->keys = item->shown.keys;
    item->keys.comand = comand->text();
    item->keys.icon = ComboIcons->currentIndex();
  }
  if (!mainMenu && !item) return;
  const auto overwrite = [&] {
    return desktop().Confirm(this, OverwriteQuestion(item->previousCaption));
  };
  const SaveResult result = ShowingMainListOnRefusal(*mainmenu, [&] {
    return SaveSelection(desktop().ConfigFilePath(), RowTexts(*mainmenu), mainMenu, item,
                         overwrite);
  });
  if (!result.written) {
    ShowItem(*this, *Listmenu->item(itemRow), result.item);
  } else {
    if (mainMenu) SetRowTextQuietly(*mainmenu, mainRow, mainMenu->caption);
    if (item) {
      SetRowTextQuietly(*Listmenu, itemRow, item->caption);
      Listmenu->item(itemRow)->setData(kShownItemRole, QVariant::fromValue(result.item));
    }
  }
  MatchRowsQuietly(*mainmenu, result.mainMenus);
}

void TMainForm::Button1Click(QObject* /*sender*/) {
  QString fileName = lastChosenFile_;
  if (!desktop().ChooseFile(this, fileName)) return;
  lastChosenFile_ = fileName;
  comand->setText(fileName);
}

void TMainForm::BitBtn5Click(QObject* /*sender*/) {
  // Closes only once the new copy runs: one that does not start, or ends at
  // once, is said so, and the user keeps this copy rather than losing the
  // launcher without a word. One new copy at a time.
  BitBtn5->setEnabled(false);
  const QPointer<TMainForm> page(this);
  try {
    desktop().StartExecutable(
        QCoreApplication::applicationFilePath(),
        [page] {
          if (page) page->close();
        },
        [page](const ERestartFailed& error) {
          if (page) page->BitBtn5->setEnabled(true);
          ShowError(error);
        });
  } catch (...) {
    BitBtn5->setEnabled(true);
    throw;
  }
}
