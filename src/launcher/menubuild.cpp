#include "launcher/menubuild.h"

#include <memory>
#include <vector>

#include "config/inifile.h"
#include "config/menunames.h"
#include "launcher/itemkeys.h"
#include "launcher/mainlist.h"

namespace {

TMymenu* MakeItem(TPopupMenu& menu, CommandOpener& shell, const QString& caption,
                  const QString& command, int icon) {
  TMymenu* entry = menu.Own(std::make_unique<TMymenu>(shell));
  entry->Command = command;
  entry->Caption = caption;
  entry->OnClick = [entry](TMenuItem* sender) { entry->ItemClick(sender); };
  entry->ImageIndex = icon;
  return entry;
}

// The items under another entry as their text alone, in UTF-8, one string
// for all, until that entry's children are first looked at: most submenus are
// never opened, and an entry of its own costs four times what this does. The
// text comes back as it was: what the store reads is never half a surrogate
// pair, which alone UTF-8 could not carry.
class ItemsAsText {
 public:
  void Keep(int parent, const QString& caption, const QString& command, int icon) {
    if (std::size_t(parent) >= items_.size()) items_.resize(std::size_t(parent) + 1);
    const QByteArray captionBytes = caption.toUtf8();
    const QByteArray commandBytes = command.toUtf8();
    items_[std::size_t(parent)].push_back(
        {text_.size(), captionBytes.size(), commandBytes.size(), icon});
    text_ += captionBytes;
    text_ += commandBytes;
  }

  // Hands each entry of top its kept children, to be made when looked at.
  static void GiveLater(std::shared_ptr<ItemsAsText> kept, TMenuItem& top, TPopupMenu& menu,
                        CommandOpener& shell) {
    kept->text_.squeeze();
    for (std::size_t k = 0; k < kept->items_.size(); ++k) {
      kept->items_[k].shrink_to_fit();
      const int count = int(kept->items_[k].size());
      if (count == 0) continue;
      top.Items(int(k))->AddLater(count, [kept, k, &menu, &shell] {
        std::vector<TMenuItem*> made;
        std::vector<Item> items;
        items.swap(kept->items_[k]);
        made.reserve(items.size());
        for (const Item& item : items) {
          const char* text = kept->text_.constData() + item.start;
          made.push_back(MakeItem(menu, shell, QString::fromUtf8(text, item.captionSize),
                                  QString::fromUtf8(text + item.captionSize, item.commandSize),
                                  item.icon));
        }
        return made;
      });
    }
  }

 private:
  struct Item {
    qsizetype start;
    qsizetype captionSize;
    qsizetype commandSize;
    int icon;
  };
  QByteArray text_;
  std::vector<std::vector<Item>> items_;  // by the parent's place in top
};

}  // namespace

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
  const auto kept = std::make_shared<ItemsAsText>();
  for (const TIniFile::SectionStrings& read : ini.ReadSectionsStrings(ItemKeyNames())) {
    const QString& section = read.section;
    if (IsMainListExactly(section)) continue;
    const ItemKeys keys = ItemKeysFrom(read.values);
    const int k = keys.item;
    const int t = top.Count();
    if (k >= 0 && k <= t - 1) {
      kept->Keep(k, section, keys.comand, keys.icon);
    } else {
      top.Add(MakeItem(menu, shell, section, keys.comand, keys.icon));
    }
  }
  ItemsAsText::GiveLater(kept, top, menu, shell);
}
