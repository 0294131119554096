#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/Main.h"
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

// A main window over a test desktop whose configuration file is a fixture.
class FormFixture : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Writes the configuration file; without a call there is none.
  void WriteConfig(const char* text) {
    QFile file(ConfigPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString ConfigPath() const { return dir_.filePath(QStringLiteral("lunki.ini")); }

  // Creates the window; configure() may set up the desktop before FormCreate runs.
  TMainForm& CreateForm(const std::function<void(TestDesktop&)>& configure = {}) {
    auto desktop = std::make_unique<TestDesktop>(ConfigPath());
    desktop_ = desktop.get();
    if (configure) configure(*desktop_);
    form_ = std::make_unique<TMainForm>(std::move(desktop));
    return *form_;
  }

  TMainForm& form() { return *form_; }
  TestDesktop& desktop() { return *desktop_; }

  void TearDown() override {
    form_.reset();
    testApp().shownErrors.clear();
  }

 private:
  QTemporaryDir dir_;
  TestDesktop* desktop_ = nullptr;
  std::unique_ptr<TMainForm> form_;
};
