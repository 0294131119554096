#include "launcher/menubuild.h"

#include <memory>

#include "config/inifile.h"
#include "config/menunames.h"
#include "launcher/itemkeys.h"
#include "launcher/mainlist.h"

void BuildLauncherMenu(const QString& configPath, TPopupMenu& menu, CommandOpener& shell,
                       QStringList& mainmenuRows) {
  TIniFile ini(configPath, TIniFile::Reads::MenuPart);
  TMenuItem& top = menu.Items();
  for (const QString& caption : ReadMainMenuCaptions(ini)) {
    TMymenu* entry = menu.Own(std::make_unique<TMymenu>(shell));
    entry->Caption = caption;
    mainmenuRows.append(caption);
    top.Add(entry);
  }
  for (const TIniFile::SectionStrings& read : ini.ReadSectionsStrings(ItemKeyNames())) {
    const QString& section = read.section;
    if (IsMainListExactly(section)) continue;
    const ItemKeys keys = ItemKeysFrom(read.values);
    TMymenu* entry = menu.Own(std::make_unique<TMymenu>(shell));
    entry->Command = keys.comand;
    entry->Caption = section;
    entry->OnClick = [entry](TMenuItem* sender) { entry->ItemClick(sender); };
    entry->ImageIndex = keys.icon;
    const int k = keys.item;
    const int t = top.Count();
    if (k >= 0 && k <= t - 1) {
      top.Items(k)->Add(entry);
    } else {
      top.Add(entry);
    }
  }
}
