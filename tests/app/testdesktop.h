#pragma once

#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/desktop.h"

// A desktop that records what the window asks of it instead of doing it.
class TestDesktop : public Desktop {
 public:
  struct Popped {
    QStringList captions;  // the menu's top-level entries
    QPoint at;
  };

  explicit TestDesktop(QString configPath) : configPath_(std::move(configPath)) {}

  QString ConfigFilePath() override {
    if (onConfigFilePath) onConfigFilePath();
    return configPath_;
  }
  void Open(const QString& command) override { opened.append(command); }
  QPoint CursorPos() override {
    if (onCursorPos) onCursorPos();
    return cursor;
  }
  void Popup(QMenu& menu, const QPoint& at) override {
    Popped popped{{}, at};
    for (const QAction* action : menu.actions()) popped.captions.append(action->text());
    popups.push_back(popped);
    if (onPopup) onPopup(menu);
  }
  bool TrayAvailable() override { return trayAvailable; }
  TrayMode SessionTrayMode() override { return TrayMode::Clicks; }
  bool ChooseFile(QWidget*, QString&) override { return false; }
  void StartExecutable(const QString&) override {}

  bool trayAvailable = true;
  QPoint cursor{300, 200};
  std::function<void()> onConfigFilePath;
  std::function<void()> onCursorPos;
  std::function<void(QMenu&)> onPopup;  // what the user does while the menu is up
  std::vector<Popped> popups;
  QStringList opened;

 private:
  QString configPath_;
};
