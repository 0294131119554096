#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "config/exception.h"
#include "formfixture.h"

namespace {

// The parameter tables below keep the addresses of this list and the next, so both stay at
// namespace scope for the whole run; they are read through those pointers only while a test runs.
const QStringList kLauncherTop = {QStringLiteral("Интернет"), QStringLiteral("Игры"),
                                  QStringLiteral("Блокнот")};
const QStringList kServiceMenu = {QStringLiteral("О программе"), QStringLiteral("Настройка"),
                                  QStringLiteral("Выход")};

// Takes the top level only: a submenu adds its own caption and nothing of what it holds. With the
// fixture's ini, Игры is one entry here although Сапер lies under it.
QStringList Captions(const TMenuItem& root) {
  QStringList captions;
  for (int i = 0; i < root.Count(); ++i) captions.append(root.Items(i)->Caption);
  return captions;
}

// Runs the event loop until it is asked to end, or gives up after a bound and
// returns -1.
int RunLoop() {
  // A local timer, so it dies when exec returns and cannot end a later loop. Its -1 differs from
  // the codes the tests use themselves, 0 and 7, so a hang is not taken for a proper end.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
  watchdog.start(5000);
  return QCoreApplication::exec();
}

// Keeps events and timers running for at least the given time. One processEvents call returns as
// soon as the queue is empty, hence the loop; the short sleep keeps it from using a whole
// processor.
void Wait(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

class StartTest : public FormFixture {};

TEST_F(StartTest, FormCreateBuildsTheLauncherMenuAndTheMainMenuList) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm();

  EXPECT_EQ(Captions(window.Menu.Items()), kLauncherTop);
  ASSERT_EQ(window.Menu.Items().Items(1)->Count(), 1);
  EXPECT_EQ(window.Menu.Items().Items(1)->Items(0)->Caption, QStringLiteral("Сапер"));

  QStringList rows;
  for (int row = 0; row < window.mainmenu->count(); ++row)
    rows.append(window.mainmenu->item(row)->text());
  // The list is shorter than the menu: Блокнот stands in kLauncherTop but gets no row here.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("Интернет"), QStringLiteral("Игры")}));
  // Qt gives -1 when no row is current. With nothing selected at start, the second list has
  // nothing to show and stays empty.
  EXPECT_EQ(window.mainmenu->currentRow(), -1);
  EXPECT_EQ(window.Listmenu->count(), 0);
}

TEST_F(StartTest, TrayIconIsAddedWithAnEmptyTipAndNoMenuOfItsOwn) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm();
  ASSERT_NE(window.trayIcon(), nullptr);
  EXPECT_TRUE(window.trayIcon()->isVisible());
  EXPECT_TRUE(window.trayIcon()->toolTip().isEmpty());
  // This holds in the fixture's default tray mode. In ServiceMenuExported, set in
  // LateTrayHostTest, the icon is expected to carry a menu.
  EXPECT_EQ(window.trayIcon()->contextMenu(), nullptr);
  EXPECT_FALSE(window.trayIcon()->icon().isNull());
}

TEST_F(StartTest, WithoutAConfigurationFileEverythingIsEmptyAndTheIconStillComes) {
  TMainForm& window = CreateForm();
  EXPECT_EQ(window.Menu.Items().Count(), 0);
  EXPECT_EQ(window.mainmenu->count(), 0);
  EXPECT_TRUE(window.trayIcon()->isVisible());
}

TEST_F(StartTest, ServiceMenuHoldsAboutSettingsExitWithThePictureOnExitOnly) {
  TMainForm& window = CreateForm();
  EXPECT_EQ(Captions(window.PopupMenu.Items()), kServiceMenu);
  // The entries run N1, N3, N2, so a member's number does not give its position. Comparing
  // pointers ties each caption checked above to the member whose click handler serves it.
  EXPECT_EQ(window.PopupMenu.Items().Items(0), window.N1);
  EXPECT_EQ(window.PopupMenu.Items().Items(1), window.N3);
  EXPECT_EQ(window.PopupMenu.Items().Items(2), window.N2);
  EXPECT_EQ(window.N1->ImageIndex, -1);
  EXPECT_EQ(window.N3->ImageIndex, -1);
  EXPECT_EQ(window.N2->ImageIndex, 0);
}

TEST_F(StartTest, TheGlobalMainWindowIsThisWindow) {
  TMainForm& window = CreateForm();
  EXPECT_EQ(MainForm, &window);
}

// Which menu pops up for each mouse message of the tray icon.
struct TrayCase {
  const char* name;
  qintptr mouseMessage;
  const QStringList* popped;  // nullptr: nothing pops up
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failure would show the struct as raw bytes. The other PrintTo overloads
// do the same for their own structs.
void PrintTo(const TrayCase& c, std::ostream* os) { *os << c.name; }

class TrayIconHandlerTest : public FormFixture, public testing::WithParamInterface<TrayCase> {};

TEST_P(TrayIconHandlerTest, PopsUpTheRightMenuAtTheCursor) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm();
  TMessage msg{wm::TrayNotify, 1, GetParam().mouseMessage, 0};
  window.TrayIconHandler(msg);

