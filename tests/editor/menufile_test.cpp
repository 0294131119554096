#include "editor/menufile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <functional>
#include <optional>

#include "config/exception.h"
#include "config/filechanged.h"
#include "config/inifile.h"
#include "editor/captionerror.h"
#include "editor/listerror.h"
#include "editor/menufilechanged.h"
#include "inifolder.h"
#include "launcher/mainlist.h"
#include "printers.h"

namespace {

// Three main menus; items under each, one at the top level, one past the
// main list (it stands inside the top-level item), and a section that only
// the store takes for the main list.
const std::string kThreeMenus =
    "[mainlist]\n"
    "p0=Интернет\n"
    "p1=Игры\n"
    "p2=Работа\n"
    "[Браузер]\n"
    "item=0\n"
    "[Сапер]\n"
    "comand=mines\n"
    "item=1\n"
    "[Блокнот]\n"
    "item=-1\n"
    "[Почта]\n"
    "item=0\n"
    "[Таблицы]\n"
    "icon=7\n"
    "item=2\n"
    "[Вложенный]\n"
    "item=3\n"
    "[Без номера]\n"
    "comand=x\n";

class MenuFileTest : public TempIniTest {
 protected:
  // The main list as the page's rows would show the file now.
  QStringList ShownMainMenus() const {
    TIniFile ini(IniPath());
    return ReadMainMenuCaptions(ini);
  }
  // The rows of a main menu as a click on it would list them now.
  QStringList ShownItems(int mainMenu) const { return ReadItemsOfMainMenu(IniPath(), mainMenu); }
  // A save of what a click on the item showed just now.
  ItemSave Save(const QString& previousCaption, const QString& caption, const QString& comand,
                int icon) const {
    return SaveOn(IniPath(), previousCaption, caption, comand, icon);
  }
  static ItemSave SaveOn(const QString& path, const QString& previousCaption,
                         const QString& caption, const QString& comand, int icon) {
    ItemSave save;
    save.previousCaption = previousCaption;
    save.caption = caption;
    save.shown = ReadItemFields(path, previousCaption);
    save.keys = save.shown.keys;
    save.keys.comand = comand;
    save.keys.icon = icon;
    return save;
  }
  // The user agrees to delete a main menu with its items.
  static bool Agreed(int /*items*/) { return true; }
  // The file has not changed since the page showed it: nothing is asked.
  static bool NotAsked() {
    ADD_FAILURE() << "asked to overwrite an unchanged item";
    return false;
  }
};

TEST_F(MenuFileTest, ItemsOfAMainMenuAreTheSectionsNamingIt) {
  WriteIni(kThreeMenus + "[MainList]\nitem=0\n");
  struct Case {
    int mainMenu;
    QStringList items;
  };
  // Items come in the order of the file, so menu 0 gives "Браузер" before "Почта". Menu 3 has no
  // line in the main list and still finds its item, because the number in the section alone
  // decides. "Без номера" has no number and appears under none of them.
  const Case cases[] = {
      {0, {QStringLiteral("Браузер"), QStringLiteral("Почта")}},
      {1, {QStringLiteral("Сапер")}},
      {2, {QStringLiteral("Таблицы")}},
      {3, {QStringLiteral("Вложенный")}},
      {5, {}},
  };
  for (const Case& c : cases) {
    // "MainList" is the main list to the store: its "item" is the main list's, absent.
    EXPECT_EQ(ReadItemsOfMainMenu(IniPath(), c.mainMenu), c.items) << "main menu " << c.mainMenu;
  }
}

TEST_F(MenuFileTest, ItemFieldsDefaultWhenMissing) {
  WriteIni(kThreeMenus);
  // The section is written "Таблицы" and asked for in lower case: names match regardless of case,
  // for Cyrillic too.
  const ItemFields table = ReadItemFields(IniPath(), QStringLiteral("таблицы"));
  EXPECT_EQ(table.keys.icon, 7);
  EXPECT_EQ(table.keys.comand, QString());
  const ItemFields bare = ReadItemFields(IniPath(), QStringLiteral("Без номера"));
  EXPECT_EQ(bare.keys.icon, 0);
  EXPECT_EQ(bare.keys.comand, QStringLiteral("x"));
}

TEST_F(MenuFileTest, DeletingTheFirstMainMenuKeepsEveryOtherItemUnderItsMenu) {
  WriteIni(kThreeMenus);
  DeleteMainMenu(IniPath(), ShownMainMenus(), 0, ShownItems(0), Agreed);
  EXPECT_EQ(IniText(),
            "[Сапер]\n"
            "comand=mines\n"
            "item=0\n"
            "[Блокнот]\n"
            "item=-1\n"
            "[Таблицы]\n"
            "icon=7\n"
            "item=1\n"
            "[Вложенный]\n"
            "item=2\n"
            "[Без номера]\n"
            "comand=x\n"
            "[mainlist]\n"
            "p0=Игры\n"
            "p1=Работа\n");
}

TEST_F(MenuFileTest, DeletingTheLastMainMenuRenumbersOnlyWhatFollowsIt) {
  WriteIni(kThreeMenus);
  DeleteMainMenu(IniPath(), ShownMainMenus(), 2, ShownItems(2), Agreed);
  const std::string text = IniText();
  EXPECT_EQ(text.find("[Таблицы]"), std::string::npos);
  EXPECT_NE(text.find("[Браузер]\nitem=0\n"), std::string::npos);
  EXPECT_NE(text.find("[Сапер]\ncomand=mines\nitem=1\n"), std::string::npos);
  EXPECT_NE(text.find("[Вложенный]\nitem=2\n"), std::string::npos);
}

TEST_F(MenuFileTest, DeletingWithoutARowWritesNothing) {
  // p2 is past the two main menus that the two lines make: unseen, but kept.
  const std::string hole = "[mainlist]\np0=A\np2=B\n[X]\nitem=1\n";
  WriteIni(hole);
  for (const int row : {-1, 2}) {
    EXPECT_THROW(DeleteMainMenu(IniPath(), ShownMainMenus(), row, {}, Agreed), EListError) << row;
    EXPECT_EQ(IniText(), hole) << row;
  }
}

// The user's notes in the file outlive every rewrite of the sections they stand in.
TEST_F(MenuFileTest, CommentsStayWhereTheyStoodWhenTheirSectionIsWrittenAnew) {
  WriteIni("; my menu\n[mainlist]\np0=A\n; games next\n[Сапер]\n; the old one\nitem=0\n");
  AddMainMenu(IniPath());
  // AddMainMenu has already put [mainlist] behind [Сапер], and this save puts [Мины] behind that.
  // The notes do not travel with the sections, so all three are left at the top in their old
  // order.
  SaveSelection(IniPath(), ShownMainMenus(), std::nullopt,
                Save(QStringLiteral("Сапер"), QStringLiteral("Мины"), QStringLiteral("mines"), 19),
                NotAsked);
  EXPECT_EQ(IniText(),
            "; my menu\n; games next\n; the old one\n[mainlist]\np0=A\np1=Новое меню\n"
            "[Мины]\ncomand=mines\nicon=19\nitem=0\n");
}

TEST_F(MenuFileTest, NoRowsLeftMeansNoMainList) {
  WriteIni("[mainlist]\np0=A\n[X]\nitem=0\n[Y]\nitem=-1\n");
  DeleteMainMenu(IniPath(), ShownMainMenus(), 0, ShownItems(0), Agreed);
  EXPECT_EQ(IniText(), "[Y]\nitem=-1\n");
}

TEST_F(MenuFileTest, FirstMainMenuCreatesTheFile) {
  // No file is written beforehand, so the add starts from nothing and has to create it. The
  // returned list is the main menus after the add.
  EXPECT_EQ(AddMainMenu(IniPath()), QStringList{QStringLiteral("Новое меню")});
  EXPECT_EQ(IniText(), "[mainlist]\np0=Новое меню\n");
}

TEST_F(MenuFileTest, RepeatedAddsShareOneSection) {
  WriteIni("[mainlist]\np0=A\np1=B\np2=C\n[Новое пункт]\ncomand=\nicon=5\nitem=0\n[B]\nitem=0\n");
  // A new item has a fixed caption, so a second add meets the section of the first. It resets that
  // section where it stands: icon goes from 5 to 0, item from 0 to 2, and [B] still follows it.
  AddNewItem(IniPath(), ShownMainMenus(), 2);
  EXPECT_EQ(IniText(),
            "[mainlist]\np0=A\np1=B\np2=C\n[Новое пункт]\ncomand=\nicon=0\nitem=2\n[B]\nitem=0\n");
}

TEST_F(MenuFileTest, SaveMovesTheItemToTheEndAndErasesItsPreviousCaption) {
  WriteIni(kThreeMenus);
  // Both halves are saved in one call: row 2 gets a new caption, and the item is put under that
  // row, which changes its number from 1 to 2.
  SaveSelection(IniPath(), ShownMainMenus(), MainMenuSave{2, QStringLiteral("Дела")},
                Save(QStringLiteral("Сапер"), QStringLiteral("Сапёр"),
                     QStringLiteral("/usr/games/mines"), 19),
                NotAsked);
  const std::string text = IniText();
  EXPECT_EQ(text.find("[Сапер]"), std::string::npos);
  EXPECT_NE(text.find("p2=Дела\n"), std::string::npos);
  const std::string saved = "[Сапёр]\ncomand=/usr/games/mines\nicon=19\nitem=2\n";
  // Stops the test if the text is shorter than the expected ending; the unsigned subtraction in
  // the next line would wrap round otherwise.
  ASSERT_GE(text.size(), saved.size());
  EXPECT_EQ(text.substr(text.size() - saved.size()), saved);
}

// What the page never showed survives a save: the item's other keys in their
// order after its own, a command longer than a read gives, the quotes around a
// command; a twin of a key, which no read reaches, goes.
TEST_F(MenuFileTest, ASaveKeepsWhatThePageDidNotShow) {
  const std::string longCommand = "/usr/bin/run " + std::string(3000, 'x');
  const std::string cut = longCommand.substr(0, 2047);
  struct Case {
    const char* name;
    std::string section;  // the item's section in the file, as "[Long]" and its lines
    const char* caption;  // it is saved under
    std::string comand;   // the page's command; empty: as the page showed it
    std::string saved;    // the section the file ends with
  };
  const Case cases[] = {
      {"unchanged, a long command and other keys",
       "[Long]\nnote=keep me\ncomand=" + longCommand + "\nicon=3\nitem=0\nwhen=later\n", "Long", "",
       "[Long]\ncomand=" + longCommand + "\nicon=3\nitem=0\nnote=keep me\nwhen=later\n"},
      {"the command changed", "[Long]\nnote=keep me\ncomand=" + longCommand + "\nicon=3\n", "Long",
       "/bin/true", "[Long]\ncomand=/bin/true\nicon=3\nitem=0\nnote=keep me\n"},
      {"the long command cut by hand to what was shown", "[Long]\ncomand=" + longCommand + "\n",
       "Long", cut + "y", "[Long]\ncomand=" + cut + "y\nicon=3\nitem=0\n"},
      {"renamed, its keys go with it", "[Long]\nitem=0\nnote=keep me\ncomand=\"a b\"\n", "Короче",
       "", "[Короче]\ncomand=\"a b\"\nicon=3\nitem=0\nnote=keep me\n"},
      {"a comment stays where the section stood", "[Long]\n; mine\nnote=1\nNOTE=twin\ncomand=c\n",
       "Long", "", "[Long]\ncomand=c\nicon=3\nitem=0\nnote=1\nNOTE=twin\n"},
      {"twins of the page's keys stay after them",
       "[Long]\nicon=1\ncomand=c\nICON=2\nitem=0\nitem=5\ncomand=d\n", "Long", "",
       "[Long]\ncomand=c\nicon=3\nitem=0\nICON=2\nitem=5\ncomand=d\n"},
      {"only the first command keeps its stored form", "[Long]\ncomand=a b\ncomand=\"a b\"\n",
       "Long", "", "[Long]\ncomand=a b\nicon=3\nitem=0\ncomand=\"a b\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni("[mainlist]\np0=A\n" + c.section + "[After]\nitem=0\n");
    ItemSave save = Save(QStringLiteral("Long"), QString::fromUtf8(c.caption), QString(), 3);
    save.keys.comand = c.comand.empty() ? save.shown.keys.comand : QString::fromStdString(c.comand);
    SaveSelection(IniPath(), ShownMainMenus(), MainMenuSave{0, QStringLiteral("A")}, save,
                  NotAsked);
    const std::string comment = c.section.find("; mine") != std::string::npos ? "; mine\n" : "";
    EXPECT_EQ(IniText(), "[mainlist]\np0=A\n" + comment + "[After]\nitem=0\n" + c.saved);
  }
}

TEST_F(MenuFileTest, SaveWithoutAMainMenuKeepsTheItemsNumber) {
  WriteIni(kThreeMenus);
  // Without a main menu to save there is no row to take a number from, so the item keeps the 2 it
  // has in the file. No main list line may appear either, least of all one named after row -1.
  SaveSelection(
      IniPath(), ShownMainMenus(), std::nullopt,
      Save(QStringLiteral("Таблицы"), QStringLiteral("Таблицы"), QStringLiteral("calc"), -1),
      NotAsked);
  const std::string text = IniText();
  EXPECT_NE(text.find("[Таблицы]\ncomand=calc\nicon=-1\nitem=2\n"), std::string::npos);
  EXPECT_EQ(text.find("p-1"), std::string::npos);
}

TEST_F(MenuFileTest, ItsOwnCaptionInOtherCaseIsARename) {
  WriteIni("[mainlist]\np0=A\n[Сапер]\nitem=0\n[B]\nitem=0\n");
  // The two captions are the same section to a search that ignores case, yet this must not be
  // refused as another item's caption. The old spelling is erased and the new one is written at
  // the end.
  SaveSelection(IniPath(), ShownMainMenus(), MainMenuSave{0, QStringLiteral("A")},
                Save(QStringLiteral("Сапер"), QStringLiteral("САПЕР"), QString(), 0), NotAsked);
  EXPECT_EQ(IniText(), "[mainlist]\np0=A\n[B]\nitem=0\n[САПЕР]\ncomand=\nicon=0\nitem=0\n");
}

TEST_F(MenuFileTest, RefusedSavesWriteNothing) {
  WriteIni(kThreeMenus);
  struct Case {
    const char* name;
    QString caption;
    QString comand;
    QString mainMenuCaption;
    QString shownText;  // part of the error's message
  };
  // "почта" differs from the section "Почта" in case only, so the search for a taken caption has
  // to ignore case as well. "MainList" would collide with the main list in the same way. A line
  // break would cut one line of the file into two.
  const Case cases[] = {
      {"another item's caption", QStringLiteral("почта"), QString(), QStringLiteral("Игры"),
       QStringLiteral("«почта»")},
      {"an empty caption", QString(), QString(), QStringLiteral("Игры"), QStringLiteral("пуст")},
      {"a caption of blanks", QStringLiteral("  "), QString(), QStringLiteral("Игры"),
       QStringLiteral("пуст")},
      {"the main list's name", QStringLiteral("MainList"), QString(), QStringLiteral("Игры"),
       QStringLiteral("«MainList»")},
      {"a line break in the caption", QStringLiteral("Са\nпер"), QString(), QStringLiteral("Игры"),
       QStringLiteral("перевод строки")},
      {"a line break in the command", QStringLiteral("Сапер"), QStringLiteral("a\r\nb"),
       QStringLiteral("Игры"), QStringLiteral("перевод строки")},
      // The main menu's caption is written first: the item's refusal must undo it.
      {"a line break in the main menu's caption", QStringLiteral("Сапер"), QString(),
       QStringLiteral("И\nгры"), QStringLiteral("перевод строки")},
  };
  // The file is written once for all the rounds: each has to leave it as it was, and the
  // comparison at the end of the round makes sure of that for the next.
  for (const Case& c : cases) {
    try {
      SaveSelection(IniPath(), ShownMainMenus(), MainMenuSave{1, c.mainMenuCaption},
                    Save(QStringLiteral("Сапер"), c.caption, c.comand, 3), NotAsked);
      ADD_FAILURE() << c.name << ": saved";
    } catch (const Exception& error) {
      EXPECT_TRUE(error.Message().contains(c.shownText)) << c.name << ": " << error.what();
    }
    EXPECT_EQ(IniText(), kThreeMenus) << c.name;
  }
}

TEST_F(MenuFileTest, CommandsOnAMainListChangedSinceShownWriteNothing) {
  WriteIni(kThreeMenus);
  const QStringList shown = ShownMainMenus();
  std::string changed = kThreeMenus;
  changed.replace(changed.find("p1=Игры"), std::string("p1=Игры").size(), "p1=Забавы");
  WriteIni(changed);
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"delete main menu", [&] { DeleteMainMenu(IniPath(), shown, 0, ShownItems(0), Agreed); }},
      {"save main menu",
       [&] {
         SaveSelection(IniPath(), shown, MainMenuSave{0, QStringLiteral("Сеть")}, std::nullopt,
                       NotAsked);
       }},
      {"add item under a main menu", [&] { AddNewItem(IniPath(), shown, 2); }},
  };
  for (const Case& c : cases) {
    try {
      c.command();
      ADD_FAILURE() << c.name << ": written";
    } catch (const EMenuFileChanged& error) {
      EXPECT_EQ(error.MainMenus(), ShownMainMenus()) << c.name;
    }
    EXPECT_EQ(IniText(), changed) << c.name;
  }
  // Under no main menu, the main list does not matter.
  AddNewItem(IniPath(), shown, -1);
  EXPECT_EQ(IniText(), changed + "[Новое пункт]\ncomand=\nicon=0\nitem=-1\n");
}

