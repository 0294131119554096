#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <tuple>

#include "editor/listrows.h"
#include "formfixture.h"
#include "launcher/iconcatalog.h"

namespace {

const std::string kMenu =
    "[mainlist]\n"
    "p0=Интернет\n"
    "p1=Игры\n"
    "p2=Работа\n"
    "[Браузер]\ncomand=firefox\nicon=3\nitem=0\n"
    "[Почта]\ncomand=mail\nicon=5\nitem=0\n"
    "[Сапер]\ncomand=mines\nicon=19\nitem=1\n";

void PressRow(QListWidget& list, int row) {
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The page shown, so that rows have their places on the screen.
class WiringTest : public FormFixture {
 protected:
  TMainForm& OpenShown() {
    TMainForm& page = Open(kMenu);
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    return page;
  }

  // Each handler that runs asks for the file's path once.
  int HandlerRuns() { return desktop().configPathCalls; }
};

TEST_F(WiringTest, MousePressOnARowSelectsIt) {
  TMainForm& page = OpenShown();
  PressRow(*page.mainmenu, 0);
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Интернет"));
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Браузер"), QStringLiteral("Почта")}));
  const int before = HandlerRuns();
  PressRow(*page.Listmenu, 1);
  EXPECT_EQ(HandlerRuns(), before + 1);  // one event for one press
  EXPECT_EQ(page.comand->text(), QStringLiteral("mail"));
}

TEST_F(WiringTest, PressOnTheSelectedRowReadsItAgain) {
  TMainForm& page = OpenShown();
  PressRow(*page.mainmenu, 1);
  ASSERT_EQ(Rows(*page.Listmenu), QStringList{QStringLiteral("Сапер")});
  // A hand edit made meanwhile shows on the next press of the same row.
  WriteIni(kMenu + "[Косынка]\nitem=1\n");
  PressRow(*page.mainmenu, 1);
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Сапер"), QStringLiteral("Косынка")}));
}

// As with the platform's list box, the blank area below the rows selects
// nothing and takes nothing away, so a following save still saves the item.
TEST_F(WiringTest, PressOnTheBlankAreaKeepsTheSelection) {
  TMainForm& page = OpenShown();
  PressRow(*page.mainmenu, 0);
  PressRow(*page.Listmenu, 1);
  const auto blankOf = [](QListWidget& list) {
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    const QPoint blank(last.center().x(), last.bottom() + 20);
    EXPECT_LT(blank.y(), list.viewport()->height());
    EXPECT_EQ(list.itemAt(blank), nullptr);
    return blank;
  };
  const int before = HandlerRuns();
  for (QListWidget* list : {page.mainmenu, page.Listmenu}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, blankOf(*list));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, blankOf(*list));
  }
  EXPECT_EQ(HandlerRuns(), before);
  EXPECT_EQ(SelectedRow(*page.mainmenu), 0);
  EXPECT_EQ(SelectedRow(*page.Listmenu), 1);
  page.comand->setText(QStringLiteral("thunderbird"));
  QTest::mouseClick(page.savebutton, Qt::LeftButton);
  EXPECT_NE(IniText().find("[Почта]\ncomand=thunderbird\nicon=5\nitem=0\n"), std::string::npos)
      << IniText();

