#pragma once

#include <QByteArray>
#include <QString>

// Code page 1251 with every byte mapped, so that any file in it reads and
// writes back unchanged: the one unassigned byte 0x98 stands for U+0098.
QString DecodeCp1251(const char* bytes, qsizetype size);

// The byte for a character, or -1 when code page 1251 has none.
int Cp1251ByteFor(char16_t character);

// Every character must have a byte (check with Cp1251ByteFor first).
QByteArray EncodeCp1251(const QString& text);
