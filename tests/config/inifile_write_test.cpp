/*
 * Edits small INI files through TIniFile and compares the result byte for byte with what should be
 * on disk. Edits are held in the object and reach the file at UpdateFile, so a typical check
 * writes the starting bytes, runs its edits through Commit, then reads the raw file back. Tables
 * of cases cover where lines land, which bytes stay untouched, which encoding new text takes and
 * which text is refused. Checks that need to look at the object or the file before the commit
 * build their own TIniFile instead.
 */
#include <gtest/gtest.h>

#include <climits>

#include "config/exception.h"
#include "config/inifile.h"
#include "testfiles.h"

namespace {

using WriteTest = TempIniTest;

// Writes through one object and commits.
void Commit(const QString& path, const std::function<void(TIniFile&)>& work) {
  // The object lives just for this call, so a TIniFile opened later in a test has to take its
  // answers from the disk, not from edits still held here.
  TIniFile ini(path);
  work(ini);
  ini.UpdateFile();
}

// Throws away what it reads: the point is to make the object move through its sections while edits
// are pending. Names are collected first, then visited from last to first, so the walk runs
// against file order.
void ReadEverySectionBackwards(TIniFile& ini) {
  QStringList sections;
  ini.ReadSections(sections);
  for (auto section = sections.crbegin(); section != sections.crend(); ++section) {
    QStringList lines;
    ini.ReadSectionValues(*section, lines);
  }
}

TEST_F(WriteTest, PlacementOfWrites) {
  const struct {
    const char* name;
    QByteArray before;
    std::function<void(TIniFile&)> work;
    QByteArray after;
  } cases[] = {
      {"existing key keeps its place and its spelling", "[mainlist]\n  P0 = old \np1=B\n",
       [](TIniFile& ini) {
         // Section and key are matched without regard to case. The rewritten line keeps the file's
         // spelling P0 but loses its indent and the blanks around the equals sign, while the p1
         // line stays as it was.
         ini.WriteString(QStringLiteral("MAINLIST"), QStringLiteral("p0"), QStringLiteral("new"));
       },
       "[mainlist]\nP0=new\np1=B\n"},
      {"new key after the section's last key, before its trailing lines",
       "[a]\nk=1\n; note\n\n[b]\nk=2\n",
       [](TIniFile& ini) {
         // The insertion point is the line after the last key, not the line before the next
         // header; otherwise n=v would land below the note and the blank line.
         ini.WriteString(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("v"));
       },
       "[a]\nk=1\nn=v\n; note\n\n[b]\nk=2\n"},
      {"new key right after the header of a section without keys", "[a]\n; only a comment\n[b]\n",
       [](TIniFile& ini) {
         ini.WriteString(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("v"));
       },
       "[a]\nn=v\n; only a comment\n[b]\n"},
      {"new section at the end", "[a]\nk=1\n\n",
       [](TIniFile& ini) {
         ini.WriteString(QStringLiteral("Новый"), QStringLiteral("icon"), QStringLiteral("0"));
       },
       "[a]\nk=1\n\n[Новый]\nicon=0\n"},
      {"a last line without an ending gets one first", "[a]\nk=1",
       [](TIniFile& ini) {
         // Without the added line feed the new header would be glued to the old value, giving
         // k=1[b], and no section b would exist.
         ini.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("2"));
       },
       "[a]\nk=1\n[b]\nk=2\n"},
      {"same for a last line in a section before others", "[a]\nk=1\n[c]\nx=1",
       [](TIniFile& ini) {
         ini.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("2"));
       },
       "[a]\nk=1\n[c]\nx=1\n[b]\nk=2\n"},
      {"same for a new key at the end of the last section", "[a]\nk=1",
       [](TIniFile& ini) {
         ini.WriteString(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("2"));
       },
       "[a]\nk=1\nn=2\n"},
      {"erase and write again moves the section to the end", "[x]\ncomand=a\n[y]\ncomand=b\n",
       [](TIniFile& ini) {
         ini.EraseSection(QStringLiteral("X"));
         // The old header went with the erase, so the new one takes its spelling from this call:
         // [x], placed after [y].
         ini.WriteString(QStringLiteral("x"), QStringLiteral("comand"), QStringLiteral("c"));
       },
       "[y]\ncomand=b\n[x]\ncomand=c\n"},
      {"erase takes the header and the keys; comments, blank and unread lines stay in place",
       "; top\n[a]\nk=1\n; mine\n\nnotes without equals\n[b]\nk=2\n",
       [](TIniFile& ini) { ini.EraseSection(QStringLiteral("a")); },
       "; top\n; mine\n\nnotes without equals\n[b]\nk=2\n"},
      {"lines kept by an erase stay before a section written again, and after the keys before",
       "[a]\nk=1\n[b]\n; about b\nk=2\n; before c\n[c]\nk=3\n",
       [](TIniFile& ini) {
         // Once the header and k=2 are gone, the two comments trail section a. The new key n
         // therefore goes in above them, right after k=1, and section b, now missing, is made anew
         // after [c].
         ini.EraseSection(QStringLiteral("b"));
         ini.WriteString(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("4"));
         ini.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("5"));
       },
       "[a]\nk=1\nn=4\n; about b\n; before c\n[c]\nk=3\n[b]\nk=5\n"},
      {"erase takes the first of twin sections, the twin then serves", "[a]\nk=1\n[b]\n[A]\nk=2\n",
       [](TIniFile& ini) {
         ini.EraseSection(QStringLiteral("a"));
         // Asked between the erase and the next write, so the answer 2 must come from the pending
         // state, where [A] now answers to the name a.
         EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("k"), QString()),
                   QStringLiteral("2"));
         ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("3"));
       },
       "[b]\n[A]\nk=3\n"},
      {"writes go to the first of twin keys", "[a]\nk=1\nK=2\n",
       [](TIniFile& ini) {
         ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("9"));
       },
       "[a]\nk=9\nK=2\n"},
      {"an empty text keeps the key", "[a]\nk=1\n",
       [](TIniFile& ini) { ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QString()); },
       "[a]\nk=\n"},
      {"a value is written as given, blanks and quotes included", "",
       [](TIniFile& ini) {
         // Reading strips surrounding quotes, as ReadsSeeOwnWritesBeforeTheCommit shows, but
         // writing neither adds nor removes any, so the blanks outside them reach the file too.
         ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral(" \"x\" "));
       },
       "[a]\nk= \"x\" \n"},
      {"erasing the last section leaves the rest", "[a]\nk=1\n[b]\nk=2",
       [](TIniFile& ini) { ini.EraseSection(QStringLiteral("b")); }, "[a]\nk=1\n"},
      {"an appended twin goes after the last key and the first still reads",
       "[a]\nk=1\nn=2\n; note\n[b]\n",
       [](TIniFile& ini) {
         // K matches the existing k, yet an append does not replace it: K=3 is added below n=2 in
         // the spelling given, and a read by name still stops at the first match.
         ini.AppendString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("3"));
         EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("k"), QString()),
                   QStringLiteral("1"));
       },
       "[a]\nk=1\nn=2\nK=3\n; note\n[b]\n"},
      {"appending to a missing section makes it", "[a]\nk=1",
       [](TIniFile& ini) {
         ini.AppendString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("2"));
         ini.AppendString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("3"));
       },
       "[a]\nk=1\n[b]\nk=2\nk=3\n"},
  };
  // Runs the whole table twice; the second round reads all sections between the edits and the
  // commit and must end in the same bytes.
  for (const bool readAfter : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (readAfter ? ", every section read after it" : ""));
      if (c.before.isEmpty()) {
        // An empty starting text stands for no file at all. The previous case's file is still at
        // this path and has to go first.
        QFile::remove(IniPath());
      } else {
        WriteIni(c.before);
      }
      Commit(IniPath(), [&](TIniFile& ini) {
        c.work(ini);
        // Reading other sections must not lose what was written to one before.
        if (readAfter) ReadEverySectionBackwards(ini);
      });
      EXPECT_EQ(IniBytes(), c.after);
    }
  }
}

