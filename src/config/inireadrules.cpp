/*
 * Holds the rules by which stored names and values are compared, unquoted and shortened. Lengths
 * are counted in UTF-16 units, and each cut goes through CutText, so the value and list limits
 * treat surrogate pairs alike.
 */
#include "config/inireadrules.h"

namespace {

bool IsBlank(QChar character) { return character == u' ' || character == u'\t'; }

bool IsQuote(QChar character) { return character == u'"' || character == u'\''; }

}  // namespace

QString TrimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text.at(begin))) ++begin;
  while (end > begin && IsBlank(text.at(end - 1))) --end;
  return text.mid(begin, end - begin).toString();
}

QString FoldedName(QStringView name) { return TrimBlanks(name).toCaseFolded(); }

QString CutText(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  if (limit <= 0) return QString();
  qsizetype length = limit;
  if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
  return text.left(length);
}

QString ValueAsRead(const QString& storedValue) {
  // The size check keeps a lone quote from serving as both ends; the two quotes must also be the
  // same character.
  if (storedValue.size() >= 2 && IsQuote(storedValue.front()) &&
      storedValue.back() == storedValue.front()) {
    return CutText(storedValue.mid(1, storedValue.size() - 2), kValueReadLimit);
  }
  return CutText(storedValue, kValueReadLimit);
}

QStringList FitNameList(const QStringList& names) {
  QStringList fitted;
  qsizetype room = kNameListLimit - 1;  // the list's own closing character
  for (const QString& name : names) {
    if (name.size() + 1 <= room) {
      fitted.append(name);
      room -= name.size() + 1;
      continue;
    }
    // The unit held back is the name's own extra one: with room 5, a name of ten characters comes
    // out as four.
    const QString cut = CutText(name, room - 1);
    if (!cut.isEmpty()) fitted.append(cut);
    break;
  }
  return fitted;
}
