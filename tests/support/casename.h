/*
 * Turns UTF-8 text into a test name in one pass: ASCII letters and digits are copied, other signs
 * become words or breaks, and Russian letters go through a table. The pass adds underscores
 * freely, and the end trims them and folds runs into one. Different texts can still meet in one
 * name: "a b" and "a/b" both give a_b.
 */
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A GoogleTest case name (letters, digits, '_') that still reads as the
// UTF-8 text a table case is about: Russian letters are transliterated, signs
// that tell cases apart ("$ff" and "ff", "5 " and "5") are spelled out, and
// blanks and slashes separate words. An empty text is "Empty".
inline std::string CaseName(std::string_view text) {
  // Indexed by code point minus 0x410, capitals first, so order and count must stay; the empty
  // entries are the hard and soft signs, which vanish from the name.
  static const char* const kRussian[] = {
      "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
      "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya",
      "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
      "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
  std::string name;
  auto word = [&name](const std::string& piece) {
    if (!name.empty() && name.back() != '_') name += '_';
    name += piece;
    name += '_';
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      // At either end a blank or slash is spelled out, since a bare break there would be trimmed:
      // "5 " gives 5_Blank.
      const bool edge = i == 0 || i + 1 == text.size();
      switch (c) {
        case ' ':
          edge ? word("Blank") : word("");
          break;
        case '/':
          edge ? word("Slash") : word("");
          break;
        case '\t':
          word("Tab");
          break;
        case '$':
          word("Dollar");
          break;
        case '+':
          word("Plus");
          break;
        case '-':
          word("Minus");
          break;
        case '.':
          word("Dot");
          break;
        case ',':
          word("Comma");
          break;
        case '"':
          word("Quote");
          break;
        case ':':
          word("Colon");
          break;
        case '%':
          word("Percent");
          break;
        default:
          word("");
          break;
      }
      ++i;
      continue;
    }
    // One code point of UTF-8.
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // A sequence cut off by the end of the text is shortened, so the loop below stays inside it.
    if (i + length > text.size()) length = text.size() - i;
    unsigned codePoint = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
    // Each further byte adds six bits: D0 96 gives 0x10, then 0x416, which is table entry 6, "Zh".
    for (std::size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
    i += length;
    if (codePoint >= 0x410 && codePoint <= 0x44F) {
      name += kRussian[codePoint - 0x410];
    } else if (codePoint == 0x401 || codePoint == 0x451) {
      name += codePoint == 0x401 ? "Yo" : "yo";
    } else {
      char hex[12];
      std::snprintf(hex, sizeof hex, "U%04X", codePoint);
      word(hex);
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  std::string collapsed;
  for (char c : name)
    if (c != '_' || (!collapsed.empty() && collapsed.back() != '_')) collapsed += c;
  // A text made only of breaks, such as "()", also ends up here as "Empty".
  return collapsed.empty() ? "Empty" : collapsed;
}
