/*
 * Replays timed key presses against TypeAhead and checks which menu entry comes out highlighted. A
 * table row holds the captions, the starting highlight and the keys in order; the keys of a row go
 * to a single search object, so letters typed earlier carry over to later ones. Time comes from a
 * local variable instead of a real clock, so pauses cost nothing and the limit is tested to the
 * millisecond.
 */
#include "launcher/typeahead.h"

#include <gtest/gtest.h>

#include <vector>

#include "casename.h"
#include "printers.h"

namespace {

QStringList Captions(std::initializer_list<const char16_t*> texts) {
  QStringList list;
  for (const char16_t* text : texts) list.append(QString::fromUtf16(text));
  return list;
}

// One key of a case: how long after the previous one it comes, what it types,
// and which entry is highlighted afterwards.
struct Key {
  qint64 afterMs;
  const char16_t* text;
  // The index Type must return, -1 when no caption matches.
  int highlighted;
};

struct TypingCase {
  const char* name;
  QStringList captions;
  // -1 when nothing is highlighted before the first key.
  int current;
  std::vector<Key> keys;
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

class TypeAheadTable : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypeAheadTable, HighlightsTheNextEntryThatBeginsWithWhatWasTyped) {
  const TypingCase& c = GetParam();
  qint64 now = 5000;
  // The search reads now through a reference, so adding to it below is what makes time pass.
  TypeAhead search([&now] { return now; });
  int current = c.current;
  for (size_t k = 0; k < c.keys.size(); ++k) {
    const Key& key = c.keys[k];
    now += key.afterMs;
    const int found = search.Type(c.captions, current, QString::fromUtf16(key.text));
    EXPECT_EQ(found, key.highlighted)
        << "key " << k << ": " << QString::fromUtf16(key.text).toStdString();
    // A miss must not overwrite the position: the old entry is still highlighted, and the next key
    // searches from there.
    if (found >= 0) current = found;
  }
}

// Entries 1, 3, 4 and 5 begin with the same letter, the last in lower case; 1 and 5 differ only
// from the sixth letter on.
const QStringList kRussian =
    Captions({u"Блокнот", u"Калькулятор", u"-", u"Календарь", u"Корзина", u"калька"});

// A gap of 1000 ms still extends the search, 1001 ms starts a new one. In a caption && stands for
// one typed &, so "tom &" stays on entry 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeAheadTable,
    ::testing::Values(
        TypingCase{"TwoRussianLettersFindTheEntry", kRussian, -1, {{0, u"к", 1}, {300, u"о", 4}}},
        TypingCase{"LetterCaseIsIgnored",
                   kRussian,
                   -1,
                   {{0, u"К", 1}, {10, u"А", 1}, {10, u"Л", 1}, {10, u"Е", 3}}},
        TypingCase{"TheSameLetterAgainGoesToTheNextMatchAndRoundTheEnd",
                   kRussian,
                   -1,
                   {{0, u"к", 1}, {200, u"к", 3}, {200, u"К", 4}, {200, u"к", 5}, {200, u"к", 1}}},
        TypingCase{"ANewSearchStartsAfterTheHighlightedEntry", kRussian, 3, {{0, u"к", 4}}},
        TypingCase{"ALongerSearchKeepsTheHighlightWhileItMatches",
                   kRussian,
                   -1,
                   {{0, u"к", 1},
                    {1000, u"а", 1},
                    {1000, u"л", 1},
                    {1000, u"ь", 1},
                    {1000, u"к", 1},
                    {1000, u"а", 5}}},
        TypingCase{"APauseOfMoreThanASecondStartsANewSearch",
                   kRussian,
                   -1,
                   {{0, u"к", 1}, {1001, u"б", 0}, {1001, u"о", -1}}},
        TypingCase{"NoMatchLeavesTheHighlightAndTheSearchGoesOn",
                   kRussian,
                   0,
                   {{0, u"ж", -1}, {100, u"к", -1}, {2000, u"к", 1}}},
        TypingCase{"MarksAreNotPartOfTheCaption",
                   Captions({u"&Игры", u"И&нтернет", u"Tom && Jerry", u"&&Amp"}),
                   -1,
                   {{0, u"и", 0},
                    {100, u"н", 1},
                    {2000, u"&", 3},
                    {2000, u"t", 2},
                    {10, u"o", 2},
                    {10, u"m", 2},
                    {10, u" ", 2},
                    {10, u"&", 2}}},
        TypingCase{"EmptyCaptionsAndAnEmptyMenuNeverMatch",
                   Captions({u"", u"Почта", u""}),
                   1,
                   {{0, u"п", 1}, {2000, u"ё", -1}}},
        TypingCase{"NothingToSearch", QStringList(), -1, {{0, u"а", -1}}}),
    [](const ::testing::TestParamInfo<TypingCase>& test) { return std::string(test.param.name); });

// The clock stands still here, so no pause can end the first search. If its letter still counted,
// the two letters together would match nothing and give -1.
TEST(TypeAhead, ResetStartsANewSearchAtOnce) {
  qint64 now = 0;
  TypeAhead search([&now] { return now; });
  EXPECT_EQ(search.Type(kRussian, -1, QStringLiteral("б")), 0);
  search.Reset();
  EXPECT_EQ(search.Type(kRussian, 0, QString::fromUtf16(u"к")), 1)
      << "the letter before the reset still counted";
}

}  // namespace