  if (!GetParam().popped) {
    EXPECT_TRUE(desktop().popups.empty());
    return;
  }
  ASSERT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
  EXPECT_EQ(desktop().popups[0].captions, *GetParam().popped);
  EXPECT_EQ(desktop().popups[0].at, desktop().cursor + QPoint(1, 1))
      << "just right of and below it";
  EXPECT_EQ(msg.Result, 0);
}

// The tray at the top right of the screen: both menus open to the left of the
// click and below it, so that a second press there lands on the icon.
TEST_F(TrayIconHandlerTest, NearTheTopRightCornerTheMenusOpenLeftOfTheClick) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm([](TestDesktop& d) {
    d.cursor = {1001, 12};
    d.available = {0, 24, 1024, 744};  // below a panel at the top
  });
  for (qintptr mouseMessage : {wm::LButtonDown, wm::RButtonUp}) {
    TMessage msg{wm::TrayNotify, 1, mouseMessage, 0};
    window.TrayIconHandler(msg);
  }
  ASSERT_EQ(desktop().popups.size(), 2u) << testing::PrintToString(desktop().popups);
  for (const TestDesktop::Popped& popped : desktop().popups) {
    ASSERT_FALSE(popped.size.isEmpty());
    EXPECT_EQ(popped.at, QPoint(1001 - popped.size.width(), 24));
  }
}

// An ini text that yields no launcher entry to choose, under the name its test instance gets.
struct EmptyMenuCase {
  const char* name;
  const char* ini;
};

void PrintTo(const EmptyMenuCase& c, std::ostream* os) { *os << c.name; }

class EmptyLauncherTest : public FormFixture, public testing::WithParamInterface<EmptyMenuCase> {};

// Nothing pops up, so no invisible menu is left to swallow the next click:
// the right click after it opens the service menu at once.
TEST_P(EmptyLauncherTest, OpensNothingAndLeavesTheNextClickAlone) {
  WriteIni(GetParam().ini);
  TMainForm& window = CreateForm();
  TMessage left{wm::TrayNotify, 1, wm::LButtonDown, 0};
  window.TrayIconHandler(left);
  EXPECT_TRUE(desktop().popups.empty());
  TMessage right{wm::TrayNotify, 1, wm::RButtonUp, 0};
  window.TrayIconHandler(right);
  ASSERT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
  EXPECT_EQ(desktop().popups[0].captions, kServiceMenu);
}

// Three ways to get no usable entry: no section at all, nothing but a separator section, and a
// mainlist section with no lines in it.
INSTANTIATE_TEST_SUITE_P(Files, EmptyLauncherTest,
                         testing::Values(EmptyMenuCase{"NoSections", ""},
                                         EmptyMenuCase{"OnlySeparators", "[-]\ncomand=\n"},
                                         EmptyMenuCase{"EmptyMainList", "[mainlist]\n"}),
                         [](const testing::TestParamInfo<EmptyMenuCase>& tested) {
                           return std::string(tested.param.name);
                         });

// The left button acts on its press and the right one on its release. The other half of each click
// is listed with nullptr, so that a single click cannot open a menu twice.
INSTANTIATE_TEST_SUITE_P(MouseMessages, TrayIconHandlerTest,
                         testing::Values(TrayCase{"LButtonDown", wm::LButtonDown, &kLauncherTop},
                                         TrayCase{"RButtonUp", wm::RButtonUp, &kServiceMenu},
                                         TrayCase{"LButtonUp", wm::LButtonUp, nullptr},
                                         TrayCase{"LButtonDblClk", wm::LButtonDblClk, nullptr},
                                         TrayCase{"RButtonDown", wm::RButtonDown, nullptr},
                                         TrayCase{"MouseMove", wm::MouseMove, nullptr},
                                         TrayCase{"MButtonUp", wm::MButtonUp, nullptr},
                                         TrayCase{"Null", wm::Null, nullptr}),
                         [](const testing::TestParamInfo<TrayCase>& tested) {
                           return std::string(tested.param.name);
                         });

// Like TrayCase, but starting one step earlier, from the reason Qt reports; here too a null list
// means that nothing pops up.
struct ActivationCase {
  const char* name;
  QSystemTrayIcon::ActivationReason reason;
  const QStringList* popped;
};

void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class TrayActivationTest : public FormFixture,
                           public testing::WithParamInterface<ActivationCase> {};

