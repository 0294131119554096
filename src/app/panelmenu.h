#pragma once

#include <QString>

#include "app/traymode.h"
#include "launcher/imagelist.h"
#include "launcher/menuitem.h"

class QSystemTrayIcon;

// Whether a status-notifier host serves the session's tray: the same test Qt
// makes when it chooses to serve the icon over D-Bus.
bool StatusNotifierHostServesTray();

// The name of the program that serves the session's StatusNotifierWatcher,
// empty when there is none or it cannot be found out.
QString StatusNotifierWatcherProgram();

// Gives the icon the menu its panel draws, as a child of the icon that goes
// when the icon goes:
// - ServiceMenuExported: the service entries;
// - OneMenuExported and PanelMenu: the launcher's entries, a separator and
//   "Сервис" with the service entries;
// - Clicks: none.
// In the PanelMenu mode the icon's own clicks no longer pop anything up, so no
// menu lands at a cursor the program cannot see.
void ApplyTrayMode(TrayMode mode, QSystemTrayIcon& tray, TPopupMenu& launcher, TPopupMenu& service,
                   const TImageList& images);
