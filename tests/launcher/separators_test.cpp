/*
 * Spells menus as strings and checks which of their entries ShownEntries leaves visible.
 */
#include "launcher/separators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "S" a separator, "E" another entry; the result "1" shown, "0" hidden.
std::string Shown(const std::string& entries) {
  std::vector<bool> isSeparator;
  for (char c : entries) isSeparator.push_back(c == 'S');
  std::string shown;
  for (bool visible : ShownEntries(isSeparator)) shown += visible ? '1' : '0';
  return shown;
}

TEST(Separators, FirstLastAndRepeatedOnesAreHidden) {
  // Of a run between two entries the first separator stays, so ESSE gives 1101. Runs at either end
  // vanish whole, so SSESSSESS gives 001100100.
  const struct {
    const char* entries;
    const char* shown;
  } cases[] = {
      {"", ""},           {"E", "1"},
      {"S", "0"},         {"SSS", "000"},
      {"SE", "01"},       {"ES", "10"},
      {"ESE", "111"},     {"ESSE", "1101"},
      {"EESEE", "11111"}, {"SSESSSESS", "001100100"},
      {"ESESE", "11111"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.entries), c.shown) << c.entries;
}

}  // namespace