TEST_P(TrayActivationTest, ReachesTheHandlerAsItsMouseMessage) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm();
  emit window.trayIcon()->activated(GetParam().reason);
  EXPECT_TRUE(desktop().popups.empty()) << "the menu must not run inside the activation";
  QCoreApplication::processEvents();
  if (!GetParam().popped) {
    EXPECT_TRUE(desktop().popups.empty());
    return;
  }
  ASSERT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
  EXPECT_EQ(desktop().popups[0].captions, *GetParam().popped);
}

// A double click comes as Trigger then DoubleClick: the menu pops up once, at the press.
INSTANTIATE_TEST_SUITE_P(
    Reasons, TrayActivationTest,
    testing::Values(ActivationCase{"Trigger", QSystemTrayIcon::Trigger, &kLauncherTop},
                    ActivationCase{"Context", QSystemTrayIcon::Context, &kServiceMenu},
                    ActivationCase{"DoubleClick", QSystemTrayIcon::DoubleClick, nullptr},
                    ActivationCase{"MiddleClick", QSystemTrayIcon::MiddleClick, nullptr},
                    ActivationCase{"Unknown", QSystemTrayIcon::Unknown, nullptr}),
    [](const testing::TestParamInfo<ActivationCase>& tested) {
      return std::string(tested.param.name);
    });

// In a mouse event the first button argument is the one that changed and the second the buttons
// still down afterwards, here none. The positions stay at the origin, as these tests only ask
// which button was let go.
QMouseEvent Release(Qt::MouseButton button) {
  return QMouseEvent(QEvent::MouseButtonRelease, QPointF(), QPointF(), button, Qt::NoButton,
                     Qt::NoModifier);
}

class RightButtonTest : public FormFixture {};

// Where the icon reports the right button's press (X11), the service menu
// waits for that button's release, which the icon's own window receives.
TEST_F(RightButtonTest, TheServiceMenuOpensWhenTheHeldButtonIsReleased) {
  TMainForm& window = CreateForm([](TestDesktop& d) { d.buttons = Qt::RightButton; });
  emit window.trayIcon()->activated(QSystemTrayIcon::Context);
  QCoreApplication::processEvents();
  EXPECT_TRUE(desktop().popups.empty()) << "opened while the button is still down";

  QMouseEvent left = Release(Qt::LeftButton);
  QCoreApplication::sendEvent(window.trayIcon(), &left);
  QCoreApplication::processEvents();
  EXPECT_TRUE(desktop().popups.empty()) << "another button's release is not the click";

  desktop().buttons = Qt::NoButton;
  QMouseEvent right = Release(Qt::RightButton);
  QCoreApplication::sendEvent(window.trayIcon(), &right);
  EXPECT_TRUE(desktop().popups.empty()) << "the menu must not run inside the release";
  QCoreApplication::processEvents();
  ASSERT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
  EXPECT_EQ(desktop().popups[0].captions, kServiceMenu);

  QCoreApplication::sendEvent(window.trayIcon(), &right);
  QCoreApplication::processEvents();
  EXPECT_EQ(desktop().popups.size(), 1u)
      << "one press, one menu: " << testing::PrintToString(desktop().popups);
}

TEST_F(RightButtonTest, APressBeforeTheReleaseEndsTheWait) {
  TMainForm& window = CreateForm([](TestDesktop& d) { d.buttons = Qt::RightButton; });
  emit window.trayIcon()->activated(QSystemTrayIcon::Context);
  QCoreApplication::processEvents();
  // A left press while the right button is still down, hence both buttons in the state. It cancels
  // the waiting service menu, so the right release that follows finds nothing to open.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton,
                    Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.trayIcon(), &press);
  QMouseEvent right = Release(Qt::RightButton);
  QCoreApplication::sendEvent(window.trayIcon(), &right);
  QCoreApplication::processEvents();
  EXPECT_TRUE(desktop().popups.empty());
}

class MenuChoiceTest : public FormFixture {};

// Where the icon's press comes through while its menu is up, the menu's own
// loop runs the activation: it closes the menu, and nothing else pops up.
TEST_F(MenuChoiceTest, APressOnTheIconWhileItsMenuIsUpOnlyClosesIt) {
  WriteIni(kFixtureIni);
  bool closed = false;
  TMainForm& window = CreateForm([&](TestDesktop& d) {
    d.onPopup = [&](QMenu& menu) {
      if (desktop().popups.size() > 1) return;  // the press reopened it: a fault, seen below
      menu.show();
      for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context}) {
        emit form().trayIcon()->activated(reason);
        QCoreApplication::processEvents();
      }
      closed = !menu.isVisible();
    };
  });
  TMessage msg{wm::TrayNotify, 1, wm::LButtonDown, 0};
  window.TrayIconHandler(msg);
  EXPECT_TRUE(closed);
  EXPECT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
  EXPECT_TRUE(desktop().opened.isEmpty());

  window.TrayIconHandler(msg);
  EXPECT_EQ(desktop().popups.size(), 2u)
      << "a later press opens the menu again: " << testing::PrintToString(desktop().popups);
}

