#pragma once

#include <QListWidget>
#include <QSignalBlocker>
#include <memory>
#include <optional>

#include "app/Main.h"
#include "filetext.h"
#include "testapplication.h"

// Records what the page asks of the desktop; the browse dialog answers with
// whatever the test put into chosenFile, and every question with answer.
class PageDesktop : public Desktop {
 public:
  explicit PageDesktop(QString configPath) : configPath_(std::move(configPath)) {}
  QString ConfigFilePath() override {
    ++configPathCalls;
    return configPath_;
  }
  void Open(const QString&) override {}
  bool TrayAvailable() override { return false; }
  TrayMode SessionTrayMode() override { return TrayMode::Clicks; }
  bool ChooseFile(QWidget*, QString& fileName) override {
    dialogOpenedWith.append(fileName);
    if (!chosenFile) return false;
    fileName = *chosenFile;
    return true;
  }
  void StartExecutable(const QString& path) override { started.append(path); }
  bool Confirm(QWidget*, const QString& question) override {
    questions.append(question);
    return answer;
  }

  int configPathCalls = 0;
  std::optional<QString> chosenFile;  // nullopt: the user cancels
  QStringList dialogOpenedWith;
  QStringList started;
  QStringList questions;
  bool answer = false;  // to every question: "Нет" unless the test says otherwise

 private:
  QString configPath_;
};

// The real main window over a fixture file, driven as the user would.
class PageTest : public ConfigFileTest {
 protected:
  TMainForm& Open(const std::string& fixture) {
    WriteConfig(fixture);
    return OpenOn(ConfigPath());
  }

  TMainForm& OpenOn(const QString& path) {
    auto desktop = std::make_unique<PageDesktop>(path);
    desktop_ = desktop.get();
    form_ = std::make_unique<TMainForm>(std::move(desktop));
    return *form_;
  }

  void TearDown() override {
    form_.reset();
    testApp().shownErrors.clear();
  }

  TMainForm& form() { return *form_; }
  PageDesktop& desktop() { return *desktop_; }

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

 private:
  static void Select(QListWidget& list, int row) {
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row);
  }

  PageDesktop* desktop_ = nullptr;
  std::unique_ptr<TMainForm> form_;
};