TEST_F(MenuFileTest, DeclinedSaveWritesNothingAndGivesTheItemAsTheFileHasIt) {
  WriteIni(kThreeMenus);
  // The item is captured while its command is still "mines". The main list is read again after the
  // edit, so the item is the only thing out of date and the question is the only obstacle.
  const ItemSave save =
      Save(QStringLiteral("Сапер"), QStringLiteral("Мины"), QStringLiteral("x"), 1);
  std::string changed = kThreeMenus;
  changed.replace(changed.find("comand=mines"), std::string("comand=mines").size(),
                  "comand=gnome-mines");
  WriteIni(changed);
  int asked = 0;
  const SaveResult result = SaveSelection(IniPath(), ShownMainMenus(),
                                          MainMenuSave{1, QStringLiteral("Дела")}, save, [&] {
                                            ++asked;
                                            return false;
                                          });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(result.written);
  // Declining covers the whole save: the main menu's new caption "Дела" is not written either.
  EXPECT_EQ(IniText(), changed);
  EXPECT_EQ(result.item.keys.comand, QStringLiteral("gnome-mines"));
  EXPECT_EQ(result.item, ReadItemFields(IniPath(), QStringLiteral("Сапер")));
}

TEST_F(MenuFileTest, EveryCommandFailsWholeWhenTheFileCannotBeWritten) {
  const QString path = UnwritablePath();
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  // None of the commands names a main menu, so no check of the main list can refuse them first,
  // and the failure has to come from writing.
  const Case cases[] = {
      {"add main menu", [&] { AddMainMenu(path); }},
      {"add item", [&] { AddNewItem(path, {}, -1); }},
      {"save",
       [&] {
         // SaveOn reads the fields from the same path, where there is no file, so the item is
         // unchanged since it was shown and no question is due.
         SaveSelection(path, {}, std::nullopt,
                       SaveOn(path, QStringLiteral("X"), QStringLiteral("X"), QString(), 0),
                       NotAsked);
       }},
  };
  for (const Case& c : cases) {
    try {
      c.command();
      ADD_FAILURE() << c.name << ": written";
    } catch (const EIniFileException& error) {
      EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Unable to write to "))) << c.name;
      EXPECT_TRUE(error.Message().endsWith(QStringLiteral("lunki.ini"))) << c.name;
    }
  }
  // Erasing what is not there writes nothing, so it cannot fail.
  EXPECT_NO_THROW(DeleteItem(path, QStringLiteral("X")));
}