TEST_F(MenuChoiceTest, ChoosingALauncherItemOpensItsCommand) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm([](TestDesktop& d) {
    d.onPopup = [](QMenu& menu) {
      QAction* games = FindAction(menu, QStringLiteral("Игры"));
      // A failed ASSERT leaves only this callback, not the test; the test body goes on and then
      // fails at the check of the opened commands.
      ASSERT_NE(games, nullptr);
      ASSERT_NE(games->menu(), nullptr);
      // What Qt does as the user opens the submenu; its entries may be made only then.
      emit games->menu()->aboutToShow();
      QAction* mines = FindAction(*games->menu(), QStringLiteral("Сапер"));
      ASSERT_NE(mines, nullptr);
      mines->trigger();
    };
  });
  TMessage msg{wm::TrayNotify, 1, wm::LButtonDown, 0};
  window.TrayIconHandler(msg);
  // Lets a command that is opened only after the menu has returned still arrive before the check.
  QCoreApplication::processEvents();
  EXPECT_EQ(desktop().opened, QStringList{QStringLiteral("/usr/games/mines")});
}

// The error box comes once the menu has closed, through the default error
// display; the menu's own handling of the choice is not cut short by it.
TEST_F(MenuChoiceTest, AnItemThatCannotBeOpenedIsShownAfterTheMenuHasClosed) {
  WriteIni("[Калькулятор]\ncomand=gnome-calculatr\nitem=-1\n");
  bool menuWentOn = false;
  QStringList shownWhileUp;
  TMainForm& window = CreateForm([&](TestDesktop& d) {
    d.openForReal = true;
    d.onPopup = [&](QMenu& menu) {
      FindAction(menu, QStringLiteral("Калькулятор"))->trigger();
      menuWentOn = true;
      shownWhileUp = testApp().shownErrors;
    };
  });
  QTimer::singleShot(0, &window,
                     [&window] { emit window.trayIcon()->activated(QSystemTrayIcon::Trigger); });
  QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_TRUE(menuWentOn) << "the error was thrown through the menu";
  EXPECT_TRUE(shownWhileUp.isEmpty());
  EXPECT_EQ(testApp().shownErrors,
            QStringList{QStringLiteral(
                "Не удалось открыть «gnome-calculatr»: нет такого файла или программы")});
  EXPECT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
}

TEST_F(MenuChoiceTest, ChoosingAboutInTheServiceMenuShowsTheAboutPage) {
  TMainForm& window = CreateForm([](TestDesktop& d) {
    d.onPopup = [](QMenu& menu) { FindAction(menu, QStringLiteral("О программе"))->trigger(); };
  });
  TMessage msg{wm::TrayNotify, 1, wm::RButtonUp, 0};
  window.TrayIconHandler(msg);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  // Page 1 is the about page and page 0 the settings page; the later tables use the same numbers.
  EXPECT_EQ(window.PageControl->currentIndex(), 1);
}

// One system command and the window's state after it. A hidden window counts as neither visible
// nor minimised, while one minimised in the usual way is both visible and minimised to Qt.
struct SysCommandCase {
  const char* name;
  quintptr command;
  bool trayAvailable;
  bool visibleAfter;
  bool minimizedAfter;
};

void PrintTo(const SysCommandCase& c, std::ostream* os) { *os << c.name; }

class SysCommandHandlerTest : public FormFixture,
                              public testing::WithParamInterface<SysCommandCase> {};

TEST_P(SysCommandHandlerTest, OnlyAPlainMinimiseHides) {
  const SysCommandCase& c = GetParam();
  TMainForm& window = CreateForm([&](TestDesktop& d) { d.trayAvailable = c.trayAvailable; });
  window.show();
  TMessage msg{wm::SysCommand, c.command, 0, 0};
  window.SysCommandHandler(msg);
  EXPECT_EQ(window.isVisible(), c.visibleAfter);
  EXPECT_EQ(window.isMinimized(), c.minimizedAfter);
  // Checked even where there is no tray: isVisible of a QSystemTrayIcon says that the icon was
  // asked to show, not that a tray displays it.
  EXPECT_TRUE(window.trayIcon()->isVisible());
}

// Only the exact value of sc::Minimize hides the window. With low bits added, as in sc::Minimize |
// 0x1, or without a tray to bring it back from, the window minimises in the ordinary way and keeps
// its place among the other windows.
INSTANTIATE_TEST_SUITE_P(
    Commands, SysCommandHandlerTest,
    testing::Values(SysCommandCase{"Minimize", sc::Minimize, true, false, false},
                    SysCommandCase{"MinimizeWithLowBits", sc::Minimize | 0x1, true, true, true},
                    SysCommandCase{"MinimizeWithAllLowBits", sc::Minimize | 0xF, true, true, true},
                    SysCommandCase{"MinimizeWithoutTray", sc::Minimize, false, true, true},
                    SysCommandCase{"Maximize", 0xF030, true, true, false},
                    SysCommandCase{"Unknown", 0x1234, true, true, false}),
    [](const testing::TestParamInfo<SysCommandCase>& tested) {
      return std::string(tested.param.name);
    });

