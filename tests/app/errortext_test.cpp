/*
 * Checks two text rules with tables of input and expected output: how the program's title is made
 * from its path, and how an error message is finished for display. Both parameterised suites share
 * TextCase and name their tests from the input, while the form with a reason has a loop of its
 * own.
 */
#include "app/errortext.h"

#include <gtest/gtest.h>

#include "casename.h"

namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

// gtest finds this through the namespace of TextCase and shows the input when a case fails.
void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class ApplicationTitleTest : public testing::TestWithParam<TextCase> {};

// From "C:/Programs/VIKHRELIST.EXE" the folders go first, then everything from the first dot,
// which leaves "VIKHRELIST". The first letter keeps its case and the rest are lowered:
// "Vikhrelist". A name that begins with a dot gives an empty title.
TEST_P(ApplicationTitleTest, CutsAtFirstDotAndLowersAllButTheFirstLetter) {
  EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().input)),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TextCase{"/usr/local/bin/vikhrelist", "vikhrelist"},
                    TextCase{"C:/Programs/VIKHRELIST.EXE", "Vikhrelist"},
                    TextCase{"/opt/vikhrelist", "vikhrelist"},
                    TextCase{"/home/u/vikhreList", "vikhrelist"}, TextCase{"/x/my.app.exe", "my"},
                    TextCase{"/x.d/prog", "prog"},  // a dot in a folder name does not count
                    TextCase{"/x/.hidden", ""}, TextCase{"/x/ВИХРЕЛИСТ.EXE", "Вихрелист"},
                    TextCase{"VikhreList", "Vikhrelist"}, TextCase{"", ""}),
    [](const auto& tested) { return CaseName(tested.param.input); });

class ErrorDisplayTextTest : public testing::TestWithParam<TextCase> {};

// Only the last character counts. A blank, a quote, ")", "," and "-" sort before "." and the dot
// is not after itself, so those messages stay as they are; "/", digits and letters, Cyrillic ones
// included, sort after it and get a full stop. An empty message stays empty.
TEST_P(ErrorDisplayTextTest, AddsAFullStopAfterCharactersSortingAfterDot) {
  EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(GetParam().input)),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorDisplayTextTest,
    testing::Values(TextCase{"List index out of bounds (-1)", "List index out of bounds (-1)"},
                    TextCase{"Unable to write to /x/lunki.ini", "Unable to write to /x/lunki.ini."},
                    TextCase{"Unable to insert a line", "Unable to insert a line."},
                    TextCase{"", ""}, TextCase{"Done.", "Done."}, TextCase{"a,", "a,"},
                    TextCase{"a-", "a-"}, TextCase{"trailing blank ", "trailing blank "},
                    TextCase{"quoted\"", "quoted\""},
                    TextCase{"path/", "path/."},  // "/" is the first character after "."
                    TextCase{"code 7", "code 7."}, TextCase{"Z", "Z."},
                    TextCase{"Нет доступа к файлу", "Нет доступа к файлу."}, TextCase{"ё", "ё."}),
    [](const auto& tested) { return CaseName(tested.param.input); });

// The reason goes on a line of its own, each line under the full-stop rule.
TEST(ErrorDisplayTextWithReason, PutsTheReasonOnASecondLine) {
  // In the second case the message ends in "/" and gets a full stop, while the reason ends in ")"
  // and gets none. An empty reason adds no line break.
  const struct {
    const char* message;
    const char* reason;
    const char* expected;
  } cases[] = {
      {"Unable to write to /x/lunki.ini", "Нет места на диске",
       "Unable to write to /x/lunki.ini.\nНет места на диске."},
      {"Unable to write to /x/", "Системная ошибка 5 (Input/output error)",
       "Unable to write to /x/.\nСистемная ошибка 5 (Input/output error)"},
      {"List index out of bounds (-1)", "", "List index out of bounds (-1)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(c.message), QString::fromUtf8(c.reason)),
              QString::fromUtf8(c.expected))
        << c.message;
  }
}

}  // namespace
