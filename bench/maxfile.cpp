/*
 * Builds the benchmark configuration files as text, encodes them in code page 1251 and writes them
 * out. Both writers start from the same main list and items; the larger file then appends more
 * items.
 */
#include "maxfile.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

#include "config/codepage1251.h"

namespace {

constexpr int kMainMenus = 20;

// Item names "Пункт 1", "Пункт 2", ...; the last one is padded so that the
// list (each name plus one, the list one more) comes to 16,384 exactly.
QStringList ItemNames() {
  qsizetype room = 16384 - 1 - (QStringLiteral("mainlist").size() + 1);
  QStringList names;
  for (int i = 1; room > 0; ++i) {
    QString name = QStringLiteral("Пункт %1").arg(i);
    // When fewer than two more such names would fit after this one, it takes all the room left and
    // ends the loop: name 1588 finds 24 left and grows to 23 characters.
    if (room - (name.size() + 1) < 2 * (name.size() + 1)) {
      name += QString(room - 1 - name.size(), u'я');
    }
    room -= name.size() + 1;
    names.append(name);
  }
  return names;
}

QString ItemText(const QString& name, qsizetype i) {
  // The item value cycles from -1 to 19, so i = 22 gives 0, and every 21st item belongs to no main
  // menu.
  return QStringLiteral(
             "[%1]\r\ncomand=C:\\Program Files\\Программа "
             "%2\\program.exe\r\nicon=%3\r\nitem=%4\r\n")
      .arg(name)
      .arg(i)
      .arg(i % 41)
      .arg(i % (kMainMenus + 1) - 1);
}

QString MaximumSizeText() {
  QString text = QStringLiteral("[mainlist]\r\n");
  for (int k = 0; k < kMainMenus; ++k) text += QStringLiteral("p%1=Меню %1\r\n").arg(k);
  const QStringList names = ItemNames();
  for (qsizetype i = 0; i < names.size(); ++i) text += ItemText(names[i], i);
  return text;
}

QString WriteBytes(const QString& dir, const QByteArray& bytes) {
  const QString path = QDir(dir).filePath(QStringLiteral("lunki.ini"));
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, so a failed write leaves no partial file there.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
    throw std::runtime_error("cannot write the benchmark's file");
  }
  return path;
}

}  // namespace

int MaximumSizeFileSections() { return int(ItemNames().size()) + 1; }

QString WriteMaximumSizeFile(const QString& dir) {
  return WriteBytes(dir, EncodeCp1251(MaximumSizeText()));
}

QString WriteRunawayFile(const QString& dir) {
  constexpr qsizetype kSize = 100000000;
  QByteArray bytes = EncodeCp1251(MaximumSizeText());
  bytes.reserve(kSize + 256);
  // The section count is one above the last item number, so the added names continue without
  // duplicates.
  for (qsizetype i = MaximumSizeFileSections(); bytes.size() < kSize; ++i) {
    bytes += EncodeCp1251(ItemText(QStringLiteral("Пункт %1").arg(i), i));
  }
  return WriteBytes(dir, bytes);
}