// A plain test on a fixture meant for parameters: it runs once and must not call GetParam, which
// has no value here.
TEST_F(SysCommandHandlerTest, CloseCommandClosesTheWindowAndRemovesTheIcon) {
  TMainForm& window = CreateForm();
  window.show();
  TMessage msg{wm::SysCommand, sc::Close, 0, 0};
  window.SysCommandHandler(msg);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());
}

struct MinimiseCase {
  const char* name;
  // Called with a null sender, so the handlers must not rely on their argument.
  void (TMainForm::*handler)(TMenuItem*);
  int expectedPage;
};

void PrintTo(const MinimiseCase& c, std::ostream* os) { *os << c.name; }

class MinimiseTest : public FormFixture, public testing::WithParamInterface<MinimiseCase> {};

TEST_P(MinimiseTest, HidesTheWindowUntilTheServiceMenuShowsItNormallyWhereItWas) {
  const MinimiseCase& c = GetParam();
  TMainForm& window = CreateForm();
  window.show();
  // A position of its own, so that coming back at a default place would be noticed after the
  // window has been hidden and shown.
  window.move(120, 80);
  window.setWindowState(Qt::WindowMinimized);  // what the title bar's button amounts to
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.trayIcon()->isVisible());
  // Under X11 a window whose minimised state is given up is mapped again:
  // while hidden, nothing may tell the window system it is not minimised.
  EXPECT_EQ(window.windowHandle()->windowStates(), Qt::WindowMinimized);

  (window.*c.handler)(nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  // The widget and its native window each keep a state, and both must have dropped the minimised
  // one: the check before covers the widget, this one the native window.
  EXPECT_EQ(window.windowHandle()->windowStates(), Qt::WindowNoState);
  EXPECT_EQ(window.pos(), QPoint(120, 80));
  EXPECT_EQ(window.PageControl->currentIndex(), c.expectedPage);

  // Minimised again from the window shown by the service menu.
  window.setWindowState(Qt::WindowMinimized);
  // The second round fails if the first return left the window believing it was still minimised,
  // since the new change of state would then go unnoticed.
  EXPECT_FALSE(window.isVisible());
  (window.*c.handler)(nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
}

INSTANTIATE_TEST_SUITE_P(Handlers, MinimiseTest,
                         testing::Values(MinimiseCase{"About", &TMainForm::N1Click, 1},
                                         MinimiseCase{"Settings", &TMainForm::N3Click, 0}),
                         [](const testing::TestParamInfo<MinimiseCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(MinimiseTest, WithoutANotificationAreaTheWindowMinimisesAsUsual) {
  TMainForm& window = CreateForm([](TestDesktop& d) { d.trayAvailable = false; });
  window.show();
  window.setWindowState(Qt::WindowMinimized);
  // To Qt a minimised window is still visible, so this tells an ordinary minimise from hiding.
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isMinimized());
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    // False lets the event go on to the window; true would stop it there and change what is being
    // measured.
    return false;
  }
  int shows = 0;
};

// Keeps the news of its activation from a widget, as a compositor that
// refuses the activation never tells the window it is active.
class ActivationWithheld : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
  }
};

struct ActivationRefusalCase {
  const char* name;
  bool mayBeRefused;  // what the window system is said to do
  bool alreadyShown;  // shown before: to the program, a window the compositor minimised
  // When another window takes the focus, in ms after the window is asked
  // for: 0 before the compositor has answered (a refusal), later once the
  // window was active (the user minimised it); -1 never.
  int otherTakesOverAfter;
  // Counted from N1Click on. A showing made earlier for alreadyShown is not included, while for a
  // hidden window the one expected is N1Click's own.
  int expectedShows;
};

void PrintTo(const ActivationRefusalCase& c, std::ostream* os) { *os << c.name; }

class ActivationRefusalTest : public FormFixture,
                              public testing::WithParamInterface<ActivationRefusalCase> {};

