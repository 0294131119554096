/*
 * Writes small ini files, has BuildLauncherMenu turn them into a menu, and compares the result
 * with one line of text that Describe makes from the tree. Each table case gets a menu and row
 * list of its own; the later tests share the fixture's menu, opener and rows, where the file has
 * to be written before Build is called. Chosen entries pass their commands to a recording opener,
 * so no program is started. A separate test holds ReadItemKeys against TIniFile's own key-by-key
 * reads, and the last one clicks entries that belong to no menu.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "config/inifile.h"
#include "inifolder.h"
#include "launcher/itemkeys.h"
#include "launcher/menubuild.h"
#include "printers.h"

namespace {

// Keeps the commands in the order they were opened, so a test can check how often something was
// opened as well as what.
class RecordingOpener : public CommandOpener {
 public:
  void Open(const QString& command) override { opened.append(command); }
  QStringList opened;
};

// One entry as "caption =command #picture {children}", top-level entries
// separated by " | " and children by "; ".
QString Describe(const TMenuItem& entry);

// Calls Describe for each child, which calls back here for its own children, hence the declaration
// above. The recursion ends at entries whose Count is 0. A parent without children gives an empty
// string, which is what the cases with no sections or no file expect.
QString DescribeChildren(const TMenuItem& parent, const QString& separator) {
  QStringList parts;
  for (int i = 0; i < parent.Count(); ++i) parts.append(Describe(*parent.Items(i)));
  return parts.join(separator);
}

QString Describe(const TMenuItem& entry) {
  // The cast is not checked at run time, so every entry described must be a TMymenu, main menus
  // included. The menu's root is passed only to DescribeChildren, which needs no more than
  // TMenuItem.
  const auto& mine = static_cast<const TMymenu&>(entry);
  QString text = mine.Caption;
  // An empty command leaves no trace in the text, while the picture number is always written. A
  // main menu therefore reads "A #-1" and an item with neither key reads "Bare #0".
  if (!mine.Command.isEmpty()) text += QStringLiteral(" =") + mine.Command;
  text += QStringLiteral(" #") + QString::number(mine.ImageIndex);
  if (mine.Count() > 0)
    text += QStringLiteral(" {") + DescribeChildren(mine, QStringLiteral("; ")) + QLatin1Char('}');
  return text;
}

class LauncherBuildTest : public TempIniTest {
 protected:
  // Goes through the fixture's members, so a test may fill rows_ beforehand or write the file anew
  // afterwards and still look at the same menu.
  void Build() { BuildLauncherMenu(IniPath(), menu_, opener_, rows_); }

  TPopupMenu menu_;
  RecordingOpener opener_;
  QStringList rows_;
};

// The tree is in Describe's notation, and rows are the main menus' captions in menu order, with an
// empty string for a menu that has no caption.
struct BuildCase {
  const char* why;
  const char* file;  // nullptr: there is no file
  const char16_t* tree;
  std::vector<const char16_t*> rows;
};

QStringList Rows(const std::vector<const char16_t*>& rows) {
  QStringList list;
  for (const char16_t* row : rows) list.append(QString::fromUtf16(row));
  return list;
}

TEST_F(LauncherBuildTest, BuildsTheTreeTheFileDescribes) {
  // An item number is an index into the top level as it stands when that section is reached. With
  // main menus A (0) and B (1), X with item=-1 becomes entry 2; then Y with item=2 goes into X,
  // while item=3 equals the count of three, points at nothing and leaves Y at the top level. Main
  // menus show picture -1 and items without an icon key show 0, which tells the two apart in the
  // expected text.
  const BuildCase cases[] = {
      {"commands, pictures and placement under a main menu",
       "[mainlist]\np0=Интернет\np1=Игры\n[Сапер]\ncomand=winmine.exe\nicon=19\nitem=1\n"
       "[Блокнот]\ncomand=notepad.exe\nicon=40\nitem=-1\n",
       u"Интернет #-1 | Игры #-1 {Сапер =winmine.exe #19} | Блокнот =notepad.exe #40",
       {u"Интернет", u"Игры"}},
      {"an item number past the main menus lands in an earlier top-level item",
       "[mainlist]\np0=A\np1=B\n[X]\nitem=-1\n[Y]\nitem=2\n",
       u"A #-1 | B #-1 | X #0 {Y #0}",
       {u"A", u"B"}},
      {"an item number past every top-level entry stays at the top level",
       "[mainlist]\np0=A\np1=B\n[X]\nitem=-1\n[Y]\nitem=3\n",
       u"A #-1 | B #-1 | X #0 | Y #0",
       {u"A", u"B"}},
      {"items under one main menu keep the file's order",
       "[mainlist]\np0=A\np1=B\n[First]\nitem=1\n[Top]\n[Second]\nitem=1\n",
       u"A #-1 | B #-1 {First #0; Second #0} | Top #0",
       {u"A", u"B"}},
      {"no main menus: items naming 0 go into the first item",
       "[One]\nitem=0\n[Two]\nitem=0\n[Three]\nitem=0\n",
       u"One #0 {Two #0; Three #0}",
       {}},
      {"an item number below -1 is the top level",
       "[mainlist]\np0=A\n[Low]\nitem=-5\n[Under]\nitem=0\n",
       u"A #-1 {Under #0} | Low #0",
       {u"A"}},
      {"a main list in other letter case is the main list and an item",
       "[MainList]\np0=Alpha\n[Item]\nitem=0\n",
       u"Alpha #-1 {Item #0} | MainList #0",
       {u"Alpha"}},
      {"only p0 and p2: two menus, the second without caption",
       "[mainlist]\np0=A\np2=B\n",
       u"A #-1 |  #-1",
       {u"A", u""}},
      {"a capital P names its menu; menus follow their numbers, not the keys' order",
       "[mainlist]\np1=Second\nP0=First\n",
       u"First #-1 | Second #-1",
       {u"First", u"Second"}},
      {"every key counts, but only plain p<k> names a menu",
       "[mainlist]\nfoo=bar\np01=x\np1=B\n",
       u" #-1 | B #-1 |  #-1",
       {u"", u"B", u""}},
      {"a twin key adds a menu of its own, and the first of the twins gives the caption",
       "[mainlist]\np0=A\np1=B\nP0=C\n",
       u"A #-1 | B #-1 |  #-1",
       {u"A", u"B", u""}},
      {"missing keys and empty values take the defaults",
       "[mainlist]\np0=\n[Bare]\n[Empty]\ncomand=\nicon=\nitem=\n",
       u" #-1 | Bare #0 | Empty #0",
       {u""}},
      {"any picture number is kept as read",
       "[Far]\nicon=99\n[Below]\nicon=-3\n",
       u"Far #99 | Below #-3",
       {}},
      {"any picture number is kept as read under a main menu too",
       "[mainlist]\np0=A\n[Far]\nicon=99\nitem=0\n[Below]\nicon=-3\nitem=0\n"
       "[Least]\nicon=-2147483648\nitem=0\n[Most]\nicon=2147483647\nitem=0\n",
       u"A #-1 {Far #99; Below #-3; Least #-2147483648; Most #2147483647}",
       {u"A"}},
      {"a section named \"-\" is an item like any other",
       "[mainlist]\np0=A\n[-]\n[Z]\n",
       u"A #-1 | - #0 | Z #0",
       {u"A"}},
      {"a file without sections", "; nothing here\n\n", u"", {}},
      {"no file", nullptr, u"", {}},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.why);
    // All cases use the same path, so the file of the case before has to go, or the case without a
    // file would read that one.
    QFile::remove(IniPath());
    if (c.file) WriteIni(c.file);
    // The build appends to what it is given, so a menu or row list carried over from the previous
    // case would add its entries to this one.
    TPopupMenu menu;
    QStringList rows;
    BuildLauncherMenu(IniPath(), menu, opener_, rows);
    // Walking the tree through Items also makes the entries of submenus that were only promised so
    // far, so the comparison covers them too.
    EXPECT_EQ(DescribeChildren(menu.Items(), QStringLiteral(" | ")), QString::fromUtf16(c.tree));
    EXPECT_EQ(rows, Rows(c.rows));
  }
}

TEST_F(LauncherBuildTest, RowsAreAppendedAfterThoseAlreadyThere) {
  WriteIni("[mainlist]\np0=A\n");
  // A row that no main menu of the file could give: if the build cleared the list first, only "A"
  // would be left.
  rows_ = QStringList{QStringLiteral("kept")};
  Build();
  EXPECT_EQ(rows_, (QStringList{QStringLiteral("kept"), QStringLiteral("A")}));
}

// A submenu's entries are made only when it is first looked at: what they
// show and open is still what the start read, letter for letter (those past
// 16 bits included), whatever the file holds by then.
TEST_F(LauncherBuildTest, ASubmenuFirstLookedAtAfterTheFileChangedShowsWhatTheStartRead) {
  WriteIni(
      "[mainlist]\np0=Программы\np1=Игры\n"
      "[Блокнот]\ncomand=notepad.exe\nicon=40\nitem=0\n"
      "[Сапер]\ncomand=winmine.exe\nicon=19\nitem=1\n"
      "[Пасьянс]\ncomand=sol.exe\nicon=3\nitem=1\n"
      "[Ноты 🎵]\ncomand=/home/я/🎵 ноты.txt\nitem=1\n");
  Build();
  // Written after the build and before anything has looked into a submenu. Entries made by reading
  // the file again would show "Новое" here instead of what the first file held.
  WriteIni("[mainlist]\np0=Другое\n[Новое]\ncomand=other\nitem=0\n");
  // This walk is the first look at both submenus. The last entry has no icon key and so shows #0,
  // and its note sign, which takes two UTF-16 units, must come through in both caption and
  // command.
  EXPECT_EQ(DescribeChildren(menu_.Items(), QStringLiteral(" | ")),
            QStringLiteral("Программы #-1 {Блокнот =notepad.exe #40} | "
                           "Игры #-1 {Сапер =winmine.exe #19; Пасьянс =sol.exe #3; "
                           "Ноты 🎵 =/home/я/🎵 ноты.txt #0}"));
  // Entry 1 of main menu 1 is "Пасьянс", neither the first nor the last of its submenu, so a
  // handler tied to the wrong entry would open another command than sol.exe.
  menu_.Items().Items(1)->Items(1)->Click();
  EXPECT_EQ(opener_.opened, QStringList{QStringLiteral("sol.exe")});
}

TEST_F(LauncherBuildTest, ChoosingAnItemOpensItsWholeCommandAndMainMenusNothing) {
  WriteIni(
      "[mainlist]\np0=Programs\n"
      "[Editor]\ncomand=/usr/bin/editor --new \"my file\"\nitem=0\n"
      "[Silent]\nitem=0\n"
      "[Site]\ncomand=www.example.org\n");
  Build();
  const TMenuItem& top = menu_.Items();
  // "Site" has no item key and takes the default -1, so it stands beside "Programs" at the top
  // level. The lines below index both entries and make no sense with fewer.
  ASSERT_EQ(top.Count(), 2);
  TMenuItem* programs = top.Items(0);
  EXPECT_FALSE(programs->OnClick) << "a main menu has no click handler";
  programs->Click();
  // "Silent" has a click handler like any item but no command, and opening nothing is what is
  // expected of it. Three items are clicked in this test, yet only two commands are recorded.
  for (int i = 0; i < programs->Count(); ++i) {
    EXPECT_TRUE(programs->Items(i)->OnClick);
    programs->Items(i)->Click();
  }
  top.Items(1)->Click();
  EXPECT_EQ(opener_.opened, (QStringList{QStringLiteral("/usr/bin/editor --new \"my file\""),
                                         QStringLiteral("www.example.org")}));
}

// The build reads an item's keys in one look-up of its section; what it reads
// must be what the store's key-by-key reads give, on every spelling a hand
// edit may leave.
TEST_F(LauncherBuildTest, ItemKeysReadAsTheStoreReadsEachKey) {
  // Twenty filler keys come ahead of the three that matter, so a look-up that gives up after the
  // first few keys would miss them.
  std::string many = "[Many]\n";
  for (int k = 0; k < 20; ++k) many += "key" + std::to_string(k) + "=v\n";
  // "Icon=$0B" stands before "icon=5", and the first spelling wins whatever its letter case:
  // hexadecimal 0B gives 11, not 5.
  many += "ITEM=2\nIcon=$0B\ncomand=late\nicon=5\n";
  WriteIni(
      "[mainlist]\np0=A\n"
      "[Spelled]\n  COMAND  =  \"/opt/my app\"  \nIcon=0x0A\n iTeM = +1 \n"
      "[Twins]\ncomand=first\ncomand=second\nicon=1\nICON=2\n"
      "[Split]\ncomand=top\n[split]\ncomand=twin section\nitem=0\n"
      "[Bad numbers]\nicon=12abc\nitem=2147483648\n"
      "[Empty values]\ncomand=\nicon=\nitem=\n"
      "[Bare]\n" +
      many);
  struct Case {
    const char16_t* section;
    const char16_t* comand;
    int icon;
    int item;
  };
  // The expected values follow from a few rules. Section and key names match in any letter case,
  // blanks and enclosing quotes are dropped, and 0x0A reads as 10. Of twins the first counts, for
  // sections as for keys, so item=0 in the second "[split]" is not seen and "Split" keeps -1. Text
  // that is no whole number gives the default, as "12abc" does, and so does 2147483648, one more
  // than an int holds.
  const Case cases[] = {
      {u"spelled", u"/opt/my app", 10, 1},
      {u"Twins", u"first", 1, -1},
      {u"Split", u"top", 0, -1},
      {u"Bad numbers", u"", 0, -1},
      {u"Empty values", u"", 0, -1},
      {u"Bare", u"", 0, -1},
      {u"Many", u"late", 11, 2},  // past the keys searched one by one
      {u"Missing", u"", 0, -1},
  };
  TIniFile ini(IniPath());
  for (const Case& c : cases) {
    const QString section = QString::fromUtf16(c.section);
    SCOPED_TRACE(section.toStdString());
    const ItemKeys keys = ReadItemKeys(ini, section);
    // Comparing with the store shows when the two ways of reading drift apart; comparing with the
    // written values below shows when both are wrong in the same way.
    EXPECT_EQ(keys.comand, ini.ReadString(section, QStringLiteral("comand"), QString()));
    EXPECT_EQ(keys.icon, ini.ReadInteger(section, QStringLiteral("icon"), 0));
    EXPECT_EQ(keys.item, ini.ReadInteger(section, QStringLiteral("item"), -1));
    EXPECT_EQ(keys.comand, QString::fromUtf16(c.comand));
    EXPECT_EQ(keys.icon, c.icon);
    EXPECT_EQ(keys.item, c.item);
  }
}

// The sender is ignored: "own" is opened when the sender is another entry and when it is null. The
// entry without a command does not borrow the sender's, so two openings are recorded for three
// clicks.
TEST(ItemClick, OpensItsOwnCommandWhateverTheSender) {
  RecordingOpener opener;
  TMymenu own(opener);
  TMymenu other(opener);
  own.Command = QStringLiteral("own");
  other.Command = QStringLiteral("other");
  own.ItemClick(&other);
  own.ItemClick(nullptr);
  TMymenu empty(opener);
  empty.ItemClick(&own);
  EXPECT_EQ(opener.opened, (QStringList{QStringLiteral("own"), QStringLiteral("own")}));
}

}  // namespace
