#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/Main.h"
#include "inifolder.h"
#include "printers.h"
#include "testapplication.h"
#include "testdesktop.h"

// Two main menus; "Сапер" sits inside the second, "Блокнот" at the top level.
inline const char kFixtureIni[] =
    "[mainlist]\n"
    "p0=Интернет\n"
    "p1=Игры\n"
    "[Сапер]\n"
    "comand=/usr/games/mines\n"
    "icon=19\n"
    "item=1\n"
    "[Блокнот]\n"
    "comand=notepad\n"
    "icon=40\n"
    "item=-1\n";

// The entry of menu or of one of its submenus that shows caption, accelerator
// marks left out; nullptr when there is none.
inline QAction* FindAction(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text().remove(QLatin1Char('&')) == caption) return action;
    if (action->menu()) {
      if (QAction* inner = FindAction(*action->menu(), caption)) return inner;
    }
  }
  return nullptr;
}

// The one form fixture: the real main window over a test desktop whose
// configuration file is the folder's lunki.ini (none until the test writes it).
class FormFixture : public TempIniTest {
 protected:
  // Creates the window; configure() may set up the desktop before FormCreate runs.
  TMainForm& CreateForm(const std::function<void(TestDesktop&)>& configure = {}) {
    return CreateFormOn(IniPath(), configure);
  }

  // The settings page over the file text, driven as the user would. There is
  // no tray, so the window never hides itself.
  TMainForm& Open(const std::string& text) {
    WriteIni(text);
    return OpenOn(IniPath());
  }
  TMainForm& OpenOn(const QString& path) {
    return CreateFormOn(path, [](TestDesktop& desktop) { desktop.trayAvailable = false; });
  }

  TMainForm& form() { return *form_; }
  TestDesktop& desktop() { return *desktop_; }

  // The user's selection of a row, then the click event the wiring gives.
  void SelectMainMenu(int row) {
    Select(*form().mainmenu, row);
    form().mainmenuClick(form().mainmenu);
  }
  void SelectItem(int row) {
    Select(*form().Listmenu, row);
    form().ListmenuClick(form().Listmenu);
  }

  static QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.count(); ++row) rows.append(list.item(row)->text());
    return rows;
  }

  void TearDown() override {
    form_.reset();
    testApp().shownErrors.clear();
  }

 private:
  TMainForm& CreateFormOn(const QString& path, const std::function<void(TestDesktop&)>& configure) {
    auto desktop = std::make_unique<TestDesktop>(path);
    desktop_ = desktop.get();
    if (configure) configure(*desktop_);
    form_ = std::make_unique<TMainForm>(std::move(desktop));
    return *form_;
  }

  static void Select(QListWidget& list, int row) {
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
  }

  TestDesktop* desktop_ = nullptr;
  std::unique_ptr<TMainForm> form_;
};
