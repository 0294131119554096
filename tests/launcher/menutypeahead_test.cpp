/*
 * Types letters into real, open Qt menus and checks which entry gets highlighted, which one is
 * chosen, and whether a submenu opens. The entries are put into a RecordingMenu, TKeptQMenu turns
 * them into a QMenu, and the keys go to that menu or to its first submenu. A letter that is an
 * accelerator chooses its entry at once; other letters only move the highlight, and Enter then
 * acts on it. The last test installs the search directly on a plain QMenu.
 */
#include "launcher/menutypeahead.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "launcher/accelerators.h"
#include "launcher/qtmenu.h"
#include "printers.h"
#include "recordingmenu.h"

namespace {

// A key typed into the open menu, after a pause of pauseMs.
struct Typed {
  // One key press; its text must not be empty, since TypeInto takes the key code from the first
  // character.
  const char16_t* text;
  int pauseMs = 0;
};

// Either chosenByTyping or chosenByEnter may be filled, never both: once typing has chosen an
// entry the menu is shut and Enter is not tried. Both are empty when nothing is found or when the
// entry found is a main menu, which Enter opens without choosing anything.
struct MenuCase {
  const char* name;
  std::vector<const char16_t*> captions;
  // When not empty, the first caption is a main menu holding these, and the
  // keys are typed into its submenu.
  std::vector<const char16_t*> inFirst;
  std::vector<Typed> keys;
  const char16_t* highlighted;  // as shown; empty: no entry
  // The captions of the entries chosen, as in the file.
  const char16_t* chosenByTyping;
  const char16_t* chosenByEnter;
  // Captions of main menus: each holds one entry, its caption after "Пункт ".
  std::vector<const char16_t*> mainMenus = {};
};

// GoogleTest finds this by the argument's type and uses it to name the case in its messages, in
// place of a dump of the struct's bytes.
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// An empty text stands for no choice at all and gives an empty list, not a list holding one empty
// caption.
QStringList Texts(const char16_t* text) { return *text ? QStringList{Text(text)} : QStringList(); }

// A Cyrillic letter comes as X's keyboard brings it: its capital's code as the key.
void TypeInto(QWidget& widget, const QString& text) {
  // For "к" (U+043A) the key code is 0x041A, that of "К", while the text sent with it keeps the
  // case it was typed in. A search that went by the key code alone could not tell small letters
  // from capitals.
  QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(text.at(0).toUpper().unicode()), text,
                      Qt::NoModifier);
}

class MenuTypeAheadTest : public ::testing::Test {
 protected:
  TMenuItem* Add(TMenuItem& parent, const QString& caption) {
    return recorded_.Add(parent, caption);
  }

  // The top-level entries; a main menu holds one entry, its caption after "Пункт ".
  void AddTopLevel(const std::vector<const char16_t*>& captions,
                   const std::vector<const char16_t*>& mainMenus) {
    for (const char16_t* caption : captions) {
      TMenuItem* entry = Add(recorded_.Items(), Text(caption));
      if (std::find(mainMenus.begin(), mainMenus.end(), caption) != mainMenus.end())
        Add(*entry, QStringLiteral("Пункт ") + Text(caption));
    }
  }

  // The submenu of the highlighted entry is open and has the keyboard.
  static bool OpenedBelow(const QMenu& menu) {
    // Being visible is not enough: the submenu must also be the active popup, the one that
    // receives the next key. The checks before that keep a menu with no highlight, or with a plain
    // item highlighted, from being followed into a null pointer.
    const QAction* active = menu.activeAction();
    return active && active->menu() && active->menu()->isVisible() &&
           QApplication::activePopupWidget() == active->menu();
  }

  RecordingMenu recorded_;
};