  // A press on the selected row, dragged into the blank area: the press reads the row again.
  QListWidget& items = *page.Listmenu;
  const QPoint blank = blankOf(items);
  QTest::mousePress(items.viewport(), Qt::LeftButton, Qt::NoModifier,
                    items.visualItemRect(items.item(1)).center());
  QMouseEvent drag(QEvent::MouseMove, blank, items.viewport()->mapToGlobal(blank), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(items.viewport(), &drag);
  QTest::mouseRelease(items.viewport(), Qt::LeftButton, Qt::NoModifier, blank);
  EXPECT_EQ(SelectedRow(items), 1);
  EXPECT_EQ(page.comand->text(), QStringLiteral("thunderbird"));
}

TEST_F(WiringTest, KeyboardMovesAndSearchSelect) {
  TMainForm& page = OpenShown();
  PressRow(*page.mainmenu, 0);
  page.mainmenu->setFocus();
  QTest::keyClick(page.mainmenu, Qt::Key_Down);
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Игры"));
  // Typing the beginning of a row's text; keyClicks knows only ASCII.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Р"));
  QApplication::sendEvent(page.mainmenu, &typed);
  EXPECT_EQ(page.captionmainmenu->text(), QStringLiteral("Работа"));
  EXPECT_EQ(page.mainmenu->currentRow(), 2);
}

// Taking the focus leaves both lists without a current row; the focus still shows.
TEST_F(WiringTest, ListsWithNoRowSelectedShowTheFocus) {
  TMainForm& page = OpenShown();
  const auto focusShows = [](QListWidget& list) {
    ASSERT_EQ(SelectedRow(list), -1);
    const QImage unfocused = list.viewport()->grab().toImage();
    list.setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(list.currentIndex().isValid());
    EXPECT_NE(list.viewport()->grab().toImage(), unfocused) << list.objectName().toStdString();
  };
  focusShows(*page.mainmenu);
  PressRow(*page.mainmenu, 0);
  ASSERT_EQ(page.Listmenu->count(), 2);
  focusShows(*page.Listmenu);
}

// What the page shows before a key, the list the key goes to, and what it shows after.
struct ListKeyCase {
  const char* name;
  std::function<void(TMainForm&)> before;
  QListWidget* TMainForm::*list;
  Qt::Key key;
  int selected;                 // the row selected after the key
  const char* shown;            // the field the row's click filled
  const char* typed = nullptr;  // the key's text, for a search
};

void PrintTo(const ListKeyCase& c, std::ostream* out) { *out << c.name; }

class ListKeyTest : public WiringTest, public ::testing::WithParamInterface<ListKeyCase> {};

// The first key in a list without a selection selects a row and raises the
// click as a press on that row does; none is skipped.
TEST_P(ListKeyTest, SelectsWithoutSkippingARow) {
  const ListKeyCase& c = GetParam();
  TMainForm& page = OpenShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  desktop().answer = true;  // a main menu deleted beforehand goes with its items
  c.before(page);
  QListWidget& list = *(page.*c.list);
  ASSERT_EQ(SelectedRow(list), -1);
  // As Tab gives it the focus.
  list.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(list.hasFocus());
  const int before = HandlerRuns();
  if (c.typed) {
    // keyClick knows only ASCII.
    QKeyEvent typed(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.typed));
    QApplication::sendEvent(&list, &typed);
  } else {
    QTest::keyClick(&list, c.key);
  }
  EXPECT_EQ(SelectedRow(list), c.selected);
  EXPECT_EQ(HandlerRuns(), before + 1);
  const QLineEdit* field = c.list == &TMainForm::mainmenu ? page.captionmainmenu : page.comand;
  EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
  EXPECT_TRUE(testApp().shownErrors.isEmpty()) << testApp().shownErrors.join(u'\n').toStdString();
}