// Deleting a main menu needs one to delete, so it fails on a file that is there
// but may not be replaced: one with a second hard link.
TEST_F(MenuFileTest, DeletingAMainMenuFailsWholeWhenTheFileCannotBeReplaced) {
  const std::string before = "[mainlist]\np0=A\np1=B\n[X]\nitem=1\n";
  WriteIni(before);
  ASSERT_EQ(::link(QFile::encodeName(IniPath()).constData(),
                   QFile::encodeName(IniPath() + QStringLiteral(".second")).constData()),
            0);
  try {
    DeleteMainMenu(IniPath(), {QStringLiteral("A"), QStringLiteral("B")}, 0, {}, Agreed);
    ADD_FAILURE() << "written";
  } catch (const EIniFileException& error) {
    EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Unable to write to ")));
  }
  EXPECT_EQ(IniText(), before);
}

}  // namespace

namespace {

// The page lists "Игры" (main menu 1) with "Сапер" under it; the file then
// changes before the user deletes that main menu.
TEST_F(MenuFileTest, DeletingAMainMenuErasesOnlyTheItemsThePageListed) {
  const std::string listedTwice = "[mainlist]\np0=A\np1=Игры\n[Сапер]\nitem=1\n[Мины]\nitem=1\n";
  struct Case {
    const char* change;
    std::string changed;
    QStringList shownItems;
    QStringList itemsInFile;  // empty: the delete goes through
  };
  const Case cases[] = {
      {"an item added by hand under it",
       listedTwice,
       {QStringLiteral("Сапер")},
       {QStringLiteral("Сапер"), QStringLiteral("Мины")}},
      {"a listed item moved under another main menu",
       "[mainlist]\np0=A\np1=Игры\n[Сапер]\nitem=0\n",
       {QStringLiteral("Сапер")},
       {}},
      {"a listed item deleted", "[mainlist]\np0=A\np1=Игры\n", {QStringLiteral("Сапер")}, {}},
  };
  for (const Case& c : cases) {
    WriteIni(c.changed);
    try {
      DeleteMainMenu(IniPath(), ShownMainMenus(), 1, c.shownItems, Agreed);
      ADD_FAILURE() << c.change << ": written";
    } catch (const EMainMenuItemsChanged& error) {
      EXPECT_EQ(error.Items(), c.itemsInFile) << c.change;
      EXPECT_EQ(error.Items(), ShownItems(1)) << c.change;
    }
    EXPECT_EQ(IniText(), c.changed) << c.change;
  }
  // The rows name the sections: order, repeated adds and letter case aside.
  WriteIni(listedTwice + "[Новое пункт]\nitem=1\n[Top]\n");
  DeleteMainMenu(IniPath(), ShownMainMenus(), 1,
                 {QStringLiteral("мины"), QStringLiteral("Новое пункт"), QStringLiteral("Сапер"),
                  QStringLiteral("Новое пункт")},
                 Agreed);
  EXPECT_EQ(IniText(), "[Top]\n[mainlist]\np0=A\n");
}

// Items go only with the user's consent, asked with how many sections go;
// without it nothing is written, and a menu without items is not asked about.
TEST_F(MenuFileTest, DeletingAMainMenuWithItemsAsksFirst) {
  struct Case {
    const char* name;
    int row;
    bool answer;
    std::optional<int> asked;  // how many items the question named; nullopt: none asked
    bool deleted;
  };
  const Case cases[] = {
      {"declined", 0, false, 2, false},
      {"agreed", 0, true, 2, true},
      {"one item", 1, true, 1, true},
      {"no items", 2, false, std::nullopt, true},
  };
  const std::string file =
      "[mainlist]\np0=Интернет\np1=Игры\np2=Пусто\n[Браузер]\nitem=0\n[Почта]\nitem=0\n"
      "[Сапер]\nitem=1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(file);
    std::optional<int> asked;
    const auto result =
        DeleteMainMenu(IniPath(), ShownMainMenus(), c.row, ShownItems(c.row), [&](int items) {
          EXPECT_FALSE(asked) << "asked twice";
          asked = items;
          return c.answer;
        });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(result.has_value(), c.deleted);
    if (c.deleted) {
      EXPECT_EQ(*result, ShownMainMenus());
      EXPECT_EQ(ShownMainMenus().size(), 2);
    } else {
      EXPECT_EQ(IniText(), file);
    }
  }
}