class MenuTypeAheadTable : public MenuTypeAheadTest,
                           public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTypeAheadTable, TypingHighlightsAndEnterOpensOnce) {
  // The steps build on each other: fill the recorded menu, prepare the QMenu from it, show it, go
  // into the submenu if the case has one, type, check, and only then press Enter.
  const MenuCase& c = GetParam();
  AddTopLevel(c.captions, c.mainMenus);
  for (const char16_t* caption : c.inFirst) Add(*recorded_.Items().Items(0), Text(caption));
  // Made after all the entries are in place, so that the prepared menu and its submenus have
  // everything to show.
  TKeptQMenu kept(recorded_.Items(), recorded_.images);
  QMenu& top = kept.Prepared();
  top.popup(QPoint(10, 10));
  // The keys are meant for a menu that is really on the screen, so the test goes on only once the
  // window has been exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  QMenu* open = &top;
  if (!c.inFirst.empty()) {
    // The submenu is opened as a user would do it, with Right on the highlighted entry, so that it
    // also becomes the active popup. Showing it directly would skip that part of Qt's handling.
    top.setActiveAction(top.actions().at(0));
    QTest::keyClick(&top, Qt::Key_Right);
    open = top.actions().at(0)->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(open));
    ASSERT_EQ(QApplication::activePopupWidget(), open);
  }
  for (const Typed& key : c.keys) {
    // Without a pause the letters follow at once and count as one search. The one case with a
    // pause waits 1200 ms, which must be long enough to end the search before it.
    if (key.pauseMs > 0) QTest::qWait(key.pauseMs);
    TypeInto(*open, Text(key.text));
  }
  // Looked at before Enter is pressed, since afterwards it could no longer be told which of the
  // two made the choice.
  EXPECT_EQ(recorded_.clicked, Texts(c.chosenByTyping)) << "typing chose an entry";
  // The entry has been chosen and the menu should have closed with it, so there is no highlight
  // left to check and nothing for Enter to act on.
  if (!recorded_.clicked.isEmpty()) {
    EXPECT_FALSE(top.isVisible()) << "the menu stayed open after its accelerator";
    return;
  }
  ASSERT_TRUE(open->isVisible());
  // Finding a main menu by its letters must leave its submenu shut; otherwise the next letter
  // would go to the submenu instead of continuing the search.
  EXPECT_EQ(QApplication::activePopupWidget(), open) << "typing opened a submenu";
  const QAction* active = open->activeAction();
  // The action's text may carry ampersand marks, so they are taken out before comparing: "Сап&ер"
  // is expected as "Сапер" here, but with its mark in the list of chosen captions.
  EXPECT_EQ(active ? CaptionWithoutMarks(active->text()) : QString(), Text(c.highlighted));
  QTest::keyClick(open, Qt::Key_Return);
  EXPECT_EQ(recorded_.clicked, Texts(c.chosenByEnter));
  // Enter on a main menu chooses nothing, so the list compared above stays empty, and the submenu
  // being open is the only sign that the key worked.
  if (active && active->menu()) {
    EXPECT_TRUE(OpenedBelow(*open)) << "Enter left the main menu shut";
  }
  top.hide();
}

// With "к" then "б" and no pause, no caption starts with "кб", so the highlight stays on
// "Калькулятор". After the pause "б" is a new search, and it goes on from the highlighted entry:
// it finds "Браузер" further down and not "Блокнот" at the top. The same letter repeated steps on
// instead of searching for "кк", so three times "к" goes through "Калькулятор" and "Календарь" to
// "Корзина". Each name becomes part of a test's name, so it has to be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTypeAheadTable,
    ::testing::Values(MenuCase{"TwoRussianLetters",
                               {u"Блокнот", u"Калькулятор", u"Календарь", u"Корзина"},
                               {},
                               {{u"к"}, {u"о"}},
                               u"Корзина",
                               u"",
                               u"Корзина"},
                      MenuCase{"CapitalsTypeAsSmallLetters",
                               {u"Блокнот", u"Калькулятор", u"Календарь"},
                               {},
                               {{u"К"}, {u"А"}, {u"Л"}, {u"Е"}},
                               u"Календарь",
                               u"",
                               u"Календарь"},
                      MenuCase{"ARussianLetterBesideLatinAccelerators",
                               {u"Firefox", u"Files", u"Фото", u"Файлы"},
                               {},
                               {{u"ф"}, {u"а"}},
                               u"Файлы",
                               u"",
                               u"Файлы"},
                      MenuCase{"ALatinAcceleratorWinsAndOpensAtOnce",
                               {u"Фото", u"Firefox", u"Файлы"},
                               {},
                               {{u"f"}},
                               u"",
                               u"Firefox",
                               u""},
                      MenuCase{"ACaptionMarkedWithAmpersandIsFoundWithoutIt",
                               {u"Блокнот", u"Сап&ер", u"Сканер"},
                               {},
                               {{u"с"}, {u"а"}},
                               u"Сапер",
                               u"",
                               u"Сап&ер"},
                      MenuCase{"ARussianMarkIsAnAcceleratorAndWins",
                               {u"Блокнот", u"Сап&ер", u"Еда"},
                               {},
                               {{u"е"}},
                               u"",
                               u"Сап&ер",
                               u""},
                      MenuCase{"TheSameLetterAgainStepsToTheNextMatch",
                               {u"Калькулятор", u"Блокнот", u"Календарь", u"Корзина"},
                               {},
                               {{u"к"}, {u"к"}, {u"к"}},
                               u"Корзина",
                               u"",
                               u"Корзина"},
                      MenuCase{"LettersWithoutAPauseAreOneSearch",
                               {u"Блокнот", u"Калькулятор", u"Браузер"},
                               {},
                               {{u"к"}, {u"б"}},
                               u"Калькулятор",
                               u"",
                               u"Калькулятор"},
                      MenuCase{"APauseStartsANewSearch",
                               {u"Блокнот", u"Калькулятор", u"Браузер"},
                               {},
                               {{u"к"}, {u"б", 1200}},
                               u"Браузер",
                               u"",
                               u"Браузер"},
                      MenuCase{"NoMatchHighlightsNothingAndEnterOpensNothing",
                               {u"Блокнот", u"Калькулятор"},
                               {},
                               {{u"ж"}, {u"щ"}},
                               u"",
                               u"",
                               u""},
                      MenuCase{"InASubmenu",
                               {u"Игры", u"Сеть"},
                               {u"Шахматы", u"Сапер", u"Солитер"},
                               {{u"с"}, {u"о"}},
                               u"Солитер",
                               u"",
                               u"Солитер"},
                      MenuCase{"MainMenusSharingTheirFirstLetters",
                               {u"Блокнот", u"Сеть", u"Система"},
                               {},
                               {{u"с"}, {u"и"}},
                               u"Система",
                               u"",
                               u"",
                               {u"Сеть", u"Система"}},
                      MenuCase{"AMainMenuFoundIsOnlyHighlighted",
                               {u"Блокнот", u"Сеть", u"Сканер"},
                               {},
                               {{u"с"}},
                               u"Сеть",
                               u"",
                               u"",
                               {u"Сеть"}},
                      MenuCase{"AMainMenuBeforeAnItemWithTheSameStart",
                               {u"Сеть", u"Сканер"},
                               {},
                               {{u"с"}, {u"к"}},
                               u"Сканер",
                               u"",
                               u"Сканер",
                               {u"Сеть"}},
                      MenuCase{"TheSameLetterAgainStepsPastAMainMenu",
                               {u"Сеть", u"Сканер", u"Блокнот"},
                               {},
                               {{u"с"}, {u"с"}},
                               u"Сканер",
                               u"",
                               u"Сканер",
                               {u"Сеть"}}),
    [](const ::testing::TestParamInfo<MenuCase>& test) { return std::string(test.param.name); });