void Nothing(TMainForm&) {}
// «Игры» holds one item, «Сапер».
void SelectGames(TMainForm& page) { PressRow(*page.mainmenu, 1); }
void DeleteSelectedItem(TMainForm& page) {
  PressRow(*page.mainmenu, 0);
  PressRow(*page.Listmenu, 0);
  QTest::mouseClick(page.BitBtn4, Qt::LeftButton);
}
void DeleteSelectedMainMenu(TMainForm& page) {
  PressRow(*page.mainmenu, 1);
  QTest::mouseClick(page.BitBtn2, Qt::LeftButton);
}
// A focus visit that leaves nothing selected.
void VisitItems(TMainForm& page) {
  PressRow(*page.mainmenu, 0);
  page.Listmenu->setFocus(Qt::TabFocusReason);
  page.mainmenu->setFocus(Qt::TabFocusReason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeyTest,
    ::testing::Values(
        ListKeyCase{"DownSelectsTheFirstRow", Nothing, &TMainForm::mainmenu, Qt::Key_Down, 0,
                    "Интернет"},
        ListKeyCase{"UpSelectsTheLastRow", Nothing, &TMainForm::mainmenu, Qt::Key_Up, 2, "Работа"},
        ListKeyCase{"HomeSelectsTheFirstRow", Nothing, &TMainForm::mainmenu, Qt::Key_Home, 0,
                    "Интернет"},
        ListKeyCase{"SpaceSelectsTheFirstRow", Nothing, &TMainForm::mainmenu, Qt::Key_Space, 0,
                    "Интернет"},
        ListKeyCase{"EndSelectsTheLastRow", Nothing, &TMainForm::mainmenu, Qt::Key_End, 2,
                    "Работа"},
        // «Интернет» and «Игры» both begin with «И».
        ListKeyCase{"TypingFindsFromTheFirstRow", Nothing, &TMainForm::mainmenu, Qt::Key_unknown, 0,
                    "Интернет", "и"},
        ListKeyCase{"DownInAOneRowList", SelectGames, &TMainForm::Listmenu, Qt::Key_Down, 0,
                    "mines"},
        ListKeyCase{"UpInAOneRowList", SelectGames, &TMainForm::Listmenu, Qt::Key_Up, 0, "mines"},
        ListKeyCase{"DownInItemsAfterAFocusVisit", VisitItems, &TMainForm::Listmenu, Qt::Key_Down,
                    0, "firefox"},
        ListKeyCase{"DownAfterDeletingTheSelectedItem", DeleteSelectedItem, &TMainForm::Listmenu,
                    Qt::Key_Down, 0, "mail"},
        ListKeyCase{"UpAfterDeletingTheSelectedItem", DeleteSelectedItem, &TMainForm::Listmenu,
                    Qt::Key_Up, 0, "mail"},
        ListKeyCase{"DownAfterDeletingTheSelectedMainMenu", DeleteSelectedMainMenu,
                    &TMainForm::mainmenu, Qt::Key_Down, 0, "Интернет"}),
    [](const ::testing::TestParamInfo<ListKeyCase>& test) { return std::string(test.param.name); });

TEST_F(WiringTest, TheProgramsOwnSelectionsRaiseNoEvent) {
  TMainForm& page = OpenShown();
  const int atStart = HandlerRuns();
  // Focus alone makes a row current without selecting it.
  page.Listmenu->setFocus();
  page.mainmenu->setFocus();
  EXPECT_EQ(HandlerRuns(), atStart);

  PressRow(*page.mainmenu, 0);
  PressRow(*page.Listmenu, 0);
  const int before = HandlerRuns();
  QTest::mouseClick(page.BitBtn4, Qt::LeftButton);  // deletes the row and its selection
  QTest::mouseClick(page.BitBtn3, Qt::LeftButton);  // appends a row
  QTest::mouseClick(page.BitBtn2, Qt::LeftButton);  // deletes the selected main menu
  EXPECT_EQ(HandlerRuns(), before + 3);
  EXPECT_TRUE(testApp().shownErrors.isEmpty()) << testApp().shownErrors.join(u'\n').toStdString();
}

using ButtonKey = std::tuple<const char*, Qt::Key>;

class ButtonKeyTest : public WiringTest, public ::testing::WithParamInterface<ButtonKey> {};

// Return and the keypad's Enter press the focused button as Space does, once
// for each press, also when the key is held down.
TEST_P(ButtonKeyTest, PressesTheFocusedButtonOnce) {
  const auto [name, key] = GetParam();
  TMainForm& page = OpenShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  auto* button = page.findChild<QPushButton*>(QLatin1String(name));
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(button->hasFocus());
  const Qt::KeyboardModifiers modifiers =
      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
  QTest::keyClick(button, key, modifiers);
  EXPECT_EQ(clicks, 1);
  QKeyEvent held(QEvent::KeyPress, key, modifiers, QString(), /*autorep=*/true);
  QApplication::sendEvent(button, &held);
  EXPECT_EQ(clicks, 1) << "a key held down pressed the button again";
}

INSTANTIATE_TEST_SUITE_P(
    EveryButton, ButtonKeyTest,
    ::testing::Combine(::testing::Values("savebutton", "Button1", "BitBtn1", "BitBtn2", "BitBtn3",
                                         "BitBtn4", "BitBtn5"),
                       ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space)),
    [](const ::testing::TestParamInfo<ButtonKey>& test) {
      const Qt::Key key = std::get<1>(test.param);
      return std::string(std::get<0>(test.param)) + (key == Qt::Key_Return  ? "Return"
                                                     : key == Qt::Key_Enter ? "Enter"
                                                                            : "Space");
    });