TEST_F(WriteTest, WriteIntegerIsPlainDecimal) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) {
    // The file stays between rounds, so later values replace earlier ones in place, and the exact
    // comparison also shows that no digits of a longer old value remain.
    Commit(IniPath(), [&](TIniFile& ini) {
      ini.WriteInteger(QStringLiteral("s"), QStringLiteral("icon"), c.value);
    });
    EXPECT_EQ(IniBytes(), QByteArray("[s]\nicon=") + c.text + '\n');
    // The fallback 12345 equals none of the values in the table, so a failed read can't pass for a
    // parsed number.
    EXPECT_EQ(TIniFile(IniPath()).ReadInteger(QStringLiteral("s"), QStringLiteral("icon"), 12345),
              c.value);
  }
}

TEST_F(WriteTest, ReadsSeeOwnWritesBeforeTheCommit) {
  WriteIni("[a]\nk=1\n");
  TIniFile ini(IniPath());
  ini.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("\"2\""));
  ini.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("3"));
  // Erasing a section that isn't there is harmless: nothing is thrown and the list below still
  // holds just a and b.
  ini.EraseSection(QStringLiteral("c"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()),
            QStringLiteral("2"));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(IniBytes(), QByteArray("[a]\nk=1\n"));
}

TEST_F(WriteTest, CodePage1251FileKeepsEveryOtherByte) {
  const QByteArray original = FixtureBytes("cp1251_crlf.ini");
  // Guards the replace below: if the fixture lacked this line, the expected bytes would equal the
  // original and the comparison would mean little.
  ASSERT_TRUE(original.contains("icon=19\r\n"));
  WriteIni(original);
  Commit(IniPath(), [](TIniFile& ini) {
    // The lower-case name here and the capitalised one in RefusedTextLeavesTheFileAsItWas reach
    // the same icon line, so case folding has to cover Cyrillic as well as ASCII.
    ini.WriteInteger(QStringLiteral("сапер"), QStringLiteral("ICON"), 20);
  });
  QByteArray expected = original;
  expected.replace("icon=19\r\n", "icon=20\r\n");
  EXPECT_EQ(IniBytes(), expected);
}

