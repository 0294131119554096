/*
 * Each test here writes an ini file into a temporary folder, opens a TIniFile on it and compares
 * what the read methods return with values worked out by hand, from trimming and quotes to twin
 * names, list limits and encodings. The file has to be written before its object first reads,
 * because an object goes on answering from that one read. Most tests only read; two also write
 * through the object, one to see which twin line a write changes and one to see that pending edits
 * show in later reads. The list limit tests run one table twice, over section names and over keys,
 * since both lists are cut at the same length.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/inifile.h"
#include "testfiles.h"

namespace {

using ReadTest = TempIniTest;

// Blanks around the key and the value go first, then one pair of matching quotes, and what the
// quotes held stays untouched. So "  p  " keeps its blanks, ""q"" loses only its outer pair and
// reads as "q", and a lone quote or a mixed pair stays as written. The line splits at the first
// equals sign, so equals=a=b=c has the value a=b=c.
TEST_F(ReadTest, ValueRules) {
  WriteIni(
      "[v]\n"
      "spaced=   x y   \n"
      "tabbed\t=\tv\t\n"
      "  indented = w\n"
      "double=\"q\"\n"
      "single='q'\n"
      "mixed=\"q'\n"
      "padded=\"  p  \"\n"
      "inner=a \"b\" c\n"
      "twice=\"\"q\"\"\n"
      "lone=\"\n"
      "emptyquotes=\"\"\n"
      "empty=\n"
      "blank=   \n"
      "equals=a=b=c\n");
  // The reads below pass DEF as the default, so an expected empty string shows that a key with
  // nothing after its equals sign counts as present for ReadString and does not fall back.
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"spaced", "x y"},  {"tabbed", "v"},     {"indented", "w"},   {"double", "q"},
      {"single", "q"},    {"mixed", "\"q'"},   {"padded", "  p  "}, {"inner", "a \"b\" c"},
      {"twice", "\"q\""}, {"lone", "\""},      {"emptyquotes", ""}, {"empty", ""},
      {"blank", ""},      {"equals", "a=b=c"},
  };
  TIniFile ini(IniPath());
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(QStringLiteral("v"), QLatin1String(c.key), QStringLiteral("DEF")),
              QString::fromUtf8(c.expected))
        << c.key;
  }
  EXPECT_EQ(ini.ReadString(QStringLiteral("v"), QStringLiteral("missing"), QStringLiteral("DEF")),
            QStringLiteral("DEF"));
  // The key "empty" does exist, but in [v]: a missing section gives the default even when another
  // section holds a key of that name.
  EXPECT_EQ(
      ini.ReadString(QStringLiteral("nosection"), QStringLiteral("empty"), QStringLiteral("DEF")),
      QStringLiteral("DEF"));
}

// The quotes come off before the number is parsed, and a leading $ means hexadecimal, so "$13" is
// 1 * 16 + 3 = 19. Text that is a number only in part gives the default, 7 and not 12, while
// blanks kept by the quotes before the 5 do no harm.
TEST_F(ReadTest, IntegersFromTheFileAndTheirDefaults) {
  WriteIni("[Сапер]\nicon=\"$13\"\nitem=\nbad=12abc\nquoted=\"  5\"\n");
  TIniFile ini(IniPath());
  const QString item = QStringLiteral("Сапер");
  EXPECT_EQ(ini.ReadInteger(item, QStringLiteral("icon"), 0), 19);
  EXPECT_EQ(ini.ReadInteger(item, QStringLiteral("item"), -1), -1);  // empty reads as missing
  EXPECT_EQ(ini.ReadInteger(item, QStringLiteral("bad"), 7), 7);
  EXPECT_EQ(ini.ReadInteger(item, QStringLiteral("quoted"), 0), 5);
  EXPECT_EQ(ini.ReadInteger(item, QStringLiteral("absent"), 42), 42);
}

TEST_F(ReadTest, NamesCompareIgnoringCaseCyrillicToo) {
  // The last header has blanks and a tab inside its brackets; they are trimmed from the name, so
  // "spaced name" finds it.
  WriteIni("[mainlist]\nP0=A\np1=B\n[Игры]\nComand=sol.exe\n[  Spaced Name\t]\nicon=3\n");
  TIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString(QStringLiteral("MAINLIST"), QStringLiteral("p0"), QString()),
            QStringLiteral("A"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("mainlist"), QStringLiteral("P1"), QString()),
            QStringLiteral("B"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("ИГРЫ"), QStringLiteral("comand"), QString()),
            QStringLiteral("sol.exe"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("игры"), QStringLiteral("COMAND"), QString()),
            QStringLiteral("sol.exe"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("spaced name"), QStringLiteral("icon"), 0), 3);

  QStringList values;
  ini.ReadSectionValues(QStringLiteral("MainList"), values);
  EXPECT_EQ(values,
            (QStringList{QStringLiteral("P0=A"), QStringLiteral("p1=B")}));  // the file's spelling
}

// The line before the first header belongs to no section, and an empty section name does not reach
// it. Lines starting with ; or #, also after blanks, are no keys even with an equals sign. "[not a
// header" has no closing bracket, so it does not end [s], and real=3 still belongs there. A
// header's name runs to the last closing bracket and is trimmed, so "  [ a]b ] trailing" opens
// "a]b".
TEST_F(ReadTest, WhatIsNotASectionOrAKey) {
  WriteIni(
      "orphan=before any header\n"
      "[s]\n"
      "; semi=1\n"
      "  # hash=2\n"
      "no equals sign here\n"
      "[not a header\n"
      "real=3\n"
      "  [ a]b ] trailing\n"
      "x=4\n");
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("s"), QStringLiteral("a]b")}));
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("s"), values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("real=3")}));
  EXPECT_EQ(ini.ReadString(QStringLiteral("a]b"), QStringLiteral("x"), QString()),
            QStringLiteral("4"));
  EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("orphan"), QStringLiteral("none")),
            QStringLiteral("none"));
}

TEST_F(ReadTest, TheFirstOfTwinSectionsAndKeysCounts) {
  WriteIni("[Item]\ncomand=first\nCOMAND=second\n[other]\n[ITEM]\ncomand=third\nicon=5\n");
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("Item"), QStringLiteral("other")}));
  EXPECT_EQ(ini.ReadString(QStringLiteral("item"), QStringLiteral("comand"), QString()),
            QStringLiteral("first"));
  // Twin sections are not merged: icon stands only in the second [ITEM], so looking it up gives
  // the default.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("item"), QStringLiteral("icon"), -1), -1);
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("ITEM"), values);
  // Each key line is listed, as the file spells it; a twin gives the first's value.
  EXPECT_EQ(values, (QStringList{QStringLiteral("comand=first"), QStringLiteral("COMAND=first")}));
}

// Long sections are searched another way than short ones; both must keep the first twin.
TEST_F(ReadTest, TheFirstOfTwinKeysCountsInSectionsOfAnySize) {
  // With two keys the section stays short and with forty it is long, so both ways of searching
  // meet the same twin, P1 after p1.
  for (const int keys : {2, 40}) {
    SCOPED_TRACE(keys);
    QByteArray file = "[mainlist]\n";
    QStringList expected;
    for (int i = 0; i < keys; ++i) {
      file += "p" + QByteArray::number(i) + "=m" + QByteArray::number(i) + "\n";
      expected.append(QStringLiteral("p%1=m%1").arg(i));
    }
    file += "P1=twin\n";
    expected.append(QStringLiteral("P1=m1"));
    WriteIni(file);
    TIniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString(QStringLiteral("mainlist"), QStringLiteral("p1"), QString()),
              QStringLiteral("m1"));
    QStringList values;
    ini.ReadSectionValues(QStringLiteral("mainlist"), values);
    EXPECT_EQ(values, expected);
    // The write goes to the first twin's line and keeps its spelling, p1, while the line P1=twin
    // stays as it is.
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("P1"), QStringLiteral("new"));
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("added"), QStringLiteral("a"));
    // A key added but not yet committed is already found ignoring case, so ADDED replaces the
    // value of "added" and the file gains one line, added=b, after the section's last key.
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("ADDED"), QStringLiteral("b"));
    ini.UpdateFile();
    file.replace("p1=m1\n", "p1=new\n");
    file.replace("P1=twin\n", "P1=twin\nadded=b\n");
    EXPECT_EQ(IniBytes(), file);
  }
}

TEST_F(ReadTest, AValueReadsAsItsFirst2047Characters) {
  const QString longCommand = QString(3000, u'c');
  // A pair that would straddle the limit is left out whole.
  const QString straddling = QString(2046, u's') + QStringLiteral("😀tail");
  // The limit counts UTF-16 units. The emoji takes two, the 2047th and 2048th, so cutting between
  // them would leave half a character and the value ends at 2046.
  WriteIni("[s]\nlong=" + longCommand.toUtf8() + "\nquoted=\"" + QString(2047, u'q').toUtf8() +
           "\"\nstraddling=" + straddling.toUtf8() + "\n");
  TIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("long"), QString()),
            longCommand.left(2047));
  // The quotes do not count towards the limit: the raw value is 2049 characters long, yet all 2047
  // between them come back.
  EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("quoted"), QString()),
            QString(2047, u'q'));
  EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("straddling"), QString()),
            QString(2046, u's'));
}

// Names of nine characters take ten places each in the 16,384 list.
QString NineCharacterName(int i) { return QStringLiteral("n%1").arg(i, 8, 10, QChar(u'0')); }

struct ListLimitCase {
  int names;        // how many names of nine characters the file holds
  int firstLength;  // the first name's length instead, to move the cut
  // Counts a name that was cut as well. Nothing after a cut name is listed, which is why 1,700
  // names give the same 1,639 as 1,639 names do.
  int expectedCount;
  // Nine when the last listed name is whole, less when it was cut.
  int expectedLastLength;
};

// Section names and the keys of one section share this table, so a change to the limit of one list
// alone fails half of the tests.
class ListLimitTest : public TempIniTest, public ::testing::WithParamInterface<ListLimitCase> {
 protected:
  QStringList Names() const {
    QStringList names;
    for (int i = 0; i < GetParam().names; ++i) names.append(NineCharacterName(i));
    // Only the first name's length varies, which shifts where the 16,383 places run out while the
    // other names keep their ten each. A run of f cannot be mistaken for a name that starts with
    // n.
    names[0] = QString(GetParam().firstLength, u'f');
    return names;
  }
};

// 16,383 places for names: 1,638 names of ten places leave 3, so the next is
// cut to 2 characters; a first name one longer leaves 2, cut to 1; two longer
// leaves 1, which holds no character, so no cut name is read.
const ListLimitCase kListLimitCases[] = {
    {1638, 9, 1638, 9},  {1639, 9, 1639, 2}, {1639, 10, 1639, 1},
    {1639, 11, 1638, 9}, {1700, 9, 1639, 2},
};

TEST_P(ListLimitTest, SectionNames) {
  const QStringList names = Names();
  QByteArray file;
  for (const QString& name : names) file += '[' + name.toUtf8() + "]\nk=v\n";
  WriteIni(file);
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  // Stops the test on a wrong count, as the lines below index the names by it and take the last
  // section.
  ASSERT_EQ(sections.size(), GetParam().expectedCount);
  EXPECT_EQ(sections.back(), names[sections.size() - 1].left(GetParam().expectedLastLength));
  EXPECT_EQ(sections.mid(0, sections.size() - 1), names.mid(0, sections.size() - 1));
}

TEST_P(ListLimitTest, KeysOfOneSection) {
  const QStringList names = Names();
  QByteArray file = "[s]\n";
  // Each key's value is its own name, so a value paired with the wrong key shows at once.
  for (const QString& name : names) file += name.toUtf8() + "=" + name.toUtf8() + "\n";
  WriteIni(file);
  TIniFile ini(IniPath());
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("s"), values);
  ASSERT_EQ(values.size(), GetParam().expectedCount);
  for (qsizetype i = 0; i + 1 < values.size(); ++i) {
    // An assertion that stops at the first mismatch, or one shift in the list would report over a
    // thousand failures.
    ASSERT_EQ(values[i], names[i] + u'=' + names[i]);
  }
  // A key cut short is looked up as cut, which finds no key.
  const QString last = names[values.size() - 1];
  // For the row of 1,639 names with a first name of nine, the last key is n00001638. It is cut to
  // "n0", no such key exists, and so the entry reads "n0=" with an empty value.
  const bool cut = GetParam().expectedLastLength < last.size();
  EXPECT_EQ(values.back(),
            cut ? last.left(GetParam().expectedLastLength) + u'=' : last + u'=' + last);
}

INSTANTIATE_TEST_SUITE_P(Table, ListLimitTest, ::testing::ValuesIn(kListLimitCases),
                         [](const auto& instance) {
                           // Test names must be unique and hold only letters, digits and
                           // underscores, so the row's numbers are spelled out, as in
                           // 1639NamesFirst9Long_Keeps1639Last2Long.
                           const ListLimitCase& c = instance.param;
                           return std::to_string(c.names) + "NamesFirst" +
                                  std::to_string(c.firstLength) + "Long_Keeps" +
                                  std::to_string(c.expectedCount) + "Last" +
                                  std::to_string(c.expectedLastLength) + "Long";
                         });

TEST_F(ReadTest, NoFileReadsAsEmpty) {
  TIniFile ini(IniPath());
  EXPECT_EQ(ini.FileName(), IniPath());
  // The list starts with a stale entry because the reads must replace what the caller's list held,
  // also when there is nothing to put in it.
  QStringList list{QStringLiteral("stale")};
  ini.ReadSections(list);
  EXPECT_TRUE(list.isEmpty());
  list = QStringList{QStringLiteral("stale")};
  ini.ReadSectionValues(QStringLiteral("mainlist"), list);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("item"), -1), -1);
}

TEST_F(ReadTest, AFolderInPlaceOfTheFileReadsAsNoFile) {
  // Makes a folder under the ini file's own name; opening it must give an empty file and no
  // exception.
  ASSERT_TRUE(QDir().mkpath(IniPath()));
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_TRUE(sections.isEmpty());
}

TEST_F(ReadTest, TheFileIsReadOnceForAllReads) {
  WriteIni("[s]\nk=before\n");
  TIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()),
            QStringLiteral("before"));
  // The file changes under a live object, which goes on giving the old value and does not list
  // [t]; only the new object made at the end sees the change.
  WriteIni("[s]\nk=after\n[t]\n");
  EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()),
            QStringLiteral("before"));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, QStringList{QStringLiteral("s")});
  EXPECT_EQ(TIniFile(IniPath()).ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()),
            QStringLiteral("after"));
}

TEST_F(ReadTest, CodePage1251FixtureReads) {
  WriteIni(FixtureBytes("cp1251_crlf.ini"));
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("mainlist"), QStringLiteral("Сапер"),
                                   QStringLiteral("Блокнот")}));
  QStringList mainList;
  ini.ReadSectionValues(QStringLiteral("mainlist"), mainList);
  EXPECT_EQ(mainList, (QStringList{QStringLiteral("p0=Интернет"), QStringLiteral("P1=Игры")}));
  // The upper case look-up succeeds only if the bytes were decoded as Cyrillic before the names
  // were folded.
  EXPECT_EQ(ini.ReadString(QStringLiteral("САПЕР"), QStringLiteral("comand"), QString()),
            QStringLiteral("C:\\Games\\winmine.exe"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("блокнот"), QStringLiteral("icon"), 0), 40);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Блокнот"), QStringLiteral("comand"), QString()),
            QStringLiteral("notepad.exe"));
}

TEST_F(ReadTest, Utf8FixturesRead) {
  WriteIni(FixtureBytes("utf8.ini"));
  EXPECT_EQ(
      TIniFile(IniPath()).ReadString(QStringLiteral("ПОЧТА"), QStringLiteral("comand"), QString()),
      QStringLiteral("mailto:я@пример.рф"));
  WriteIni(FixtureBytes("utf8_bom.ini"));
  TIniFile ini(IniPath());
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("mainlist"),
                                   QStringLiteral("Word")}));  // no mark in the name
}

}  // namespace

namespace {

// ReadSectionsStrings gives, in one pass, what ReadSections and a ReadStrings
// of each listed name give: twins, names folding alike, a name cut short by
// the list (looked up as it is cut, which here names another section), and
// sections written or erased in the same object.
TEST_F(ReadTest, SectionsWithTheirStringsReadInOnePassAsOneByOne) {
  const QStringList idents{QStringLiteral("comand"), QStringLiteral("icon")};
  QByteArray filling;
  // Counts down the places left in the section list, each name taking its length plus one. The
  // loop ends after S2908 with 39 places left, so the next name is sure to be cut.
  qsizetype room = 16383;
  for (int n = 0; room > 40; ++n) {
    const QByteArray name = "S" + QByteArray::number(n);
    filling += "[" + name + "]\ncomand=" + name + "\n";
    room -= name.size() + 1;
  }
  // Five characters longer than the places left: of its 44 characters the list keeps 38, one place
  // going to the end of the name. The case below adds a section named by exactly those 38, so
  // looking up the listed name finds "cut" and not "whole".
  const QByteArray cutName(room + 5, 'C');
  const struct {
    const char* what;
    QByteArray bytes;
    bool edit;
  } cases[] = {
      {"twins and names folding alike",
       "[a]\ncomand=1\n[ A ]\ncomand=2\nicon=3\n[Б]\nicon=4\n[б]\ncomand=5\n", false},
      {"a name cut short that names another section",
       filling + "[" + cutName + "]\ncomand=whole\n[" + cutName.left(room - 1) + "]\ncomand=cut\n",
       false},
      {"written and erased in the same object", "[a]\ncomand=1\n[b]\ncomand=2\n[c]\nicon=3\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIni(c.bytes);
    TIniFile ini(IniPath());
    if (c.edit) {
      // None of these edits is committed, so both ways of reading must take them from the object
      // and not from the file. The erased name is given in the other case on purpose.
      ini.EraseSection(QStringLiteral("B"));
      ini.WriteString(QStringLiteral("new"), QStringLiteral("icon"), QStringLiteral("7"));
      ini.WriteString(QStringLiteral("a"), QStringLiteral("comand"), QStringLiteral("changed"));
    }
    QStringList sections;
    ini.ReadSections(sections);
    const std::vector<TIniFile::SectionStrings> read = ini.ReadSectionsStrings(idents);
    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // test first.
    ASSERT_EQ(read.size(), size_t(sections.size()));
    for (qsizetype i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(read[size_t(i)].section, sections[i]);
      EXPECT_EQ(read[size_t(i)].values, ini.ReadStrings(sections[i], idents)) << i;
    }
  }
}

}  // namespace
