#include "launcher/menubuild.h"

#include <memory>
#include <vector>

#include "config/inifile.h"
#include "config/menunames.h"

namespace {

// The main menus' captions from the main list's lines: menu k takes the value
// of the first key that reads "p"k ignoring case; a menu without one stays
// empty. One pass, so that a long main list costs no more than reading it.
QStringList MainMenuCaptions(const QStringList& lines) {
  const int count = lines.size();
  QStringList captions(count);
  std::vector<bool> found(static_cast<size_t>(count), false);
  for (const QString& line : lines) {
    const int equals = line.indexOf(QLatin1Char('='));
    const QStringView key = QStringView(line).left(equals < 0 ? line.size() : equals);
    if (key.size() < 2 || key.at(0).toLower() != QLatin1Char('p')) continue;
    bool isNumber = false;
    const int k = key.mid(1).toInt(&isNumber);
    // Only the plain decimal form names a menu: "p07" and "p+7" do not.
    if (!isNumber || k < 0 || k >= count || found[static_cast<size_t>(k)]) continue;
    if (key.compare(MainListKey(k), Qt::CaseInsensitive) != 0) continue;
    found[static_cast<size_t>(k)] = true;
    captions[k] = equals < 0 ? QString() : line.mid(equals + 1);
  }
  return captions;
}

}  // namespace

void BuildLauncherMenu(const QString& configPath, TPopupMenu& menu, CommandOpener& shell,
                       QStringList& mainmenuRows) {
  TIniFile ini(configPath);
  TMenuItem& top = menu.Items();
  {
    QStringList mainList;
    ini.ReadSectionValues(MainListSection(), mainList);
    for (const QString& caption : MainMenuCaptions(mainList)) {
      TMymenu* entry = menu.Own(std::make_unique<TMymenu>(shell));
      entry->Caption = caption;
      mainmenuRows.append(caption);
      top.Add(entry);
    }
  }
  QStringList sections;
  ini.ReadSections(sections);
  for (const QString& section : sections) {
    if (section == MainListSection()) continue;
    TMymenu* entry = menu.Own(std::make_unique<TMymenu>(shell));
    entry->Command = ini.ReadString(section, ComandKey(), QString());
    entry->Caption = section;
    entry->OnClick = [entry](TMenuItem* sender) { entry->ItemClick(sender); };
    entry->ImageIndex = ini.ReadInteger(section, IconKey(), 0);
    const int k = ini.ReadInteger(section, ItemKey(), -1);
    const int t = top.Count();
    if (k >= 0 && k <= t - 1) {
      top.Items(k)->Add(entry);
    } else {
      top.Add(entry);
    }
  }
}
