#include "config/menupart.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "config/codepage1251.h"
#include "config/filechanged.h"
#include "config/inifile.h"
#include "testfiles.h"

namespace {

// What the launcher's build reads: the section list, each listed section's
// item keys, and the main list's lines.
struct MenuReads {
  QStringList sections;
  std::vector<QStringList> keys;
  QStringList mainList;
  bool operator==(const MenuReads& other) const {
    return sections == other.sections && keys == other.keys && mainList == other.mainList;
  }
};

MenuReads ReadAsTheMenu(const QString& path, TIniFile::Reads reads) {
  TIniFile ini(path, reads);
  MenuReads read;
  ini.ReadSections(read.sections);
  for (const QString& section : read.sections) {
    read.keys.push_back(ini.ReadStrings(
        section, {QStringLiteral("comand"), QStringLiteral("icon"), QStringLiteral("item")}));
  }
  ini.ReadSectionValues(QStringLiteral("mainlist"), read.mainList);
  return read;
}

// Short item sections "[<stem> <n>]" from first on, up to size bytes.
QByteArray Items(const QByteArray& stem, int first, qsizetype size) {
  QByteArray bytes;
  for (int n = first; bytes.size() < size; ++n) {
    bytes += "[" + stem + " " + QByteArray::number(n) + "]\r\ncomand=run " + QByteArray::number(n) +
             "\r\nicon=" + QByteArray::number(n % 41) +
             "\r\nitem=" + QByteArray::number(n % 3 - 1) + "\r\n";
  }
  return bytes;
}

constexpr qsizetype kLarge = 3 << 20;  // over the size read whole
const QByteArray kMainList = "[mainlist]\r\np0=Игры\r\np1=Сеть\r\n";

class MenuPartTest : public TempIniTest {};

// How much of a file its menu needs: a beginning under half of it, every
// byte, or what the reading comes to (the equality of what is read matters).
enum class Needs { Beginning, Whole, Either };

// Each large file reads, through the menu's part, as it reads whole: byte for
// byte the same names, keys and main list, in the encoding of the whole file.
TEST_F(MenuPartTest, ReadsWhatTheWholeFileReads) {
  // Names that fill the list exactly, as the maximum-size file's do; then the
  // same with the last name over by 20 characters, cut short in the list.
  QByteArray exact;
  qsizetype room = 16383 - 9;  // "mainlist" and its separator
  for (int n = 0; room > 40; ++n) {
    const QByteArray name = "Name " + QByteArray::number(n);
    exact += "[" + name + "]\r\ncomand=x\r\n";
    room -= name.size() + 1;
  }
  const QByteArray filling = exact + "[" + QByteArray(room + 20, 'L') + "]\r\ncomand=cut\r\n";
  exact += "[" + QByteArray(room - 1, 'L') + "]\r\ncomand=last\r\n";
  const QByteArray cp1251Items = EncodeCp1251(QString::fromUtf8(Items("Пункт", 1, kLarge)));
  const struct {
    const char* what;
    QByteArray bytes;
    Needs needs;
  } cases[] = {
      {"a runaway file, code page 1251",
       EncodeCp1251(QString::fromUtf8(kMainList)) + exact + cp1251Items, Needs::Beginning},
      {"the main list at its end", Items("Item", 1, kLarge) + kMainList, Needs::Whole},
      {"UTF-8 but for its last byte", kMainList + exact + Items("Пункт", 1, kLarge) + "\xC0",
       Needs::Beginning},
      {"UTF-8 throughout", kMainList + exact + Items("Пункт", 1, kLarge), Needs::Beginning},
      {"names that fold alike", kMainList + Items("A", 1, kLarge / 2) + Items("a", 1, kLarge / 2),
       Needs::Either},
      {"one large section first",
       "[big]\r\nv=" + QByteArray(kLarge, 'x') + "\r\n" + kMainList + Items("Item", 1, kLarge),
       Needs::Either},
      {"a cut name whose first section comes last",
       kMainList + filling + Items("Item", 1, kLarge) + "[" + QByteArray(room - 1, 'L') +
           "]\r\ncomand=found\r\n",
       Needs::Whole},
      {"fewer names than the list holds", kMainList + "[a]\r\nv=" + QByteArray(kLarge, 'x'),
       Needs::Whole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIni(c.bytes);
    EXPECT_EQ(ReadAsTheMenu(IniPath(), TIniFile::Reads::MenuPart),
              ReadAsTheMenu(IniPath(), TIniFile::Reads::WholeFile));
    const MenuPart part = ReadMenuPart(IniPath());
    if (c.needs == Needs::Whole) {
      EXPECT_TRUE(part.whole);
    }
    if (c.needs == Needs::Beginning) {
      EXPECT_FALSE(part.whole);
      EXPECT_LT(part.contents.bytes.size(), c.bytes.size() / 2);
    }
  }
}

TEST_F(MenuPartTest, SmallMissingAndUnreadableFilesReadAsTheStoreReadsThem) {
  EXPECT_EQ(ReadMenuPart(IniPath()).contents.state, FileContents::State::Missing);
  EXPECT_EQ(ReadMenuPart(Folder()).contents.state, FileContents::State::Unreadable);
  WriteIni(kMainList);
  const MenuPart part = ReadMenuPart(IniPath());
  EXPECT_TRUE(part.whole);
  EXPECT_EQ(part.contents.bytes, kMainList);
  EXPECT_EQ(part.encoding, FileEncoding::Utf8);
}

// The part is for reading: a write on it can never reach the file.
TEST_F(MenuPartTest, AWriteOnAPartIsRefusedAndTheFileStays) {
  const QByteArray bytes = kMainList + Items("Item", 1, kLarge);
  WriteIni(bytes);
  TIniFile ini(IniPath(), TIniFile::Reads::MenuPart);
  ini.WriteString(QStringLiteral("Item 1"), QStringLiteral("comand"), QStringLiteral("new"));
  EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
  EXPECT_EQ(IniBytes(), bytes);
}

}  // namespace
