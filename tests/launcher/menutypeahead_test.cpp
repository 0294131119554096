/*
 * Types letters into a menu on the screen and checks which entry is highlighted, whether typing
 * alone chose one, and what Enter chooses afterwards. The table test builds a tree of TMenuItem
 * entries, lets TKeptQMenu turn it into a QMenu, shows that and sends it key events, while
 * handlers on the entries collect the captions clicked. The last test works on a plain QMenu and
 * calls InstallTypeAhead itself. The menus are really shown, so a Qt platform that exposes windows
 * is needed.
 */
#include "launcher/menutypeahead.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <memory>
#include <vector>

#include "launcher/accelerators.h"
#include "launcher/imagelist.h"
#include "launcher/menuitem.h"
#include "launcher/qtmenu.h"
#include "printers.h"

namespace {

// A key typed into the open menu, after a pause of pauseMs.
struct Typed {
  const char16_t* text;
  // Waited before the key, not after it; 0 sends the key right behind the one before.
  int pauseMs = 0;
};

struct MenuCase {
  const char* name;
  // In the file's order and with their "&" marks. Must not be empty when the next list is filled,
  // since that list goes under the first entry.
  std::vector<const char16_t*> captions;
  // When not empty, the first caption is a main menu holding these, and the
  // keys are typed into its submenu.
  std::vector<const char16_t*> inFirst;
  std::vector<Typed> keys;
  // Checked only when typing chose nothing, because an accelerator ends the test earlier.
  const char16_t* highlighted;  // as shown; empty: no entry
  // The captions of the entries chosen, as in the file.
  const char16_t* chosenByTyping;
  // Not looked at when typing already chose an entry; such cases leave it empty.
  const char16_t* chosenByEnter;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// Empty text stands for no entry at all, so it gives an empty list and not a list with one empty
// caption. That lets the result be compared directly with the captions clicked.
QStringList Texts(const char16_t* text) { return *text ? QStringList{Text(text)} : QStringList(); }

// A Cyrillic letter comes as X's keyboard brings it: its capital's code as the key.
void TypeInto(QWidget& widget, const QString& text) {
  // For "к" the key is the code of "К", U+041A, and the text stays "к". A capital typed gives the
  // same key and differs only in its text. The text must hold at least one character.
  QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(text.at(0).toUpper().unicode()), text,
                      Qt::NoModifier);
}

class MenuTypeAheadTable : public ::testing::TestWithParam<MenuCase> {
 protected:
  TMenuItem* Add(TMenuItem& parent, const QString& caption) {
    // The menu owns the entry, while the parent gets a plain pointer to it, so the entry lives as
    // long as the fixture's menu, whichever parent it is under.
    TMenuItem* entry = menu_.Own(std::make_unique<TMenuItem>());
    entry->Caption = caption;
    // Records the caption as written in the file, with its mark: choosing "Сап&ер" is expected as
    // "Сап&ер", although the highlighted text is compared as "Сапер". The handler holds the
    // fixture's address and must not outlive it.
    entry->OnClick = [this](TMenuItem* sender) { clicked_.append(sender->Caption); };
    parent.Add(entry);
    return entry;
  }

  TPopupMenu menu_;
  TImageList images_;
  QStringList clicked_;
};

TEST_P(MenuTypeAheadTable, TypingHighlightsAndEnterOpensOnce) {
  const MenuCase& c = GetParam();
  for (const char16_t* caption : c.captions) Add(menu_.Items(), Text(caption));
  // Runs after the loop above, because the entry at index 0 has to exist before anything can be
  // added under it.
  for (const char16_t* caption : c.inFirst) Add(*menu_.Items().Items(0), Text(caption));
  TKeptQMenu kept(menu_.Items(), images_);
  QMenu& top = kept.Prepared();
  top.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  QMenu* open = &top;
  if (!c.inFirst.empty()) {
    // The Right key opens the submenu of the highlighted entry, so the main menu has to be
    // highlighted first.
    top.setActiveAction(top.actions().at(0));
    QTest::keyClick(&top, Qt::Key_Right);
    open = top.actions().at(0)->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(open));
    // Makes sure the submenu is the popup that has the keyboard, as it would be for a user. The
    // keys below are sent straight to it and would arrive even if it were not.
    ASSERT_EQ(QApplication::activePopupWidget(), open);
  }
  for (const Typed& key : c.keys) {
    if (key.pauseMs > 0) QTest::qWait(key.pauseMs);
    TypeInto(*open, Text(key.text));
  }
  EXPECT_EQ(clicked_, Texts(c.chosenByTyping)) << "typing chose an entry";
  // An accelerator has opened its entry and must have closed the menu as well, so there is no
  // highlight left to check and no open menu to send Enter to.
  if (!clicked_.isEmpty()) {
    EXPECT_FALSE(top.isVisible()) << "the menu stayed open after its accelerator";
    return;
  }
  ASSERT_TRUE(open->isVisible());
  const QAction* active = open->activeAction();
  // No highlighted entry gives an empty string, equal to the empty text a case uses for it. Marks
  // are removed because the table holds the caption as the user sees it.
  EXPECT_EQ(active ? CaptionWithoutMarks(active->text()) : QString(), Text(c.highlighted));
  QTest::keyClick(open, Qt::Key_Return);
  // The whole list is compared, so an entry opened twice by one Enter fails, as does anything
  // opened when no entry was highlighted.
  EXPECT_EQ(clicked_, Texts(c.chosenByEnter));
  top.hide();
}

// Typing "к" three times steps through "Калькулятор", "Календарь" and "Корзина", passing over
// "Блокнот". "к" and "б" in a row make one search for "кб", which nothing matches, so
// "Калькулятор" stays highlighted; with 1200 ms between them "б" starts afresh and finds
// "Браузер". A marked letter beats a first letter: "е" opens "Сап&ер" at once and does not
// highlight "Еда".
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
                               u"Солитер"}),
    [](const ::testing::TestParamInfo<MenuCase>& test) { return std::string(test.param.name); });

TEST(InstallTypeAhead, TwiceOnOneMenuSearchesOnce) {
  QMenu menu;
  for (const char16_t* caption : {u"Калькулятор", u"Календарь", u"Корзина"})
    menu.addAction(Text(caption));
  InstallTypeAhead(menu);
  InstallTypeAhead(menu);
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  TypeInto(menu, QString::fromUtf16(u"к"));
  // The same letter again steps to the next match, so a second search for this one key would have
  // moved on to "Календарь" at index 1.
  EXPECT_EQ(menu.activeAction(), menu.actions().at(0)) << "one key was searched for twice";
  menu.hide();
}

}  // namespace
