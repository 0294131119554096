#include "editor/menufile.h"

#include <QSet>

#include "config/filechanged.h"
#include "config/inifile.h"
#include "config/inireadrules.h"
#include "config/menunames.h"
#include "editor/captionerror.h"
#include "editor/listerror.h"
#include "editor/menufilechanged.h"
#include "editor/sections.h"
#include "launcher/itemkeys.h"
#include "launcher/mainlist.h"

namespace {

// How often a command starts again from a fresh read when its commit finds
// the file changed since the read: enough for a burst of saves from other
// copies, few enough that a file rewritten without pause ends in the error.
constexpr int kFreshReads = 5;

// Runs command, on a TIniFile of its own each time, until its commit finds
// the file as the command read it: every check then held against the very
// bytes the commit wrote over.
template <typename Command>
auto OnFreshReads(Command command) {
  for (int read = 1;; ++read) {
    try {
      return command();
    } catch (const EFileChangedSinceRead&) {
      if (read == kFreshReads) throw;
    }
  }
}

QStringList ItemsOfMainMenu(TIniFile& ini, int mainMenu) {
  QStringList sections;
  ini.ReadSections(sections);
  QStringList items;
  for (const QString& section : sections) {
    if (IsMainListExactly(section)) continue;
    if (ReadItemNumber(ini, section) == mainMenu) items.append(section);
  }
  return items;
}

QSet<QString> SectionsNamed(const QStringList& captions) {
  QSet<QString> sections;
  for (const QString& caption : captions) sections.insert(FoldedName(caption));
  return sections;
}

// The page's rows name the file's items when each names one and none is left
// out; order and repeats do not matter, for repeated adds list one section twice.
bool SameItems(const QStringList& inFile, const QStringList& shown) {
  return SectionsNamed(inFile) == SectionsNamed(shown);
}

void RewriteMainList(TIniFile& ini, const QStringList& captions) {
  ini.EraseSection(MainListSection());
  for (int row = 0; row < captions.size(); ++row) {
    ini.WriteString(MainListSection(), MainListKey(row), captions.at(row));
  }
}

void CheckItemCaption(TIniFile& ini, const ItemSave& item) {
  if (TrimBlanks(item.caption).isEmpty()) {
    throw ECaptionError(QStringLiteral("Название пункта не может быть пустым"));
  }
  if (StoreTakesAsMainList(item.caption)) {
    throw ECaptionError(
        QStringLiteral("Пункт нельзя назвать «%1»: так называется список главных меню")
            .arg(item.caption));
  }
  const bool renamesItself = NamesSameSection(item.caption, item.previousCaption);
  if (!renamesItself && HasSection(ini, item.caption)) {
    throw ECaptionError(
        QStringLiteral("Пункт «%1» уже есть: выберите для этого пункта другое название")
            .arg(item.caption));
  }
}

// Writes the item's section anew at the end of the file, under caption: the
// page's values of the item's own keys as always, then every other key the
// previous section had, in its order, twins included. A command that reads as the page shows
// it keeps its stored form, so one longer than a read gives, or in quotes,
// stays whole.
void WriteItemAnew(TIniFile& ini, const QString& previousCaption, const QString& caption,
                   ItemKeys keys) {
  const auto entries = ini.ReadStoredEntries(previousCaption);
  ini.EraseSection(previousCaption);
  // Only the first comand is read, so only it can hold the form kept.
  for (const auto& [key, value] : entries) {
    if (FoldedName(key) != ComandKey()) continue;
    if (ValueAsRead(value) == keys.comand) keys.comand = value;
    break;
  }
  WriteItemKeys(ini, caption, keys);
  const QSet<QString> own{ComandKey(), IconKey(), ItemKey()};
  QSet<QString> seen;
  for (const auto& [key, value] : entries) {
    const QString folded = FoldedName(key);
    const bool twin = seen.contains(folded);
    seen.insert(folded);
    if (!twin && own.contains(folded)) continue;  // the page's value stands for it
    // A twin is never read, but it is the user's line.
    ini.AppendString(caption, key, value);
  }
}

}  // namespace

QString NewMainMenuCaption() { return QStringLiteral("Новое меню"); }

QString NewItemCaption() { return QStringLiteral("Новое пункт"); }

QStringList ReadItemsOfMainMenu(const QString& fileName, int mainMenu) {
  TIniFile ini(fileName, TIniFile::Reads::InPieces);
  return ItemsOfMainMenu(ini, mainMenu);
}

ItemFields ReadItemFields(const QString& fileName, const QString& caption) {
  TIniFile ini(fileName, TIniFile::Reads::InPieces);
  return ReadItemFields(ini, caption);
}

QStringList AddMainMenu(const QString& fileName) {
  return OnFreshReads([&] {
    TIniFile ini(fileName, TIniFile::Reads::InPieces);
    QStringList captions = ReadMainMenuCaptions(ini);
    captions.append(NewMainMenuCaption());
    RewriteMainList(ini, captions);
    ini.UpdateFile();
    return ReadMainMenuCaptions(ini);
  });
}

