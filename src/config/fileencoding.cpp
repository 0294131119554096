/*
 * Tells a file's encoding from its bytes and converts text to and from it. Detection looks for a
 * byte order mark, then for any non-ASCII byte, then checks strictly for UTF-8; what fails that
 * check is taken as code page 1251. The mark is kept as part of the encoding value, and
 * EncodingPrefix gives it back for writing, since EncodeText does not add it.
 */
#include "config/fileencoding.h"

#include "config/codepage1251.h"

namespace {

const char kBom[] = "\xEF\xBB\xBF";

bool HasBom(const QByteArray& bytes) { return bytes.startsWith(kBom); }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsValidUtf8(const char* bytes, qsizetype size) {
  // Plain char may be signed, and then bytes from 0x80 up would compare as less than 0x80.
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  qsizetype i = 0;
  while (i < size) {
    const unsigned char lead = in[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    // The smallest code point that needs this length; a smaller result was written overlong, as C0
    // 80 is for 0.
    char32_t minimum = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the data is invalid, and the loop below must not read past
    // it.
    if (size - i < length) {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      if (!IsContinuation(in[i + k])) {
        return false;
      }
      // Each continuation byte adds six bits: D0 9F starts as 0x10 and becomes 0x400 | 0x1F =
      // 0x41F, the letter "П".
      code = (code << 6) | (in[i + k] & 0x3F);
    }
    // Overlong forms, encoded surrogates and code points past Unicode are not UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

bool IsCp1251(FileEncoding encoding) {
  return encoding == FileEncoding::Cp1251 || encoding == FileEncoding::Cp1251WithBom;
}

FileEncoding NewFileEncoding() { return FileEncoding::Utf8; }

bool NewFileEndsLinesWithCrLf() { return false; }

FileEncoding DetectEncoding(const QByteArray& bytes) {
  const bool bom = HasBom(bytes);
  // sizeof counts the closing NUL as well, so 4 - 1 = 3 bytes are skipped.
  const qsizetype start = bom ? qsizetype(sizeof kBom - 1) : 0;
  bool hasNonAscii = false;
  for (qsizetype i = start; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
      hasNonAscii = true;
      break;
    }
  }
  // Pure ASCII reads the same either way, so without a mark it gets the encoding of a new file, as
  // an empty file does.
  if (!hasNonAscii) return bom ? FileEncoding::Utf8WithBom : NewFileEncoding();
  if (IsValidUtf8(bytes.constData() + start, bytes.size() - start)) {
    return bom ? FileEncoding::Utf8WithBom : FileEncoding::Utf8;
  }
  // In code page 1251 "Пр" is CF F0: CF opens a two-byte sequence, but F0 cannot continue it, so
  // the text is not UTF-8.
  return bom ? FileEncoding::Cp1251WithBom : FileEncoding::Cp1251;
}

QByteArray EncodingPrefix(FileEncoding encoding) {
  const bool bom = encoding == FileEncoding::Utf8WithBom || encoding == FileEncoding::Cp1251WithBom;
  return bom ? QByteArray(kBom) : QByteArray();
}

QString DecodeText(FileEncoding encoding, const char* bytes, qsizetype size) {
  if (IsCp1251(encoding)) {
    return DecodeCp1251(bytes, size);
  }
  return QString::fromUtf8(bytes, size);
}

// For code page 1251 every character must have a byte; FirstUnencodable finds one that has not.
QByteArray EncodeText(FileEncoding encoding, const QString& text) {
  if (IsCp1251(encoding)) {
    return EncodeCp1251(text);
  }
  return text.toUtf8();
}

// The result is an index in UTF-16 units. For UTF-8 a proper surrogate pair is stepped over as one
// character, and only a lone half is reported.
std::optional<qsizetype> FirstUnencodable(FileEncoding encoding, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar character = text.at(i);
    if (IsCp1251(encoding)) {
      if (Cp1251ByteFor(character.unicode()) < 0) {
        return i;
      }
    } else if (character.isHighSurrogate() && i + 1 < text.size() &&
               text.at(i + 1).isLowSurrogate()) {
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