// Opening the main menu found is the keys' job that open one when the arrow
// keys highlight it; the submenu then takes the keyboard.
TEST_F(MenuTypeAheadTest, RightOrEnterOpensTheMainMenuFound) {
  // "с" alone would stop at "Сеть", the first match; the second letter is needed to reach
  // "Система", so the submenu that opens shows that the whole search counted.
  AddTopLevel({u"Блокнот", u"Сеть", u"Система"}, {u"Сеть", u"Система"});
  TKeptQMenu kept(recorded_.Items(), recorded_.images);
  QMenu& top = kept.Prepared();
  // All three keys work on the same prepared menu, which also shows that it can be opened and
  // searched again after an entry was chosen from it.
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    // Each round chooses the same entry, so without this the second round would find the caption
    // in the list twice.
    recorded_.clicked.clear();
    top.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    TypeInto(top, QStringLiteral("с"));
    TypeInto(top, QStringLiteral("и"));
    QTest::keyClick(&top, key);
    ASSERT_TRUE(OpenedBelow(top));
    QMenu& system = *top.activeAction()->menu();
    EXPECT_EQ(system.title(), QStringLiteral("Система"));
    // No key has moved the highlight inside the submenu, so its entry must already be highlighted
    // when it opens for this Enter to choose it.
    QTest::keyClick(&system, Qt::Key_Return);
    EXPECT_EQ(recorded_.clicked, QStringList{QStringLiteral("Пункт Система")});
    // Choosing in the submenu has to close the whole chain, not the submenu alone.
    EXPECT_FALSE(top.isVisible());
  }
}

TEST(InstallTypeAhead, TwiceOnOneMenuSearchesOnce) {
  QMenu menu;
  // All three captions start with the letter typed below, so a second search for the same key
  // press would have somewhere to go: it would take it for a repeated letter and step from
  // "Калькулятор" to "Календарь".
  for (const char16_t* caption : {u"Калькулятор", u"Календарь", u"Корзина"})
    menu.addAction(Text(caption));
  InstallTypeAhead(menu);
  InstallTypeAhead(menu);
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  TypeInto(menu, QString::fromUtf16(u"к"));
  EXPECT_EQ(menu.activeAction(), menu.actions().at(0)) << "one key was searched for twice";
  menu.hide();
}

}  // namespace