// The page asked about "Сапер", changed in the file since it showed it; the
// change below is made while the question is open, before the answer.
TEST_F(MenuFileTest, AChangeWhileTheQuestionIsOpenIsCheckedAgainBeforeAnythingIsWritten) {
  const std::string shownFile = "[mainlist]\np0=Интернет\np1=Игры\n[Сапер]\ncomand=mines\nitem=1\n";
  WriteIni(shownFile);
  const QStringList shownMainMenus = ShownMainMenus();
  const std::string edited = "[mainlist]\np0=Интернет\np1=Игры\n[Сапер]\ncomand=kmines\nitem=1\n";
  struct Case {
    const char* change;
    std::string whileAsked;  // the file as the answer finds it
    QString caption;         // the item is saved under it
    std::vector<bool> answers;
    std::string after;    // the file afterwards
    const char* refusal;  // part of the error's message; nullptr: none
  };
  // A yes covers only the state that was asked about. After kmines turns into gnome-mines a second
  // question is due, hence two answers. Changes that no yes can settle are refused: with p0
  // inserted, row 1 is "Интернет", and the save would rename the wrong menu. "Почта" added under
  // the same menu touches nothing being saved, so one answer is enough.
  const Case cases[] = {
      {"p0 inserted in the main list",
       "[mainlist]\np0=Inserted\np1=Интернет\np2=Игры\n[Сапер]\ncomand=kmines\nitem=2\n",
       QStringLiteral("Сапер"),
       {true},
       "[mainlist]\np0=Inserted\np1=Интернет\np2=Игры\n[Сапер]\ncomand=kmines\nitem=2\n",
       "список главных меню"},
      {"another program adds the caption the item is renamed to",
       edited + "[Foo]\ncomand=foo\n",
       QStringLiteral("Foo"),
       {true},
       edited + "[Foo]\ncomand=foo\n",
       "«Foo»"},
      {"the item's section edited again, then written over",
       "[mainlist]\np0=Интернет\np1=Игры\n[Сапер]\ncomand=gnome-mines\nitem=1\n",
       QStringLiteral("Сапер"),
       {true, true},
       "[mainlist]\np0=Интернет\np1=Сеть\n[Сапер]\ncomand=page\nicon=4\nitem=1\n",
       nullptr},
      {"the item's section edited again, then kept",
       "[mainlist]\np0=Интернет\np1=Игры\n[Сапер]\ncomand=gnome-mines\nitem=1\n",
       QStringLiteral("Сапер"),
       {true, false},
       "[mainlist]\np0=Интернет\np1=Игры\n[Сапер]\ncomand=gnome-mines\nitem=1\n",
       nullptr},
      {"an item added under the main menu stays",
       edited + "[Почта]\nitem=1\n",
       QStringLiteral("Сапер"),
       {true},
       "[mainlist]\np0=Интернет\np1=Сеть\n[Почта]\nitem=1\n[Сапер]\ncomand=page\nicon=4\nitem=1\n",
       nullptr},
  };
  for (const Case& c : cases) {
    WriteIni(shownFile);
    // Captured between the two writes, with the command still "mines". The file then says kmines,
    // which is what raises the first question.
    ItemSave save = Save(QStringLiteral("Сапер"), c.caption, QStringLiteral("page"), 4);
    WriteIni(edited);
    std::size_t asked = 0;
    const auto answer = [&] {
      // The file changes inside the first question only. Later questions find it as the command or
      // this change left it.
      if (asked == 0) WriteIni(c.whileAsked);
      // A question beyond the listed answers is declined but still counted, so the comparison of
      // asked below reports it and the vector is not read past its end.
      return asked < c.answers.size() ? c.answers[asked++] : (++asked, false);
    };
    try {
      SaveSelection(IniPath(), shownMainMenus, MainMenuSave{1, QStringLiteral("Сеть")}, save,
                    answer);
      // Reached only when nothing was thrown, so a case that names a refusal fails here.
      EXPECT_EQ(c.refusal, nullptr) << c.change << ": written";
    } catch (const Exception& error) {
      ASSERT_NE(c.refusal, nullptr) << c.change << ": " << error.what();
      EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.refusal)))
          << c.change << ": " << error.what();
    }
    EXPECT_EQ(asked, c.answers.size()) << c.change;
    EXPECT_EQ(IniText(), c.after) << c.change;
  }
}

