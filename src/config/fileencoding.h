#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The byte order mark a UTF-8 file may begin with.
inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// How the text of one INI file is stored. A byte-order mark is kept in front
// of code page 1251 text too, where an editor left one.
enum class FileEncoding { Cp1251, Cp1251WithBom, Utf8, Utf8WithBom };

bool IsCp1251(FileEncoding encoding);

// What a file with no text of its own is written in: nothing in such a file
// tells its code page or its line ending, so it takes Linux's: UTF-8 and LF.
FileEncoding NewFileEncoding();
bool NewFileEndsLinesWithCrLf();

// The bytes that belong to the encoding before any text (the mark).
QByteArray EncodingPrefix(FileEncoding encoding);

QString DecodeText(FileEncoding encoding, const char* bytes, qsizetype size);

// The text must be encodable (see FirstUnencodable).
QByteArray EncodeText(FileEncoding encoding, const QString& text);

// The position of the first character the encoding cannot hold: for UTF-8 a
// lone half of a surrogate pair, for code page 1251 anything outside it.
std::optional<qsizetype> FirstUnencodable(FileEncoding encoding, const QString& text);

// The encoding's name as users know it.
QString EncodingName(FileEncoding encoding);