TEST_F(WriteTest, CodePage1251FileTakesNewLinesInItsCodePageAndEndings) {
  const QByteArray original = FixtureBytes("cp1251_crlf.ini");
  WriteIni(original);
  Commit(IniPath(), [](TIniFile& ini) {
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p2"), QStringLiteral("Новое меню"));
    ini.WriteString(QStringLiteral("Новое пункт"), QStringLiteral("comand"),
                    QStringLiteral("№1 — «ё»"));
  });
  QByteArray expected = original;
  expected.replace("P1=\xC8\xE3\xF0\xFB\r\n",
                   "P1=\xC8\xE3\xF0\xFB\r\np2=\xCD\xEE\xE2\xEE\xE5 \xEC\xE5\xED\xFE\r\n");
  // The digit 1 is spelled \x31 because a hex escape takes in all hex digits that follow, so \xB91
  // would be read as one oversized character.
  expected +=
      "[\xCD\xEE\xE2\xEE\xE5 \xEF\xF3\xED\xEA\xF2]\r\ncomand=\xB9\x31 \x97 \xAB\xB8\xBB\r\n";
  EXPECT_EQ(IniBytes(), expected);
}

TEST_F(WriteTest, Utf8FilesStayUtf8) {
  const struct {
    const char* fixture;
    QByteArray oldLine;
    QByteArray newLine;
  } cases[] = {
      {"utf8.ini", "p0=\xD0\x98\xD0\xBD\xD1\x82\xD0\xB5\xD1\x80\xD0\xBD\xD0\xB5\xD1\x82\n",
       "p0=\xE2\x9C\x93 \xE4\xB8\xAD\n"},
      {"utf8_bom.ini", "p0=Office\r\n", "p0=\xE2\x9C\x93 \xE4\xB8\xAD\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const QByteArray original = FixtureBytes(c.fixture);
    WriteIni(original);
    Commit(IniPath(), [](TIniFile& ini) {
      // Neither character exists in code page 1251, so the line can be stored only if the file is
      // still treated as UTF-8.
      ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("✓ 中"));
    });
    QByteArray expected = original;
    expected.replace(c.oldLine, c.newLine);
    ASSERT_NE(expected, original);
    EXPECT_EQ(IniBytes(), expected);
  }
}

