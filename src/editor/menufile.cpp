#include "editor/menufile.h"

#include "config/inifile.h"
#include "config/inireadrules.h"
#include "config/menunames.h"
#include "editor/captionerror.h"

namespace {

// The store finds sections by their trimmed name ignoring letter case.
QString StoreName(const QString& section) { return TrimBlanks(section).toCaseFolded(); }

// Also a section that only the store takes for the main list: writing an
// item's keys there would add main menus.
bool IsMainList(const QString& section) {
  return StoreName(section) == StoreName(MainListSection());
}

void RewriteMainList(TIniFile& ini, const QStringList& captions) {
  ini.EraseSection(MainListSection());
  for (int row = 0; row < captions.size(); ++row) {
    ini.WriteString(MainListSection(), MainListKey(row), captions.at(row));
  }
}

bool IsOtherItem(TIniFile& ini, const QString& caption) {
  QStringList sections;
  ini.ReadSections(sections);
  const QString wanted = StoreName(caption);
  for (const QString& section : sections) {
    if (StoreName(section) == wanted) return true;
  }
  // A section past what the name list holds still has its keys.
  QStringList keys;
  ini.ReadSectionValues(caption, keys);
  return !keys.isEmpty();
}

void CheckItemCaption(TIniFile& ini, const ItemSave& item) {
  if (TrimBlanks(item.caption).isEmpty()) {
    throw ECaptionError(QStringLiteral("Название пункта не может быть пустым"));
  }
  if (IsMainList(item.caption)) {
    throw ECaptionError(
        QStringLiteral("Пункт нельзя назвать «%1»: так называется список главных меню")
            .arg(item.caption));
  }
  const bool renamesItself = StoreName(item.caption) == StoreName(item.previousCaption);
  if (!renamesItself && IsOtherItem(ini, item.caption)) {
    throw ECaptionError(
        QStringLiteral("Пункт «%1» уже есть: выберите для этого пункта другое название")
            .arg(item.caption));
  }
}

}  // namespace

QString NewMainMenuCaption() { return QStringLiteral("Новое меню"); }

QString NewItemCaption() { return QStringLiteral("Новое пункт"); }

QStringList ReadItemsOfMainMenu(const QString& fileName, int mainMenu) {
  TIniFile ini(fileName);
  QStringList sections;
  ini.ReadSections(sections);
  QStringList items;
  for (const QString& section : sections) {
    if (section == MainListSection()) continue;
    if (ini.ReadInteger(section, ItemKey(), -1) == mainMenu) items.append(section);
  }
  return items;
}

ItemFields ReadItemFields(const QString& fileName, const QString& caption) {
  TIniFile ini(fileName);
  return ItemFields{ini.ReadInteger(caption, IconKey(), 0),
                    ini.ReadString(caption, ComandKey(), QString())};
}

void WriteMainList(const QString& fileName, const QStringList& captions) {
  TIniFile ini(fileName);
  RewriteMainList(ini, captions);
  ini.UpdateFile();
}

void DeleteMainMenu(const QString& fileName, const QStringList& remainingCaptions,
                    int deletedMainMenu) {
  TIniFile ini(fileName);
  if (deletedMainMenu >= 0) {
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : sections) {
      if (IsMainList(section)) continue;
      const int number = ini.ReadInteger(section, ItemKey(), -1);
      if (number == deletedMainMenu) {
        ini.EraseSection(section);
      } else if (number > deletedMainMenu) {
        // Numbers past the main list move too: they count top-level entries,
        // which now start one place earlier.
        ini.WriteInteger(section, ItemKey(), number - 1);
      }
    }
  }
  RewriteMainList(ini, remainingCaptions);
  ini.UpdateFile();
}

void AddNewItem(const QString& fileName, int mainMenu) {
  TIniFile ini(fileName);
  ini.WriteString(NewItemCaption(), ComandKey(), QString());
  ini.WriteInteger(NewItemCaption(), IconKey(), 0);
  ini.WriteInteger(NewItemCaption(), ItemKey(), mainMenu);
  ini.UpdateFile();
}

void DeleteItem(const QString& fileName, const QString& caption) {
  TIniFile ini(fileName);
  ini.EraseSection(caption);
  ini.UpdateFile();
}

void SaveSelection(const QString& fileName, const std::optional<MainMenuSave>& mainMenu,
                   const std::optional<ItemSave>& item) {
  TIniFile ini(fileName);
  if (item) CheckItemCaption(ini, *item);
  if (mainMenu) ini.WriteString(MainListSection(), MainListKey(mainMenu->row), mainMenu->caption);
  if (item) {
    const int number =
        mainMenu ? mainMenu->row : ini.ReadInteger(item->previousCaption, ItemKey(), -1);
    ini.EraseSection(item->previousCaption);
    ini.WriteString(item->caption, ComandKey(), item->comand);
    ini.WriteInteger(item->caption, IconKey(), item->icon);
    ini.WriteInteger(item->caption, ItemKey(), number);
  }
  ini.UpdateFile();
}
