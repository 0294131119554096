/*
 * Handles an encoding as two separate facts: the text functions branch on IsCp1251 alone, and the
 * mark comes only from EncodingPrefix, so EncodeText's bytes never include it.
 */
#include "config/fileencoding.h"

#include "config/codepage1251.h"

bool IsCp1251(FileEncoding encoding) {
  return encoding == FileEncoding::Cp1251 || encoding == FileEncoding::Cp1251WithBom;
}

FileEncoding NewFileEncoding() { return FileEncoding::Utf8; }

bool NewFileEndsLinesWithCrLf() { return false; }

QByteArray EncodingPrefix(FileEncoding encoding) {
  const bool bom = encoding == FileEncoding::Utf8WithBom || encoding == FileEncoding::Cp1251WithBom;
  return bom ? QByteArray(kUtf8Mark) : QByteArray();
}

QString DecodeText(FileEncoding encoding, const char* bytes, qsizetype size) {
  if (IsCp1251(encoding)) {
    return DecodeCp1251(bytes, size);
  }
  // Bytes that are not UTF-8 become U+FFFD here without an error, so they would not write back
  // unchanged.
  return QString::fromUtf8(bytes, size);
}

QByteArray EncodeText(FileEncoding encoding, const QString& text) {
  if (IsCp1251(encoding)) {
    return EncodeCp1251(text);
  }
  return text.toUtf8();
}

std::optional<qsizetype> FirstUnencodable(FileEncoding encoding, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar character = text.at(i);
    if (IsCp1251(encoding)) {
      if (Cp1251ByteFor(character.unicode()) < 0) {
        return i;
      }
    } else if (character.isHighSurrogate() && i + 1 < text.size() &&
               text.at(i + 1).isLowSurrogate()) {
      // Skips the low half, which the next pass would take for a lone one: for "a", a pair and a
      // lone half, i goes 0, 1, 3 and 3 is returned.
      ++i;
    } else if (character.isSurrogate()) {
      return i;
    }
  }
  return std::nullopt;
}

QString EncodingName(FileEncoding encoding) {
  return IsCp1251(encoding) ? QStringLiteral("Windows-1251") : QStringLiteral("UTF-8");
}
