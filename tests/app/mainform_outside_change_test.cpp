/*
 * Changes the menu file behind an open form and checks how the next command deals with the
 * difference. Most tests start from ShowMines(), which leaves "Игры" and its item "Сапер"
 * selected, then replace the file and press a button. Commands that go by a row's number are
 * refused when the main list differs, and the rows are refreshed so that the command can be given
 * again. A save whose item section differs asks first, and after a yes the file is compared once
 * more. File text, rows, selection, questions and shown errors together tell which path was taken.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "editor/listrows.h"
#include "formfixture.h"

// The page's rows and fields are what it showed of the file; here the file
// changes after that, as a hand edit or another copy of the program would
// change it, and then the user gives a command.

namespace {

// There is one constant per section, so that a test can join them in another order, as a section
// written by the program moves to the end. Each item constant ends in a one-digit number and a
// line break; some tests cut off those two characters to give the item a new number.
const std::string kMainList = "[mainlist]\np0=Интернет\np1=Игры\np2=Работа\n";
const std::string kBrowser = "[Браузер]\ncomand=firefox\nicon=3\nitem=0\n";
const std::string kMines = "[Сапер]\ncomand=mines\nicon=19\nitem=1\n";
const std::string kPatience = "[Косынка]\ncomand=sol\nicon=7\nitem=1\n";
const std::string kMail = "[Почта]\ncomand=mail\nicon=5\nitem=2\n";
const std::string kMenu = kMainList + kBrowser + kMines + kPatience + kMail;

// Tests mostly compare the whole message, so that a refusal for another reason doesn't pass for
// this one.
const QString kMainListChanged = QStringLiteral(
    "Файл меню тем временем изменили, и ничего не записано: список главных меню теперь "
    "показывает файл");

QStringList Strings(std::initializer_list<const char*> texts) {
  QStringList strings;
  // The literals are read as UTF-8, so that Cyrillic texts compare equal to the rows.
  for (const char* text : texts) strings.append(QString::fromUtf8(text));
  return strings;
}

// Holds the shared steps: ShowMines() brings the page to a known state, Press() gives a command as
// a click, and RunAfterChange() runs a table of commands against one changed file.
class OutsideChangeTest : public FormFixture {
 protected:
  // The page shows main menu "Игры" and its item "Сапер".
  TMainForm& ShowMines() {
    TMainForm& page = Open(kMenu);
    // The order counts: selecting the main menu fills the item list, and only then is row 0
    // "Сапер".
    SelectMainMenu(1);
    SelectItem(0);
    return page;
  }

  // Also where the page shows a refusal: at the event boundary.
  static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // One command with its whole outcome. Rows and selection are expected for refused commands too,
  // as a refusal also brings the rows up to date with the file.
  struct MainListCase {
    const char* command;
    std::function<void(TMainForm&)> run;
    std::string file;  // afterwards
    QStringList rows;  // of mainmenu afterwards
    int selected;      // in mainmenu afterwards
    bool refused;      // nothing written, and the message says why
  };

  // Each command on the page as ShowMines() left it, after the file became changed.
  void RunAfterChange(const std::string& changed, const std::vector<MainListCase>& cases) {
    for (const MainListCase& c : cases) {
      // Opening anew puts kMenu back, so no case sees what the one before it did to the file or
      // the page.
      TMainForm& page = ShowMines();
      WriteIni(changed);
      c.run(page);
      EXPECT_EQ(IniText(), c.file) << c.command;
      EXPECT_EQ(Rows(*page.mainmenu), c.rows) << c.command;
      EXPECT_EQ(SelectedRow(*page.mainmenu), c.selected) << c.command;
      EXPECT_EQ(testApp().shownErrors, c.refused ? QStringList{kMainListChanged} : QStringList())
          << c.command;
      // Deleting "Игры" with its two items would otherwise ask first. No question here means that
      // the comparison with the file comes before the confirmation.
      EXPECT_TRUE(desktop().questions.isEmpty()) << c.command;
      // The errors belong to the application and not to the page, so opening a new page doesn't
      // clear them.
      testApp().shownErrors.clear();
    }
  }

  static void AddMainMenu(TMainForm& page) { Press(page.BitBtn1); }
  static void DeleteMainMenu(TMainForm& page) { Press(page.BitBtn2); }
  static void AddItem(TMainForm& page) { Press(page.BitBtn3); }
  static void SaveCaption(TMainForm& page) {
    // Gives the save a menu caption to write. "Забавы" is in none of the files expected after a
    // refusal.
    page.captionmainmenu->setText(QStringLiteral("Забавы"));
    Press(page.savebutton);
  }
};

TEST_F(OutsideChangeTest, MainMenuAddedByHand) {
  const std::string games = "[Пасьянс]\ncomand=patience\nicon=0\nitem=3\n";
  const std::string changed = "[mainlist]\np0=Интернет\np1=Игры\np2=Работа\np3=Мои игры\n" +
                              kBrowser + kMines + kPatience + kMail + games;
  const QStringList inFile = Strings({"Интернет", "Игры", "Работа", "Мои игры"});
  // Adding is accepted, since it appends to the list as the file has it: the new menu becomes p4
  // behind the p3 added by hand. The other commands go by the selected row and are refused, even
  // though row 1 is still "Игры" and stays selected.
  RunAfterChange(
      changed, {
                   {"add main menu", AddMainMenu,
                    kBrowser + kMines + kPatience + kMail + games +
                        "[mainlist]\np0=Интернет\np1=Игры\np2=Работа\np3=Мои игры\np4=Новое меню\n",
                    inFile + Strings({"Новое меню"}), 1, false},
                   {"delete main menu", DeleteMainMenu, changed, inFile, 1, true},
                   {"save caption", SaveCaption, changed, inFile, 1, true},
                   {"add item", AddItem, changed, inFile, 1, true},
               });
}

TEST_F(OutsideChangeTest, FirstMainMenuDeletedByAnotherCopy) {
  // What a deletion of menu 0 leaves: "Браузер" is gone with it, and the other items went from 1
  // to 0 and from 2 to 1.
  const std::string renumbered =
      "[Сапер]\ncomand=mines\nicon=19\nitem=0\n[Косынка]\ncomand=sol\nicon=7\nitem=0\n"
      "[Почта]\ncomand=mail\nicon=5\nitem=1\n";
  // Going by the number alone, deleting row 1 would now remove "Работа" and "Почта" in place of
  // "Игры" and its items.
  const std::string changed = renumbered + "[mainlist]\np0=Игры\np1=Работа\n";
  const QStringList inFile = Strings({"Игры", "Работа"});
  // Row 1 named "Игры"; the file's main menu 1 is "Работа", so nothing stays selected.
  RunAfterChange(changed, {
                              {"add main menu", AddMainMenu,
                               renumbered + "[mainlist]\np0=Игры\np1=Работа\np2=Новое меню\n",
                               inFile + Strings({"Новое меню"}), -1, false},
                              {"delete main menu", DeleteMainMenu, changed, inFile, -1, true},
                              {"save caption", SaveCaption, changed, inFile, -1, true},
                              {"add item", AddItem, changed, inFile, -1, true},
                          });
}

TEST_F(OutsideChangeTest, MainMenuRenamedByHand) {
  const std::string items = kBrowser + kMines + kPatience + kMail;
  // The list has three menus as before and only p1 differs, so comparing counts would miss the
  // change. The selection is dropped because row 1 no longer has the name the user chose.
  const std::string changed = "[mainlist]\np0=Интернет\np1=Мины\np2=Работа\n" + items;
  const QStringList inFile = Strings({"Интернет", "Мины", "Работа"});
  RunAfterChange(changed,
                 {
                     {"add main menu", AddMainMenu,
                      items + "[mainlist]\np0=Интернет\np1=Мины\np2=Работа\np3=Новое меню\n",
                      inFile + Strings({"Новое меню"}), -1, false},
                     {"delete main menu", DeleteMainMenu, changed, inFile, -1, true},
                     {"save caption", SaveCaption, changed, inFile, -1, true},
                     {"add item", AddItem, changed, inFile, -1, true},
                 });
}

TEST_F(OutsideChangeTest, RefusedCommandGoesThroughOnceTheRowsShowTheFile) {
  TMainForm& page = ShowMines();
  // With yes set from the start, it isn't the question that stops the first press.
  desktop().answer = true;
  WriteIni(kMainList + "p3=Мои игры\n" + kBrowser + kMines + kPatience + kMail +
           "[Пасьянс]\nitem=3\n");
  DeleteMainMenu(page);
  ASSERT_EQ(testApp().shownErrors, QStringList{kMainListChanged});
  ASSERT_EQ(SelectedRow(*page.mainmenu), 1);  // the same menu at the same place
  // The refusal refreshed the rows and kept row 1, so the same press now passes. "Сапер" and
  // "Косынка" go with "Игры", and the later numbers close up: "Почта" from 2 to 1, "Пасьянс" from
  // 3 to 2.
  DeleteMainMenu(page);
  // Still only the error from the first press.
  EXPECT_EQ(testApp().shownErrors.size(), 1) << testing::PrintToString(testApp().shownErrors);
  EXPECT_EQ(IniText(), kBrowser + "[Почта]\ncomand=mail\nicon=5\nitem=1\n[Пасьянс]\nitem=2\n" +
                           "[mainlist]\np0=Интернет\np1=Работа\np2=Мои игры\n");
  EXPECT_EQ(Rows(*page.mainmenu), Strings({"Интернет", "Работа", "Мои игры"}));
}

TEST_F(OutsideChangeTest, TwoCopiesEachDeleteTheirFirstMainMenu) {
  TMainForm& first = Open(kMenu);
  SelectMainMenu(0);
  // The second form gets a desktop of its own on the same file. It has to be set up before the
  // move, which hands it over to the form.
  auto secondDesktop = std::make_unique<TestDesktop>(IniPath());
  secondDesktop->trayAvailable = false;
  secondDesktop->answer = true;
  TMainForm second{std::move(secondDesktop)};
  second.mainmenu->setCurrentRow(0);  // the user's press, with its click event
  ASSERT_EQ(Rows(*second.Listmenu), Strings({"Браузер"}));

  desktop().answer = true;
  Press(first.BitBtn2);
  // The number at the end of each section is replaced: "Сапер" and "Косынка" go from 1 to 0,
  // "Почта" from 2 to 1. "Браузер" is gone with its menu.
  const std::string afterFirst =
      kMines.substr(0, kMines.size() - 2) + "0\n" + kPatience.substr(0, kPatience.size() - 2) +
      "0\n" + kMail.substr(0, kMail.size() - 2) + "1\n" + "[mainlist]\np0=Игры\np1=Работа\n";
  ASSERT_EQ(IniText(), afterFirst);

  // The second still shows "Интернет" as its menu 0: the file's menu 0 is "Игры" now.
  Press(second.BitBtn2);
  // Both forms run in one application, so the refusal of the second lands in the same list.
  EXPECT_EQ(testApp().shownErrors, QStringList{kMainListChanged});
  EXPECT_EQ(IniText(), afterFirst);
  EXPECT_EQ(Rows(*second.mainmenu), Rows(*first.mainmenu));
  // Row 0 was "Интернет" and is now "Игры". Keeping it selected would let a repeated press delete
  // a menu the user didn't choose.
  EXPECT_EQ(SelectedRow(*second.mainmenu), -1);

  // Chosen again where the rows show the file, "Игры" goes with its own items only.
  second.mainmenu->setCurrentRow(0);
  Press(second.BitBtn2);
  // "Игры" was number 0 in rows and file alike, so the two items with item=0 went with it, and
  // "Почта" moved from 1 to 0.
  EXPECT_EQ(IniText(), "[Почта]\ncomand=mail\nicon=5\nitem=0\n[mainlist]\np0=Работа\n");
  EXPECT_EQ(Rows(*second.mainmenu), Strings({"Работа"}));
}

// The page shows "Сапер" under "Игры"; its section is then changed from
// outside, and the user saves without touching the fields.
TEST_F(OutsideChangeTest, ItemChangedAfterThePageShowedIt) {
  struct Case {
    const char* name;
    std::string changed;
    QString comandInFile;  // what the fields show after "Нет"
    int iconInFile;
    std::string keptOnYes;  // the section's lines the page never showed, kept by "Да"
  };
  // The file without "Сапер", which is also what stands before the rewritten section after a yes.
  const std::string others = kMainList + kBrowser + kPatience + kMail;
  // A difference counts even in a key that the page has no field for. In the last case the section
  // is missing, and a no then leaves an empty command and picture 0 in the fields.
  const Case cases[] = {
      {"its command edited",
       kMainList + kBrowser + "[Сапер]\ncomand=gnome-mines\nicon=19\nitem=1\n" + kPatience + kMail,
       QStringLiteral("gnome-mines"), 19, ""},
      {"its picture changed",
       kMainList + kBrowser + "[Сапер]\ncomand=mines\nicon=20\nitem=1\n" + kPatience + kMail,
       QStringLiteral("mines"), 20, ""},
      {"a key added that the page does not show",
       kMainList + kBrowser + "[Сапер]\ncomand=mines\nicon=19\nitem=1\nnote=моё\n" + kPatience +
           kMail,
       QStringLiteral("mines"), 19, "note=моё\n"},
      {"moved under another main menu",
       kMainList + kBrowser + "[Сапер]\ncomand=mines\nicon=19\nitem=2\n" + kPatience + kMail,
       QStringLiteral("mines"), 19, ""},
      {"deleted", others, QString(), 0, ""},
  };
  for (const Case& c : cases) {
    // A yes writes the page's fields over the section; a no loads the section into the fields and
    // leaves the file alone.
    for (const bool yes : {true, false}) {
      const std::string name = std::string(c.name) + (yes ? ", Да" : ", Нет");
      TMainForm& page = ShowMines();
      WriteIni(c.changed);
      desktop().answer = yes;
      Press(page.savebutton);
      // Asserted, because constFirst() below needs an entry. Unlike the shown errors, the
      // questions start from none with each opened page.
      ASSERT_EQ(desktop().questions.size(), 1)
          << name << ": " << testing::PrintToString(desktop().questions);
      EXPECT_TRUE(desktop().questions.constFirst().contains(QStringLiteral("«Сапер»"))) << name;
      EXPECT_TRUE(testApp().shownErrors.isEmpty()) << name;
      EXPECT_EQ(SelectedRow(*page.Listmenu), 0) << name;
      EXPECT_EQ(page.captionpunkt->text(), QStringLiteral("Сапер")) << name;
      if (yes) {
        // The page's fields, written anew at the end.
        EXPECT_EQ(IniText(), others + kMines + c.keptOnYes) << name;
        EXPECT_EQ(page.comand->text(), QStringLiteral("mines")) << name;
      } else {
        EXPECT_EQ(IniText(), c.changed) << name;
        EXPECT_EQ(page.comand->text(), c.comandInFile) << name;
        EXPECT_EQ(page.ComboIcons->currentIndex(), c.iconInFile) << name;
      }
      // The page now shows what the file holds: the next save asks nothing.
      Press(page.savebutton);
      EXPECT_EQ(desktop().questions.size(), 1)
          << name << ": " << testing::PrintToString(desktop().questions);
    }
  }
}

TEST_F(OutsideChangeTest, WithoutAMainMenuTheItemStaysWhereTheFileNowHasIt) {
  TMainForm& page = ShowMines();
  // With no main menu selected, the item's number can't come from the list and has to come from
  // the file.
  page.mainmenu->clearSelection();
  // Another copy deleted main menu 0: "Сапер" is under "Игры" still, now number 0.
  WriteIni(kMines.substr(0, kMines.size() - 2) + "0\n" + kPatience + kMail + kMainList);
  page.comand->setText(QStringLiteral("gnome-mines"));
  desktop().answer = true;
  Press(page.savebutton);
  EXPECT_EQ(desktop().questions.size(), 1) << testing::PrintToString(desktop().questions);
  // item=0 is the number the file has now. The item=1 that was there when the page showed the item
  // would move it to another menu.
  EXPECT_EQ(IniText(),
            kPatience + kMail + kMainList + "[Сапер]\ncomand=gnome-mines\nicon=19\nitem=0\n");
}

TEST_F(OutsideChangeTest, ChangesElsewhereAskNothing) {
  TMainForm& page = ShowMines();
  page.mainmenu->clearSelection();  // the item alone is saved
  // The comment line and the other item's new command have to come through the save unchanged, as
  // only the section of "Сапер" is replaced.
  const std::string patience = "; added by hand\n[Косынка]\ncomand=kpat\nicon=7\nitem=1\n";
  // The main list differs too, but with no main menu selected the save doesn't go by a row number
  // in it, so it isn't refused.
  WriteIni(kMainList + "p3=Мои игры\n" + kBrowser + kMines + patience + kMail);
  page.comand->setText(QStringLiteral("gnome-mines"));
  Press(page.savebutton);
  EXPECT_TRUE(desktop().questions.isEmpty());
  EXPECT_TRUE(testApp().shownErrors.isEmpty());
  EXPECT_EQ(IniText(), kMainList + "p3=Мои игры\n" + kBrowser + patience + kMail +
                           "[Сапер]\ncomand=gnome-mines\nicon=19\nitem=1\n");
  // The rows show the file's main list.
  EXPECT_EQ(Rows(*page.mainmenu), Strings({"Интернет", "Игры", "Работа", "Мои игры"}));

  // The page has to take its own last write as the state to compare with; otherwise this second
  // save would ask about a change it made itself.
  page.comand->setText(QStringLiteral("mines2"));
  Press(page.savebutton);
  EXPECT_TRUE(desktop().questions.isEmpty());
  EXPECT_NE(IniText().find("[Сапер]\ncomand=mines2\n"), std::string::npos);
}

TEST_F(OutsideChangeTest, AddItemKeepsAnItemSavedAsTheNewItem) {
  TMainForm& page = ShowMines();
  Press(page.BitBtn3);
  // The new item is appended behind the two of "Игры", so it is row 2.
  SelectItem(2);
  ASSERT_EQ(page.captionpunkt->text(), QStringLiteral("Новое пункт"));
  page.comand->setText(QStringLiteral("calc"));
  Press(page.savebutton);
  const std::string saved = kMenu + "[Новое пункт]\ncomand=calc\nicon=0\nitem=1\n";
  ASSERT_EQ(IniText(), saved);

  // Another new item would take the same section name and empty its command, losing "calc". The
  // press is therefore refused, with a message asking for a rename.
  Press(page.BitBtn3);
  ASSERT_EQ(testApp().shownErrors.size(), 1) << testing::PrintToString(testApp().shownErrors);
  EXPECT_TRUE(testApp().shownErrors.constFirst().contains(QStringLiteral("переименуйте")))
      << testApp().shownErrors.constFirst().toStdString();
  EXPECT_EQ(IniText(), saved);
  // Three rows and not four: the refused press adds none.
  EXPECT_EQ(Rows(*page.Listmenu), Strings({"Сапер", "Косынка", "Новое пункт"}));

  // Given a caption of its own, it makes room for the next new item.
  page.captionpunkt->setText(QStringLiteral("Калькулятор"));
  // Row 2 is still selected, so this save renames the item and frees the section name.
  Press(page.savebutton);
  Press(page.BitBtn3);
  EXPECT_EQ(testApp().shownErrors.size(), 1) << testing::PrintToString(testApp().shownErrors);
  EXPECT_EQ(IniText(), kMenu + "[Калькулятор]\ncomand=calc\nicon=0\nitem=1\n" +
                           "[Новое пункт]\ncomand=\nicon=0\nitem=1\n");
}

// The page shows "Сапер" under "Игры"; its command is then edited by hand, so
// a save asks whether to write over it; while that question is open the file
// changes once more.
TEST_F(OutsideChangeTest, AnEditWhileTheQuestionIsOpenIsNeverWrittenOver) {
  const std::string edited =
      kMainList + kBrowser + "[Сапер]\ncomand=gnome-mines\nicon=19\nitem=1\n" + kPatience + kMail;
  // "Игры" moves from p1 to p2 here, so a save that went by row 1 would rename "Интернет".
  const std::string inserted = "[mainlist]\np0=Inserted\np1=Интернет\np2=Игры\np3=Работа\n" +
                               kBrowser + "[Сапер]\ncomand=gnome-mines\nicon=19\nitem=1\n" +
                               kPatience + kMail;
  const std::string fooAdded = edited + "[Foo]\ncomand=foo\n";
  const std::string editedAgain =
      kMainList + kBrowser + "[Сапер]\ncomand=kmines\nicon=19\nitem=1\n" + kPatience + kMail;
  struct Case {
    const char* change;
    std::string whileAsked;
    QString caption;  // typed into captionpunkt
    int questions;
    std::string after;
    QString error;  // part of the one error shown; empty: none
    QStringList rows;
  };
  // A yes is good only for the text the question was about. A changed main list or a caption taken
  // meanwhile ends in a refusal, a further edit of the item brings a second question, and an item
  // added elsewhere is simply kept.
  const Case cases[] = {
      {"p0 inserted in the main list", inserted, QStringLiteral("Сапер"), 1, inserted,
       kMainListChanged, Strings({"Inserted", "Интернет", "Игры", "Работа"})},
      {"[Foo] added while renaming to Foo", fooAdded, QStringLiteral("Foo"), 1, fooAdded,
       QStringLiteral("«Foo»"), Strings({"Интернет", "Игры", "Работа"})},
      {"the item edited again", editedAgain, QStringLiteral("Сапер"), 2,
       "[mainlist]\np0=Интернет\np1=Забавы\np2=Работа\n" + kBrowser + kPatience + kMail +
           "[Сапер]\ncomand=mines\nicon=19\nitem=1\n",
       QString(), Strings({"Интернет", "Забавы", "Работа"})},
      {"an item added under the main menu", edited + "[Пасьянс]\ncomand=patience\nitem=1\n",
       QStringLiteral("Сапер"), 1,
       "[mainlist]\np0=Интернет\np1=Забавы\np2=Работа\n" + kBrowser + kPatience + kMail +
           "[Пасьянс]\ncomand=patience\nitem=1\n[Сапер]\ncomand=mines\nicon=19\nitem=1\n",
       QString(), Strings({"Интернет", "Забавы", "Работа"})},
  };
  for (const Case& c : cases) {
    TMainForm& page = ShowMines();
    WriteIni(edited);
    page.captionmainmenu->setText(QStringLiteral("Забавы"));
    page.captionpunkt->setText(c.caption);
    desktop().answer = true;
    // Changes the file while the first question is open. That question is already counted when
    // this runs, so the size is 1; during a second question the file is left alone and the save
    // can finish.
    desktop().onConfirm = [&] {
      if (desktop().questions.size() == 1) WriteIni(c.whileAsked);
    };
    Press(page.savebutton);
    EXPECT_EQ(desktop().questions.size(), c.questions)
        << c.change << ": " << testing::PrintToString(desktop().questions);
    EXPECT_EQ(IniText(), c.after) << c.change;
    // Without this branch an empty text would match whatever error was shown, since each string
    // contains it.
    if (c.error.isEmpty()) {
      EXPECT_TRUE(testApp().shownErrors.isEmpty()) << c.change;
    } else {
      ASSERT_EQ(testApp().shownErrors.size(), 1)
          << c.change << ": " << testing::PrintToString(testApp().shownErrors);
      EXPECT_TRUE(testApp().shownErrors.constFirst().contains(c.error))
          << c.change << ": " << testApp().shownErrors.constFirst().toStdString();
    }
    // The rows follow the file in each case; "Забавы" is among them only where the save went
    // through.
    EXPECT_EQ(Rows(*page.mainmenu), c.rows) << c.change;
    testApp().shownErrors.clear();
  }
}

TEST_F(OutsideChangeTest, DeletingAMainMenuKeepsAnItemAddedByHandAfterItWasSelected) {
  TMainForm& page = ShowMines();
  desktop().answer = true;
  const std::string patience = "[Пасьянс]\ncomand=patience\nitem=1\n";
  // The main list is unchanged and only the items under "Игры" grew from two to three, so
  // comparing the main list isn't enough. The user hasn't seen "Пасьянс" and would delete it
  // unknowingly.
  WriteIni(kMenu + patience);
  DeleteMainMenu(page);
  EXPECT_EQ(IniText(), kMenu + patience);
  // The text differs from kMainListChanged, as it is the list of items that was refreshed.
  EXPECT_EQ(testApp().shownErrors,
            QStringList{QStringLiteral("Файл меню тем временем изменили, и ничего не удалено: "
                                       "список пунктов этого меню теперь показывает файл")});
  EXPECT_EQ(Rows(*page.Listmenu), Strings({"Сапер", "Косынка", "Пасьянс"}));
  EXPECT_EQ(Rows(*page.mainmenu), Strings({"Интернет", "Игры", "Работа"}));
  // The menu stays selected, so the command can be repeated at once.
  ASSERT_EQ(SelectedRow(*page.mainmenu), 1);

  // Now that the page lists it, the main menu goes with all three.
  DeleteMainMenu(page);
  EXPECT_EQ(testApp().shownErrors.size(), 1) << testing::PrintToString(testApp().shownErrors);
  EXPECT_EQ(IniText(), kBrowser + "[Почта]\ncomand=mail\nicon=5\nitem=1\n" +
                           "[mainlist]\np0=Интернет\np1=Работа\n");
  EXPECT_TRUE(Rows(*page.Listmenu).isEmpty());
}

TEST_F(OutsideChangeTest, DeletedMainMenuTakesItsItemsOffTheList) {
  TMainForm& page = ShowMines();
  desktop().answer = true;
  // Nothing changes from outside here. The deletion itself has to clear the item list, or "Сапер"
  // would stay selected and the next save could write its section again.
  Press(page.BitBtn2);
  const std::string afterDelete =
      kBrowser + "[Почта]\ncomand=mail\nicon=5\nitem=1\n" + "[mainlist]\np0=Интернет\np1=Работа\n";
  ASSERT_EQ(IniText(), afterDelete);
  EXPECT_TRUE(Rows(*page.Listmenu).isEmpty());
  // Nothing is selected, so a save has nothing to bring back.
  Press(page.savebutton);
  EXPECT_EQ(IniText(), afterDelete);
  EXPECT_TRUE(testApp().shownErrors.isEmpty());
}

}  // namespace
