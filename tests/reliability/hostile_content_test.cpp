/*
 * Feeds the ini store content that an ordinary menu file would not hold, and checks that building
 * the menu and saving an edit both cope with it. Generator functions make the bytes and
 * kHostileCases names them. The parameterised test writes one of them to disk, builds the menu,
 * adds a section, compares the file byte for byte, then erases the section and compares again. The
 * HostileFileTest cases reuse the generators to pin down exact results: where lists and values are
 * cut, which duplicate answers, and which writes are refused. FirstEnding and Terminated work out
 * the bytes a save should leave.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "config/exception.h"
#include "config/inifile.h"
#include "reliability_files.h"

namespace {

constexpr qsizetype kNameListLimit = 16384;

// The seed is fixed and the C++ standard defines the sequence of mt19937, so a failing run can be
// repeated with the same bytes.
QByteArray BinaryGarbage() {
  std::mt19937 random(2024);
  QByteArray bytes(1 << 20, '\0');
  for (char& byte : bytes) byte = char(random() & 0xFF);
  return bytes;
}

QByteArray NulBytes() {
  // The length is passed because a QByteArray made from a bare pointer stops at the first NUL,
  // here right after "p0=Inter".
  return QByteArray("[mainlist]\np0=Inter\0net\n[a\0b]\ncomand=x\0y.exe\nicon=4\0\n\0\0\0\n", 52) +
         "[Notepad]\ncomand=notepad.exe\n";
}

// 0xFF and 0xFE cannot occur in UTF-8, and 0xC3 opens a two-byte sequence that the newline breaks
// off. One such byte makes the whole text invalid, although the Cyrillic names around it are
// valid.
QByteArray InvalidUtf8InUtf8() {
  return "[mainlist]\np0=Интернет\n[Сапер]\ncomand=winmine.exe\xFF\xFE\n\xC3\n"
         "[Блокнот]\ncomand=notepad.exe\n";
}

QByteArray HundredMegabytes() {
  QByteArray bytes = "[mainlist]\np0=Big\n";
  const QByteArray value(1 << 20, 'c');
  for (int i = 0; i < 100; ++i) {
    bytes += "[item " + QByteArray::number(i) + "]\ncomand=" + value + "\nitem=0\n";
  }
  return bytes;
}

QByteArray MillionLines() {
  QByteArray bytes = "[mainlist]\n";
  // The longest line, "p999999=Menu 999999", takes 20 bytes with its newline and the total is
  // about 19.8 million, so this one allocation holds everything.
  bytes.reserve(20 << 20);
  for (int i = 0; i < 1000000; ++i) {
    bytes += 'p' + QByteArray::number(i) + "=Menu " + QByteArray::number(i) + '\n';
  }
  return bytes;
}

QByteArray MegabyteLine() {
  return "[mainlist]\np0=" + QByteArray(1 << 20, 'v') + "\n[" + QByteArray(1 << 20, 'n') +
         "]\ncomand=long.exe\n";
}

QByteArray HeaderWithoutBracket() {
  return "[mainlist\np0=A\n[Notepad\ncomand=notepad.exe\n[x]\nitem=0\n";
}

QByteArray ThousandsOfDuplicates() {
  QByteArray bytes;
  // The values c0 to c4999 differ, so a test can tell which duplicate answered.
  for (int i = 0; i < 5000; ++i) bytes += "[dup]\ncomand=c" + QByteArray::number(i) + '\n';
  return bytes + "[mainlist]\np0=A\n";
}

// Holds a function instead of bytes, so the hundred megabytes are built when their test runs and
// not when the suite is registered.
struct HostileCase {
  const char* name;
  QByteArray (*make)();
};

const HostileCase kHostileCases[] = {
    {"BinaryGarbage", BinaryGarbage},
    {"NulBytes", NulBytes},
    {"InvalidUtf8InUtf8", InvalidUtf8InUtf8},
    {"HundredMegabytes", HundredMegabytes},
    {"MillionLines", MillionLines},
    {"MegabyteLine", MegabyteLine},
    {"HeaderWithoutBracket", HeaderWithoutBracket},
    {"ThousandsOfDuplicates", ThousandsOfDuplicates},
};

// The line ending the store gives new lines: the file's first one.
QByteArray FirstEnding(const QByteArray& bytes) {
  const qsizetype newline = bytes.indexOf('\n');
  // The test newline > 0 covers a file with no newline (-1) and one that starts with it, where no
  // byte stands before it. "a\r\nb\n" gives CRLF, whatever its later lines use.
  return newline > 0 && bytes.at(newline - 1) == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

// The old bytes, with the ending the last line needs once a line follows it.
QByteArray Terminated(const QByteArray& bytes) {
  return bytes.isEmpty() || bytes.endsWith('\n') ? bytes : bytes + FirstEnding(bytes);
}

class HostileContentTest : public TempIniTest, public ::testing::WithParamInterface<HostileCase> {};

// The menu is built within the store's limits, an editor command works, and
// every byte it did not change stays; erasing what it added gives the file back.
TEST_P(HostileContentTest, MenuBuildsAndAnEditorCommandChangesOnlyItsOwnLines) {
  const QByteArray original = GetParam().make();
  WriteIni(original);

  // Declared outside the macro, whose statement has a scope of its own, because the checks below
  // need it.
  BuiltMenu built;
  ASSERT_NO_THROW(built = BuildFrom(IniPath()));
  EXPECT_FALSE(built.deeperThanTwoLevels);
  // A name costs its length plus one, and the list's own end costs the one counted here: "dup"
  // alone comes to 1 + 3 + 1 = 5. Captions before mainMenus are skipped, as they come from the
  // main list.
  qsizetype listBytes = 1;
  for (qsizetype i = built.mainMenus; i < built.topCaptions.size(); ++i) {
    listBytes += built.topCaptions.at(i).size() + 1;
  }
  EXPECT_LE(listBytes, kNameListLimit);

  {
    TIniFile ini(IniPath());
    // The section does not exist yet, so this erase must leave the file alone; the exact
    // comparison below would show any other effect.
    ini.EraseSection(QStringLiteral("added"));
    ini.WriteString(QStringLiteral("added"), QStringLiteral("comand"), QStringLiteral("calc.exe"));
    ini.WriteInteger(QStringLiteral("added"), QStringLiteral("icon"), 38);
    ASSERT_NO_THROW(ini.UpdateFile());
  }
  const QByteArray e = FirstEnding(original);
  EXPECT_TRUE(IniBytes() ==
              Terminated(original) + "[added]" + e + "comand=calc.exe" + e + "icon=38" + e)
      << "the command changed lines it did not write";
  // A new object reads what reached the disk, and the upper-case name checks that lookup ignores
  // case. The default -1 cannot be mistaken for the stored 38.
  TIniFile reader(IniPath());
  EXPECT_EQ(reader.ReadString(QStringLiteral("ADDED"), QStringLiteral("comand"), QString()),
            QStringLiteral("calc.exe"));
  EXPECT_EQ(reader.ReadInteger(QStringLiteral("added"), QStringLiteral("icon"), -1), 38);

  {
    TIniFile ini(IniPath());
    ini.EraseSection(QStringLiteral("added"));
    ini.UpdateFile();
  }
  // An ending added after an unfinished last line stays when the section goes, hence Terminated
  // and not the original bytes.
  EXPECT_TRUE(IniBytes() == Terminated(original)) << "erasing the added section left a trace";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileContentTest, ::testing::ValuesIn(kHostileCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

class HostileFileTest : public TempIniTest {
 protected:
  // The store's error from one command that writes and commits, or empty.
  QString WriteError(const QString& section, const QString& key, const QString& value) {
    // Opening the file is inside the try as well, so a failure there also counts as the command's
    // error. Exceptions of other types pass through and fail the test.
    try {
      TIniFile ini(IniPath());
      ini.WriteString(section, key, value);
      ini.UpdateFile();
    } catch (const EIniFileException& error) {
      return error.Message();
    }
    return QString();
  }
};

TEST_F(HostileFileTest, MillionLineMainListGivesTheMenusThatFitTheKeyList) {
  WriteIni(MillionLines());
  // Keys p0, p1, ... each take their length plus one of the list; the list one more.
  qsizetype room = kNameListLimit - 1;
  int fitting = 0;
  // Of 16383 places, p0 to p9 take 3 each, p10 to p99 take 4 and p100 to p999 take 5, together
  // 4890. The other 11493 hold 1915 keys at 6 each, so fitting ends at 2915 with 3 places left.
  while (QByteArray("p" + QByteArray::number(fitting)).size() + 1 <= room) {
    room -= QByteArray("p" + QByteArray::number(fitting)).size() + 1;
    ++fitting;
  }
  // A partial name needs a place for its end besides at least one character. The 3 places left
  // take two characters of p2915 and that end, which gives one more menu.
  const int cutShort = room > 1 ? 1 : 0;  // the name that fits only in part

  const BuiltMenu built = BuildFrom(IniPath());
  EXPECT_EQ(built.mainMenus, fitting + cutShort);
  ASSERT_GE(built.topCaptions.size(), fitting);
  EXPECT_EQ(built.topCaptions.at(fitting - 1), QStringLiteral("Menu %1").arg(fitting - 1));
}

TEST_F(HostileFileTest, MegabyteValueAndNameReadCutAndAreKeptWhole) {
  const QByteArray original = MegabyteLine();
  WriteIni(original);
  TIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString(QStringLiteral("mainlist"), QStringLiteral("p0"), QString()),
            QString(2047, u'v'));
  QStringList sections;
  ini.ReadSections(sections);
  ASSERT_EQ(sections.size(), 2);
  // From 16384 go one for the list's end, nine for "mainlist" with its end, and one for this
  // name's own end.
  EXPECT_EQ(sections.at(1), QString(kNameListLimit - 1 - 9 - 1, u'n'));

  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Games"));
  ini.UpdateFile();
  QByteArray expected = original;
  // The first "\n[" is where the second header begins, so the new key lands after the last line of
  // the main list.
  expected.insert(expected.indexOf("\n[") + 1, "p1=Games\n");
  EXPECT_TRUE(IniBytes() == expected);
}

TEST_F(HostileFileTest, HeaderWithoutBracketStartsNoSection) {
  WriteIni(HeaderWithoutBracket());
  const BuiltMenu built = BuildFrom(IniPath());
  // "[mainlist" without its bracket is no header, so p0=A belongs to no section and gives no menu.
  EXPECT_EQ(built.mainMenus, 0);
  EXPECT_EQ(built.topCaptions, QStringList{QStringLiteral("x")});
  // The editor's first main menu then starts a real main list at the end.
  EXPECT_EQ(WriteError(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("B")),
            QString());
  EXPECT_TRUE(IniBytes() == HeaderWithoutBracket() + "[mainlist]\np0=B\n");
}

TEST_F(HostileFileTest, DuplicateSectionsUseTheFirstAndKeepTheRest) {
  const QByteArray original = ThousandsOfDuplicates();
  WriteIni(original);
  const BuiltMenu built = BuildFrom(IniPath());
  // The main list's caption comes first although its section is last in the file.
  EXPECT_EQ(built.topCaptions, (QStringList{QStringLiteral("A"), QStringLiteral("dup")}));

  EXPECT_EQ(WriteError(QStringLiteral("DUP"), QStringLiteral("comand"), QStringLiteral("new")),
            QString());
  QByteArray expected = original;
  expected.replace(0, qsizetype(strlen("[dup]\ncomand=c0")), "[dup]\ncomand=new");
  EXPECT_TRUE(IniBytes() == expected);

  // Erasing takes the first; the second then serves.
  TIniFile ini(IniPath());
  ini.EraseSection(QStringLiteral("dup"));
  ini.UpdateFile();
  // The first duplicate, changed above, is gone, so what remains equals the original without its
  // first two lines.
  EXPECT_TRUE(IniBytes() == original.mid(qsizetype(strlen("[dup]\ncomand=c0\n"))));
  EXPECT_EQ(TIniFile(IniPath()).ReadString(QStringLiteral("dup"), QStringLiteral("comand"), {}),
            QStringLiteral("c1"));
}

TEST_F(HostileFileTest, NulInANameIsReadButNeverWritten) {
  const QByteArray original = NulBytes();
  WriteIni(original);
  TIniFile ini(IniPath());
  const QString section = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
  EXPECT_EQ(ini.ReadString(section, QStringLiteral("comand"), QString()),
            QStringLiteral("x") + QChar(u'\0') + QStringLiteral("y.exe"));
  // The NUL after the digit keeps the value from being a number, so the default comes back.
  EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("icon"), -1), -1);

  // The section can be read, yet a write that names it fails and leaves the file as it was.
  EXPECT_FALSE(WriteError(section, QStringLiteral("icon"), QStringLiteral("5")).isEmpty());
  EXPECT_TRUE(IniBytes() == original);
}

TEST_F(HostileFileTest, InvalidUtf8MakesTheFileCodePage1251AndEveryByteStays) {
  const QByteArray original = InvalidUtf8InUtf8();
  WriteIni(original);
  // Text in the file's code page is written; text it cannot hold is refused.
  EXPECT_EQ(WriteError(QStringLiteral("Игры"), QStringLiteral("comand"), QStringLiteral("Сапер")),
            QString());
  // These are the Windows-1251 bytes of the two words, one byte per letter; UTF-8 would take two.
  const QByteArray added = "[\xC8\xE3\xF0\xFB]\ncomand=\xD1\xE0\xEF\xE5\xF0\n";
  EXPECT_TRUE(IniBytes() == original + added);
  EXPECT_EQ(TIniFile(IniPath()).ReadString(QStringLiteral("игры"), QStringLiteral("comand"), {}),
            QStringLiteral("Сапер"));

  const QString refused =
      WriteError(QStringLiteral("x"), QStringLiteral("comand"), QStringLiteral("中文"));
  EXPECT_TRUE(refused.contains(QStringLiteral("Windows-1251"))) << refused.toStdString();
  // The refused command leaves no "[x]" header behind, and the earlier accepted one stays.
  EXPECT_TRUE(IniBytes() == original + added);
}

}  // namespace
