/*
 * Checks that UseUtf8CharacterSet ends in a UTF-8 LC_CTYPE: C and POSIX become C.UTF-8, a UTF-8
 * locale already set is kept, and LANG stays as it was. The locale belongs to the whole process,
 * so the fixture saves it before each case and restores it after. A case whose starting locale is
 * not installed is skipped.
 */
#include "platform/utf8ctype.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

struct CharacterSetCase {
  const char* given;  // LC_CTYPE before
  const char* after;  // LC_CTYPE after: a UTF-8 one is kept
};

// Sets LC_CTYPE for one case and puts the one before back afterwards.
class CharacterSetTest : public ::testing::TestWithParam<CharacterSetCase> {
 protected:
  // A null name only queries. The answer is copied, since a later setlocale may overwrite the
  // string it points to.
  void SetUp() override { before_ = std::setlocale(LC_CTYPE, nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, before_.c_str()); }

 private:
  std::string before_;
};

TEST_P(CharacterSetTest, EndsInUtf8AndLeavesTheEnvironment) {
  const CharacterSetCase& c = GetParam();
  if (!std::setlocale(LC_CTYPE, c.given)) GTEST_SKIP() << c.given << " is not installed";
  const char* lang = std::getenv("LANG");
  const std::string langBefore = lang ? lang : "(unset)";

  EXPECT_TRUE(UseUtf8CharacterSet());

  EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), c.after);
  lang = std::getenv("LANG");
  EXPECT_EQ(lang ? lang : "(unset)", langBefore) << "the programs the launcher starts inherit it";
}

INSTANTIATE_TEST_SUITE_P(Locales, CharacterSetTest,
                         ::testing::Values(CharacterSetCase{"C", "C.UTF-8"},
                                           CharacterSetCase{"POSIX", "C.UTF-8"},
                                           CharacterSetCase{"C.UTF-8", "C.UTF-8"},
                                           CharacterSetCase{"ru_RU.UTF-8", "ru_RU.UTF-8"}));

}  // namespace