TEST_P(ActivationRefusalTest, AWindowLeftInactiveWhereActivationMayBeRefusedIsShownAnew) {
  const ActivationRefusalCase& c = GetParam();
  TMainForm& window =
      CreateForm([&](TestDesktop& d) { d.activationMayBeRefused = c.mayBeRefused; });
  window.TimerTimer(window.Timer);  // the start-up is over, the window hidden
  QWidget other;
  if (c.alreadyShown) {
    window.N3Click(window.N3);
    Wait(600);
    // Minimised by the compositor, unknown to Qt: only the focus has gone.
    other.show();
    other.activateWindow();
    Wait(50);
  }
  ShowCounter counter;
  window.installEventFilter(&counter);
  ActivationWithheld refusal;
  if (c.otherTakesOverAfter == 0) window.installEventFilter(&refusal);
  window.N1Click(window.N1);
  if (c.otherTakesOverAfter > 0) {
    Wait(c.otherTakesOverAfter);
    ASSERT_TRUE(window.isActiveWindow());
  }
  if (c.otherTakesOverAfter >= 0) {
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    window.removeEventFilter(&refusal);
  }
  Wait(600);
  EXPECT_EQ(counter.shows, c.expectedShows);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.PageControl->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ActivationRefusalTest,
    testing::Values(ActivationRefusalCase{"RefusedOnWayland", true, true, 0, 1},
                    ActivationRefusalCase{"GrantedOnWayland", true, true, -1, 0},
                    // Minimised by the user as soon as it came: it must not
                    // come back by itself.
                    ActivationRefusalCase{"GrantedThenMinimised", true, true, 100, 0},
                    // A hidden window shows as a new one: the user may minimise
                    // it at once, and it must not come back by itself.
                    ActivationRefusalCase{"FromHiddenShownOnce", true, false, 0, 1},
                    ActivationRefusalCase{"ElsewhereLeftAsItIs", false, true, 0, 0}),
    [](const testing::TestParamInfo<ActivationRefusalCase>& param) {
      return std::string(param.param.name);
    });

class TimerTest : public FormFixture {};

