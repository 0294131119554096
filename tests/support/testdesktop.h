#pragma once

#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "app/desktop.h"
#include "printers.h"

// The one fake desktop: it records what the window asks of it instead of
// doing it, so that nothing modal blocks a test and nothing real starts.
class TestDesktop : public Desktop {
 public:
  struct Popped {
    QStringList captions;  // the menu's top-level entries
    QPoint at;             // its top-left corner
    QSize size;

    // A failure names the menus that popped up, not just how many.
    friend void PrintTo(const Popped& popped, std::ostream* out) { PrintTo(popped.captions, out); }
  };

  explicit TestDesktop(QString configPath) : configPath_(std::move(configPath)) {}

  QString ConfigFilePath() override {
    ++configPathCalls;
    if (onConfigFilePath) onConfigFilePath();
    return configPath_;
  }
  void Open(const QString& command) override {
    opened.append(command);
    if (openForReal) Desktop::Open(command);
  }
  QPoint CursorPos() override {
    if (onCursorPos) onCursorPos();
    return cursor;
  }
  QRect AvailableArea(const QPoint&) override { return available; }
  Qt::MouseButtons MouseButtons() override { return buttons; }
  void Popup(QMenu& menu, const QPoint& at) override {
    Popped popped{{}, at, menu.sizeHint()};
    for (const QAction* action : menu.actions()) popped.captions.append(action->text());
    popups.push_back(popped);
    if (onPopup) onPopup(menu);
  }
  bool TrayAvailable() override { return trayAvailable; }
  bool ActivationMayBeRefused() override { return activationMayBeRefused; }
  bool TrayIconWaitsForHost() override { return trayWaitsForHost; }
  void WatchTrayHost(QObject&, std::function<void()> changed) override {
    trayHostChanged = std::move(changed);
  }
  SessionTray ReadSessionTray() override { return {trayMode, iconSizes}; }
  // The browse dialog answers with chosenFile.
  bool ChooseFile(QWidget*, QString& fileName) override {
    dialogOpenedWith.append(fileName);
    if (!chosenFile) return false;
    fileName = *chosenFile;
    return true;
  }
  // Every question is answered with answer.
  bool Confirm(QWidget*, const QString& question) override {
    questions.append(question);
    if (onConfirm) onConfirm();
    return answer;
  }
  // The new copy runs at once unless onStartExecutable says otherwise.
  void StartExecutable(const QString& path, std::function<void()> running,
                       std::function<void(const ERestartFailed&)> failed) override {
    started.append(path);
    if (onStartExecutable) {
      onStartExecutable(path, std::move(running), std::move(failed));
    } else {
      running();
    }
  }

  bool trayAvailable = true;
  bool activationMayBeRefused = false;
  TrayMode trayMode = TrayMode::Clicks;
  // What a status-notifier host is offered: a host that is neither GNOME's nor Plasma's.
  std::vector<int> iconSizes{16, 22};
  bool trayWaitsForHost = false;
  std::function<void()> trayHostChanged;  // what the window does when a tray host may have come
  bool openForReal = false;               // also opens the command as the real desktop does
  QPoint cursor{300, 200};
  QRect available{0, 0, 1024, 768};
  Qt::MouseButtons buttons = Qt::NoButton;
  std::function<void()> onConfigFilePath;
  std::function<void()> onCursorPos;
  std::function<void(QMenu&)> onPopup;  // what the user does while the menu is up
  std::function<void()> onConfirm;      // what happens while a question is open
  std::vector<Popped> popups;
  QStringList opened;
  int configPathCalls = 0;
  std::optional<QString> chosenFile;  // nullopt: the user cancels
  QStringList dialogOpenedWith;
  QStringList questions;
  bool answer = false;  // to every question: "Нет" unless the test says otherwise
  QStringList started;
  // How the start goes: it raises, or calls one of the two, now or later.
  std::function<void(const QString&, std::function<void()>,
                     std::function<void(const ERestartFailed&)>)>
      onStartExecutable;

 private:
  QString configPath_;
};
