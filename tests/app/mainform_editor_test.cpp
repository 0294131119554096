/*
 * Drives the main form as a user would and checks each command twice: in the rows and fields of
 * the page, and in the exact text of the menu file. Items are tied to main menus by number: item=1
 * in a section points to p1 of [mainlist], and item=-1 to none. A handler called directly lets its
 * exception reach the test, while a mouse click leaves the error in the application's list of
 * shown errors. Sections that a command writes anew move to the end of the file, so expected texts
 * are often built by cutting a section out and appending it.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "config/exception.h"
#include "editor/captionerror.h"
#include "editor/listerror.h"
#include "formfixture.h"

namespace {

// Three main menus, the third with no items; "Блокнот" at the top level;
// "Косынка" with a picture number the catalog does not have.
const std::string kMenu =
    "[mainlist]\n"
    "p0=Интернет\n"
    "p1=Игры\n"
    "p2=Работа\n"
    "[Браузер]\n"
    "comand=firefox\n"
    "icon=3\n"
    "item=0\n"
    "[Сапер]\n"
    "comand=/usr/games/mines\n"
    "icon=19\n"
    "item=1\n"
    "[Блокнот]\n"
    "comand=notepad\n"
    "icon=40\n"
    "item=-1\n"
    "[Косынка]\n"
    "comand=sol\n"
    "icon=77\n"
    "item=1\n"
    "[Почта]\n"
    "comand=mail\n"
    "icon=5\n"
    "item=0\n";

// Swaps the first occurrence only, on a copy, so kMenu stays intact. An empty replacement cuts a
// whole section out. A text that isn't found fails the test but doesn't stop it, and replace() is
// skipped then because it would throw for npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Expects the list error with index -1 from what the user did.
template <typename Command>
void ExpectNoRowSelected(Command command) {
  try {
    command();
    // Reached only when the command returned normally. An exception of another type isn't caught
    // here and fails the test in the framework.
    ADD_FAILURE() << "no error";
  } catch (const EListError& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (-1)"));
  }
}

using SelectTest = FormFixture;

TEST_F(SelectTest, MainMenuListsItsItemsInFileOrderAndKeepsTheItemFields) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Игры"));
  // The two items with item=1 stand apart in the file, with "Блокнот" between them, yet they
  // become rows 0 and 1.
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Сапер"), QStringLiteral("Косынка")}));
  SelectItem(0);
  EXPECT_EQ(page.comand->text(), QStringLiteral("/usr/games/mines"));

  SelectMainMenu(2);  // no item names it
  EXPECT_TRUE(Rows(*page.Listmenu).isEmpty());
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Работа"));
  // Changing the main menu empties the item list but not the item fields, which still hold "Сапер"
  // from the earlier click.
  EXPECT_EQ(page.captionpunkt->text(), QStringLiteral("Сапер"));
  EXPECT_EQ(page.comand->text(), QStringLiteral("/usr/games/mines"));
  EXPECT_EQ(page.ComboIcons->currentIndex(), 19);
  EXPECT_EQ(IniText(), kMenu);
}

// "Блокнот" has item=-1 and rows count from 0, so no main menu matches it.
TEST_F(SelectTest, TopLevelItemIsNeverListed) {
  TMainForm& page = Open(kMenu);
  for (int row = 0; row < page.mainmenu->count(); ++row) {
    SelectMainMenu(row);
    EXPECT_FALSE(Rows(*page.Listmenu).contains(QStringLiteral("Блокнот"))) << row;
  }
}

TEST_F(SelectTest, ItemLoadsCaptionPictureAndCommand) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(0);
  // Rows are counted among the items of the selected menu: "Почта" is the fifth item in the file
  // but the second with item=0, hence row 1.
  SelectItem(1);
  EXPECT_EQ(page.captionpunkt->text(), QStringLiteral("Почта"));
  EXPECT_EQ(page.ComboIcons->currentIndex(), 5);
  EXPECT_EQ(page.comand->text(), QStringLiteral("mail"));
  EXPECT_EQ(page.Listmenu->currentRow(), 1);
}

TEST_F(SelectTest, PictureOutsideTheCatalogShowsNoneAndSavesAsMinusOne) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  SelectItem(0);
  // A valid picture comes first, so that the -1 below is the work of the second click and not what
  // the combo box held from the start.
  ASSERT_EQ(page.ComboIcons->currentIndex(), 19);
  SelectItem(1);  // "Косынка", icon=77
  EXPECT_EQ(page.ComboIcons->currentIndex(), -1);
  // Nothing was edited, but the save writes the index of the combo box, so 77 becomes -1 in the
  // file.
  QTest::mouseClick(page.savebutton, Qt::LeftButton);
  EXPECT_EQ(IniText(), Replaced(kMenu, "[Косынка]\ncomand=sol\nicon=77\nitem=1\n", "") +
                           "[Косынка]\ncomand=sol\nicon=-1\nitem=1\n");
}

TEST_F(SelectTest, ClickWithoutASelectedRowFails) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(0);
  SelectItem(0);
  // This drops the selection but leaves the current row at 0, so the error shows that the handler
  // goes by the selected row.
  page.Listmenu->clearSelection();
  // The item fields are left as they were.
  ExpectNoRowSelected([&] { page.ListmenuClick(page.Listmenu); });
  EXPECT_EQ(page.captionpunkt->text(), QStringLiteral("Браузер"));
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Браузер"), QStringLiteral("Почта")}));

  page.mainmenu->clearSelection();
  ExpectNoRowSelected([&] { page.mainmenuClick(page.mainmenu); });
  // The item list is already emptied when the lookup fails; the caption field still names the menu
  // chosen before.
  EXPECT_TRUE(Rows(*page.Listmenu).isEmpty());
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Интернет"));
}

using MainMenuCommandTest = FormFixture;

// The new entry takes the next number, p3 after p0 to p2, and the whole [mainlist] section is
// written anew. The selection doesn't move to the new row, so the caption field goes on showing
// "Игры".
TEST_F(MainMenuCommandTest, AddAppendsNewMenuAndRewritesTheMainList) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  QTest::mouseClick(page.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(Rows(*page.mainmenu).constLast(), QStringLiteral("Новое меню"));
  EXPECT_EQ(page.mainmenu->currentRow(), 1);
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Игры"));
  EXPECT_EQ(IniText(), Replaced(kMenu, "[mainlist]\np0=Интернет\np1=Игры\np2=Работа\n", "") +
                           "[mainlist]\np0=Интернет\np1=Игры\np2=Работа\np3=Новое меню\n");
}

TEST_F(MainMenuCommandTest, AddToAMissingFileCreatesIt) {
  TMainForm& page = OpenOn(IniPath());
  // With no file there is no main list, so numbering starts at p0.
  page.BitBtn1Click(page.BitBtn1);
  EXPECT_EQ(IniText(), "[mainlist]\np0=Новое меню\n");
}

// Deleting menu 0 moves the later menus down by one, and their items must follow: item=1 becomes
// item=0 for "Сапер" and "Косынка", while item=-1 stays. Without that shift the two would end up
// under "Работа", the new p1.
TEST_F(MainMenuCommandTest, DeletingTheFirstOfThreeKeepsEveryOtherItemUnderItsMenu) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(0);
  // The menu has items, so its deletion needs a yes; an answer left unset counts as no.
  desktop().answer = true;
  QTest::mouseClick(page.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(desktop().questions,
            QStringList{QStringLiteral("Удалить главное меню «Интернет» вместе с его пунктами (2 "
                                       "пункта)? Их разделы будут стёрты из файла меню.")});
  EXPECT_EQ(Rows(*page.mainmenu), (QStringList{QStringLiteral("Игры"), QStringLiteral("Работа")}));
  // No other row takes over the selection, so a second press finds nothing to delete.
  EXPECT_EQ(page.mainmenu->currentRow(), -1);
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Интернет"));
  // icon=77 survives here, unlike in a save: only the number changes in a shifted section.
  EXPECT_EQ(IniText(),
            "[Сапер]\ncomand=/usr/games/mines\nicon=19\nitem=0\n"
            "[Блокнот]\ncomand=notepad\nicon=40\nitem=-1\n"
            "[Косынка]\ncomand=sol\nicon=77\nitem=0\n"
            "[mainlist]\np0=Игры\np1=Работа\n");
  // What the page lists now agrees with the file.
  SelectMainMenu(0);
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Сапер"), QStringLiteral("Косынка")}));
}

// «Нет», the default, keeps the menu, its items and the rows as they were.
TEST_F(MainMenuCommandTest, DeclinedDeletionOfAMenuWithItemsChangesNothing) {
  // Four more items bring "Игры" from 2 to 6, which takes another Russian plural in the question:
  // "6 пунктов" against "2 пункта".
  TMainForm& page = Open(kMenu +
                         "[Ещё]\nitem=1\n[Снова]\nitem=1\n[Мины]\nitem=1\n"
                         "[Карты]\nitem=1\n");
  SelectMainMenu(1);
  const QStringList items = Rows(*page.Listmenu);
  QTest::mouseClick(page.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(desktop().questions,
            QStringList{QStringLiteral("Удалить главное меню «Игры» вместе с его пунктами (6 "
                                       "пунктов)? Их разделы будут стёрты из файла меню.")});
  EXPECT_EQ(IniText(), kMenu + "[Ещё]\nitem=1\n[Снова]\nitem=1\n[Мины]\nitem=1\n[Карты]\nitem=1\n");
  EXPECT_EQ(Rows(*page.mainmenu), (QStringList{QStringLiteral("Интернет"), QStringLiteral("Игры"),
                                               QStringLiteral("Работа")}));
  EXPECT_EQ(page.mainmenu->currentRow(), 1);
  EXPECT_EQ(Rows(*page.Listmenu), items);
  EXPECT_TRUE(testApp().shownErrors.isEmpty());
}

TEST_F(MainMenuCommandTest, DeletingTheOnlyOneLeavesNoMainList) {
  TMainForm& page = Open("[mainlist]\np0=Один\n[Блокнот]\nitem=-1\n");
  SelectMainMenu(0);
  // No item points to this menu, so the deletion goes through although the answer was left at no.
  // The section header disappears with its last entry.
  page.BitBtn2Click(page.BitBtn2);
  EXPECT_EQ(page.mainmenu->count(), 0);
  EXPECT_EQ(IniText(), "[Блокнот]\nitem=-1\n");
}

TEST_F(MainMenuCommandTest, DeleteWithNoneSelectedWritesNothing) {
  // The rows show p0 and an empty second menu; the value of p2 is not shown but stays.
  const std::string hole = "[mainlist]\np0=A\np2=B\n[X]\nitem=1\n";
  TMainForm& page = Open(hole);
  ASSERT_EQ(Rows(*page.mainmenu), (QStringList{QStringLiteral("A"), QString()}));
  // Writing the list back from its rows would lose p2=B, which no row shows. The unchanged text
  // proves that nothing is written when no row is selected.
  page.BitBtn2Click(page.BitBtn2);
  EXPECT_EQ(Rows(*page.mainmenu), (QStringList{QStringLiteral("A"), QString()}));
  EXPECT_EQ(IniText(), hole);
}

using ItemCommandTest = FormFixture;

TEST_F(ItemCommandTest, AddWithNoMainMenuSelectedGoesToTheTopLevel) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(0);
  desktop().answer = true;
  page.BitBtn2Click(page.BitBtn2);  // nothing selected afterwards
  // With no main menu selected the new item gets -1, the mark of a top-level item. It still gets a
  // row now, though selecting a main menu would not list it.
  page.BitBtn3Click(page.BitBtn3);
  EXPECT_EQ(Rows(*page.Listmenu).constLast(), QStringLiteral("Новое пункт"));
  const std::string text = IniText();
  const std::string added = "[Новое пункт]\ncomand=\nicon=0\nitem=-1\n";
  // Only the tail is compared, because the deletion before it has rewritten the rest.
  EXPECT_EQ(text.substr(text.size() - added.size()), added);
}

// A caption is also the section's name. Both presses use the same one, so the second writes over
// the section of the first, still untouched item, while the list gets another row.
TEST_F(ItemCommandTest, AddingTwiceShowsTwoRowsOverOneSection) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(2);
  QTest::mouseClick(page.BitBtn3, Qt::LeftButton);
  QTest::mouseClick(page.BitBtn3, Qt::LeftButton);
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Новое пункт"), QStringLiteral("Новое пункт")}));
  EXPECT_EQ(page.Listmenu->currentRow(), -1);
  EXPECT_EQ(IniText(), kMenu + "[Новое пункт]\ncomand=\nicon=0\nitem=2\n");
}

TEST_F(ItemCommandTest, DeleteErasesTheSelectedItemOnly) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  SelectItem(0);
  // The answer is left at no and the section goes all the same, so deleting an item doesn't hang
  // on a confirmation.
  QTest::mouseClick(page.BitBtn4, Qt::LeftButton);
  EXPECT_EQ(Rows(*page.Listmenu), QStringList{QStringLiteral("Косынка")});
  EXPECT_EQ(page.Listmenu->currentRow(), -1);
  // The fields still show the deleted item, but with no row selected a save has no item to write.
  EXPECT_EQ(page.captionpunkt->text(), QStringLiteral("Сапер"));
  EXPECT_EQ(IniText(), Replaced(kMenu, "[Сапер]\ncomand=/usr/games/mines\nicon=19\nitem=1\n", ""));
}

TEST_F(ItemCommandTest, DeleteWithNoneSelectedFailsBeforeAnythingChanges) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  // The row is looked up before the list or the file is touched, so a failure leaves no half-done
  // deletion.
  ExpectNoRowSelected([&] { page.BitBtn4Click(page.BitBtn4); });
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Сапер"), QStringLiteral("Косынка")}));
  EXPECT_EQ(IniText(), kMenu);
}

using SaveTest = FormFixture;

TEST_F(SaveTest, SavesTheMenuCaptionAndTheItemAtTheEndOfItsMenu) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(0);
  SelectItem(0);
  page.captionmainmenu->setText(QStringLiteral("Сеть"));
  page.comand->setText(QStringLiteral("chromium"));
  page.ComboIcons->setCurrentIndex(2);
  QTest::mouseClick(page.savebutton, Qt::LeftButton);
  EXPECT_EQ(page.mainmenu->item(0)->text(), QStringLiteral("Сеть"));
  EXPECT_EQ(page.mainmenu->currentRow(), 0);
  EXPECT_EQ(page.Listmenu->currentRow(), 0);
  // The menu caption changes in its place in [mainlist], while the item's section is removed and
  // appended. Hence one swap here, and one cut followed by the new text.
  std::string expected = Replaced(kMenu, "p0=Интернет", "p0=Сеть");
  expected = Replaced(expected, "[Браузер]\ncomand=firefox\nicon=3\nitem=0\n", "");
  EXPECT_EQ(IniText(), expected + "[Браузер]\ncomand=chromium\nicon=2\nitem=0\n");
  // The row stayed at 0 after the save, but the file now has "Браузер" behind "Почта". Selecting
  // the menu again reads that order.
  SelectMainMenu(0);
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Почта"), QStringLiteral("Браузер")}));
}

TEST_F(SaveTest, RenamingLeavesNoCopyUnderTheOldCaption) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  SelectItem(0);
  page.captionpunkt->setText(QStringLiteral("Сапёр"));
  page.savebuttonClick(page.savebutton);
  // The row is renamed in place; it moves behind "Косынка" only when the menu is selected again
  // below.
  EXPECT_EQ(page.Listmenu->item(0)->text(), QStringLiteral("Сапёр"));
  const std::string text = IniText();
  EXPECT_EQ(text.find("[Сапер]"), std::string::npos);
  EXPECT_NE(text.find("[Сапёр]\ncomand=/usr/games/mines\nicon=19\nitem=1\n"), std::string::npos);
  SelectMainMenu(1);
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Косынка"), QStringLiteral("Сапёр")}));
}

TEST_F(SaveTest, AnotherItemsCaptionIsRefusedAndNothingChanges) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  SelectItem(1);
  // The menu caption is edited as well, to show that the refusal comes before either part is
  // saved: "Забавы" must reach neither the file nor the row.
  page.captionmainmenu->setText(QStringLiteral("Забавы"));
  // This differs from the section "Сапер" only in the case of a Cyrillic letter, so the comparison
  // has to ignore case beyond ASCII.
  page.captionpunkt->setText(QStringLiteral("сапер"));
  try {
    page.savebuttonClick(page.savebutton);
    ADD_FAILURE() << "saved over another item";
  } catch (const ECaptionError& error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("«сапер»"))) << error.what();
  }
  EXPECT_EQ(IniText(), kMenu);
  EXPECT_EQ(page.mainmenu->item(1)->text(), QStringLiteral("Игры"));
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Сапер"), QStringLiteral("Косынка")}));
}

TEST_F(SaveTest, OwnCaptionInOtherCaseRenamesItself) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  SelectItem(0);
  // Apart from case this matches the item's own section, which must not count as another item's
  // caption. The old spelling still has to go, or two sections would differ by case alone.
  page.captionpunkt->setText(QStringLiteral("САПЕР"));
  page.savebuttonClick(page.savebutton);
  const std::string text = IniText();
  EXPECT_EQ(text.find("[Сапер]"), std::string::npos);
  EXPECT_NE(text.find("[САПЕР]\ncomand=/usr/games/mines\nicon=19\nitem=1\n"), std::string::npos);
}

TEST_F(SaveTest, CaptionsTheFileCannotTakeAreRefused) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(1);
  SelectItem(0);
  // A line edit keeps no line break typed, but one can be pasted in.
  const QString captions[] = {QString(), QStringLiteral("Са\nпер")};
  for (const QString& caption : captions) {
    page.captionpunkt->setText(caption);
    // Errors derived from Exception pass too. A refusal changes neither file nor row, so both
    // captions can run on one page.
    EXPECT_THROW(page.savebuttonClick(page.savebutton), Exception);
    EXPECT_EQ(IniText(), kMenu);
    EXPECT_EQ(page.Listmenu->item(0)->text(), QStringLiteral("Сапер"));
  }
}

TEST_F(SaveTest, WithoutASelectionSavesOnlyWhatIsSelected) {
  struct Case {
    const char* name;
    bool mainMenuSelected;
    bool itemSelected;
    std::string expected;
  };
  // Both captions are edited in each case, so an unselected part has a pending change that must
  // not be saved. In the second case the item keeps item=1 from the file; a number taken from the
  // missing selection would be -1 and move it to the top level.
  const Case cases[] = {
      {"main menu only", true, false, Replaced(kMenu, "p1=Игры", "p1=Забавы")},
      {"item only: it keeps its main menu", false, true,
       Replaced(kMenu, "[Сапер]\ncomand=/usr/games/mines\nicon=19\nitem=1\n", "") +
           "[Сапёр]\ncomand=/usr/games/mines\nicon=19\nitem=1\n"},
      {"neither", false, false, kMenu},
  };
  for (const Case& c : cases) {
    TMainForm& page = Open(kMenu);
    SelectMainMenu(1);
    SelectItem(0);
    page.captionmainmenu->setText(QStringLiteral("Забавы"));
    page.captionpunkt->setText(QStringLiteral("Сапёр"));
    // The selection is cleared after the edits, since selecting loads the fields and would undo
    // them.
    if (!c.mainMenuSelected) page.mainmenu->clearSelection();
    if (!c.itemSelected) page.Listmenu->clearSelection();
    page.savebuttonClick(page.savebutton);
    EXPECT_EQ(IniText(), c.expected) << c.name;
    // With no row selected the index is -1, and a write through it would show up as a key p-1.
    EXPECT_EQ(IniText().find("p-1"), std::string::npos) << c.name;
    EXPECT_EQ(page.mainmenu->count(), 3) << c.name;
    EXPECT_EQ(page.Listmenu->count(), 2) << c.name;
    EXPECT_EQ(page.mainmenu->item(1)->text(),
              c.mainMenuSelected ? QStringLiteral("Забавы") : QStringLiteral("Игры"))
        << c.name;
  }
}

using BrowseTest = FormFixture;

TEST_F(BrowseTest, ConfirmedChoiceReplacesTheCommandAndIsOfferedNextTime) {
  TMainForm& page = Open(kMenu);
  page.comand->setText(QStringLiteral("old"));
  desktop().chosenFile = QStringLiteral("/opt/app/run");
  QTest::mouseClick(page.Button1, Qt::LeftButton);
  EXPECT_EQ(page.comand->text(), QStringLiteral("/opt/app/run"));

  // An empty chosenFile stands for a cancelled dialog, so the field keeps its path.
  desktop().chosenFile.reset();
  page.Button1Click(page.Button1);
  EXPECT_EQ(page.comand->text(), QStringLiteral("/opt/app/run"));
  // The first dialog opens with nothing although the field held "old": it starts from the file
  // confirmed last, not from the text of the field.
  EXPECT_EQ(desktop().dialogOpenedWith, (QStringList{QString(), QStringLiteral("/opt/app/run")}));
  // Browsing fills the field only; the file waits for a save.
  EXPECT_EQ(IniText(), kMenu);
}

TEST_F(BrowseTest, SelectingAnotherItemReplacesABrowsedPath) {
  TMainForm& page = Open(kMenu);
  SelectMainMenu(0);
  SelectItem(0);
  desktop().chosenFile = QStringLiteral("/opt/app/run");
  page.Button1Click(page.Button1);
  SelectItem(1);
  // The command in the file replaces the browsed path, which was not saved.
  EXPECT_EQ(page.comand->text(), QStringLiteral("mail"));
  EXPECT_EQ(IniText(), kMenu);
}

using RestartTest = FormFixture;

TEST_F(RestartTest, StartsTheProgramAgainAndClosesThisOne) {
  TMainForm& page = Open(kMenu);
  // A form that was never shown would pass the visibility check below without being closed.
  page.show();
  QTest::mouseClick(page.BitBtn5, Qt::LeftButton);
  EXPECT_EQ(desktop().started, QStringList{QCoreApplication::applicationFilePath()});
  EXPECT_FALSE(page.isVisible());
  EXPECT_FALSE(page.trayIcon()->isVisible());
}

using FailingWriteTest = FormFixture;

TEST_F(FailingWriteTest, ErrorIsShownAndNeitherFileNorRowsChange) {
  const QString path = UnwritablePath();
  TMainForm& page = OpenOn(path);
  QTest::mouseClick(page.BitBtn1, Qt::LeftButton);
  // Asserted, because constFirst() below needs an entry in the list.
  ASSERT_EQ(testApp().shownErrors.size(), 1) << testing::PrintToString(testApp().shownErrors);
  EXPECT_TRUE(testApp().shownErrors.constFirst().startsWith(QStringLiteral("Unable to write to ")));
  // A row is added only once the write has succeeded, so the failure leaves no row that the file
  // lacks. The same holds for the item below.
  EXPECT_EQ(page.mainmenu->count(), 0);
  QTest::mouseClick(page.BitBtn3, Qt::LeftButton);
  EXPECT_EQ(testApp().shownErrors.size(), 2) << testing::PrintToString(testApp().shownErrors);
  EXPECT_EQ(page.Listmenu->count(), 0);
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
