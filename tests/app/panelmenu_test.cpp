/*
 * Checks which menu each tray mode hangs on the tray icon, and whether the icon's own clicks still
 * reach the program. The fixture fills a launcher and a service menu, ApplyTrayMode builds the
 * icon's QMenu from them or leaves it without one, and Shown flattens the result into a string to
 * compare. Triggering an exported action has to run the handler of the TMenuItem behind it. The
 * menus are filled, and the activation counters connected, before ApplyTrayMode is called. Later
 * tests repeat this with the real main window, and the last compares the installed icon with the
 * program's.
 */
#include "app/panelmenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <memory>
#include <ostream>
#include <string>

#include "app/Main.h"
#include "app/programpictures.h"
#include "formfixture.h"

namespace {

// What a menu shows: its visible entries, "-" for a separator, a submenu's
// entries in brackets; accelerator marks dropped.
QString Shown(const QMenu& menu) {
  // A submenu is flattened by the same function, so a menu "Интернет" holding "Сайт", followed by
  // "Терминал", gives "Интернет[Сайт],Терминал".
  QStringList parts;
  for (const QAction* action : menu.actions()) {
    if (!action->isVisible()) continue;
    if (action->isSeparator()) {
      parts.append(QStringLiteral("-"));
      continue;
    }
    // Works on a copy of the text, so the action keeps its mark. Every "&" goes, a doubled one
    // included.
    QString text = action->text().remove(QLatin1Char('&'));
    if (action->menu()) text += QLatin1Char('[') + Shown(*action->menu()) + QLatin1Char(']');
    parts.append(text);
  }
  return parts.join(QLatin1Char(','));
}

// Pixels that differ once premultiplied, so that the colour hidden under a
// transparent pixel plays no part.
int DifferentPixels(const QImage& a, const QImage& b) {
  // -1 cannot be mistaken for a match, which is 0, and the pixel loop below may then use one size
  // for both images.
  if (a.size() != b.size()) return -1;
  const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int different = 0;
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) different += left.pixel(x, y) != right.pixel(x, y);
  }
  return different;
}

// A launcher with one main menu and one top-level item, and the three service
// entries, each recording its clicks.
class PanelMenuTest : public testing::Test {
 protected:
  // The popup menu owns the new item, however deep it is nested; parent only gets a pointer to it.
  // The menu must therefore outlive any use of the returned pointer.
  TMenuItem* Entry(TPopupMenu& menu, TMenuItem& parent, const char* caption, int picture) {
    TMenuItem* item = menu.Own(std::make_unique<TMenuItem>());
    item->Caption = QString::fromUtf8(caption);
    item->ImageIndex = picture;
    // Records the caption of the sender, not of the item made here, so a handler called with the
    // wrong item shows up as a wrong name.
    item->OnClick = [this](TMenuItem* sender) { clicked.append(sender->Caption); };
    parent.Add(item);
    return item;
  }

  void BuildLauncher() {
    TMenuItem* internet = Entry(launcher, launcher.Items(), "Интернет", -1);
    Entry(launcher, *internet, "Сайт", 27);
    Entry(launcher, launcher.Items(), "Терминал", 39);
  }

  void BuildService() {
    Entry(service, service.Items(), "О программе", -1);
    Entry(service, service.Items(), "Настройка", -1);
    Entry(service, service.Items(), "Выход", 0);
  }

  // Members are destroyed in reverse order, so the icon and the menu exported with it go before
  // the launcher and service items they were built from. Keep tray below both menus.
  TPopupMenu launcher;
  TPopupMenu service;
  TImageList images;
  std::unique_ptr<QSystemTrayIcon> tray = std::make_unique<QSystemTrayIcon>();
  QStringList clicked;
};

TEST_F(PanelMenuTest, OneMenuHoldsTheLauncherASeparatorAndTheServiceGroup) {
  BuildLauncher();
  BuildService();
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);

  ASSERT_NE(tray->contextMenu(), nullptr);
  // "Сервис" is not among the captions built above: ApplyTrayMode adds this submenu to hold the
  // service entries, while the launcher's entries stay at the top level.
  EXPECT_EQ(Shown(*tray->contextMenu()),
            QStringLiteral("Интернет[Сайт],Терминал,-,Сервис[О программе,Настройка,Выход]"));
}

TEST_F(PanelMenuTest, ChoosingAnEntryRunsItsOwnHandler) {
  BuildLauncher();
  BuildService();
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);
  const QMenu& menu = *tray->contextMenu();

  // The order differs from that in the menu and mixes a nested, a top-level and two service
  // entries, so an action tied to the wrong item would spoil the recorded list.
  for (const char* caption : {"Сайт", "Терминал", "Выход", "О программе"}) {
    QAction* action = FindAction(menu, QString::fromUtf8(caption));
    ASSERT_NE(action, nullptr) << caption;
    action->trigger();
  }
  EXPECT_EQ(clicked, (QStringList{QStringLiteral("Сайт"), QStringLiteral("Терминал"),
                                  QStringLiteral("Выход"), QStringLiteral("О программе")}));
}

