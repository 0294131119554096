#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "app/traymode.h"
#include "launcher/mymenu.h"
#include "launcher/openfailure.h"

class QMenu;
class QObject;
class QWidget;

// Everything the main window asks of the desktop. Tests put their own in its
// place, so that nothing modal blocks them and nothing real is started.
class Desktop : public CommandOpener {
 public:
  // The configuration file beside the executable.
  virtual QString ConfigFilePath();
  // Opens a launcher item's command the way the desktop does (OpenCommand);
  // what cannot be opened reaches the default error display afterwards.
  void Open(const QString& command) override;
  virtual QPoint CursorPos();
  // The free part (panels left out) of the screen that holds the point.
  virtual QRect AvailableArea(const QPoint& at);
  // The mouse buttons held down, as far as the program has seen them.
  virtual Qt::MouseButtons MouseButtons();
  // Shows the menu with its top-left corner at topLeft, which is used as it
  // is. Modal: returns once the menu has closed, chosen or dismissed.
  virtual void Popup(QMenu& menu, const QPoint& topLeft);
  // Whether a notification area shows the icon now.
  virtual bool TrayAvailable();
  // True where the window system may refuse to activate a window the
  // program shows, and hide from the program that it did (Wayland).
  virtual bool ActivationMayBeRefused();
  // Whether the icon must not be made yet, for want of a host
  // (TrayIconWaitsForHost in platform/trayhostwatch.h).
  virtual bool TrayIconWaitsForHost();
  // Calls changed, on the event loop, whenever a tray host may have come, for
  // as long as owner lives.
  virtual void WatchTrayHost(QObject& owner, std::function<void()> changed);
  // How the tray icon meets this session's panel, and the sizes of the
  // pictures it offers a status-notifier host (ChooseTrayMode and
  // StatusNotifierIconSizes in app/traymode.h), from one reading of the bus.
  virtual SessionTray ReadSessionTray();
  // The browse dialog: true with fileName set to the full path when the user
  // confirms; fileName comes in as the name last chosen.
  virtual bool ChooseFile(QWidget* parent, QString& fileName);
  // Modal: asks question with the answers "Да" and "Нет"; "Нет" is the
  // default, so that a reflexive Enter changes nothing. True for "Да".
  virtual bool Confirm(QWidget* parent, const QString& question);
  // Starts the program's own executable anew, detached, with no arguments;
  // raises ERestartFailed when it does not start (StartAnew). Then, from the
  // event loop, calls running once the new copy has run for kNewCopyTrial,
  // or failed when it ended before (WatchNewCopy).
  virtual void StartExecutable(const QString& path, std::function<void()> running,
                               std::function<void(const ERestartFailed&)> failed);
};