// Each question is answered after one more change: the command gives up with
// the store's error after a few fresh reads, having written nothing.
TEST_F(MenuFileTest, AFileThatKeepsChangingEndsInTheStoresErrorWithNothingWritten) {
  WriteIni("[Сапер]\ncomand=mines\n");
  const ItemSave save = Save(QStringLiteral("Сапер"), QStringLiteral("Сапер"), QString(), 0);
  int asked = 0;
  // Each answer is yes, but first writes a number not used before, so the state just agreed to is
  // already outdated when the command goes on.
  const auto answer = [&] {
    ++asked;
    WriteIni("[Сапер]\ncomand=mines" + std::to_string(asked) + "\n");
    return true;
  };
  // Makes the file differ from the saved "mines" before the command starts; without it the first
  // question would not be asked.
  WriteIni("[Сапер]\ncomand=mines0\n");
  EXPECT_THROW(SaveSelection(IniPath(), {}, std::nullopt, save, answer), EFileChangedSinceRead);
  // More than one question proves that the command read the file again. The exact number of
  // attempts is left open.
  EXPECT_GT(asked, 1);
  // The last text is the one the final answer wrote, so the command itself has added nothing.
  EXPECT_EQ(IniText(), "[Сапер]\ncomand=mines" + std::to_string(asked) + "\n");
}

}  // namespace