TEST_F(PanelMenuTest, EntriesKeepTheirCatalogPictures) {
  BuildLauncher();
  BuildService();
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);
  const QMenu& menu = *tray->contextMenu();

  // BuildLauncher gave this entry picture 27. The size asked for has to equal that of the catalog
  // picture, or the comparison yields -1.
  const QImage site = FindAction(menu, QStringLiteral("Сайт"))->icon().pixmap(16).toImage();
  EXPECT_EQ(DifferentPixels(site, images.Picture(27).toImage()), 0);
}

TEST_F(PanelMenuTest, WithAnEmptyLauncherOnlyTheServiceGroupShows) {
  BuildService();
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);
  // No "-" at the front: the separator belongs only between two groups that both have entries.
  EXPECT_EQ(Shown(*tray->contextMenu()), QStringLiteral("Сервис[О программе,Настройка,Выход]"));
}

TEST_F(PanelMenuTest, TheIconsOwnClicksNoLongerPopUpMenus) {
  BuildLauncher();
  BuildService();
  int activations = 0;
  // Connected before the mode is applied, because the mode has to cut off a handler that is
  // already there.
  QObject::connect(tray.get(), &QSystemTrayIcon::activated, [&] { ++activations; });
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);

  emit tray->activated(QSystemTrayIcon::Trigger);
  emit tray->activated(QSystemTrayIcon::Context);
  EXPECT_EQ(activations, 0);
}

TEST_F(PanelMenuTest, AnIconAlreadyShownStaysShownWithItsMenu) {
  BuildLauncher();
  BuildService();
  tray->setIcon(TrayIcon());
  tray->show();
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);
  EXPECT_TRUE(tray->isVisible());
  EXPECT_NE(tray->contextMenu(), nullptr);
}

TEST_F(PanelMenuTest, TheMenuGoesWithTheIcon) {
  BuildLauncher();
  BuildService();
  ApplyTrayMode(TrayMode::PanelMenu, *tray, launcher, service, images);
  // QSystemTrayIcon does not own its context menu, so ApplyTrayMode has to tie the menu's life to
  // the icon. QPointer turns null once the menu is deleted.
  QPointer<QMenu> menu = tray->contextMenu();
  ASSERT_FALSE(menu.isNull());
  tray.reset();
  EXPECT_TRUE(menu.isNull());
}

TEST_F(PanelMenuTest, InTheClicksModeNothingChanges) {
  BuildLauncher();
  BuildService();
  int activations = 0;
  QObject::connect(tray.get(), &QSystemTrayIcon::activated, [&] { ++activations; });
  ApplyTrayMode(TrayMode::Clicks, *tray, launcher, service, images);

  EXPECT_EQ(tray->contextMenu(), nullptr);
  emit tray->activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(activations, 1);
}

// What each mode hands the panel to draw, and whether the icon's clicks still reach the program.
struct ExportCase {
  const char* name;
  TrayMode mode;
  const char* exported;  // Shown() of the icon's menu; nullptr for none
  bool clicksReachProgram;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

// PanelMenuTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TrayModeExportTest : public PanelMenuTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(TrayModeExportTest, ExportsItsMenuAndKeepsOrDropsTheClicks) {
  BuildLauncher();
  BuildService();
  int activations = 0;
  QObject::connect(tray.get(), &QSystemTrayIcon::activated, [&] { ++activations; });
  ApplyTrayMode(GetParam().mode, *tray, launcher, service, images);

  if (GetParam().exported) {
    ASSERT_NE(tray->contextMenu(), nullptr);
    EXPECT_EQ(Shown(*tray->contextMenu()), QString::fromUtf8(GetParam().exported));
  } else {
    EXPECT_EQ(tray->contextMenu(), nullptr);
  }
  emit tray->activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(activations, GetParam().clicksReachProgram ? 1 : 0);
}