TEST_F(TimerTest, HidesTheWindowOnceShortlyAfterStart) {
  TMainForm& window = CreateForm();
  window.show();
  EXPECT_TRUE(window.Timer->isActive());
  EXPECT_EQ(window.Timer->interval(), 100);
  // Well past the 100 ms interval. The second wait below is as long, so a timer that kept running
  // would hide the window again and fail the last check.
  Wait(250);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.Timer->isActive());

  window.show();
  Wait(250);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(TimerTest, CountsFromBeforeTheLauncherIsBuilt) {
  // A build slower than the interval: the window hides as soon as it is
  // mapped, its exposure taking the first pass of the loop.
  TMainForm& window =
      CreateForm([](TestDesktop& d) { d.onConfigFilePath = [] { QThread::msleep(150); }; });
  window.show();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

struct UnmappedAtTimerCase {
  const char* name;
  void (TMainForm::*meanwhile)(TMenuItem*);  // what the user chooses before the map
  bool visibleAfter;
};

void PrintTo(const UnmappedAtTimerCase& c, std::ostream* os) { *os << c.name; }

class UnmappedAtTimerTest : public FormFixture,
                            public testing::WithParamInterface<UnmappedAtTimerCase> {};

// A window the window system has not mapped yet when the interval ends (a
// busy window manager at login) is hidden once it is mapped, not before: an
// X window manager still maps and frames a window unmapped ahead of its map.
TEST_P(UnmappedAtTimerTest, HidesOnceTheWindowIsMapped) {
  const UnmappedAtTimerCase& c = GetParam();
  TMainForm& window = CreateForm();
  window.show();
  ASSERT_FALSE(window.windowHandle()->isExposed()) << "the map is carried out on the event loop";
  window.TimerTimer(window.Timer);
  EXPECT_TRUE(window.isVisible()) << "hidden ahead of its map";
  EXPECT_FALSE(window.Timer->isActive());
  if (c.meanwhile) (window.*c.meanwhile)(nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Wait(50);
  EXPECT_EQ(window.isVisible(), c.visibleAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Start, UnmappedAtTimerTest,
    testing::Values(UnmappedAtTimerCase{"HiddenWhenMapped", nullptr, false},
                    // The user's choice shows the window, whatever the start-up meant.
                    UnmappedAtTimerCase{"AboutChosenBeforeTheMap", &TMainForm::N1Click, true},
                    UnmappedAtTimerCase{"SettingsChosenBeforeTheMap", &TMainForm::N3Click, true}),
    [](const testing::TestParamInfo<UnmappedAtTimerCase>& tested) {
      return std::string(tested.param.name);
    });

TEST_F(TimerTest, WithoutANotificationAreaTheWindowStays) {
  TMainForm& window = CreateForm([](TestDesktop& d) { d.trayAvailable = false; });
  window.show();
  Wait(250);
  EXPECT_TRUE(window.isVisible());
  // The timer has run its course although the window stayed, so it cannot hide the window later by
  // itself.
  EXPECT_FALSE(window.Timer->isActive());
}

// A tray host that comes after the program: the icon is made then, in the mode of the panel that
// came, and the window left on the screen for want of a tray hides as at start.
class LateTrayHostTest : public FormFixture {};

TEST_F(LateTrayHostTest, TheIconWaitsForTheHostAndTheWindowHidesWhenItComes) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm([](TestDesktop& d) {
    d.trayAvailable = false;
    d.trayWaitsForHost = true;
  });
  EXPECT_EQ(window.trayIcon(), nullptr) << "an icon made before its host would never show";
  window.show();
  // Lets the start-up timer pass first, so that the hiding seen further down can only come from
  // the host's arrival.
  Wait(250);
  ASSERT_TRUE(window.isVisible());

  desktop().trayHostChanged();  // a watcher without a host yet: nothing changes
  EXPECT_EQ(window.trayIcon(), nullptr);
  EXPECT_TRUE(window.isVisible());

  // All three settings change before the notification, because the window reads them when it is
  // told; the mode decides whether the new icon gets a context menu.
  desktop().trayWaitsForHost = false;
  desktop().trayAvailable = true;
  desktop().trayMode = TrayMode::ServiceMenuExported;
  desktop().trayHostChanged();
  ASSERT_NE(window.trayIcon(), nullptr);
  EXPECT_TRUE(window.trayIcon()->isVisible());
  ASSERT_NE(window.trayIcon()->contextMenu(), nullptr) << "made in the mode of the host that came";
  EXPECT_FALSE(window.isVisible());

  // Once there, the icon is not made again, and a window shown by the user stays.
  QSystemTrayIcon* icon = window.trayIcon();
  // The window is now on the screen by the user's wish and no longer for want of a tray, so the
  // next notification must leave it there.
  window.N1Click(window.N1);
  desktop().trayHostChanged();
  EXPECT_EQ(window.trayIcon(), icon);
  EXPECT_TRUE(window.isVisible());
}

// A notification area that comes later takes the icon Qt made at start (X11): only the window
// that stayed for want of it hides.
TEST_F(LateTrayHostTest, AnIconMadeAtStartKeepsAndTheWindowHides) {
  // trayWaitsForHost is left as it is, so unlike in the test above the icon exists from the start
  // even though no tray is there yet.
  TMainForm& window = CreateForm([](TestDesktop& d) { d.trayAvailable = false; });
  QSystemTrayIcon* icon = window.trayIcon();
  ASSERT_NE(icon, nullptr);
  window.show();
  Wait(250);
  ASSERT_TRUE(window.isVisible());

  desktop().trayAvailable = true;
  desktop().trayHostChanged();
  // The same object as before: replacing it would lose the icon that the new area takes over.
  EXPECT_EQ(window.trayIcon(), icon);
  EXPECT_FALSE(window.isVisible());
}

// What the screen holds of the window: its backing store, offscreen.
QImage OnScreen(TMainForm& window) {
  // Both sides of a comparison go to RGB32, because two QImage objects of different formats are
  // unequal whatever their pixels.
  return window.screen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

TEST_F(TimerTest, AHiddenWindowGivesItsPictureBackAndIsDrawnWholeWhenShownAgain) {
  TMainForm& window = CreateForm();
  window.show();
  // Before the window is exposed nothing need have been painted, and the picture taken below would
  // prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.PageControl->setCurrentIndex(1);
  QCoreApplication::processEvents();
  const QImage before = OnScreen(window);

  window.TimerTimer(window.Timer);
  ASSERT_FALSE(window.isVisible());
  // A hidden window keeps a store of a single pixel instead of a picture of its full size, which
  // frees that memory while only the icon is in use.
  EXPECT_EQ(window.backingStore()->size(), QSize(1, 1));

  window.N3Click(window.N3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.backingStore()->size(), window.size());
  const QImage shown = OnScreen(window);
  // What is on the screen must equal a fresh rendering of the whole window. If only the changed
  // parts were repainted into the new store, the rest would differ here.
  EXPECT_EQ(shown, window.grab().toImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_NE(shown, before) << "the settings page shows, not the picture the hidden window had";
}

// The threads of Qt's thread pools, which QThreadPool names so.
int PooledThreads() {
  int pooled = 0;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks.filePath(task + QStringLiteral("/comm")));
    if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)")) ++pooled;
  }
  return pooled;
}

TEST_F(TimerTest, TheStartUpsDrawingLeavesNoPooledThreadsIdling) {
  TMainForm& window = CreateForm();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  // Qt's raster engine splits the form's large fills over its global pool.
  ASSERT_GT(PooledThreads(), 0);
  window.TimerTimer(window.Timer);
  // A joined thread leaves the process a moment after it is joined; left
  // idling, they would stay for 30 s.
  QElapsedTimer waited;
  waited.start();
  while (PooledThreads() > 0 && waited.elapsed() < 1000) QThread::msleep(5);
  EXPECT_EQ(PooledThreads(), 0);
}

// The page before the click and the page after it; the handler is called without a sender, as in
// MinimiseCase.
struct ShowCase {
  const char* name;
  void (TMainForm::*handler)(TMenuItem*);
  int startPage;
  int expectedPage;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowPageTest : public FormFixture, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowPageTest, SwitchesThePageAndShowsTheWindowWhereItWas) {
  const ShowCase& c = GetParam();
  TMainForm& window = CreateForm();
  window.PageControl->setCurrentIndex(c.startPage);
  window.show();
  window.move(120, 80);
  // Hidden directly, without the minimised state that MinimiseTest goes through, so this covers
  // the other way a window comes to be hidden.
  window.hide();

  (window.*c.handler)(nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.pos(), QPoint(120, 80));
  EXPECT_EQ(window.PageControl->currentIndex(), c.expectedPage);

  // On a window already shown only the page changes.
  window.PageControl->setCurrentIndex(c.startPage);
  (window.*c.handler)(nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.PageControl->currentIndex(), c.expectedPage);
}

// Two cases start on the page they expect: a handler that toggled between pages instead of
// choosing one would pass the others and fail these.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ShowPageTest,
    testing::Values(ShowCase{"AboutFromEditor", &TMainForm::N1Click, 0, 1},
                    ShowCase{"AboutFromAbout", &TMainForm::N1Click, 1, 1},
                    ShowCase{"SettingsFromAbout", &TMainForm::N3Click, 1, 0},
                    ShowCase{"SettingsFromSettings", &TMainForm::N3Click, 0, 0}),
    [](const testing::TestParamInfo<ShowCase>& tested) { return std::string(tested.param.name); });