// Return in an edit presses no button: typing a caption and Return saves nothing.
TEST_F(WiringTest, ReturnInAnEditPressesNoButton) {
  TMainForm& page = OpenShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  PressRow(*page.mainmenu, 0);
  PressRow(*page.Listmenu, 0);
  int clicks = 0;
  for (QPushButton* button : page.findChildren<QPushButton*>())
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  for (QLineEdit* edit : {page.captionmainmenu, page.captionpunkt, page.comand}) {
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(QStringLiteral("Новое"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("Новое"));
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(IniText(), kMenu);
}

TEST_F(WiringTest, ErrorsOfAPressReachTheErrorDisplay) {
  TMainForm& page = OpenShown();
  PressRow(*page.mainmenu, 0);
  QTest::mouseClick(page.BitBtn4, Qt::LeftButton);  // no item selected
  EXPECT_EQ(testApp().shownErrors, QStringList{QStringLiteral("List index out of bounds (-1)")});
  EXPECT_EQ(Rows(*page.Listmenu),
            (QStringList{QStringLiteral("Браузер"), QStringLiteral("Почта")}));
}

// Emitted outside any event, so that nothing but the connection itself stands
// between a handler's error and the code that emits the signal.
TEST_F(WiringTest, AnErrorNeverLeavesTheConnection) {
  TMainForm& page = Open(kMenu);
  EXPECT_NO_THROW(emit page.BitBtn4->clicked());              // no item selected
  EXPECT_NO_THROW(emit page.Listmenu->itemPressed(nullptr));  // a press that selects no row
  const QString noRow = QStringLiteral("List index out of bounds (-1)");
  EXPECT_EQ(testApp().shownErrors, (QStringList{noRow, noRow}));
}

TEST_F(WiringTest, ControlsLookAsDescribed) {
  TMainForm& page = Open(kMenu);
  const QComboBox& picker = *page.ComboIcons;
  ASSERT_EQ(picker.count(), 41);
  for (int row = 0; row < picker.count(); ++row) {
    EXPECT_EQ(picker.itemText(row), IconCatalogCaptions().at(row)) << row;
  }
  EXPECT_FALSE(picker.itemIcon(1).isNull());
  EXPECT_EQ(picker.currentIndex(), -1);
  EXPECT_FALSE(picker.isEditable());
  EXPECT_EQ(picker.maxVisibleItems(), 8);
  EXPECT_EQ(picker.view()->sizeHintForRow(0), 16);
  EXPECT_EQ(picker.iconSize(), QSize(16, 16));

  struct Button {
    QPushButton* button;
    const char* hint;
  };
  const Button buttons[] = {
      {page.BitBtn1, "Добавить новое меню"},  {page.BitBtn2, "Удалить выбранное меню"},
      {page.BitBtn3, "Добавить новый путкт"}, {page.BitBtn4, "Удалить Выбранный пункт"},
      {page.BitBtn5, "Перезапустить"},
  };
  for (const Button& b : buttons) {
    // Its glyph in both drawn sizes, so a screen of twice the density gets the 32 x 32 one.
    EXPECT_EQ(b.button->icon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}))
        << b.hint;
    EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
    EXPECT_TRUE(b.button->text().isEmpty()) << b.hint;
  }
  const QColor notice = page.Label7->palette().color(QPalette::Active, QPalette::WindowText);
  EXPECT_EQ(notice.hslHue(), 0) << notice.name().toStdString();
  EXPECT_EQ(page.Label7->palette().color(QPalette::Inactive, QPalette::WindowText), notice);

  EXPECT_EQ(page.mainmenu->count(), 3);
  EXPECT_EQ(page.mainmenu->currentRow(), -1);
  EXPECT_EQ(page.Listmenu->count(), 0);
}

}  // namespace