// OneMenuExported and PanelMenu export the same entries and differ only in whether the clicks
// survive. ServiceMenuExported leaves the launcher out, as the program still pops it up on a
// click.
INSTANTIATE_TEST_SUITE_P(
    Modes, TrayModeExportTest,
    testing::Values(ExportCase{"Clicks", TrayMode::Clicks, nullptr, true},
                    ExportCase{"ServiceMenuExported", TrayMode::ServiceMenuExported,
                               "О программе,Настройка,Выход", true},
                    ExportCase{"OneMenuExported", TrayMode::OneMenuExported,
                               "Интернет[Сайт],Терминал,-,Сервис[О программе,Настройка,Выход]",
                               true},
                    ExportCase{"PanelMenu", TrayMode::PanelMenu,
                               "Интернет[Сайт],Терминал,-,Сервис[О программе,Настройка,Выход]",
                               false}),
    [](const testing::TestParamInfo<ExportCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// Where the panel draws the exported service menu on a right click, the program pops up only
// the launcher menu: a second service menu of its own would cover the panel's.
using ExportedServiceMenuOfTheMainWindowTest = FormFixture;

TEST_F(ExportedServiceMenuOfTheMainWindowTest, LeftClickPopsTheLauncherRightClickNothing) {
  // item=0 files Mark under p0, the menu Tools. The key is read as "comand", so keep that
  // spelling.
  WriteIni("[mainlist]\np0=Tools\n[Mark]\ncomand=/bin/true\nicon=39\nitem=0\n");
  TMainForm& form =
      CreateForm([](TestDesktop& desktop) { desktop.trayMode = TrayMode::ServiceMenuExported; });
  ASSERT_NE(form.trayIcon(), nullptr);
  ASSERT_NE(form.trayIcon()->contextMenu(), nullptr);

  FindAction(*form.trayIcon()->contextMenu(), QStringLiteral("Настройка"))->trigger();
  EXPECT_EQ(form.PageControl->currentIndex(), 0);
  EXPECT_TRUE(form.isVisible());

  desktop().buttons = Qt::RightButton;  // as a classic tray reports the press
  emit form.trayIcon()->activated(QSystemTrayIcon::Context);
  // A popup may be queued rather than opened at once, so the loop has to turn before its absence
  // means anything.
  QCoreApplication::processEvents();
  EXPECT_TRUE(desktop().popups.empty());

  emit form.trayIcon()->activated(QSystemTrayIcon::Trigger);
  QCoreApplication::processEvents();
  // The list still covers the right click above, so exactly one popup in all is expected.
  ASSERT_EQ(desktop().popups.size(), 1u) << testing::PrintToString(desktop().popups);
  // The ini file says "Tools"; the program puts the accelerator mark in front itself.
  EXPECT_EQ(desktop().popups[0].captions, QStringList{QStringLiteral("&Tools")});
}

// A session whose panel draws the menu gets the one menu from the real window: its entries open
// commands and its service entries switch pages, as from the two menus of the clicks mode.
using PanelMenuOfTheMainWindowTest = FormFixture;

TEST_F(PanelMenuOfTheMainWindowTest, ReachesTheLauncherAndTheServiceHandlers) {
  WriteIni("[mainlist]\np0=Tools\n[Mark]\ncomand=/bin/true\nicon=39\nitem=0\n");
  TMainForm& form =
      CreateForm([](TestDesktop& desktop) { desktop.trayMode = TrayMode::PanelMenu; });
  TestDesktop& quiet = desktop();
  ASSERT_NE(form.trayIcon(), nullptr);
  ASSERT_NE(form.trayIcon()->contextMenu(), nullptr);

  const QMenu& menu = *form.trayIcon()->contextMenu();
  EXPECT_EQ(Shown(menu), QStringLiteral("Tools[Mark],-,Сервис[О программе,Настройка,Выход]"));

  // The command ends up in the test desktop's opened list, which shows that the exported entry
  // leads to the form's own handler.
  FindAction(menu, QStringLiteral("Mark"))->trigger();
  EXPECT_EQ(quiet.opened, QStringList{QStringLiteral("/bin/true")});

  // Goes to page 1 first, so that the return to page 0 below is a real change and not just the
  // page that was already open.
  FindAction(menu, QStringLiteral("О программе"))->trigger();
  EXPECT_EQ(form.PageControl->currentIndex(), 1);
  EXPECT_TRUE(form.isVisible());
  FindAction(menu, QStringLiteral("Настройка"))->trigger();
  EXPECT_EQ(form.PageControl->currentIndex(), 0);
}

// The icon given to the desktop entries is the program's own picture.
TEST(InstalledIconTest, IsTheApplicationIcon) {
  const QImage installed(QStringLiteral(VIKHRELIST_INSTALLED_ICON));
  // A file that cannot be read gives a null image; stopping here tells that apart from a picture
  // that merely differs.
  ASSERT_FALSE(installed.isNull());
  // The file has to be 48 pixels in size like the pixmap asked for, otherwise the result is -1.
  EXPECT_EQ(DifferentPixels(installed, ApplicationIcon().pixmap(48).toImage()), 0);
}

}  // namespace
