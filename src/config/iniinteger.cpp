/*
 * Reads an integer by moving one position through the text: past spaces, past a sign, past a
 * hexadecimal prefix if there is one, and then into one of two digit readers. Each reader must
 * reach the end of the text, so a missing digit or a foreign character, even a trailing space,
 * gives nullopt. TIniFile::ReadInteger turns that nullopt into the caller's default.
 */
#include "config/iniinteger.h"

#include <cstdint>

namespace {

int HexDigitValue(QChar character) {
  const char16_t c = character.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsDecimalDigit(QChar character) { return character >= u'0' && character <= u'9'; }

// Length of the hexadecimal prefix at position, 0 when there is none.
qsizetype HexPrefixLength(const QString& text, qsizetype position) {
  if (position >= text.size()) return 0;
  const QChar first = text.at(position);
  if (first == u'$' || first == u'x' || first == u'X') return 1;
  // A zero without an x after it is no prefix, so "010" goes to the decimal reader and gives 10.
  if (first == u'0' && position + 1 < text.size() &&
      (text.at(position + 1) == u'x' || text.at(position + 1) == u'X')) {
    return 2;
  }
  return 0;
}

std::optional<std::uint32_t> ParseHexDigits(const QString& text, qsizetype position) {
  if (position >= text.size()) return std::nullopt;
  std::uint32_t value = 0;
  int significantDigits = 0;
  for (; position < text.size(); ++position) {
    const int digit = HexDigitValue(text.at(position));
    if (digit < 0) return std::nullopt;
    if (value != 0 || digit != 0) {
      // Leading zeros are not counted; a ninth significant digit would push the first one out of
      // the 32 bits.
      if (++significantDigits > 8) return std::nullopt;
    }
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::optional<std::int64_t> ParseDecimalDigits(const QString& text, qsizetype position,
                                               std::int64_t limit) {
  if (position >= text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; position < text.size(); ++position) {
    if (!IsDecimalDigit(text.at(position))) return std::nullopt;
    value = value * 10 + (text.at(position).unicode() - u'0');
    // Checking after each digit keeps value near ten times the limit at worst, so 64 bits cannot
    // overflow however long the text is.
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int> ParseIniInteger(const QString& text) {
  qsizetype position = 0;
  while (position < text.size() && text.at(position) == u' ') ++position;

  bool negative = false;
  if (position < text.size() && (text.at(position) == u'-' || text.at(position) == u'+')) {
    negative = text.at(position) == u'-';
    ++position;
  }

  if (const qsizetype prefix = HexPrefixLength(text, position)) {
    const auto pattern = ParseHexDigits(text, position + prefix);
    if (!pattern) return std::nullopt;
    // Negation wraps in 32 bits, as the pattern does.
    const std::uint32_t result = negative ? 0u - *pattern : *pattern;
    // "$FFFFFFFF" and "-$1" both give -1, while "-$FFFFFFFF" gives 1.
    return static_cast<int>(static_cast<std::int32_t>(result));
  }

  // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  const auto magnitude = ParseDecimalDigits(text, position, limit);
  if (!magnitude) return std::nullopt;
  return static_cast<int>(negative ? -*magnitude : *magnitude);
}
