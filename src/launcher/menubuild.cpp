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

// The items under one entry as their text alone, until the entry's children
// are first looked at: most submenus are never opened, and an entry of its
// own costs four times this. One record after another: the picture number,
// then the caption's and the command's UTF-8 bytes, each after its length,
// the numbers seven bits a byte. The text comes back as it was: what the
// store reads is never half a surrogate pair, which alone UTF-8 cannot carry.
class ItemsAsText {
 public:
  void Keep(const QString& caption, const QString& command, int icon) {
    // Zigzag: small negative numbers stay small.
    PutNumber((quint64(qint64(icon)) << 1) ^ quint64(qint64(icon) >> 63));
    PutText(caption.toUtf8());
    PutText(command.toUtf8());
    ++count_;
  }

  int Count() const { return count_; }
  void Squeeze() { records_.squeeze(); }

  std::vector<TMenuItem*> Make(TPopupMenu& menu, CommandOpener& shell) const {
    std::vector<TMenuItem*> made;
    made.reserve(std::size_t(count_));
    qsizetype at = 0;
    for (int i = 0; i < count_; ++i) {
      const quint64 zigzag = TakeNumber(at);
      const int icon = int(qint64(zigzag >> 1) ^ -qint64(zigzag & 1));
      const QString caption = TakeText(at);
      made.push_back(MakeItem(menu, shell, caption, TakeText(at), icon));
    }
    return made;
  }

 private:
  void PutNumber(quint64 number) {
    for (; number >= 0x80; number >>= 7) records_ += char(0x80 | (number & 0x7F));
    records_ += char(number);
  }
  void PutText(const QByteArray& bytes) {
    PutNumber(quint64(bytes.size()));
    records_ += bytes;
  }
  quint64 TakeNumber(qsizetype& at) const {
    quint64 number = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = quint8(records_.at(at++));
      number |= quint64(byte & 0x7F) << shift;
      if (byte < 0x80) return number;
    }
  }
  QString TakeText(qsizetype& at) const {
    const auto size = qsizetype(TakeNumber(at));
    const QString text = QString::fromUtf8(records_.constData() + at, size);
    at += size;
    return text;
  }

  QByteArray records_;
  int count_ = 0;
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
  std::vector<ItemsAsText> kept;  // by the parent's place in top
  for (const TIniFile::SectionStrings& read : ini.ReadSectionsStrings(ItemKeyNames())) {
    const QString& section = read.section;
    if (IsMainListExactly(section)) continue;
    const ItemKeys keys = ItemKeysFrom(read.values);
    const int k = keys.item;
    const int t = top.Count();
    if (k >= 0 && k <= t - 1) {
      if (std::size_t(k) >= kept.size()) kept.resize(std::size_t(k) + 1);
      kept[std::size_t(k)].Keep(section, keys.comand, keys.icon);
    } else {
      top.Add(MakeItem(menu, shell, section, keys.comand, keys.icon));
    }
  }
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (kept[k].Count() == 0) continue;
    kept[k].Squeeze();
    const auto items = std::make_shared<const ItemsAsText>(std::move(kept[k]));
    top.Items(int(k))->AddLater(items->Count(),
                                [items, &menu, &shell] { return items->Make(menu, shell); });
  }
}