TEST_F(WriteTest, AsciiAndNewFilesTakeUtf8) {
  // Plain ASCII bytes read the same in both encodings, so the first Cyrillic text written decides
  // what the file becomes.
  WriteIni("[mainlist]\np0=Games\n");
  Commit(IniPath(), [](TIniFile& ini) {
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Игры"));
  });
  EXPECT_EQ(IniBytes(), QByteArray("[mainlist]\np0=Games\np1=\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\n"));
  EXPECT_EQ(
      TIniFile(IniPath()).ReadString(QStringLiteral("mainlist"), QStringLiteral("p1"), QString()),
      QStringLiteral("Игры"));

  const QString fresh = PathIn(QStringLiteral("fresh.ini"));
  Commit(fresh, [](TIniFile& ini) {
    ini.WriteString(QStringLiteral("Сапер"), QStringLiteral("icon"), QStringLiteral("19"));
  });
  EXPECT_EQ(ReadBytes(fresh), QByteArray("[\xD0\xA1\xD0\xB0\xD0\xBF\xD0\xB5\xD1\x80]\nicon=19\n"));
}
TEST_F(WriteTest, RefusedTextLeavesTheFileAsItWas) {
  const QString item = QStringLiteral("item");
  const QString ok = QStringLiteral("ok");
  // Covers text that would read back as something else: a line feed could start a new section, and
  // an equals sign would end the key early. The key " ;x" shows that leading blanks don't hide a
  // forbidden first character.
  const struct {
    const char* name;
    QString section;
    QString key;
    QString value;
    const char* message;
  } cases[] = {
      {"line feed in a value", item, ok, QStringLiteral("a\n[evil]\nk=v"),
       "Значение не может содержать перевод строки или нулевой символ"},
      {"carriage return in a value", item, ok, QStringLiteral("a\rb"),
       "Значение не может содержать перевод строки или нулевой символ"},
      {"NUL in a value", item, ok, QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
       "Значение не может содержать перевод строки или нулевой символ"},
      {"line feed in a key", item, QStringLiteral("k\nx"), ok,
       "Имя ключа не может содержать перевод строки или нулевой символ"},
      {"line feed in a section", QStringLiteral("a]\n[b"), ok, ok,
       "Имя раздела не может содержать перевод строки или нулевой символ"},
      {"equals sign in a key", item, QStringLiteral("comand=x"), ok,
       "Имя ключа не может содержать «=»"},
      {"key read as a header", item, QStringLiteral("[x]"), ok,
       "Имя ключа не может начинаться с «[», «;» или «#»"},
      {"key read as a comment", item, QStringLiteral(" ;x"), ok,
       "Имя ключа не может начинаться с «[», «;» или «#»"},
      {"no such character in 1251", item, ok, QStringLiteral("中"),
       "Символ «中» нельзя записать в кодировке файла Windows-1251"},
      {"emoji in 1251", QStringLiteral("😀"), ok, ok,
       "Символ «😀» нельзя записать в кодировке файла Windows-1251"},
  };
  // A code page 1251 file is needed for the last two cases, since UTF-8 could store both
  // characters.
  const QByteArray original = FixtureBytes("cp1251_crlf.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(original);
    TIniFile ini(IniPath());
    // A good edit is left pending before the bad one, to show that a refusal neither commits it
    // nor drops it.
    ini.WriteString(QStringLiteral("Сапер"), QStringLiteral("icon"), QStringLiteral("5"));
    try {
      ini.WriteString(c.section, c.key, c.value);
      ADD_FAILURE() << "not refused";
    } catch (const EIniFileException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(IniBytes(), original);
    // The refused write left nothing behind; the good one still commits.
    ini.UpdateFile();
    // Just the icon line may differ. A refused write that had already made its section or key
    // before throwing would show up here as extra lines.
    QByteArray expected = original;
    expected.replace("icon=19\r\n", "icon=5\r\n");
    EXPECT_EQ(IniBytes(), expected);
  }
}

TEST_F(WriteTest, LoneSurrogateIsRefusedInUtf8) {
  TIniFile ini(IniPath());
  // 0xD800 is the first half of a surrogate pair and has no UTF-8 form by itself, so even a new
  // file can't take it.
  EXPECT_THROW(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QString(QChar(0xD800))),
               EIniFileException);
  // With the sole write refused nothing is pending, and a commit must then not create an empty
  // file.
  ini.UpdateFile();
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

}  // namespace