std::optional<QStringList> DeleteMainMenu(const QString& fileName,
                                          const QStringList& shownMainMenus, int row,
                                          const QStringList& shownItems,
                                          const std::function<bool(int items)>& confirmDeletion) {
  if (row < 0 || row >= shownMainMenus.size()) throw EListError::IndexOutOfBounds(row);
  // The items are those the page lists on every fresh read, so one answer holds for all.
  bool confirmed = false;
  return OnFreshReads([&]() -> std::optional<QStringList> {
    TIniFile ini(fileName, TIniFile::Reads::InPieces);
    CheckMainListShown(ini, shownMainMenus);
    QStringList items = ItemsOfMainMenu(ini, row);
    if (!SameItems(items, shownItems)) throw EMainMenuItemsChanged(std::move(items));
    const int going = int(SectionsNamed(items).size());
    if (going > 0 && !confirmed) {
      if (!confirmDeletion(going)) return std::nullopt;
      confirmed = true;
    }
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : sections) {
      if (StoreTakesAsMainList(section)) continue;
      const int number = ReadItemNumber(ini, section);
      if (number == row) {
        ini.EraseSection(section);
      } else if (number > row) {
        // Numbers past the main list move too: they count top-level entries,
        // which now start one place earlier.
        ini.WriteInteger(section, ItemKey(), number - 1);
      }
    }
    QStringList remaining = shownMainMenus;
    remaining.removeAt(row);
    RewriteMainList(ini, remaining);
    ini.UpdateFile();
    return ReadMainMenuCaptions(ini);
  });
}

void AddNewItem(const QString& fileName, const QStringList& shownMainMenus, int mainMenu) {
  if (mainMenu < -1 || mainMenu >= shownMainMenus.size()) {
    throw EListError::IndexOutOfBounds(mainMenu);
  }
  OnFreshReads([&] {
    TIniFile ini(fileName, TIniFile::Reads::InPieces);
    if (mainMenu >= 0) CheckMainListShown(ini, shownMainMenus);
    if (!ReadItemKeys(ini, NewItemCaption()).comand.isEmpty()) {
      throw ECaptionError(
          QStringLiteral("Пункт «%1» уже сохранён с командой: переименуйте его, прежде чем "
                         "добавлять новый пункт")
              .arg(NewItemCaption()));
    }
    ItemKeys added;
    added.item = mainMenu;
    WriteItemKeys(ini, NewItemCaption(), added);
    ini.UpdateFile();
  });
}

void DeleteItem(const QString& fileName, const QString& caption) {
  OnFreshReads([&] {
    TIniFile ini(fileName, TIniFile::Reads::InPieces);
    ini.EraseSection(caption);
    ini.UpdateFile();
  });
}

SaveResult SaveSelection(const QString& fileName, const QStringList& shownMainMenus,
                         const std::optional<MainMenuSave>& mainMenu,
                         const std::optional<ItemSave>& item,
                         const std::function<bool()>& overwriteChangedItem) {
  if (mainMenu && (mainMenu->row < 0 || mainMenu->row >= shownMainMenus.size())) {
    throw EListError::IndexOutOfBounds(mainMenu->row);
  }
  // The item as the file held it when the user chose to write over it: a
  // fresh read that finds it so again needs no second question.
  std::optional<ItemFields> overwriteAgreed;
  return OnFreshReads([&] {
    TIniFile ini(fileName, TIniFile::Reads::InPieces);
    if (mainMenu) CheckMainListShown(ini, shownMainMenus);
    ItemFields inFile;
    if (item) {
      CheckItemCaption(ini, *item);
      inFile = ReadItemFields(ini, item->previousCaption);
      if (inFile != item->shown && inFile != overwriteAgreed) {
        if (!overwriteChangedItem()) {
          // The file may have changed while the question was open.
          TIniFile now(fileName, TIniFile::Reads::InPieces);
          SaveResult kept;
          kept.mainMenus = ReadMainMenuCaptions(now);
          kept.item = ReadItemFields(now, item->previousCaption);
          return kept;
        }
        overwriteAgreed = inFile;
      }
    }
    if (mainMenu) {
      ini.WriteString(MainListSection(), MainListKey(mainMenu->row), mainMenu->caption);
    }
    if (item) {
      // Without a main menu the item stays where the file has it, or where the
      // page showed it when the file no longer has it.
      ItemKeys saved = item->keys;
      if (mainMenu) {
        saved.item = mainMenu->row;
      } else if (inFile.inFile) {
        saved.item = inFile.keys.item;
      }
      WriteItemAnew(ini, item->previousCaption, item->caption, saved);
    }
    ini.UpdateFile();
    SaveResult result;
    result.written = true;
    result.mainMenus = ReadMainMenuCaptions(ini);
    if (item) result.item = ReadItemFields(ini, item->caption);
    return result;
  });
}
