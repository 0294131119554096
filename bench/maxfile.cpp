/*
 * Builds the benchmarks' menu files in memory, encodes them to code page 1251 and writes them at
 * once. Item names are sized first to fill the section list; icon and main menu then follow from
 * each item's index. The larger file starts with the same text and appends numbered items as
 * bytes.
 */
#include "maxfile.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

#include "config/codepage1251.h"

namespace {

// Item names "Пункт 1", "Пункт 2", ...; the last one is padded so that the
// list (each name plus one, the list one more) comes to 16,384 exactly.
QStringList ItemNames() {
  // Room for the item names alone: 16,384 less the list's own one and mainlist's 8 + 1 leaves
  // 16,374.
  qsizetype room = 16384 - 1 - (QStringLiteral("mainlist").size() + 1);
  QStringList names;
  for (int i = 1; room > 0; ++i) {
    QString name = QStringLiteral("Пункт %1").arg(i);
    // When less than two more such names would remain, this one takes all the room, which ends the
    // loop at exactly 0. At item 1588 room is 24: 24 - 11 = 13 is below 22, so 13 letters are
    // added.
    if (room - (name.size() + 1) < 2 * (name.size() + 1)) {
      name += QString(room - 1 - name.size(), u'я');
    }
    room -= name.size() + 1;
    names.append(name);
  }
  return names;
}

MaximumSizeItem Item(const QString& name, qsizetype i) {
  // Index 0 gives item -1, indexes 1 to 20 give 0 to 19, and 21 gives -1 again.
  return {name, int(i % 41), int(i % (kMaximumSizeMainMenus + 1) - 1)};
}

QString ItemText(const MaximumSizeItem& item, qsizetype i) {
  return QStringLiteral(
             "[%1]\r\ncomand=C:\\Program Files\\Программа "
             "%2\\program.exe\r\nicon=%3\r\nitem=%4\r\n")
      .arg(item.name)
      .arg(i)
      .arg(item.icon)
      .arg(item.item);
}

QString MaximumSizeText() {
  QString text = QStringLiteral("[mainlist]\r\n");
  for (int k = 0; k < kMaximumSizeMainMenus; ++k) {
    text += QStringLiteral("p%1=%2\r\n").arg(k).arg(MaximumSizeMainMenuCaption(k));
  }
  const std::vector<MaximumSizeItem> items = MaximumSizeItems();
  for (size_t i = 0; i < items.size(); ++i) text += ItemText(items[i], qsizetype(i));
  return text;
}

QString WriteBytes(const QString& dir, const QByteArray& bytes) {
  const QString path = QDir(dir).filePath(QStringLiteral("lunki.ini"));
  QSaveFile file(path);
  // QSaveFile puts the file in place only at commit, so a failed write leaves no partial file
  // under this path.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
    throw std::runtime_error("cannot write the benchmark's file");
  }
  return path;
}

}  // namespace

std::vector<MaximumSizeItem> MaximumSizeItems() {
  const QStringList names = ItemNames();
  std::vector<MaximumSizeItem> items;
  for (qsizetype i = 0; i < names.size(); ++i) items.push_back(Item(names[i], i));
  return items;
}

QString MaximumSizeMainMenuCaption(int k) { return QStringLiteral("Меню %1").arg(k); }

int MaximumSizeFileSections() { return int(ItemNames().size()) + 1; }

QString WriteMaximumSizeFile(const QString& dir) {
  return WriteBytes(dir, EncodeCp1251(MaximumSizeText()));
}

QString WriteRunawayFile(const QString& dir) {
  constexpr qsizetype kSize = 100000000;
  QByteArray bytes = EncodeCp1251(MaximumSizeText());
  // The last item may run past kSize; the spare bytes hold it without a reallocation.
  bytes.reserve(kSize + 256);
  // ItemText's pieces encoded once: a million items encoded one by one take a second.
  const QByteArray header = EncodeCp1251(QStringLiteral("[Пункт "));
  const QByteArray comand =
      EncodeCp1251(QStringLiteral("]\r\ncomand=C:\\Program Files\\Программа "));
  // The names above end at number 1588, so counting on from the section count, 1589, repeats none.
  for (qsizetype i = MaximumSizeFileSections(); bytes.size() < kSize; ++i) {
    const MaximumSizeItem item = Item(QString(), i);
    const QByteArray number = QByteArray::number(i);
    bytes += header + number + comand + number +
             "\\program.exe\r\nicon=" + QByteArray::number(item.icon) +
             "\r\nitem=" + QByteArray::number(item.item) + "\r\n";
  }
  return WriteBytes(dir, bytes);
}
