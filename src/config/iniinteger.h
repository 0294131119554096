#pragma once

#include <QString>
#include <optional>

// Reads the text of an integer key: leading spaces, at most one sign, then
// decimal digits within 32 bits or a hexadecimal number after "$", "x", "X",
// "0x" or "0X" with at most eight digits past leading zeros, read as a 32-bit
// pattern. Nothing may follow. Anything else has no value.
std::optional<int> ParseIniInteger(const QString& text);