class ExitTest : public FormFixture {};

TEST_F(ExitTest, ExitRemovesTheIconAndEndsTheProgramWithoutShowingTheWindow) {
  TMainForm& window = CreateForm();
  window.hide();
  // Ending the program only works on a running loop, so the click is queued to happen inside
  // RunLoop. A result of 0 then means a proper end and -1 that the watchdog had to step in.
  QTimer::singleShot(0, &window, [&window] { window.N2Click(window.N2); });
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_FALSE(window.trayIcon()->isVisible());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ExitTest, ExitAfterAMinimiseEndsTheProgramWithoutShowingTheWindow) {
  TMainForm& window = CreateForm();
  window.show();
  window.setWindowState(Qt::WindowMinimized);
  ASSERT_FALSE(window.isVisible());
  QTimer::singleShot(0, &window, [&window] { window.N2Click(window.N2); });
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_FALSE(window.trayIcon()->isVisible());
  // The window was hidden out of a minimised state; ending must not bring it back on the way.
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ExitTest, ClosingTheShownWindowEndsTheProgram) {
  TMainForm& window = CreateForm();
  window.show();
  QTimer::singleShot(0, &window, [&window] { window.close(); });
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_FALSE(window.trayIcon()->isVisible());
}

TEST_F(ExitTest, ClosingAnotherWindowWhileHiddenDoesNotEndTheProgram) {
  TMainForm& window = CreateForm();
  window.hide();
  QWidget box;  // an error box, say
  box.show();
  QTimer::singleShot(0, &box, [&box] { box.close(); });
  // Without this the loop would have no reason to end. The 7 tells it apart from a quit set off by
  // closing the box, which is the last visible window here and would give 0.
  QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(RunLoop(), 7);
  EXPECT_TRUE(window.trayIcon()->isVisible());
}

class ErrorBoundaryTest : public FormFixture {};

TEST_F(ErrorBoundaryTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  WriteIni(kFixtureIni);
  TMainForm& window = CreateForm([](TestDesktop& d) {
    // Thrown when the press asks for the cursor to place the menu, so the handler fails before
    // anything has popped up.
    d.onCursorPos = [] { throw Exception(QStringLiteral("Не удалось прочитать позицию курсора")); };
  });
  bool later = false;
  QTimer::singleShot(0, &window,
                     [&window] { emit window.trayIcon()->activated(QSystemTrayIcon::Trigger); });
  // Runs after the failed activation. That it runs at all shows the loop survived the exception.
  QTimer::singleShot(20, &window, [&later] {
    later = true;
    QCoreApplication::exit(0);
  });
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_EQ(testApp().shownErrors,
            QStringList{QStringLiteral("Не удалось прочитать позицию курсора")});
  EXPECT_TRUE(desktop().popups.empty());
  EXPECT_TRUE(later);
  EXPECT_TRUE(window.trayIcon()->isVisible());
}

TEST_F(ErrorBoundaryTest, LibraryErrorsAreShownToo) {
  TMainForm& window = CreateForm();
  QTimer::singleShot(0, &window, [&window] { window.Menu.Items().Items(0); });  // no such entry
  QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
  EXPECT_EQ(RunLoop(), 0);
  ASSERT_EQ(testApp().shownErrors.size(), 1) << testing::PrintToString(testApp().shownErrors);
  EXPECT_FALSE(testApp().shownErrors[0].isEmpty());
}

}  // namespace
