/*
 * Runs ParseIniInteger over one table of texts, each paired with the int it must give, or with
 * nullopt where the text is no integer. Each row becomes a test of its own, named after its text
 * and result, so one failing text does not hide the others.
 */
#include "config/iniinteger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "casename.h"

namespace {

// Hexadecimal rows are 32-bit patterns: "$FFFFFFFF" is -1, and a minus then negates that to 1.
// Decimal rows have no such wrap, so 2147483648 is refused. The lowest int is spelled -2147483647
// - 1 because 2147483648 does not fit an int literal.
struct IntegerCase {
  const char* text;
  std::optional<int> expected;  // nullopt: not an integer, the caller's default is used
};

// The texts are UTF-8 so that non-ASCII digits can be tried too.
const IntegerCase kIntegerCases[] = {
    {"0x0A", 10},
    {"x0A", 10},
    {"X0a", 10},
    {"0X0A", 10},
    {"$ff", 255},
    {"+7", 7},
    {"007", 7},
    {"-0x10", -16},
    {"+$10", 16},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"-$80000000", -2147483647 - 1},
    {"-$FFFFFFFF", 1},
    {"$000000001", 1},
    {"0x00000000FFFFFFFF", -1},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"0002147483647", 2147483647},
    {"0", 0},
    {"-0", 0},
    {"  5", 5},
    {"  -5", -5},
    {"5 ", std::nullopt},
    {"\t5", std::nullopt},
    {"ten", std::nullopt},
    {"12abc", std::nullopt},
    {"1.0", std::nullopt},
    {"1e3", std::nullopt},
    {"0x", std::nullopt},
    {"$", std::nullopt},
    {"x", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"0x1FFFFFFFF", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"-+1", std::nullopt},
    {"- 1", std::nullopt},
    {"$ 1", std::nullopt},
    {"0x-1", std::nullopt},
    {"00x10", std::nullopt},
    {"$fg", std::nullopt},
    {"\xd9\xa3", std::nullopt},      // ARABIC-INDIC DIGIT THREE is no decimal digit here
    {"\xef\xbc\x95", std::nullopt},  // FULLWIDTH DIGIT FIVE neither
};

class IniIntegerGrammar : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegerGrammar, ReadsExactlyTheGrammar) {
  const IntegerCase& c = GetParam();
  // Optionals are compared whole, so the row "0" fails if nothing is read, and "" fails if 0 is.
  EXPECT_EQ(ParseIniInteger(QString::fromUtf8(c.text)), c.expected) << "text: \"" << c.text << '"';
}

// GoogleTest needs unique names within a suite. "+7" and "007" both read as 7, so the text has to
// be part of the name.
INSTANTIATE_TEST_SUITE_P(Table, IniIntegerGrammar, ::testing::ValuesIn(kIntegerCases),
                         [](const auto& tested) {
                           const std::optional<int>& value = tested.param.expected;
                           return CaseName(tested.param.text) +
                                  (value ? "_Reads_" + CaseName(std::to_string(*value))
                                         : "_IsNoInteger");
                         });

}  // namespace
