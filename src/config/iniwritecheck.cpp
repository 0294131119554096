/*
 * Checks an entry piece by piece and throws EIniFileException at the first rule it breaks, so an
 * entry with several faults is reported for one. TIniFile::WriteString runs these checks before it
 * changes the document, which a refused entry therefore leaves as it was.
 */
#include "config/iniwritecheck.h"

#include "config/exception.h"
#include "config/inireadrules.h"

namespace {

bool HoldsLineBreakOrNul(const QString& text) {
  for (const QChar character : text) {
    if (character == u'\r' || character == u'\n' || character == u'\0') return true;
  }
  return false;
}

void RefuseLineBreaks(const QString& text, const QString& what) {
  if (HoldsLineBreakOrNul(text)) {
    throw EIniFileException(
        QStringLiteral("%1 не может содержать перевод строки или нулевой символ").arg(what));
  }
}

void RefuseUnencodable(const QString& text, FileEncoding encoding) {
  const auto position = FirstUnencodable(encoding, text);
  if (!position) return;
  const QChar character = text.at(*position);
  // A character beyond the first 65536 takes two units, and both are needed to show it. Half a
  // pair has no text of its own, so it is named by its code, as "U+D800".
  const bool wholePair = character.isHighSurrogate() && *position + 1 < text.size() &&
                         text.at(*position + 1).isLowSurrogate();
  const QString shown =
      character.isSurrogate() && !wholePair
          ? QStringLiteral("U+%1").arg(int(character.unicode()), 4, 16, QChar(u'0')).toUpper()
          : text.mid(*position, wholePair ? 2 : 1);
  throw EIniFileException(QStringLiteral("Символ «%1» нельзя записать в кодировке файла %2")
                              .arg(shown, EncodingName(encoding)));
}

void RefuseKeyThatReadsOtherwise(const QString& key) {
  // Blanks around a key are no part of its name, so " ;a" is judged as ";a" and refused, while
  // "a;b" passes.
  const QString trimmed = TrimBlanks(key);
  if (trimmed.contains(u'=')) {
    throw EIniFileException(QStringLiteral("Имя ключа не может содержать «=»"));
  }
  if (trimmed.startsWith(u'[') || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
    throw EIniFileException(QStringLiteral("Имя ключа не может начинаться с «[», «;» или «#»"));
  }
}

}  // namespace

void CheckEntryCanBeWritten(const QString& section, const QString& key, const QString& value,
                            FileEncoding encoding) {
  RefuseLineBreaks(section, QStringLiteral("Имя раздела"));
  RefuseLineBreaks(key, QStringLiteral("Имя ключа"));
  RefuseLineBreaks(value, QStringLiteral("Значение"));
  RefuseKeyThatReadsOtherwise(key);
  RefuseUnencodable(section, encoding);
  RefuseUnencodable(key, encoding);
  RefuseUnencodable(value, encoding);
}
